/*
 * Checks the road mesh that BuildStrip makes from a list of points: where its vertices lie, how
 * wide it is, which way its triangles face, and what one point alone gives.
 */
#include "game/presentation/RoadView.h"

#include <gtest/gtest.h>

namespace {

using Project_Valdrum::RoadView;

TEST(RoadView, TheStripFollowsThePointsAtItsWidthFacingUp) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {0, 0, 1}, {1, 0, 2}, {2, 0, 2}};
    const engine::Mesh strip = RoadView::BuildStrip(points, 0.2f);
    ASSERT_EQ(strip.Vertices().size(), 2 * points.size());
    ASSERT_EQ(strip.SubMeshCount(), 1u);
    // Four points give eight vertices and three quads of two triangles, so 18 indices.
    EXPECT_EQ(strip.GetTriangles(0).size(), 6 * (points.size() - 1));

    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 a = strip.Vertices()[2 * i];
        const glm::vec3 b = strip.Vertices()[2 * i + 1];
        EXPECT_NEAR(glm::distance(a, b), 0.2f, 1e-5f) << "cross-section " << i;
        const glm::vec3 middle = (a + b) * 0.5f;
        EXPECT_NEAR(glm::distance(middle, points[i] + glm::vec3(0, RoadView::LIFT, 0)), 0.0f,
                    1e-5f);
        EXPECT_FLOAT_EQ(a.y, RoadView::LIFT);
    }
    // Across the road where it runs along z, across the bend's halfway direction at a corner.
    EXPECT_NEAR(std::abs(strip.Vertices()[0].x - strip.Vertices()[1].x), 0.2f, 1e-5f);
    const glm::vec3 across = strip.Vertices()[3] - strip.Vertices()[2];
    // The halfway direction runs from the point before the bend to the one after: (1, 0, 2) - (0,
    // 0, 0) = (1, 0, 2). A zero dot product makes the cross-section square to it.
    EXPECT_NEAR(glm::dot(across, glm::normalize(glm::vec3(1, 0, 2))), 0.0f, 1e-5f);

    const auto& tris = strip.GetTriangles(0);
    for (std::size_t t = 0; t < tris.size(); t += 3) {
        const glm::vec3 a = strip.Vertices()[tris[t]];
        const glm::vec3 n =
            glm::cross(strip.Vertices()[tris[t + 1]] - a, strip.Vertices()[tris[t + 2]] - a);
        EXPECT_GT(n.y, 0.0f) << "triangle " << t / 3 << " faces up";
    }
}

TEST(RoadView, ARoadOfOnePointHasNoStrip) {
    const engine::Mesh strip = RoadView::BuildStrip({{1, 0, 1}}, 0.2f);
    // The single cross-section is still made, but a quad needs two.
    EXPECT_EQ(strip.Vertices().size(), 2u);
    EXPECT_TRUE(strip.GetTriangles(0).empty());
}

}  // namespace
