#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/LifeState.h"

namespace engine {

class ReadContext;
template <class T>
class TypeBuilder;

// Geometry to draw: vertices in the local space of the object that shows it, a texture
// coordinate per vertex (or none), and submeshes of triangles (three vertex indices each),
// each drawn with the renderer's material of the same index. Set the vertices first, then the
// texture coordinates and triangles; each setter keeps the mesh whole or throws
// ArgumentException.
//
// Authored fields (a mesh data asset): "vertices", "uvs", "submeshes" (arrays of indices); a
// mesh file is whole when it is read, or it does not load.
class Mesh {
  public:
    Mesh() = default;
    ~Mesh() { life_->alive = false; }
    // A copy is another mesh, with a life of its own; whatever is assigned to or moved from
    // changes.
    Mesh(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(const Mesh& other);
    Mesh& operator=(Mesh&& other) noexcept;

    // Shared with whoever keeps a copy of the mesh elsewhere (a renderer's buffers on the
    // graphics card): `alive` until the mesh is destroyed, and a new `generation` at every
    // change, so that a copy knows when it is stale, even when another mesh later takes this
    // one's address.
    const std::shared_ptr<LifeState>& Life() const { return life_; }

    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    // Throws when a triangle would point past the new vertices, or the texture coordinates
    // would no longer match them one for one.
    void SetVertices(std::vector<glm::vec3> vertices);
    const std::vector<glm::vec2>& Uvs() const { return uvs_; }
    // Empty, or one per vertex.
    void SetUvs(std::vector<glm::vec2> uvs);

    std::size_t SubMeshCount() const { return submeshes_.size(); }
    // New submeshes start empty; dropped ones take their triangles with them.
    void SetSubMeshCount(std::size_t count) {
        submeshes_.resize(count);
        Changed();
    }
    // std::out_of_range for a submesh that does not exist.
    const std::vector<int>& GetTriangles(std::size_t submesh) const;
    // Throws std::out_of_range for a submesh that does not exist, ArgumentException for a
    // count that is not a multiple of three or an index that is not a vertex.
    void SetTriangles(std::vector<int> triangles, std::size_t submesh);
    std::size_t TriangleCount() const;

    static void Describe(TypeBuilder<Mesh>& b);

  private:
    // A mesh file's rules: one texture coordinate per vertex or none, whole triangles, and
    // indices of vertices that are there.
    static void CheckRead(const Mesh& mesh, ReadContext& context);
    void Changed() { ++life_->generation; }
    void CheckUvs(std::size_t uvCount, std::size_t vertexCount) const;
    void CheckTriangles(const std::vector<int>& triangles, std::size_t vertexCount) const;

    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec2> uvs_;
    std::vector<std::vector<int>> submeshes_;
    std::shared_ptr<LifeState> life_ = std::make_shared<LifeState>();
};

}  // namespace engine
