/*
 * Feeds deliberately faulty asset files to the loader and checks that each failure is reported as
 * one readable line. A table holds one faulty text per row, along with the place and wording the
 * error must carry. A single parameterised test writes the text into the fixture's temporary
 * folder, loads it as a template or as a data asset, and compares the caught exception with the
 * row. It then loads the same path again, which must fail in the same way and not hand out a
 * partly built object. A last test builds the exception directly and pins its message word for
 * word.
 */
#include <gtest/gtest.h>

#include "ResourceTestTypes.h"
#include "engine/resources/AssetFormatException.h"

namespace resources_test {
namespace {

// One row of the table and the parameter of one test run. A row should hold a single fault,
// because the exception names one place and the test compares that place exactly.
struct BadFile {
    // Also becomes the test's name once other characters turn into underscores, so two labels must
    // still differ after that change.
    const char* label;
    // The opening characters matter: a text that begins exactly with {"type" is loaded as a data
    // asset, anything else as a template. A space after the brace would send a data asset down the
    // template path.
    const char* text;
    // Compared whole. Array places count from 0, and inside a key ~1 stands for a slash and ~0 for
    // a tilde, so the field a/b~c ends its pointer as a~1b~0c. An empty string means the document
    // itself.
    const char* location;  // JSON pointer of the fault
    // Searched for in the exception's Expected() text, so a row can leave out wording that it does
    // not care about.
    const char* expected;  // part of what was expected
    // Searched for in the whole message and not in a part of its own, so choose text that the file
    // path, the location or the expected part would not contain by chance.
    const char* found;     // part of what was found
};

// Templates go to Prefabs/Bad, data assets (those with "type") to DataBases/Bad.
const BadFile kBadFiles[] = {
    {"misspelt enumeration value",
     R"({"name": "L", "children": [{"name": "A"}, {"name": "B"},
        {"name": "C", "components": [{"type": "Village", "fields": {"_initialOwner": "Nuetral"}}]}]})",
     "/children/2/components/0/fields/_initialOwner", "one of Neutral, Human, AI", "\"Nuetral\""},
    {"unknown field of a nested record",
     R"({"type": "Catalogue", "fields": {"Entries": [{"_initalCount": 4}]}})",
     "/fields/Entries/0/_initalCount", "a field of CatalogueEntry (_name, _count, _side)",
     "_initalCount"},
    {"unknown component type", R"({"name": "L", "components": [{"type": "Castel"}]})",
     "/components/0/type", "registered component type", "\"Castel\""},
    {"data class named as a component", R"({"name": "L", "components": [{"type": "Catalogue"}]})",
     "/components/0/type", "registered component type", "\"Catalogue\""},
    {"path to nothing",
     R"({"name": "L", "children": [{"name": "Body"}],
        "components": [{"type": "Everything", "fields": {"_object": {"path": "Body/Flag"}}}]})",
     "/components/0/fields/_object/path", "a path to an object",
     "no object named 'Flag' under 'Body'"},
    {"path with namesakes",
     R"({"name": "L", "children": [{"name": "Twin"}, {"name": "Twin"}],
        "components": [{"type": "Everything", "fields": {"_object": {"path": "Twin"}}}]})",
     "/components/0/fields/_object/path", "names one object", "two objects named 'Twin'"},
    {"object without the component",
     R"({"name": "L", "children": [{"name": "Body"}],
        "components": [{"type": "Everything", "fields": {"_marker": {"path": "Body"}}}]})",
     "/components/0/fields/_marker", "carries a Marker", "'Body', which carries none"},
    {"component index of another type",
     R"({"name": "L", "components": [{"type": "Everything", "fields": {
        "_marker": {"path": "", "component": 0}}}]})",
     "/components/0/fields/_marker/component", "the index of a Marker component", "another type"},
    {"fraction for an integer",
     R"({"name": "L", "components": [{"type": "Everything", "fields": {"_count": 1.5}}]})",
     "/components/0/fields/_count", "an integer", "1.5"},
    {"integer too large",
     R"({"name": "L", "components": [{"type": "Everything", "fields": {"_count": 4294967296}}]})",
     "/components/0/fields/_count", "an integer of 32 bits", "4294967296"},
    {"colour channel out of range",
     R"({"name": "L", "components": [{"type": "Everything", "fields": {"_color": [1, 0.5, 255, 1]}}]})",
     "/components/0/fields/_color/2", "a number in 0..1", "255"},
    {"colour without alpha",
     R"({"name": "L", "components": [{"type": "Everything", "fields": {"_color": [1, 0.5, 0]}}]})",
     "/components/0/fields/_color", "[r, g, b, a]", "[1,0.5,0]"},
    {"short vector", R"({"name": "L", "position": [1, 2]})", "/position", "an array of 3 numbers",
     "[1,2]"},
    {"string for a bool", R"({"name": "L", "children": [{"name": "A", "active": "yes"}]})",
     "/children/0/active", "true or false", "\"yes\""},
    {"unknown object key", R"({"name": "L", "children": [{"name": "A", "colour": 3}]})",
     "/children/0/colour", "one of name, layer, active", "the unknown key 'colour'"},
    {"object without a name", R"({"name": "L", "children": [{"layer": 2}]})", "/children/0",
     "an object with a \"name\"", "without one"},
    {"unknown layer name", R"({"name": "L", "layer": "Clickables"})", "/layer",
     "a layer number 0..31 or a layer name (\"Default\")", "\"Clickables\""},
    {"layer out of range", R"({"name": "L", "layer": 32})", "/layer", "a layer number 0..31", "32"},
    {"field name that needs escaping",
     R"({"name": "L", "components": [{"type": "Marker", "fields": {"a/b~c": 1}}]})",
     "/components/0/fields/a~1b~0c", "a field of Marker (_id)", "a/b~c"},
    {"missing template",
     R"({"name": "L", "components": [{"type": "Everything", "fields": {"_template": {"asset": "Prefabs/Nope"}}}]})",
     "/components/0/fields/_template", "the resource path of a template",
     "\"Prefabs/Nope\", which does not exist"},
    {"template where a data asset belongs",
     R"({"name": "L", "components": [{"type": "Everything", "fields": {"_catalogue": {"asset": "Prefabs/Unit"}}}]})",
     "/components/0/fields/_catalogue", "the resource path of a Catalogue data asset",
     "which holds a template"},
    {"path out of the resource folder",
     R"({"name": "L", "components": [{"type": "Everything", "fields": {"_template": {"asset": "../../etc/passwd"}}}]})",
     "/components/0/fields/_template/asset", "a resource path", "\"../../etc/passwd\""},
    {"component index beside an asset",
     R"({"name": "L", "components": [{"type": "Everything", "fields": {"_marker": {"asset": "Prefabs/Unit", "component": 0}}}]})",
     "/components/0/fields/_marker/component", "no \"component\" beside \"asset\"",
     "a component index"},
    {"path reference in a data asset",
     R"({"type": "Catalogue", "fields": {"_marker": {"path": "A"}}})", "/fields/_marker",
     "an asset reference", "a path reference in a data asset"},
    {"asset reference to a transform",
     R"({"name": "L", "components": [{"type": "Everything", "fields": {"_transform": {"asset": "Prefabs/Unit"}}}]})",
     "/components/0/fields/_transform", "null or {\"path\": \"...\"}", "{\"asset\""},
    {"reference of an unknown form",
     R"({"name": "L", "components": [{"type": "Everything", "fields": {"_object": "Body"}}]})",
     "/components/0/fields/_object", "null, {\"path\": \"...\"} or {\"asset\": \"...\"}",
     "\"Body\""},
    {"unknown data class", R"({"type": "Catalog", "fields": {}})", "/type",
     "the name of a registered data class", "\"Catalog\""},
    {"unknown key of a data asset", R"({"type": "Catalogue", "feilds": {}})", "/feilds",
     "one of type, fields", "feilds"},
    {"neither template nor data", R"({"layer": 1})", "", "a template (an object with \"name\")",
     "{\"layer\":1}"},
    {"broken JSON", "{\"name\": \"L\",\n  \"layer\": }", "", "valid JSON", "line 2, column 12"},
};

// GoogleTest builds a new fixture object for each row, so every run has its own runtime, registry
// and folder, and no row can see a file or a cached asset of another.
class AssetErrors : public ::testing::TestWithParam<BadFile>, public ResourcesFixture {};

// Any exception of another type leaves the try block uncaught here and fails the test, so the type
// is checked along with the content. In the closing check both branches are cast to void because
// the two loads return different pointer types, which the conditional operator could not join.
TEST_P(AssetErrors, NameTheFileThePlaceAndWhatWasExpected) {
    const BadFile& bad = GetParam();
    // Written for every row although only some refer to it. Those rows need the asset to exist, so
    // that the error is about the kind of reference and not about a missing file.
    Write("Prefabs/Unit", kUnit);
    // Calling rfind with position 0 tests for a prefix: it can match only at the start, and gives
    // npos otherwise. The row {"layer": 1} has neither key, so it counts as a template here.
    const bool data = std::string(bad.text).rfind("{\"type\"", 0) == 0;
    const std::string path = data ? "DataBases/Bad" : "Prefabs/Bad";
    Write(path, bad.text);
    try {
        if (data) {
            resources().Load<Catalogue>(path);
        } else {
            resources().Load<engine::GameObject>(path);
        }
        // Reached only when the load succeeds. FAIL returns from the test, so the checks below the
        // catch are skipped.
        FAIL() << bad.label << ": loaded";
    } catch (const engine::AssetFormatException& e) {
        const std::string what = e.what();
        // The full path with root and extension is expected, not the resource path that was passed
        // to Load.
        EXPECT_EQ(e.File(), FileOf(path)) << what;
        EXPECT_EQ(e.Location(), bad.location) << what;
        // The row's text is streamed nowhere, but the full message is, so a mismatch shows what
        // was really said.
        EXPECT_NE(e.Expected().find(bad.expected), std::string::npos) << what;
        EXPECT_NE(what.find(bad.found), std::string::npos) << what;
        // One line that says it all.
        EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        // The message must begin with the file and the place. For the row "short vector" that is
        // the full path of Prefabs/Bad.json followed by ": at /position"; a row with an empty
        // location must read "(top)" instead, so the message never shows a blank place.
        EXPECT_EQ(what.rfind(FileOf(path) + ": at " + (*bad.location ? bad.location : "(top)"), 0),
                  0u)
            << what;
    }
    // Nothing half-read stays behind.
    EXPECT_THROW(data ? (void)resources().Load<Catalogue>(path)
                      : (void)resources().Load<engine::GameObject>(path),
                 engine::AssetFormatException);
}

// Makes one test per row; the function at the end supplies the part of the test name that tells
// the rows apart.
INSTANTIATE_TEST_SUITE_P(BadFiles, AssetErrors, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "short vector" becomes short_vector. The cast keeps a
                             // negative char from reaching isalnum, where it would be undefined.
                             for (const char* c = info.param.label; *c; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

// Fixes the order and punctuation between the four parts: file, place, expected, found. The table
// test looks only at the beginning and at fragments, so a change in the joining words would show
// up here.
TEST(AssetErrorMessage, ReadsAsOneLine) {
    const engine::AssetFormatException e("resources/DataBases/Units.json",
                                         "/fields/Units/0/_initialCount", "an integer",
                                         "\"forty\"");
    EXPECT_STREQ(e.what(),
                 "resources/DataBases/Units.json: at /fields/Units/0/_initialCount: expected an "
                 "integer, found \"forty\"");
}

}  // namespace
}  // namespace resources_test
