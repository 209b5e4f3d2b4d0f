#include "engine/gl/GlMeshCache.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine {

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries_) {
        Release(entry);
    }
}

void GlMeshCache::Find(const Mesh& mesh) {
    Entry& entry = entries_[&mesh];
    entry.mesh = &mesh;
    if (!IsCurrent(entry, mesh)) {
        Upload(entry, std::max<std::size_t>(1, entry.copies));
    }
    last_ = &mesh;
    lastEntry_ = &entry;
}

void GlMeshCache::Reserve(Entry& entry, std::size_t copies) {
    if (copies > entry.copies) {
        // Room to grow, so that a growing army uploads a few times, not every frame.
        Upload(entry, std::max(copies, 2 * entry.copies));
    }
    glBindVertexArray(entry.vertexArray);
}

void GlMeshCache::Upload(Entry& entry, std::size_t copies) {
    const Mesh& mesh = *entry.mesh;
    if (entry.vertexBuffer == 0) {
        glGenVertexArrays(1, &entry.vertexArray);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
        glBindVertexArray(entry.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
    }
    const auto& local = mesh.Vertices();
    vertices_.clear();
    for (std::size_t copy = 0; copy < copies; ++copy) {
        for (const glm::vec3& v : local) {
            vertices_.emplace_back(v, static_cast<float>(copy));
        }
    }
    indices_.clear();
    entry.submeshes.clear();
    for (std::size_t s = 0; s < mesh.SubMeshCount(); ++s) {
        const std::vector<int>& triangles = mesh.GetTriangles(s);
        entry.submeshes.push_back(
            {indices_.size() * sizeof(std::uint32_t), static_cast<int>(triangles.size())});
        for (std::size_t copy = 0; copy < copies; ++copy) {
            const auto first = static_cast<std::uint32_t>(copy * local.size());
            for (const int index : triangles) {
                indices_.push_back(first + static_cast<std::uint32_t>(index));
            }
        }
    }
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(glm::vec4)),
                 vertices_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    entry.copies = copies;
    entry.life = mesh.Life();
    entry.generation = mesh.Life()->generation;
    ++uploads_;
}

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
