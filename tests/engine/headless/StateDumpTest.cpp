/*
 * Writes JSON states through StateDump, one compact line each, and reads the text back. The target
 * "-" goes to the stream given to the constructor, while another name is a file that the dump
 * empties on its first write and then extends.
 */
#include "engine/headless/StateDump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include "tests/support/TempFolder.h"

namespace {

using valdrum_test::TempFolder;

TEST(StateDump, DashWritesOneLineToTheOutput) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    engine::StateDump dump(out);
    dump.Write("-", {{"clock", 1.5}, {"owner", "Neutral"}});
    dump.Write("-", {{"clock", 2}});
    // A stream that was just written must be repositioned before it is read, and the reading has
    // to start at the first line.
    std::rewind(out);
    char buffer[256] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, out);
    std::fclose(out);
    EXPECT_EQ(std::string(buffer, n), "{\"clock\":1.5,\"owner\":\"Neutral\"}\n{\"clock\":2}\n");
}

TEST(StateDump, AFileStartsAfreshInEachRunThenGrowsByALine) {
    TempFolder folder;
    const auto file = folder / "state.jsonl";
    TempFolder::Write(file, "left from an earlier run\n");
    engine::StateDump dump;
    dump.Write(file.string(), {{"n", 1}});
    dump.Write(file.string(), {{"n", 2}});
    EXPECT_EQ(TempFolder::Read(file), "{\"n\":1}\n{\"n\":2}\n");
}

TEST(StateDump, AFileThatCannotBeWrittenIsAnError) {
    TempFolder folder;
    // Its parent folders do not exist and are not created, so the write throws, and the message
    // must name the path.
    const auto file = folder / "no" / "such" / "folder.json";
    engine::StateDump dump;
    try {
        dump.Write(file.string(), {{"n", 1}});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos);
    }
}

}  // namespace
