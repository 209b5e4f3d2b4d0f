#include "engine/gl/GlMeshCache.h"

#include <GLES3/gl3.h>

#include "engine/render/Mesh.h"

namespace engine {

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries_) {
        Release(entry);
    }
}

bool GlMeshCache::IsCurrent(const Entry& entry, const Mesh& mesh) {
    // Another mesh at the address of one gone has another life.
    return entry.life == mesh.Life() && entry.generation == mesh.Life()->generation;
}

const GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh, std::uint64_t frame) {
    if (&mesh != last_ || !IsCurrent(*lastEntry_, mesh)) {
        Entry& entry = entries_[&mesh];
        if (!IsCurrent(entry, mesh)) {
            Upload(entry, mesh);
        }
        last_ = &mesh;
        lastEntry_ = &entry;
    }
    lastEntry_->lastDrawn = frame;
    return *lastEntry_;
}

void GlMeshCache::Upload(Entry& entry, const Mesh& mesh) {
    if (entry.vertexBuffer == 0) {
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
    }
    const auto& vertices = mesh.Vertices();
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(glm::vec3)),
                 vertices.data(), GL_STATIC_DRAW);

    std::vector<std::uint32_t>& indices = indices_;
    indices.clear();
    entry.submeshes.clear();
    for (std::size_t s = 0; s < mesh.SubMeshCount(); ++s) {
        const std::vector<int>& triangles = mesh.GetTriangles(s);
        entry.submeshes.push_back(
            {indices.size() * sizeof(std::uint32_t), static_cast<int>(triangles.size())});
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }
    // The element binding belongs to whichever vertex array is bound: none, while uploading.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    entry.life = mesh.Life();
    entry.generation = mesh.Life()->generation;
    ++uploads_;
}

void GlMeshCache::Release(Entry& entry) {
    if (entry.vertexBuffer != 0) {
        glDeleteBuffers(1, &entry.vertexBuffer);
        glDeleteBuffers(1, &entry.indexBuffer);
    }
    entry.vertexBuffer = 0;
    entry.indexBuffer = 0;
}

void GlMeshCache::Sweep(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        if (!entry.life->alive || frame - entry.lastDrawn > KEEP_FRAMES) {
            Release(entry);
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
