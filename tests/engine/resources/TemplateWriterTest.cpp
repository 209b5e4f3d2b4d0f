/*
 * Turns loaded assets and live scene objects back into JSON and checks the result against the
 * authored text. Templates, data assets and scenes each have their own write call, and references
 * become either a path inside the written tree or the path of an asset. The strongest check is the
 * round trip: what is written is read again and written once more, and both outputs must be equal.
 * A reference that could not be found again on reading must make the write throw.
 */
#include <gtest/gtest.h>

#include "ResourceTestTypes.h"
#include "engine/core/InvalidOperationException.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/TemplateWriter.h"

namespace resources_test {
namespace {

class TemplateWriting : public ::testing::Test, public ResourcesFixture {
  protected:
    // Registers the layer name first, so that layer 8 can be read by name and written back as
    // "Clickable" and not as a number.
    void SetUp() override {
        runtime.Layers().SetName(8, "Clickable");
        Write("DataBases/Catalogue", kCatalogue);
        Write("Prefabs/Unit", kUnit);
        Write("Prefabs/Holder", kEverything);
    }
    // Builds a new writer for each call, so nothing is carried from one write to the next; the
    // resources are needed to turn asset pointers back into paths.
    engine::TemplateWriter writer() { return engine::TemplateWriter(resources()); }
};

TEST_F(TemplateWriting, EveryFieldKindWritesBackAsAuthored) {
    const engine::Json written =
        writer().WriteTemplate(*resources().Load<engine::GameObject>("Prefabs/Holder"));
    engine::Json authored = engine::Json::parse(kEverything);
    // Written files name every field, also those the author left out.
    authored["components"][0]["fields"]["_links"][1]["_target"] = nullptr;

    // The parts are compared one by one because the rotation comes back only approximately, which
    // would make a comparison of the whole document fail.
    EXPECT_EQ(written["name"], "Holder");
    EXPECT_EQ(written["layer"], "Clickable");
    EXPECT_EQ(written["active"], false);
    EXPECT_EQ(written["position"], authored["position"]);
    EXPECT_NEAR(written["rotation"][1].get<double>(), 90.0, 1e-3);
    EXPECT_EQ(written["components"][0], authored["components"][0]);
    EXPECT_EQ(written["components"][1], authored["components"][1]);
    EXPECT_EQ(written["children"][0]["name"], "Body");
    // Layer 3 has been given no name here, so it is written as a number, unlike the holder's
    // layer.
    EXPECT_EQ(written["children"][0]["layer"], 3);
    EXPECT_EQ(written["children"][0]["children"][0]["components"],
              authored["children"][0]["children"][0]["components"]);
}

TEST_F(TemplateWriting, WrittenFilesReadBackToTheSameTree) {
    const engine::Json first =
        writer().WriteTemplate(*resources().Load<engine::GameObject>("Prefabs/Holder"));
    // The second file has a path of its own. Writing over Prefabs/Holder would prove nothing, as
    // the loader would return the object it already holds.
    Write("Prefabs/Again", first.dump(2));
    engine::GameObject* again = resources().Load<engine::GameObject>("Prefabs/Again");
    ASSERT_NE(again, nullptr);
    const engine::Json second = writer().WriteTemplate(*again);
    // Comparing two written forms avoids the differences from the authored text, such as omitted
    // fields and rounding of the rotation.
    EXPECT_EQ(second, first);
    // The copy's references are its own, not the first file's.
    EXPECT_EQ(again->GetComponent<Everything>()->_object, again->Find("Body"));
}

TEST_F(TemplateWriting, DataAssetsWriteEveryFieldAndTheirReferences) {
    const engine::Json written =
        writer().WriteData(*resources().Load<Catalogue>("DataBases/Catalogue"));
    EXPECT_EQ(written["type"], "Catalogue");
    const engine::Json& fields = written["fields"];
    EXPECT_EQ(fields["Entries"][1],
              engine::Json::parse(R"({"_name": "Peasant", "_count": 40, "_side": "Neutral"})"));
    EXPECT_EQ(fields["_tint"], engine::Json::parse("[1, 0.5, 0, 1]"));
    // The object and the component on its root are written alike, since the field's type settles
    // on reading which one is meant.
    EXPECT_EQ(fields["_prefab"], engine::Json::parse(R"({"asset": "Prefabs/Unit"})"));
    EXPECT_EQ(fields["_marker"], engine::Json::parse(R"({"asset": "Prefabs/Unit"})"));
    EXPECT_EQ(fields["_other"], engine::Json::parse(R"({"asset": "DataBases/Catalogue"})"));
    // Floats come out as they were written, not widened: 0.3, not 0.30000001192092896.
    engine::WriteContext context(resources().Registry(), &resources());
    EXPECT_EQ(engine::ValueCodec<float>::Write(0.3f, context).dump(), "0.3");
}

TEST_F(TemplateWriting, ScenesWritePathsFromTheirRoots) {
    engine::GameObject* pools = scene().CreateGameObject("Pools");
    auto* texts = pools->CreateChild("Texts")->AddComponent<Marker>();
    auto* installer = scene().CreateGameObject("Installers")->AddComponent<Everything>();
    // This reference crosses from one root object to another, which is possible in a scene because
    // its roots are written together.
    installer->_marker = texts;
    installer->_template = resources().Load<engine::GameObject>("Prefabs/Unit");
    const engine::Json written = writer().WriteScene({pools, &installer->gameObject()});
    ASSERT_TRUE(written.is_array());
    // Index 1 is Installers, as the roots are written in the order given. The path begins with the
    // root's own name because a scene has several roots.
    EXPECT_EQ(written[1]["components"][0]["fields"]["_marker"],
              engine::Json::parse(R"({"path": "Pools/Texts"})"));
    EXPECT_EQ(written[1]["components"][0]["fields"]["_template"],
              engine::Json::parse(R"({"asset": "Prefabs/Unit"})"));
}

TEST_F(TemplateWriting, ReferencesThatCannotBeReadBackAreRefused) {
    engine::GameObject* outside = scene().CreateGameObject("Outside");
    engine::GameObject* root = scene().CreateGameObject("Root");
    auto* e = root->AddComponent<Everything>();
    e->_object = outside;
    // Outside is neither below Root nor a loaded asset, so no path in the file could lead back to
    // it.
    EXPECT_THROW(writer().WriteTemplate(*root), engine::InvalidOperationException);

    // Two children of one name: a path could not tell them apart.
    e->_object = root->CreateChild("Twin");
    root->CreateChild("Twin");
    EXPECT_THROW(writer().WriteTemplate(*root), engine::InvalidOperationException);

    // The reference is cleared so that the ambiguous path cannot be the reason for the next throw;
    // the added component has to cause it.
    e->_object = nullptr;
    root->AddComponent<Stranger>();
    EXPECT_THROW(writer().WriteTemplate(*root), engine::InvalidOperationException);
}

}  // namespace
}  // namespace resources_test
