#pragma once

#include <glm/glm.hpp>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/Mesh.h"

namespace valdrum_test {

// Small meshes for the renderers' tests.
struct Meshes {
    // A flat square on the ground, `half` from its centre each way.
    static engine::Mesh Square(float half) {
        engine::Mesh mesh;
        mesh.SetVertices({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}});
        mesh.SetSubMeshCount(1);
        mesh.SetTriangles({0, 1, 2, 0, 2, 3}, 0);
        return mesh;
    }

    // A strip along its local z, 2 long and 0.2 wide across its local y, as the drag arrow's.
    static engine::Mesh Strip() {
        std::vector<glm::vec3> vertices;
        std::vector<int> triangles;
        for (int i = 0; i <= 10; ++i) {
            const float z = 0.2f * static_cast<float>(i);
            vertices.push_back({0, 0.1f, z});
            vertices.push_back({0, -0.1f, z});
            if (i > 0) {
                const int n = static_cast<int>(vertices.size());
                triangles.insert(triangles.end(), {n - 4, n - 2, n - 1, n - 4, n - 1, n - 3});
            }
        }
        engine::Mesh strip;
        strip.SetVertices(vertices);
        strip.SetSubMeshCount(1);
        strip.SetTriangles(triangles, 0);
        return strip;
    }

    // A closed cube, each face wound as the mesh tool winds them: (b - a) x (c - a) points
    // inside.
    static engine::Mesh Cube(float half) {
        std::vector<glm::vec3> vertices;
        std::vector<int> triangles;
        for (int axis = 0; axis < 3; ++axis) {
            for (const float side : {-half, half}) {
                glm::vec3 u(0.0f);
                glm::vec3 v(0.0f);
                glm::vec3 n(0.0f);
                n[axis] = side;
                u[(axis + 1) % 3] = half;
                v[(axis + 2) % 3] = half;
                const glm::vec3 corners[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
                for (const auto& [i, j, k] : {std::tuple{0, 1, 2}, std::tuple{0, 2, 3}}) {
                    glm::vec3 a = corners[i];
                    glm::vec3 b = corners[j];
                    glm::vec3 c = corners[k];
                    if (glm::dot(glm::cross(b - a, c - a), n) > 0.0f) {
                        std::swap(b, c);
                    }
                    for (const glm::vec3& p : {a, b, c}) {
                        triangles.push_back(static_cast<int>(vertices.size()));
                        vertices.push_back(p);
                    }
                }
            }
        }
        engine::Mesh mesh;
        mesh.SetVertices(vertices);
        mesh.SetSubMeshCount(1);
        mesh.SetTriangles(triangles, 0);
        return mesh;
    }
};

}  // namespace valdrum_test
