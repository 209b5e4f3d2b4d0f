/*
 * Builds meshes out of simple solids and writes them as JSON. A shape method works out its
 * corners, gets an index for each from Vertex, and appends index triples through Triangle to the
 * list of the chosen submesh. All submeshes share the one vertex list. Shape methods return the
 * builder itself, so calls can be chained, each adding to what is already there, and ToJson writes
 * whatever has been built so far.
 */
#include "tools/meshes/MeshBuilder.h"

#include <cmath>
#include <stdexcept>

namespace Project_Valdrum::LevelTools {

namespace {

// Turns about the y axis: at 90 degrees +x goes to -z and +z goes to +x.
glm::vec3 Turn(glm::vec3 v, float yawDegrees) {
    const float a = glm::radians(yawDegrees);
    return {v.x * std::cos(a) + v.z * std::sin(a), v.y, -v.x * std::sin(a) + v.z * std::cos(a)};
}

double Short(float v) {
    return std::round(static_cast<double>(v) * 10000.0) / 10000.0;
}

}  // namespace

// The lists are sized before the body can test the count, so a count below 1 is replaced by 1
// there. A negative one cast to size_t would otherwise ask for an enormous vector before the
// intended exception is thrown.
MeshBuilder::MeshBuilder(int submeshes)
    : submeshes_(submeshes), triangles_(static_cast<std::size_t>(submeshes < 1 ? 1 : submeshes)) {
    if (submeshes < 1) {
        throw std::invalid_argument("a mesh has one submesh at least");
    }
}

// Corners are shared on exact equality of their floats. Each call scans the list from the start,
// so the time for a mesh grows with the square of its corner count.
int MeshBuilder::Vertex(glm::vec3 v) {
    // Faces are flat by their corners alone, so faces meeting at a corner share it: each
    // corner is placed once a frame, not once for every face.
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        if (vertices_[i] == v) {
            return static_cast<int>(i);
        }
    }
    vertices_.push_back(v);
    return static_cast<int>(vertices_.size()) - 1;
}

// The submesh is tested before the vector is indexed, which does no check of its own. The corner
// indices are taken as they come and should be results of Vertex.
void MeshBuilder::Triangle(int submesh, int a, int b, int c) {
    if (submesh < 0 || submesh >= submeshes_) {
        throw std::out_of_range("no submesh " + std::to_string(submesh));
    }
    triangles_[submesh].insert(triangles_[submesh].end(), {a, b, c});
}

// Corners in order around the face.
void MeshBuilder::Quad(int submesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // Separate statements fix the order in which new corners get their numbers; as arguments of
    // one call that order would be unspecified.
    const int ia = Vertex(a);
    const int ib = Vertex(b);
    const int ic = Vertex(c);
    const int id = Vertex(d);
    // The face is split along the diagonal from a to c, and both halves keep the direction of the
    // corners.
    Triangle(submesh, ia, ib, ic);
    Triangle(submesh, ia, ic, id);
}

MeshBuilder& MeshBuilder::Box(glm::vec3 base, glm::vec3 size, int submesh, float yaw) {
    // base is the middle of the underside, so only x and z are halved: a size of (2, 3, 4) at the
    // origin reaches from -1 to 1 in x, 0 to 3 in y and -2 to 2 in z.
    const glm::vec3 h(size.x * 0.5f, size.y, size.z * 0.5f);
    const auto at = [&](float x, float y, float z) { return base + Turn({x, y, z}, yaw); };
    const glm::vec3 p000 = at(-h.x, 0, -h.z), p100 = at(h.x, 0, -h.z), p110 = at(h.x, h.y, -h.z),
                    p010 = at(-h.x, h.y, -h.z), p001 = at(-h.x, 0, h.z), p101 = at(h.x, 0, h.z),
                    p111 = at(h.x, h.y, h.z), p011 = at(-h.x, h.y, h.z);
    // There is no face underneath. In each face the corners run so that cross(b - a, c - a) points
    // into the box; a face added here has to keep that order.
    Quad(submesh, p010, p110, p111, p011);  // top
    Quad(submesh, p000, p100, p110, p010);  // front (-z)
    Quad(submesh, p101, p001, p011, p111);  // back
    Quad(submesh, p001, p000, p010, p011);  // left
    Quad(submesh, p100, p101, p111, p110);  // right
    return *this;
}

MeshBuilder& MeshBuilder::Roof(glm::vec3 base, glm::vec3 size, int submesh, float yaw) {
    const glm::vec3 h(size.x * 0.5f, size.y, size.z * 0.5f);
    const auto at = [&](float x, float y, float z) { return base + Turn({x, y, z}, yaw); };
    // The ridge runs along the local x axis, halfway through the depth, from rl to rr.
    const glm::vec3 fl = at(-h.x, 0, -h.z), fr = at(h.x, 0, -h.z), bl = at(-h.x, 0, h.z),
                    br = at(h.x, 0, h.z), rl = at(-h.x, h.y, 0), rr = at(h.x, h.y, 0);
    Quad(submesh, fl, fr, rr, rl);  // front slope
    Quad(submesh, br, bl, rl, rr);  // back slope
    // The slopes have already placed these corners, so the Vertex calls for the two gable ends
    // find them and add none.
    Triangle(submesh, Vertex(fl), Vertex(rl), Vertex(bl));
    Triangle(submesh, Vertex(fr), Vertex(br), Vertex(rr));
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(glm::vec3 base, float radius, float height, int sides,
                                   int submesh) {
    const auto ring = [&](int i, float y) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        return base + glm::vec3(std::cos(a) * radius, y, std::sin(a) * radius);
    };
    for (int i = 0; i < sides; ++i) {
        Quad(submesh, ring(i, 0), ring(i + 1, 0), ring(i + 1, height), ring(i, height));
    }
    // The flat top as a fan from one corner: two triangles fewer than from the centre.
    const int corner = Vertex(ring(0, height));
    // With 6 sides, i runs from 1 to 4 and gives 4 triangles, the last one using corners 4 and 5.
    // The underside stays open.
    for (int i = 1; i + 1 < sides; ++i) {
        Triangle(submesh, corner, Vertex(ring(i, height)), Vertex(ring(i + 1, height)));
    }
    return *this;
}

MeshBuilder& MeshBuilder::Cone(glm::vec3 base, float radius, float height, int sides, int submesh) {
    const auto ring = [&](int i) {
        // The half step turns the ring so that flat sides face along the axes: with 4 sides the
        // corners lie at 45, 135, 225 and 315 degrees.
        const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
        return base + glm::vec3(std::cos(a) * radius, 0, std::sin(a) * radius);
    };
    for (int i = 0; i < sides; ++i) {
        Triangle(submesh, Vertex(ring(i)), Vertex(ring(i + 1)),
                 Vertex(base + glm::vec3(0, height, 0)));
    }
    return *this;
}

MeshBuilder& MeshBuilder::Gem(glm::vec3 centre, float radius, int sides, int submesh) {
    const glm::vec3 top = centre + glm::vec3(0, radius, 0);
    const glm::vec3 bottom = centre - glm::vec3(0, radius, 0);
    for (int i = 0; i < sides; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(sides);
        const glm::vec3 p0 = centre + glm::vec3(std::cos(a0), 0, std::sin(a0)) * radius;
        const glm::vec3 p1 = centre + glm::vec3(std::cos(a1), 0, std::sin(a1)) * radius;
        Triangle(submesh, Vertex(p0), Vertex(p1), Vertex(top));
        // The lower half takes p1 before p0, because seen from the bottom tip the ring runs the
        // other way round. Both halves together make two triangles a side.
        Triangle(submesh, Vertex(p1), Vertex(p0), Vertex(bottom));
    }
    return *this;
}

MeshBuilder& MeshBuilder::Checker(glm::vec2 min, glm::vec2 max, glm::ivec2 cells, int first,
                                  int second) {
    // The cell counts are converted to floats first, so a width of 10 over 4 cells gives steps of
    // 2.5. The y of these 2D values is z in the mesh.
    const glm::vec2 step = (max - min) / glm::vec2(cells);
    for (int z = 0; z < cells.y; ++z) {
        for (int x = 0; x < cells.x; ++x) {
            const glm::vec2 a = min + step * glm::vec2(x, z);
            const glm::vec2 b = a + step;
            // Cells whose x and z add up to an even number take the first submesh, so cells
            // sharing an edge always differ.
            Quad((x + z) % 2 == 0 ? first : second, {a.x, 0, a.y}, {a.x, 0, b.y}, {b.x, 0, b.y},
                 {b.x, 0, a.y});
        }
    }
    return *this;
}

std::size_t MeshBuilder::TriangleCount() const {
    std::size_t n = 0;
    for (const auto& t : triangles_) {
        n += t.size() / 3;
    }
    return n;
}

nlohmann::json MeshBuilder::ToJson() const {
    nlohmann::json vertices = nlohmann::json::array();
    for (const glm::vec3& v : vertices_) {
        // Rounding to four decimals happens on output alone; the stored corners keep their full
        // values for the comparison in Vertex.
        vertices.push_back({Short(v.x), Short(v.y), Short(v.z)});
    }
    nlohmann::json submeshes = nlohmann::json::array();
    for (int s = 0; s < submeshes_; ++s) {
        // An unused submesh is written as an empty list, so the others keep their numbers.
        submeshes.push_back(triangles_[s]);
    }
    return {{"type", "Mesh"}, {"fields", {{"vertices", vertices}, {"submeshes", submeshes}}}};
}

}  // namespace Project_Valdrum::LevelTools
