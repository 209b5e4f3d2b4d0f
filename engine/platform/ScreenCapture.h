#pragma once

#include <filesystem>
#include <string>

namespace engine {

class Log;
class RenderBackend;
class Runtime;

// Screenshots: asks the render backend of the run to write its last frame into a file of the
// capture folder. A file name is one plain name, never a path, so a capture cannot land outside
// the folder.
class ScreenCapture {
  public:
    explicit ScreenCapture(Runtime& runtime);
    explicit ScreenCapture(Log& log) : log_(log) {}

    // The backend that draws the frames; none while nothing draws. Set by the backend.
    void SetBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* Backend() const { return backend_; }

    // Made on the first capture when missing; the working folder until set.
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    const std::filesystem::path& Folder() const { return folder_; }

    // Writes a capture as `fileName` in the folder. Logs one error line and returns false when
    // the name is not a plain file name, nothing draws, or the backend could not write it.
    bool Capture(const std::string& fileName);

    // A name of one path element that is not "." or "..".
    static bool IsPlainFileName(const std::string& fileName);

  private:
    Log& log_;
    RenderBackend* backend_ = nullptr;
    std::filesystem::path folder_ = ".";
};

}  // namespace engine
