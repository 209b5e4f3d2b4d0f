#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Log;

// The device's settings store: integers under plain text keys, kept across runs in one JSON
// file of the data folder. The file is read once, when the store is made, and written whole on
// every change: into a temporary file beside it, then renamed over it, so a crash or a full disk
// never leaves half a file. A damaged file (not JSON, beyond the limits of any JSON text, or not
// an object of 32-bit integers) is moved aside under a name of its own,
// "<name>.<UTC time>.bad", never over an earlier one, with one line on the error log, and play
// goes on with defaults. A store made without a file (tests, or a runtime
// nobody gave one) keeps its values in memory only.
class Settings {
  public:
    Settings() = default;
    Settings(std::filesystem::path file, Log& log);
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);

    const std::filesystem::path& File() const { return file_; }
    // Whether changes reach the file; false in memory or when the file could not be read.
    bool Persistent() const { return persistent_; }

  private:
    void Load();
    void Save();

    std::filesystem::path file_;
    Log* log_ = nullptr;
    bool persistent_ = false;
    // A failed write is reported once until a write succeeds again.
    bool writeFailing_ = false;
    std::map<std::string, int> values_;
};

}  // namespace engine
