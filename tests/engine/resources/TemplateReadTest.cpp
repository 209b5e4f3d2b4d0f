/*
 * Reads the shared sample files once through the loader and compares the resulting objects field
 * by field with the values in the JSON. The samples refer to one another, so loading the holder
 * also brings in the unit and the catalogue, and the tests check that such references reach the
 * same objects a direct Load returns. Paths inside a template must resolve to that template's own
 * children and components. Defaults for omitted fields and fields inherited from a base class are
 * covered as well.
 */
#include <gtest/gtest.h>

#include "ResourceTestTypes.h"
#include "engine/resources/AssetFormatException.h"

namespace resources_test {
namespace {

class TemplateRead : public ::testing::Test, public ResourcesFixture {
  protected:
    // The layer name and the files must be in place before a test loads anything: the holder names
    // its layer and points at the other two assets.
    void SetUp() override {
        runtime.Layers().SetName(8, "Clickable");
        Write("DataBases/Catalogue", kCatalogue);
        Write("Prefabs/Unit", kUnit);
        Write("Prefabs/Holder", kEverything);
    }
};

TEST_F(TemplateRead, EveryFieldKindIsRead) {
    engine::GameObject* holder = resources().Load<engine::GameObject>("Prefabs/Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Name(), "Holder");
    EXPECT_EQ(holder->GetScene(), nullptr);
    EXPECT_EQ(holder->Layer(), 8);
    EXPECT_FALSE(holder->ActiveSelf());
    EXPECT_EQ(holder->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    // The angle is compared with a tolerance while position and scale are exact, because rotation
    // does not come back from its stored form to the last bit.
    EXPECT_NEAR(holder->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(holder->GetTransform().LocalScale(), glm::vec3(2, 2, 2));

    engine::GameObject* body = holder->Find("Body");
    engine::GameObject* flag = holder->Find("Body/Flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(body->Layer(), 3);
    // Flag is inactive through its ancestors: the holder at the top is switched off, and that
    // reaches down through Body.
    EXPECT_FALSE(flag->ActiveInHierarchy());

    auto* e = holder->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->_flag);
    EXPECT_EQ(e->_count, -5);
    EXPECT_FLOAT_EQ(e->_speed, 0.3f);
    EXPECT_DOUBLE_EQ(e->_precise, 0.1);
    EXPECT_EQ(e->_text, "hello");
    EXPECT_EQ(e->_side, Side::Human);
    EXPECT_EQ(e->_v2, glm::vec2(1, 2));
    EXPECT_EQ(e->_v3, glm::vec3(1, 2, 3));
    EXPECT_EQ(e->_v4, glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(e->_color, (engine::Color{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(e->_numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(e->_flags, (std::vector<bool>{true, false, true}));
    // The empty inner list must survive as a row of its own; dropping it would shift {2, 3} up by
    // one.
    EXPECT_EQ(e->_grid, (std::vector<std::vector<int>>{{1}, {}, {2, 3}}));
    EXPECT_EQ(e->_maybe, 1.5f);
    EXPECT_FALSE(e->_maybeSide.has_value());
    EXPECT_EQ(e->_link._label, "east");
    // A reference to a component names an object inside the template, and the field's type decides
    // which component on it is taken.
    EXPECT_EQ(e->_link._target, flag->GetComponent<Marker>());
    ASSERT_EQ(e->_links.size(), 2u);
    EXPECT_EQ(e->_links[0]._target, holder->GetComponent<Marker>());
    EXPECT_EQ(e->_links[1]._target, nullptr);
    EXPECT_EQ(e->_object, body);
    EXPECT_EQ(e->_transform, &flag->GetTransform());
    // _id tells the markers apart, so these checks show which one was picked and not just that one
    // was found.
    EXPECT_EQ(e->_marker->_id, 2);
    EXPECT_EQ(e->_weakObject.Get(), flag);
    EXPECT_EQ(e->_weakMarker.Get(), flag->GetComponent<Marker>());
    // A null entry keeps its place in the list, so the third reference stays at index 2.
    ASSERT_EQ(e->_markers.size(), 3u);
    EXPECT_EQ(e->_markers[0]->_id, 3);
    EXPECT_EQ(e->_markers[1], nullptr);
    EXPECT_EQ(e->_markers[2]->_id, 1);

    // Loading the unit by path gives the object the holder already points to; an asset reference
    // shares the asset and does not copy it.
    engine::GameObject* unit = resources().Load<engine::GameObject>("Prefabs/Unit");
    EXPECT_EQ(e->_template, unit);
    EXPECT_EQ(e->_templateMarker, unit->GetComponent<Marker>());
    EXPECT_EQ(e->_templateMarker->_id, 77);

    const Catalogue* catalogue = resources().Load<Catalogue>("DataBases/Catalogue");
    EXPECT_EQ(e->_catalogue, catalogue);
    EXPECT_EQ(e->runtimeOnly, 7);
}

TEST_F(TemplateRead, DataAssetsReadNestedRecordsAndReferences) {
    Catalogue* catalogue = resources().Load<Catalogue>("DataBases/Catalogue");
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->Entries.size(), 2u);
    EXPECT_EQ(catalogue->Entries[0]._name, "Knight");
    EXPECT_EQ(catalogue->Entries[0]._count, 12);
    EXPECT_EQ(catalogue->Entries[0]._side, Side::AI);
    // Fields a record leaves out keep the class's defaults.
    EXPECT_EQ(catalogue->Entries[1]._count, 40);
    EXPECT_EQ(catalogue->Entries[1]._side, Side::Neutral);
    EXPECT_EQ(catalogue->_tint, (engine::Color{1.0f, 0.5f, 0.0f, 1.0f}));
    // Both references name the same template. The field's type decides whether the object itself
    // or the Marker on its root is stored.
    EXPECT_EQ(catalogue->_prefab, resources().Load<engine::GameObject>("Prefabs/Unit"));
    EXPECT_EQ(catalogue->_marker, resources().Load<Marker>("Prefabs/Unit"));
    // An asset may refer to itself.
    EXPECT_EQ(catalogue->_other, catalogue);
    EXPECT_EQ(catalogue->cache, -1);
}

TEST_F(TemplateRead, BaseClassFieldsComeWithTheKind) {
    // The fields are written flat under the concrete type, with nothing to say which class in the
    // hierarchy declares them.
    Write("Prefabs/Village", R"({"name": "Village", "components": [
        {"type": "Village", "fields": {"_initialOwner": "AI", "_level": 3,
                                        "_neighbours": [{"_label": "west"}]}}]})");
    auto* village = resources().Load<Village>("Prefabs/Village");
    ASSERT_NE(village, nullptr);
    EXPECT_EQ(village->InitialOwner(), Side::AI);
    EXPECT_EQ(village->Level(), 3);
    ASSERT_EQ(village->Neighbours().size(), 1u);
    EXPECT_EQ(village->Neighbours()[0]._label, "west");
    // The abstract base finds the kind on the root too.
    EXPECT_EQ(resources().Load<PointBase>("Prefabs/Village"), village);
}

}  // namespace
}  // namespace resources_test
