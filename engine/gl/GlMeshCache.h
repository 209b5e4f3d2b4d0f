#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/LifeState.h"

namespace engine {

class Mesh;

// The meshes on the graphics card: a vertex buffer and an index buffer per mesh, uploaded the
// first time the mesh is drawn and again whenever it has changed (the drag arrow's mesh is
// rebuilt while the finger moves). The ground, roads and points of a location are uploaded once
// and drawn from their buffers every frame after; meshes destroyed or not drawn for a while are
// let go. Needs the GL context it was made in to be current.
class GlMeshCache {
  public:
    // Frames a mesh may go undrawn before its buffers are let go.
    static constexpr std::uint64_t KEEP_FRAMES = 120;

    struct SubMesh {
        // Into the index buffer, in bytes, and how many indices.
        std::size_t offset = 0;
        int count = 0;
    };
    struct Entry {
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        std::vector<SubMesh> submeshes;
        std::shared_ptr<LifeState> life;
        std::uint32_t generation = 0;
        std::uint64_t lastDrawn = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The buffers of the mesh as it is now.
    const Entry& Get(const Mesh& mesh, std::uint64_t frame);
    // Lets go of the buffers of meshes gone or undrawn for KEEP_FRAMES.
    void Sweep(std::uint64_t frame);

    std::size_t Size() const { return entries_.size(); }
    // Meshes uploaded so far, counting each upload again.
    std::uint64_t Uploads() const { return uploads_; }

  private:
    static bool IsCurrent(const Entry& entry, const Mesh& mesh);
    void Upload(Entry& entry, const Mesh& mesh);
    static void Release(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
    std::vector<std::uint32_t> indices_;
    // The mesh asked for last: units and projectiles come one after another, all alike.
    const Mesh* last_ = nullptr;
    Entry* lastEntry_ = nullptr;
    std::uint64_t uploads_ = 0;
};

}  // namespace engine
