/*
 * Checks the step between a request for a screenshot and the backend that writes it: the name is
 * vetted, joined to the capture folder and passed on. A fake backend records the paths it is
 * given, and the captured log shows that a refusal or failure leaves one line.
 */
#include "engine/platform/ScreenCapture.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "tests/support/TempFolder.h"

namespace {

class RecordingBackend : public engine::RenderBackend {
  public:
    void DrawFrame(const engine::RenderWorld&) override {}
    bool Capture(const std::filesystem::path& file) override {
        files.push_back(file);
        // Set to false, this plays a write that fails, though the path is still recorded.
        return succeed;
    }
    std::vector<std::filesystem::path> files;
    bool succeed = true;
};

class ScreenCaptureTest : public ::testing::Test {
  protected:
    ScreenCaptureTest() {
        log.SetCapture(true);
        capture.SetFolder(folder / "shots");
    }
    valdrum_test::TempFolder folder;
    engine::Log log;
    engine::ScreenCapture capture{log};
    RecordingBackend backend;
};

TEST_F(ScreenCaptureTest, AsksTheBackendForAFileInTheCaptureFolder) {
    capture.SetBackend(&backend);
    EXPECT_TRUE(capture.Capture("screenshot_5_3_2021_14_7_9.png"));
    ASSERT_EQ(backend.files.size(), 1u);
    EXPECT_EQ(backend.files[0], folder / "shots" / "screenshot_5_3_2021_14_7_9.png");
    // The fixture only names this folder, so the capture itself must have created it.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "shots"));
    EXPECT_TRUE(log.Captured().empty());
}

TEST_F(ScreenCaptureTest, WithNothingDrawingLogsOneLine) {
    // No backend has been set, so the call must report failure and name the file instead of using
    // a null pointer.
    EXPECT_FALSE(capture.Capture("shot.png"));
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_NE(log.Captured()[0].find("shot.png"), std::string::npos);
}

TEST_F(ScreenCaptureTest, AFailedWriteLogsOneLine) {
    backend.succeed = false;
    capture.SetBackend(&backend);
    EXPECT_FALSE(capture.Capture("shot.png"));
    EXPECT_EQ(log.Captured().size(), 1u);
}

TEST_F(ScreenCaptureTest, NamesThatWouldLeaveTheFolderAreRefused) {
    capture.SetBackend(&backend);
    // The last entry gives its length of 9 explicitly. Without it the string would end at the zero
    // byte and become the acceptable name "shot".
    const std::string bad[] = {
        "",
        ".",
        "..",
        "../shot.png",
        "a/shot.png",
        "/tmp/shot.png",
        "a\\shot.png",
        std::string("shot\0.png", 9),
    };
    for (const auto& name : bad) {
        log.ClearCaptured();
        EXPECT_FALSE(capture.Capture(name)) << name;
        EXPECT_EQ(log.Captured().size(), 1u) << name;
    }
    // The refusal must come before the backend is asked, as no path may reach it.
    EXPECT_TRUE(backend.files.empty());
    // Dots alone do not disqualify a name; only exactly "." and ".." are refused.
    for (const char* good : {"shot.png", "..shot.png", "a..b", ".hidden"}) {
        EXPECT_TRUE(engine::ScreenCapture::IsPlainFileName(good)) << good;
    }
}

}  // namespace
