#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/LifeState.h"
#include "engine/render/Mesh.h"

namespace engine {

// The meshes on the graphics card, uploaded the first time a mesh is drawn and again whenever
// it has changed (the drag arrow's mesh is rebuilt while the finger moves): the ground, roads
// and points of a location go up once and are drawn from the card every frame after. A mesh
// goes up as as many copies as the most renderers that drew it at once, each vertex marked
// with its copy, so that one call draws all of them, copy k placed by the k-th record of the
// call (Mesa's software rasteriser draws one long call much faster than as many instances).
// Each face carries its normal on its last corner, for flat shading.
// Meshes destroyed or not drawn for a while are let go. Needs its GL context current.
class GlMeshCache {
  public:
    // Frames a mesh may go undrawn before its buffers are let go.
    static constexpr std::uint64_t KEEP_FRAMES = 120;

    struct SubMesh {
        // Into the index buffer, in bytes: the submesh's indices for every copy, one after the
        // other.
        std::size_t offset = 0;
        // Indices of one copy.
        int count = 0;
    };
    // A corner of a copy: where it is in the mesh's space and, in `w`, which copy; the normal
    // of the face it is the last corner of.
    struct Vertex {
        glm::vec4 position{0.0f};
        glm::vec3 normal{0.0f};
    };
    struct Entry {
        unsigned int vertexArray = 0;
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        std::vector<SubMesh> submeshes;
        std::size_t copies = 0;
        // The mesh as last asked for, valid in the frame of `lastDrawn`.
        const Mesh* mesh = nullptr;
        std::shared_ptr<LifeState> life;
        std::uint32_t generation = 0;
        std::uint64_t lastDrawn = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The buffers of the mesh as it is now.
    Entry& Get(const Mesh& mesh, std::uint64_t frame) {
        if (&mesh != last_ || !IsCurrent(*lastEntry_, mesh)) {
            Find(mesh);
        }
        lastEntry_->lastDrawn = frame;
        return *lastEntry_;
    }
    // At least `copies` copies of the mesh on the card, in the frame it was got in; the vertex
    // array is bound after.
    void Reserve(Entry& entry, std::size_t copies);
    // Lets go of the buffers of meshes gone or undrawn for KEEP_FRAMES.
    void Sweep(std::uint64_t frame);

    std::size_t Size() const { return entries_.size(); }
    // Meshes uploaded so far, counting each upload again.
    std::uint64_t Uploads() const { return uploads_; }

  private:
    // Another mesh at the address of one gone has another life.
    static bool IsCurrent(const Entry& entry, const Mesh& mesh) {
        return entry.life == mesh.Life() && entry.generation == mesh.Life()->generation;
    }
    // Makes the mesh's entry the last one, uploaded as it is now.
    void Find(const Mesh& mesh);
    void Upload(Entry& entry, std::size_t copies);
    // One copy of the mesh's corners and faces, each face with a last corner of its own.
    void PrepareFaces(const Mesh& mesh, Entry& entry);
    static void Release(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
    std::vector<Vertex> face_;
    std::vector<bool> taken_;
    std::vector<std::uint32_t> faceIndices_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    // The mesh asked for last: units and projectiles come one after another, all alike.
    const Mesh* last_ = nullptr;
    Entry* lastEntry_ = nullptr;
    std::uint64_t uploads_ = 0;
};

}  // namespace engine
