// Writes the mesh data assets of the game's looks into a resources folder:
//   valdrum-meshes resources/Meshes
// Every look is two meshes where a part of it shows its owner: "<Look>_Owner" is painted in the
// owner's colour, "<Look>_Stone" keeps the colours of its own materials.
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/meshes/MeshBuilder.h"

namespace {

using Project_Valdrum::LevelTools::MeshBuilder;

void Write(const std::filesystem::path& folder, const std::string& name, const MeshBuilder& mesh) {
    const auto file = folder / (name + ".json");
    std::ofstream out(file);
    out << mesh.ToJson().dump() << "\n";
    if (!out) {
        throw std::runtime_error(file.string() + ": cannot be written");
    }
    std::printf("%s: %zu triangles\n", file.string().c_str(), mesh.TriangleCount());
}

// Stone walls and towers round the keep, which carries the owner's colour with the roofs and
// the flag. About 1.1 across.
void Castle(const std::filesystem::path& folder) {
    MeshBuilder stone;
    stone.Box({0, 0, 0}, {1.1f, 0.05f, 1.1f});
    for (const float s : {-1.0f, 1.0f}) {
        stone.Box({0, 0.05f, s * 0.42f}, {0.74f, 0.2f, 0.09f});
        stone.Box({s * 0.42f, 0.05f, 0}, {0.09f, 0.2f, 0.74f});
        // Merlons along the front and back walls.
        for (const float x : {-0.24f, 0.0f, 0.24f}) {
            stone.Box({x, 0.25f, s * 0.42f}, {0.07f, 0.05f, 0.09f});
            stone.Box({s * 0.42f, 0.25f, x}, {0.09f, 0.05f, 0.07f});
        }
    }
    for (const float x : {-0.42f, 0.42f}) {
        for (const float z : {-0.42f, 0.42f}) {
            stone.Cylinder({x, 0.05f, z}, 0.12f, 0.36f, 8);
        }
    }
    stone.Box({0.09f, 0.6f, 0}, {0.02f, 0.24f, 0.02f});
    Write(folder, "Castle_Stone", stone);

    MeshBuilder owner;
    owner.Box({0, 0.05f, 0}, {0.36f, 0.42f, 0.36f});
    owner.Cone({0, 0.47f, 0}, 0.27f, 0.2f, 4);
    for (const float x : {-0.42f, 0.42f}) {
        for (const float z : {-0.42f, 0.42f}) {
            owner.Cone({x, 0.41f, z}, 0.15f, 0.22f, 8);
        }
    }
    owner.Box({0.16f, 0.74f, 0}, {0.13f, 0.08f, 0.015f});
    Write(folder, "Castle_Owner", owner);
}

struct House {
    float x, z, yaw, scale;
};

// Houses whose roofs show the owner, on a patch of trodden earth that grows with the level;
// a well from level 3, a hall from level 4, a church from level 5.
void Village(const std::filesystem::path& folder, int level) {
    static const House kHouses[] = {
        {-0.12f, 0.04f, 15, 1.0f}, {0.14f, -0.09f, -20, 1.0f}, {0.05f, 0.2f, 80, 0.9f},
        {-0.2f, -0.2f, 40, 0.9f},  {0.3f, 0.14f, 100, 0.95f},  {-0.34f, 0.24f, -10, 0.9f},
        {0.3f, -0.32f, 30, 0.85f},
    };
    const int houses = level + 1;
    const float radius = 0.3f + 0.07f * static_cast<float>(level);
    MeshBuilder stone(2);  // 0: walls, 1: earth
    MeshBuilder owner;
    stone.Cylinder({0, 0, 0}, radius, 0.015f, 12, 1);
    for (int i = 0; i < houses; ++i) {
        const House& h = kHouses[i];
        const float w = 0.17f * h.scale;
        const float d = 0.13f * h.scale;
        stone.Box({h.x, 0.015f, h.z}, {w, 0.11f * h.scale, d}, 0, h.yaw);
        owner.Roof({h.x, 0.015f + 0.11f * h.scale, h.z}, {w + 0.03f, 0.09f * h.scale, d + 0.04f}, 0,
                   h.yaw);
    }
    if (level >= 3) {
        stone.Cylinder({-0.02f, 0.015f, -0.12f}, 0.04f, 0.05f, 6);
    }
    if (level >= 4) {
        stone.Box({-0.05f, 0.015f, 0.42f}, {0.3f, 0.14f, 0.16f}, 0, 5);
        owner.Roof({-0.05f, 0.155f, 0.42f}, {0.34f, 0.12f, 0.2f}, 0, 5);
    }
    if (level >= 5) {
        stone.Box({-0.45f, 0.015f, -0.05f}, {0.12f, 0.34f, 0.12f});
        owner.Cone({-0.45f, 0.355f, -0.05f}, 0.11f, 0.2f, 4);
    }
    Write(folder, "Village" + std::to_string(level) + "_Stone", stone);
    Write(folder, "Village" + std::to_string(level) + "_Owner", owner);
}

// A round stone tower, wider with battlements at level 2, 0.45 high at both levels: its one
// turret, in the owner's colour, sits on top at either level, turns to face the target and
// points its barrel along its forward axis.
void Tower(const std::filesystem::path& folder, int level) {
    const float radius = level == 1 ? 0.14f : 0.18f;
    MeshBuilder stone;
    stone.Cylinder({0, 0, 0}, radius + 0.05f, 0.04f, 8);
    stone.Cylinder({0, 0.04f, 0}, radius, 0.36f, 8);
    stone.Cylinder({0, 0.4f, 0}, radius + 0.03f, 0.05f, 8);
    if (level == 2) {
        for (int i = 0; i < 8; ++i) {
            const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / 8.0f;
            const float r = radius + 0.01f;
            stone.Box({std::cos(a) * r, 0.45f, std::sin(a) * r}, {0.05f, 0.05f, 0.05f}, 0,
                      -glm::degrees(a));
        }
    }
    Write(folder, "Tower" + std::to_string(level) + "_Stone", stone);
}

void Turret(const std::filesystem::path& folder) {
    MeshBuilder turret;
    turret.Box({0, 0, 0}, {0.17f, 0.09f, 0.17f});
    turret.Cone({0, 0.09f, 0}, 0.11f, 0.06f, 4);
    turret.Box({0, 0.025f, 0.15f}, {0.045f, 0.045f, 0.14f});
    Write(folder, "Tower_Turret", turret);
}

int Run(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    Castle(folder);
    for (int level = 1; level <= 5; ++level) {
        Village(folder, level);
    }
    for (int level = 1; level <= 2; ++level) {
        Tower(folder, level);
    }
    Turret(folder);
    // A marching unit: a body and a head, all in the owner's colour, about 0.1 tall. It is a
    // few pixels on the screen and there are hundreds of them: a handful of faces look as round.
    MeshBuilder unit;
    unit.Cylinder({0, 0, 0}, 0.032f, 0.065f, 3);
    unit.Gem({0, 0.09f, 0}, 0.026f, 3);
    Write(folder, "Unit", unit);

    MeshBuilder projectile;
    projectile.Gem({0, 0, 0}, 0.04f, 6);
    Write(folder, "Projectile", projectile);

    // The field under the whole location, wider than the camera shows; cells in two greens.
    MeshBuilder ground(2);
    ground.Checker({-4.8f, -7.2f}, {4.8f, 10.8f}, {16, 30}, 0, 1);
    Write(folder, "Ground", ground);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: valdrum-meshes FOLDER (the resources' Meshes folder)\n");
        return 2;
    }
    try {
        return Run(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "valdrum-meshes: %s\n", e.what());
        return 1;
    }
}
