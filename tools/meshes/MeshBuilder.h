#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <vector>

namespace Project_Valdrum::LevelTools {

// Builds the low-poly meshes of the game's looks from a few solids, each face flat and in the
// submesh it is given, and writes them as mesh data assets. Sizes are world units; y is up,
// and a solid's position is the centre of its base.
class MeshBuilder {
  public:
    explicit MeshBuilder(int submeshes = 1);

    // A box turned `yaw` degrees about the vertical axis.
    MeshBuilder& Box(glm::vec3 base, glm::vec3 size, int submesh = 0, float yaw = 0.0f);
    // A house roof: a prism with its ridge along x (before the yaw), `size.y` high at the ridge.
    MeshBuilder& Roof(glm::vec3 base, glm::vec3 size, int submesh = 0, float yaw = 0.0f);
    // An upright prism of `sides` sides (a cylinder, low-poly), open at the bottom.
    MeshBuilder& Cylinder(glm::vec3 base, float radius, float height, int sides, int submesh = 0);
    // A cone or pyramid of `sides` sides, open at the bottom.
    MeshBuilder& Cone(glm::vec3 base, float radius, float height, int sides, int submesh = 0);
    // Points up and down from a ring: a stone for a projectile.
    MeshBuilder& Gem(glm::vec3 centre, float radius, int sides, int submesh = 0);
    // A flat grid on the ground, cells alternating between the two submeshes given.
    MeshBuilder& Checker(glm::vec2 min, glm::vec2 max, glm::ivec2 cells, int first, int second);

    nlohmann::json ToJson() const;
    std::size_t TriangleCount() const;

  private:
    int Vertex(glm::vec3 v);
    void Triangle(int submesh, int a, int b, int c);
    void Quad(int submesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);

    int submeshes_;
    std::vector<glm::vec3> vertices_;
    std::vector<std::vector<int>> triangles_;
};

}  // namespace Project_Valdrum::LevelTools
