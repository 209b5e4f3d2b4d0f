/*
 * Keeps vertex and index buffers for meshes, keyed by address, and rebuilds them when a mesh's
 * life or generation no longer matches the entry. Get takes a shortcut for the mesh asked for last
 * and otherwise goes through Find; Reserve then enlarges the entry if more copies are needed and
 * leaves its vertex array bound. Both upload through Upload, which has PrepareFaces lay out one
 * copy in scratch vectors shared by all meshes and then repeats it. Sweep drops entries, so a
 * reference from Get must not be kept across it.
 */
#include "engine/gl/GlMeshCache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <tuple>

namespace engine {

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries_) {
        Release(entry);
    }
}

void GlMeshCache::Find(const Mesh& mesh) {
    // Elements of an unordered_map stay put when it rehashes, so lastEntry_ remains valid until
    // its entry is erased.
    Entry& entry = entries_[&mesh];
    entry.mesh = &mesh;
    if (!IsCurrent(entry, mesh)) {
        // A changed mesh goes up again with the copies it already had, so the room gained by
        // Reserve is not lost; a new entry starts with one.
        Upload(entry, std::max<std::size_t>(1, entry.copies));
    }
    last_ = &mesh;
    lastEntry_ = &entry;
}

// With room for 4 copies, a request for 5 uploads 8 and a request for 20 uploads 20. The upload
// reads entry.mesh, so the mesh must still exist. Upload unbinds the vertex array, hence the
// binding after it.
void GlMeshCache::Reserve(Entry& entry, std::size_t copies) {
    if (copies > entry.copies) {
        // Room to grow, so that a growing army uploads a few times, not every frame.
        Upload(entry, std::max(copies, 2 * entry.copies));
    }
    glBindVertexArray(entry.vertexArray);
}

// Faces are flat: a face's colour comes from its last corner (GL's provoking vertex), which
// carries the face's normal. Each face gets a last corner of its own, the face turned so as to
// keep its winding, and a corner is copied where its faces have taken all three of theirs.
void GlMeshCache::PrepareFaces(const Mesh& mesh, Entry& entry) {
    const auto& local = mesh.Vertices();
    face_.clear();
    for (const glm::vec3& p : local) {
        face_.push_back({glm::vec4(p, 0.0f), glm::vec3(0.0f)});
    }
    // Marks the corners that already carry some face's normal and so cannot be the last corner of
    // another.
    taken_.assign(local.size(), false);
    faceIndices_.clear();
    entry.submeshes.clear();
    for (std::size_t s = 0; s < mesh.SubMeshCount(); ++s) {
        const std::vector<int>& triangles = mesh.GetTriangles(s);
        entry.submeshes.push_back({0, static_cast<int>(triangles.size())});
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            auto a = static_cast<std::uint32_t>(triangles[t]);
            auto b = static_cast<std::uint32_t>(triangles[t + 1]);
            auto c = static_cast<std::uint32_t>(triangles[t + 2]);
            // Taken before the corners are turned or copied, because c may afterwards index a
            // corner that exists only in face_. It is not normalised: its length is twice the
            // triangle's area.
            const glm::vec3 normal = glm::cross(local[b] - local[a], local[c] - local[a]);
            // Both turns are cyclic, which keeps the winding. If face (0, 1, 2) has taken corner
            // 2, face (3, 0, 2) becomes (0, 2, 3) and takes corner 3.
            if (taken_[c] && !taken_[a]) {
                std::tie(a, b, c) = std::make_tuple(b, c, a);
            } else if (taken_[c] && !taken_[b]) {
                std::tie(a, b, c) = std::make_tuple(c, a, b);
            } else if (taken_[c]) {
                face_.push_back(face_[c]);
                taken_.push_back(false);
                c = static_cast<std::uint32_t>(face_.size() - 1);
            }
            taken_[c] = true;
            face_[c].normal = normal;
            faceIndices_.insert(faceIndices_.end(), {a, b, c});
        }
    }
}

void GlMeshCache::Upload(Entry& entry, std::size_t copies) {
    // The vertex array remembers the layout and the buffer's name, not its storage, so this is
    // done once and later glBufferData calls leave it valid.
    if (entry.vertexBuffer == 0) {
        glGenVertexArrays(1, &entry.vertexArray);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
        glBindVertexArray(entry.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    }
    PrepareFaces(*entry.mesh, entry);
    vertices_.clear();
    for (std::size_t copy = 0; copy < copies; ++copy) {
        for (Vertex v : face_) {
            v.position.w = static_cast<float>(copy);
            vertices_.push_back(v);
        }
    }
    // Each submesh's indices for every copy, one copy after the other.
    indices_.clear();
    std::size_t first = 0;
    for (SubMesh& submesh : entry.submeshes) {
        // With submeshes of 6 and 3 indices in 4 copies, the second starts after 24 indices, at
        // byte 96. Its first k copies are contiguous from there, so one call can draw them.
        submesh.offset = indices_.size() * sizeof(std::uint32_t);
        for (std::size_t copy = 0; copy < copies; ++copy) {
            // With 5 corners a copy, index 3 of copy 2 becomes 13.
            const auto shift = static_cast<std::uint32_t>(copy * face_.size());
            for (int i = 0; i < submesh.count; ++i) {
                indices_.push_back(faceIndices_[first + static_cast<std::size_t>(i)] + shift);
            }
        }
        first += static_cast<std::size_t>(submesh.count);
    }
    // The index buffer binding belongs to the vertex array, so the array must be bound before that
    // buffer is.
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    entry.copies = copies;
    // Sharing the life state keeps it readable after the mesh is gone, and keeps its address from
    // being reused by another mesh's state.
    entry.life = entry.mesh->Life();
    entry.generation = entry.mesh->Life()->generation;
    ++uploads_;
}

// Zeroed names make a second call harmless and would make Upload generate new objects.
void GlMeshCache::Release(Entry& entry) {
    if (entry.vertexBuffer != 0) {
        glDeleteVertexArrays(1, &entry.vertexArray);
        const GLuint buffers[] = {entry.vertexBuffer, entry.indexBuffer};
        glDeleteBuffers(2, buffers);
    }
    entry.vertexArray = entry.vertexBuffer = entry.indexBuffer = 0;
}

void GlMeshCache::Sweep(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        // An entry last drawn in frame 10 survives the sweep of frame 130 and goes in 131. The
        // subtraction is unsigned, so frame must not be behind lastDrawn. The mesh pointer is not
        // followed here, as it may dangle.
        if (!entry.life->alive || frame - entry.lastDrawn > KEEP_FRAMES) {
            Release(entry);
            // Without this, Get could follow a dangling lastEntry_ when a new mesh takes the old
            // one's address.
            if (&entry == lastEntry_) {
                last_ = nullptr;
                lastEntry_ = nullptr;
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
