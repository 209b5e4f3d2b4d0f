/*
 * Checks how keys become texts: from the current language's table, from the key itself when there
 * is no text, and on labels that follow a change of language. Tables are either JSON files written
 * to a temporary folder or set directly in memory. A bad file comes to light when a text is asked
 * for, not when the language is chosen, so the tests that expect an error wrap Get.
 */
#include "engine/ui/Localization.h"

#include <gtest/gtest.h>

#include "engine/resources/AssetFormatException.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localize.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempFolder.h"

namespace {

class LocalizationTest : public ui_test::UiFixture {
  protected:
    // The folder is declared further down but already exists here, as members are built before the
    // constructor's body runs.
    LocalizationTest() { rt.Service<engine::Resources>().SetRoot(folder.Path()); }
    engine::Localization& texts() { return rt.Service<engine::Localization>(); }
    void WriteTable(const std::string& code, const std::string& json) {
        std::filesystem::create_directories(folder.Path() / "Localization");
        valdrum_test::TempFolder::Write(folder.Path() / "Localization" / (code + ".json"), json);
    }
    valdrum_test::TempFolder folder;
};

TEST_F(LocalizationTest, TextsComeFromTheCurrentLanguagesTable) {
    WriteTable("ENG", R"({"victory": "Victory", "music": "Music: {0}"})");
    WriteTable("RU", R"({"victory": "Победа"})");
    EXPECT_EQ(texts().Language(), "ENG");
    EXPECT_EQ(texts().Get("victory"), "Victory");
    EXPECT_EQ(texts().Get("music"), "Music: {0}");
    int changes = 0;
    texts().OnLanguageChanged().AddCallable([&] { ++changes; });
    texts().SetLanguage("RU");
    texts().SetLanguage("RU");
    // Choosing the language already in use is no change and calls no handler.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(texts().Get("victory"), "Победа");
    EXPECT_TRUE(texts().Has("victory"));
    // The other language's table has this key, but only the current one is looked at.
    EXPECT_FALSE(texts().Has("music"));
}

TEST_F(LocalizationTest, AMissingKeyShowsAsItselfAndIsReportedOncePerLanguage) {
    WriteTable("ENG", R"({"on": "on"})");
    EXPECT_EQ(texts().Get("defeat"), "defeat");
    EXPECT_EQ(texts().Get("defeat"), "defeat");
    ASSERT_EQ(rt.GetLog().Captured().size(), 1u);
    EXPECT_EQ(rt.GetLog().Captured()[0], "Localization: the key 'defeat' has no text in ENG");

    // A language without a table: reported once, every key shown as written.
    texts().SetLanguage("DE");
    EXPECT_EQ(texts().Get("on"), "on");
    EXPECT_EQ(texts().Get("defeat"), "defeat");
    // One report from ENG, then three from DE: the missing table, 'on' and 'defeat'. The missing
    // table comes first of these, at index 1.
    EXPECT_EQ(rt.GetLog().Captured().size(), 4u);
    EXPECT_NE(rt.GetLog().Captured()[1].find("no texts for the language 'DE'"), std::string::npos);
}

TEST_F(LocalizationTest, ADamagedTableNamesTheFileTheKeyAndWhatWasExpected) {
    WriteTable("ENG", R"({"victory": 5})");
    try {
        texts().Get("victory");
        FAIL() << "expected the table to be refused";
    } catch (const engine::AssetFormatException& e) {
        EXPECT_EQ(e.File(), (folder.Path() / "Localization" / "ENG.json").string());
        // A value of the wrong kind is located by its path in the JSON, while text refused before
        // parsing is located by line and column.
        EXPECT_EQ(e.Location(), "/victory");
        EXPECT_EQ(e.Expected(), "a text");
    }
    WriteTable("RU", "[1, 2");
    texts().SetLanguage("RU");
    EXPECT_THROW(texts().Get("victory"), engine::AssetFormatException);

    // Nested beyond what any text of the game may be: refused before it is parsed.
    WriteTable("DE", R"({"victory": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
    texts().SetLanguage("DE");
    try {
        texts().Get("victory");
        FAIL() << "expected the table to be refused";
    } catch (const engine::AssetFormatException& e) {
        // The text before the brackets takes 12 columns and its object is level 1. The 255th
        // bracket reaches level 256, so the 256th, in column 12 + 256 = 268, is one too many.
        EXPECT_EQ(e.Location(), "line 1, column 268");
        EXPECT_EQ(e.Expected(), "at most 256 levels of nested arrays and objects");
    }
}

TEST_F(LocalizationTest, ALocalizedLabelFollowsTheLanguage) {
    texts().SetTable("ENG", {{"next", "Next"}});
    texts().SetTable("RU", {{"next", "Дальше"}});
    engine::GameObject* go = scene.CreateGameObject("Next");
    auto* label = go->AddComponent<engine::Label>();
    go->AddComponent<engine::Localize>()->SetKey("next");
    // The text is there as soon as the key is set, and changes with the language, without a frame
    // being run.
    EXPECT_EQ(label->Text(), "Next");
    texts().SetLanguage("RU");
    EXPECT_EQ(label->Text(), "Дальше");
}

}  // namespace
