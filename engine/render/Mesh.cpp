/*
 * Keeps vertices, texture coordinates and triangle indices consistent with each other. Setters
 * check the incoming data against what the mesh already holds and only then store it, so a refused
 * call leaves the mesh as it was. Data read from a file bypasses the setters and is held to the
 * same rules by a check of its own, which reports to the read context. Every accepted change
 * raises the generation in the shared life state, which tells holders of copies that theirs are
 * stale.
 */
#include "engine/render/Mesh.h"

#include <stdexcept>
#include <string>

#include "engine/core/ArgumentException.h"
#include "engine/resources/TypeBuilder.h"

namespace engine {

void Mesh::Describe(TypeBuilder<Mesh>& b) {
    b.Field("vertices", &Mesh::vertices_)
        .Field("uvs", &Mesh::uvs_)
        .Field("submeshes", &Mesh::submeshes_)
        .Check(&Mesh::CheckRead);
}

void Mesh::CheckRead(const Mesh& mesh, ReadContext& context) {
    const std::size_t corners = mesh.vertices_.size();
    if (!mesh.uvs_.empty() && mesh.uvs_.size() != corners) {
        ReadContext::Scope scope(context, "uvs");
        context.FailDescribed("one texture coordinate per vertex, " + std::to_string(corners),
                              std::to_string(mesh.uvs_.size()));
    }
    // The nested scopes place a failure by field, submesh and index, so the report can point at
    // the exact entry.
    ReadContext::Scope submeshes(context, "submeshes");
    for (std::size_t s = 0; s < mesh.submeshes_.size(); ++s) {
        ReadContext::Scope submesh(context, s);
        const std::vector<int>& triangles = mesh.submeshes_[s];
        if (triangles.size() % 3 != 0) {
            context.FailDescribed("three vertex indices a triangle",
                                  std::to_string(triangles.size()) + " indices");
        }
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= corners) {
                ReadContext::Scope index(context, i);
                // The count is made signed before subtracting, so a mesh without vertices reads "0
                // to -1" instead of a huge wrapped number.
                context.FailDescribed("the index of one of the " + std::to_string(corners) +
                                          " vertices, 0 to " +
                                          std::to_string(static_cast<long long>(corners) - 1),
                                      std::to_string(triangles[i]));
            }
        }
    }
}

// The life state is left out of the list on purpose: its default initialiser gives the copy a
// fresh one, so destroying either mesh does not mark the other dead.
Mesh::Mesh(const Mesh& other)
    : vertices_(other.vertices_), uvs_(other.uvs_), submeshes_(other.submeshes_) {}

Mesh::Mesh(Mesh&& other) noexcept
    : vertices_(std::move(other.vertices_)),
      uvs_(std::move(other.uvs_)),
      submeshes_(std::move(other.submeshes_)) {
    // The source has lost its geometry but lives on, so holders of its life state must see a
    // change.
    other.Changed();
}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        vertices_ = other.vertices_;
        uvs_ = other.uvs_;
        submeshes_ = other.submeshes_;
        // Assignment keeps this mesh's own life state and raises its generation; taking over the
        // other's would cut off those who already hold this one.
        Changed();
    }
    return *this;
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this != &other) {
        vertices_ = std::move(other.vertices_);
        uvs_ = std::move(other.uvs_);
        submeshes_ = std::move(other.submeshes_);
        Changed();
        other.Changed();
    }
    return *this;
}

// The vertex count is a parameter, not read from the mesh, so that SetVertices can test the
// existing triangles against vertices not stored yet.
void Mesh::CheckTriangles(const std::vector<int>& triangles, std::size_t vertexCount) const {
    if (triangles.size() % 3 != 0) {
        throw ArgumentException("A mesh's triangle list has " + std::to_string(triangles.size()) +
                                " indices, not a multiple of three.");
    }
    for (const int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertexCount) {
            throw ArgumentException("A mesh's triangle names vertex " + std::to_string(index) +
                                    " of " + std::to_string(vertexCount) + ".");
        }
    }
}

void Mesh::CheckUvs(std::size_t uvCount, std::size_t vertexCount) const {
    if (uvCount != 0 && uvCount != vertexCount) {
        throw ArgumentException(
            "A mesh needs one texture coordinate per vertex: " + std::to_string(uvCount) + " for " +
            std::to_string(vertexCount) + " vertices.");
    }
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    // Both checks run before the assignment. Going from 4 vertices to 3 throws while a triangle
    // still names vertex 3, and any change of count throws while texture coordinates are set, so
    // clear those first.
    CheckUvs(uvs_.size(), vertices.size());
    for (const auto& triangles : submeshes_) {
        CheckTriangles(triangles, vertices.size());
    }
    vertices_ = std::move(vertices);
    Changed();
}

void Mesh::SetUvs(std::vector<glm::vec2> uvs) {
    CheckUvs(uvs.size(), vertices_.size());
    uvs_ = std::move(uvs);
    Changed();
}

const std::vector<int>& Mesh::GetTriangles(std::size_t submesh) const {
    // at() does the range check and throws std::out_of_range.
    return submeshes_.at(submesh);
}

void Mesh::SetTriangles(std::vector<int> triangles, std::size_t submesh) {
    // Submeshes are not created on demand: SetSubMeshCount must have made room first.
    if (submesh >= submeshes_.size()) {
        throw std::out_of_range("The mesh has no submesh " + std::to_string(submesh) + ".");
    }
    CheckTriangles(triangles, vertices_.size());
    submeshes_[submesh] = std::move(triangles);
    Changed();
}

std::size_t Mesh::TriangleCount() const {
    std::size_t count = 0;
    for (const auto& triangles : submeshes_) {
        // The division is exact, since lists of any other length are refused when set.
        count += triangles.size() / 3;
    }
    return count;
}

}  // namespace engine
