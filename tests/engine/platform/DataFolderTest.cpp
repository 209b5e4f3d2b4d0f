/*
 * Checks how the folder for saved data is chosen from environment variables. The lookup is passed
 * in as a function, so the tests never touch the real environment.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/InvalidOperationException.h"

namespace {

// The returned function owns the map, so the pointers it hands out last as long as it does. An
// unset name gives null, as getenv does.
engine::DataFolder::Environment Env(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

TEST(DataFolder, XdgDataHomeFirstThenHome) {
    EXPECT_EQ(engine::DataFolder::Default(Env({{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}})),
              "/x/data/valdrum");
    EXPECT_EQ(engine::DataFolder::Default(Env({{"HOME", "/home/p"}})),
              "/home/p/.local/share/valdrum");
}

// Both values fall through to HOME, as if the variable were not set.
TEST(DataFolder, RelativeOrEmptyXdgDataHomeIsIgnored) {
    for (const char* xdg : {"", "relative/data"}) {
        EXPECT_EQ(engine::DataFolder::Default(Env({{"XDG_DATA_HOME", xdg}, {"HOME", "/home/p"}})),
                  "/home/p/.local/share/valdrum")
            << xdg;
    }
}

// An empty HOME counts as missing, so it throws rather than yielding a path without a base.
TEST(DataFolder, NoneWithoutEitherVariable) {
    EXPECT_THROW(engine::DataFolder::Default(Env({})), engine::InvalidOperationException);
    EXPECT_THROW(engine::DataFolder::Default(Env({{"HOME", ""}})),
                 engine::InvalidOperationException);
}

}  // namespace
