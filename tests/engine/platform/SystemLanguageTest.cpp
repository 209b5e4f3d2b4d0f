/*
 * Checks how a language code is taken from locale names and from environment variables. The
 * variables come from a lookup function handed to the constructor, so the tests never touch the
 * real environment.
 */
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The returned function owns the map, so the pointers it gives out stay valid as long as that
// function object lives. Null means unset, as with getenv, and differs from a variable set to an
// empty string.
engine::SystemLanguage::Environment Env(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

TEST(SystemLanguage, LocaleNamesGiveTheirLanguage) {
    // The code ends at an underscore, dot, at sign or hyphen and is lowercased. Two or three
    // letters pass; one letter, longer words and digits give an empty code.
    const std::pair<const char*, const char*> cases[] = {
        {"uk_UA.UTF-8", "uk"},
        {"ru_RU", "ru"},
        {"be_BY.UTF-8", "be"},
        {"de_DE@euro", "de"},
        {"en", "en"},
        {"EN_us", "en"},
        {"en-GB", "en"},
        {"fil_PH.UTF-8", "fil"},
        {"sr_RS@latin", "sr"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
        {"english", ""},
        {"e1_XX", ""},
        {"_UA", ""},
    };
    for (const auto& [locale, code] : cases) {
        EXPECT_EQ(engine::SystemLanguage::FromLocale(locale), code) << locale;
    }
}

TEST(SystemLanguage, FirstSetVariableDecidesInLocaleOrder) {
    // An empty LC_ALL is passed over, but C counts as set: it decides, and LANG is not asked.
    const struct {
        std::map<std::string, std::string> env;
        const char* code;
    } cases[] = {
        {{{"LC_ALL", "uk_UA.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, "uk"},
        {{{"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, "de"},
        {{{"LANG", "ru_RU.UTF-8"}}, "ru"},
        {{{"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}}, "ru"},
        {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::SystemLanguage(Env(c.env)).Code(), c.code);
    }
}

TEST(SystemLanguage, CodeCanBeSetForTests) {
    engine::SystemLanguage language(Env({{"LANG", "en_US"}}));
    language.SetCode("uk");
    EXPECT_EQ(language.Code(), "uk");
}

}  // namespace
