/*
 * Runs the settings store against real files in a temporary folder, from a missing file through
 * restarts, damaged content and writes that fail. A test makes a store, changes it, and then looks
 * at three things: the values it returns, the files in the folder and the captured log. A second
 * store opened on the same path stands in for a restart, because it can know nothing but what
 * reached the disk. The log is shared by the stores of one test, so a count of messages covers
 * what was logged since the last clear.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "engine/core/ArgumentException.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace {

using valdrum_test::TempFolder;

class SettingsTest : public ::testing::Test {
  protected:
    // Capture has to be on before a store is made, since problems with the file are logged while
    // it is being opened.
    SettingsTest() { log.SetCapture(true); }

    std::filesystem::path File() const { return folder / "settings.json"; }
    // Counts directories as well as files and does not go into subfolders, so a leftover temporary
    // or a file moved aside raises the number.
    std::size_t FilesInFolder() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(folder.Path())) {
            ++n;
        }
        return n;
    }

    TempFolder folder;
    engine::Log log;
};

TEST_F(SettingsTest, MissingFileGivesDefaultsQuietly) {
    engine::Settings settings(File(), log);
    EXPECT_FALSE(settings.HasKey("music"));
    EXPECT_EQ(settings.GetInt("music", 1), 1);
    EXPECT_EQ(settings.GetInt("levelsCount"), 0);
    EXPECT_TRUE(settings.Persistent());
    EXPECT_TRUE(log.Captured().empty());
    EXPECT_FALSE(std::filesystem::exists(File())) << "reading alone writes nothing";
}

TEST_F(SettingsTest, ChangesSurviveARestart) {
    {
        // The inner scope ends the first store before the second opens, so nothing can pass
        // between them except the file.
        engine::Settings settings(File(), log);
        settings.SetInt("music", 0);
        settings.SetInt("levelsCount", 7);
        // The two ends of the int range must come back exactly, without clamping or a detour
        // through a type that rounds.
        settings.SetInt("low", INT_MIN);
        settings.SetInt("high", INT_MAX);
        settings.SetInt("gone", 3);
        settings.DeleteKey("gone");
    }
    engine::Settings again(File(), log);
    EXPECT_EQ(again.GetInt("music", 1), 0);
    EXPECT_EQ(again.GetInt("levelsCount"), 7);
    EXPECT_EQ(again.GetInt("low"), INT_MIN);
    EXPECT_EQ(again.GetInt("high"), INT_MAX);
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_TRUE(log.Captured().empty());
}

TEST_F(SettingsTest, EveryChangeIsWrittenWholeWithNoTemporaryLeftBehind) {
    engine::Settings settings(File(), log);
    settings.SetInt("appStarted", 1);
    // Compared as parsed JSON, so spacing and key order in the file are free to change.
    EXPECT_EQ(nlohmann::json::parse(TempFolder::Read(File())), nlohmann::json({{"appStarted", 1}}));
    settings.SetInt("battleStarted", 1);
    EXPECT_EQ(nlohmann::json::parse(TempFolder::Read(File())),
              nlohmann::json({{"appStarted", 1}, {"battleStarted", 1}}));
    // One entry means settings.json alone: a temporary that outlived its write would make it two.
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(SettingsTest, MakesTheDataFolderOnTheFirstWrite) {
    // Neither a nor b exists yet, so the write has to create both levels.
    const auto file = folder / "a" / "b" / "settings.json";
    engine::Settings settings(file, log);
    settings.SetInt("music", 1);
    EXPECT_EQ(engine::Settings(file, log).GetInt("music"), 1);
}

TEST_F(SettingsTest, EachDamagedFileIsMovedAsideUnderItsOwnNameAndPlayGoesOnWithDefaults) {
    // The cases cover text that does not parse, a top level that is not an object, and values that
    // are not whole numbers within int. With a 32-bit int the limit is 2147483647, so 9999999999
    // is out of range, and 1e400 is beyond even a double, which ends near 1.8e308.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not JSON", "{\"music\": 1"},
        {"an array", "[1, 2]"},
        {"text value", "{\"music\": \"on\"}"},
        {"fraction", "{\"music\": 1.5}"},
        {"too large", "{\"levelsCount\": 9999999999}"},
        {"too small", "{\"levelsCount\": -9999999999}"},
        {"nested", "{\"music\": {\"on\": 1}}"},
        {"beyond a double", "{\"music\": 1e400}"},
        {"nested too deep", std::string(300, '[') + std::string(300, ']')},
    };
    std::set<std::string> kept;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder::Write(File(), c.text);
        // Drops the messages of the previous case, so the count of one below belongs to this file.
        log.ClearCaptured();

        engine::Settings settings(File(), log);
        EXPECT_EQ(settings.GetInt("music", 1), 1);
        // An assert and not an expect, because the next lines index the first message and must not
        // run on an empty list.
        ASSERT_EQ(log.Captured().size(), 1u);
        EXPECT_NE(log.Captured()[0].find(File().string()), std::string::npos);
        EXPECT_NE(log.Captured()[0].find("damaged"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(File()));
        kept.insert(c.text);

        // The damaged file is out of the way by now, so this write starts a fresh settings.json
        // that the next store can read.
        settings.SetInt("music", 0);
        EXPECT_EQ(engine::Settings(File(), log).GetInt("music", 1), 0);
        // Without this the last case would leave a settings.json behind, which fails the name
        // pattern and adds one to the final count.
        std::filesystem::remove(File());
    }
    // Every damaged file is still there for a look, none written over by a later one.
    const std::regex aside(R"(settings\.json\.[0-9]{8}T[0-9]{6}Z(-[0-9]+)?\.bad)");
    // Contents are compared as a set because directory order is unspecified. Cases that run within
    // the same second would get the same digits in their names, which is where the optional
    // numbered suffix comes in.
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_TRUE(std::regex_match(entry.path().filename().string(), aside))
            << entry.path().filename();
        found.insert(TempFolder::Read(entry.path()));
    }
    EXPECT_EQ(found, kept);
    // The set hides duplicates, so the plain count is checked too: ten cases, ten files.
    EXPECT_EQ(FilesInFolder(), std::size(cases));
}

TEST_F(SettingsTest, SomethingThatIsNotAFileIsLeftAloneAndNeverWrittenOver) {
    // A directory at the settings path exists but cannot be read as a file, which is a different
    // case from a missing or a damaged one.
    std::filesystem::create_directory(File());
    engine::Settings settings(File(), log);
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_NE(log.Captured()[0].find("cannot read"), std::string::npos);
    EXPECT_FALSE(settings.Persistent());
    settings.SetInt("music", 0);
    EXPECT_EQ(settings.GetInt("music"), 0) << "still kept for this run";
    EXPECT_TRUE(std::filesystem::is_directory(File()));
    EXPECT_EQ(FilesInFolder(), 1u) << "nothing moved aside";
}

TEST_F(SettingsTest, FailedWriteKeepsTheStoredFileAndIsReportedOnce) {
    // A name just short of the limit: the file exists, but no temporary beside it can be named.
    const auto file = folder / std::string(250, 's');
    // On common file systems a name may have 255 bytes, so 250 leaves five for whatever a
    // temporary adds.
    TempFolder::Write(file, "{\"levelsCount\": 4}");
    engine::Settings settings(file, log);
    ASSERT_EQ(settings.GetInt("levelsCount"), 4);

    settings.SetInt("levelsCount", 5);
    // The second change fails to write as well, yet the log must still hold one message.
    settings.SetInt("music", 0);
    EXPECT_EQ(settings.GetInt("levelsCount"), 5) << "the run goes on with the new value";
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_NE(log.Captured()[0].find("cannot write"), std::string::npos);
    // Compared byte for byte, so even a rewrite with the same values but other spacing would show.
    EXPECT_EQ(TempFolder::Read(file), "{\"levelsCount\": 4}");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(SettingsTest, KeysArePlainTextNeverPaths) {
    engine::Settings settings(File(), log);
    // The empty string is a key like the others, and the line break has to be escaped on writing
    // because JSON strings cannot hold a raw one.
    for (const char* key : {"../../escape", "/etc/passwd", "a/b", "", "C:\\x", "name\nwith line"}) {
        settings.SetInt(key, 3);
    }
    EXPECT_EQ(FilesInFolder(), 1u);
    engine::Settings again(File(), log);
    EXPECT_EQ(again.GetInt("../../escape"), 3);
    EXPECT_EQ(again.GetInt("name\nwith line"), 3);
    EXPECT_EQ(again.GetInt(""), 3);
    // Joined to the path of the settings file, ../../escape would lead to the parent of the test
    // folder, so that is where a stray file would turn up.
    EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "escape"));
}

TEST_F(SettingsTest, KeyThatIsNotUtf8IsRefusedAndNothingIsWritten) {
    engine::Settings settings(File(), log);
    // The byte 0xff occurs nowhere in valid UTF-8, so the key could not be stored as JSON text.
    // The refusal must come before the value is kept, as the next two checks show.
    EXPECT_THROW(settings.SetInt("bad\xff", 1), engine::ArgumentException);
    EXPECT_FALSE(settings.HasKey("bad\xff"));
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// A store made without a path or log keeps values for the run, and a deleted key falls back to the
// caller's default again.
TEST(SettingsInMemory, WorksWithoutAFile) {
    engine::Settings settings;
    EXPECT_FALSE(settings.Persistent());
    settings.SetInt("music", 0);
    EXPECT_EQ(settings.GetInt("music", 1), 0);
    settings.DeleteKey("music");
    EXPECT_EQ(settings.GetInt("music", 1), 1);
}

}  // namespace
