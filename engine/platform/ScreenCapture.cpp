/*
 * Turns a file name into a path in the capture folder and has the render backend write its frame
 * there. The name is checked first, then the backend, so a refused call touches neither the disk
 * nor the backend.
 */
#include "engine/platform/ScreenCapture.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Runtime.h"

namespace engine {

ScreenCapture::ScreenCapture(Runtime& runtime) : ScreenCapture(runtime.GetLog()) {}

bool ScreenCapture::IsPlainFileName(const std::string& fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..") {
        return false;
    }
    // The explicit length 3 puts the NUL itself into the set; as a plain literal the set would end
    // before it.
    return fileName.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool ScreenCapture::Capture(const std::string& fileName) {
    if (!IsPlainFileName(fileName)) {
        log_.Error("screen capture: \"" + fileName + "\" is not a plain file name");
        return false;
    }
    if (!backend_) {
        log_.Error("screen capture: nothing draws frames, so " + fileName + " was not written");
        return false;
    }
    std::error_code ec;
    // Creation reports through `ec` instead of throwing, and the result of the call stays the
    // backend's.
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path file = folder_ / fileName;
    if (!backend_->Capture(file)) {
        log_.Error("screen capture: could not write " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine
