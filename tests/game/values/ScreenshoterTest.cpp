/*
 * Checks the screenshot feature at three levels: the file name made from a time, the mapping from
 * modifier to key code, and a whole TakeScreenshot call on a live runtime. In the last one the
 * component asks the ScreenCapture service, which hands a path to whatever backend is set. A
 * recording backend stands at the end of that path, so the test sees the file name without any
 * picture being drawn.
 */
#include "game/values/Screenshoter.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/platform/ScreenCapture.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempFolder.h"

namespace {

using Quillet::Extension::KeyModifier;
using Quillet::Extension::Screenshoter;

std::chrono::system_clock::time_point Utc(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    using namespace std::chrono;
    // The sum keeps the resolution of seconds and widens to the clock's own on return, so a caller
    // can still add milliseconds.
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

TEST(Screenshoter, FileNameIsTheUtcTimeWithoutLeadingZeros) {
    // The last case lies 999 ms after second 5 and still names 5: the fraction is cut, not rounded
    // up.
    const std::pair<std::chrono::system_clock::time_point, const char*> cases[] = {
        {Utc(2021, 3, 5, 14, 7, 9), "screenshot_5_3_2021_14_7_9.png"},
        {Utc(2000, 1, 1, 0, 0, 0), "screenshot_1_1_2000_0_0_0.png"},
        {Utc(1999, 12, 31, 23, 59, 59), "screenshot_31_12_1999_23_59_59.png"},
        {Utc(2024, 2, 29, 10, 30, 5) + std::chrono::milliseconds(999),
         "screenshot_29_2_2024_10_30_5.png"},
    };
    for (const auto& [when, name] : cases) {
        EXPECT_EQ(Screenshoter::FileNameFor(when), name);
    }
}

// The using-declaration makes the inherited method public, so the test can call it directly.
class ScreenshoterKeys : public Screenshoter {
  public:
    using Screenshoter::getKeyModifierCode;
};

TEST(Screenshoter, DefaultsToCtrlSAndMapsEachModifierToItsKey) {
    ScreenshoterKeys s;
    EXPECT_EQ(s.keyModifier, KeyModifier::LeftCtrl);
    EXPECT_EQ(s.keyCode, engine::KeyCode::S);
    const std::pair<KeyModifier, std::optional<engine::KeyCode>> cases[] = {
        {KeyModifier::None, std::nullopt},
        {KeyModifier::LeftCtrl, engine::KeyCode::LeftControl},
        {KeyModifier::RightCtrl, engine::KeyCode::RightControl},
        {KeyModifier::LeftAlt, engine::KeyCode::LeftAlt},
        {KeyModifier::RightAlt, engine::KeyCode::RightAlt},
        {KeyModifier::LeftShift, engine::KeyCode::LeftShift},
        {KeyModifier::RightShift, engine::KeyCode::RightShift},
    };
    for (const auto& [modifier, key] : cases) {
        s.keyModifier = modifier;
        EXPECT_EQ(s.getKeyModifierCode(), key) << static_cast<int>(modifier);
    }
    // Pins the numeric value as well as the name, so reordering or inserting enumerators fails
    // here.
    EXPECT_EQ(static_cast<int>(KeyModifier::RightShift), 6);
}

// Reports success without writing a file; the paths it was given are the evidence.
class RecordingBackend : public engine::RenderBackend {
  public:
    void DrawFrame(const engine::RenderWorld&) override {}
    bool Capture(const std::filesystem::path& file) override {
        files.push_back(file);
        return true;
    }
    std::vector<std::filesystem::path> files;
};

TEST(Screenshoter, TakeScreenshotAsksTheScreenCaptureForANamedPng) {
    engine::Runtime runtime;
    runtime.GetLog().SetCapture(true);
    Screenshoter* s = runtime.GetScenes()
                          .CreateEmptyScene("Test")
                          .CreateGameObject("Shots")
                          ->AddComponent<Screenshoter>();

    // With no backend set the call must return normally and leave exactly one log line.
    s->TakeScreenshot();
    EXPECT_EQ(runtime.GetLog().Captured().size(), 1u) << "nothing draws yet";

    RecordingBackend backend;
    auto& capture = runtime.Service<engine::ScreenCapture>();
    capture.SetBackend(&backend);
    valdrum_test::TempFolder folder;
    capture.SetFolder(folder / "shots");
    s->TakeScreenshot();
    ASSERT_EQ(backend.files.size(), 1u);
    EXPECT_EQ(backend.files[0].parent_path(), folder / "shots");
    // The name depends on the current time, so only its shape is checked. Day and month start with
    // 1 to 9, the year has four digits, and each of the three clock fields is a lone 0 or a number
    // without a leading zero: _5 passes, _05 does not.
    EXPECT_TRUE(std::regex_match(
        backend.files[0].filename().string(),
        std::regex(R"(screenshot_[1-9]\d?_[1-9]\d?_\d{4}(_(0|[1-9]\d?)){3}\.png)")))
        << backend.files[0];
}

}  // namespace
