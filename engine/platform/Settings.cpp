/*
 * Loads a map of integers from a JSON file at construction, answers reads from that map, and
 * rewrites the whole file after a change. Loading ends in one of three ways: the file is absent or
 * good and saving is on, it is damaged and must be moved aside before saving is on, or it cannot
 * be read and saving stays off. The persistent flag carries that outcome to every later save.
 * Changes always reach the map, even when they do not reach the file.
 */
#include "engine/platform/Settings.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/ArgumentException.h"
#include "engine/core/Log.h"
#include "engine/platform/AsideFile.h"
#include "engine/platform/WholeFile.h"
#include "engine/resources/JsonText.h"

namespace engine {

namespace {

// Why a settings file cannot be used, or empty when it can.
std::string Check(const nlohmann::json& doc) {
    if (!doc.is_object()) {
        return "expected an object of integers";
    }
    // The first bad entry condemns the whole file; no entry is taken over on its own.
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_number_integer()) {
            return "\"" + key + "\": expected an integer";
        }
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // is compared in its own type. 2147483648 is refused and -2147483648 accepted; without
        // this the later conversion to int would silently change the number.
        if (value.is_number_unsigned()
                ? value.get<std::uint64_t>() > INT_MAX
                : (value.get<std::int64_t>() < INT_MIN || value.get<std::int64_t>() > INT_MAX)) {
            return "\"" + key + "\": expected a 32-bit integer";
        }
    }
    return {};
}

}  // namespace

Settings::Settings(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(&log) {
    Load();
}

bool Settings::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Settings::SetInt(const std::string& key, int value) {
    // Dumping throws on text that is not UTF-8. Trying the key alone, before it enters the map,
    // keeps such a key from making every later save throw.
    try {
        (void)nlohmann::json(key).dump();
    } catch (const nlohmann::json::exception&) {
        throw ArgumentException("A settings key must be UTF-8 text. (Parameter 'key')");
    }
    auto [it, added] = values_.try_emplace(key, value);
    // An unchanged value costs no disk write. A new key is always saved, even with the value 0.
    if (!added && it->second == value) {
        return;
    }
    it->second = value;
    Save();
}

void Settings::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) {
        Save();
    }
}

void Settings::Load() {
    std::error_code ec;
    const auto status = std::filesystem::status(file_, ec);
    // No file yet is the normal first run: the map stays empty and the first change creates the
    // file.
    if (status.type() == std::filesystem::file_type::not_found) {
        persistent_ = true;
        return;
    }
    std::string text;
    std::string unreadable;
    if (status.type() != std::filesystem::file_type::regular) {
        unreadable = ec ? ec.message() : "not a regular file";
    } else if (std::FILE* in = std::fopen(file_.c_str(), "rb")) {
        char buffer[4096];
        std::size_t n;
        // A file beyond the limit is damaged: what was read of it is enough to say so.
        while (text.size() <= JsonText::MAX_BYTES &&
               (n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
            text.append(buffer, n);
        }
        // A read error and the end of the file both end the loop, and only ferror tells them
        // apart. errno is taken before fclose, which may overwrite it.
        if (std::ferror(in)) {
            unreadable = std::strerror(errno);
        }
        std::fclose(in);
    } else {
        unreadable = std::strerror(errno);
    }
    if (!unreadable.empty()) {
        // Unreadable is not damaged: leave the file alone and do not write over it.
        log_->Error("settings: cannot read " + file_.string() + " (" + unreadable +
                    "); changes are not saved this run");
        return;
    }
    std::string problem;
    nlohmann::json doc;
    if (const auto beyond = JsonText::Check(text)) {
        problem = beyond->Text();
    } else {
        try {
            doc = nlohmann::json::parse(text);
            problem = Check(doc);
        } catch (const nlohmann::json::parse_error& e) {
            problem = "not valid JSON at byte " + std::to_string(e.byte);
        } catch (const nlohmann::json::exception&) {
            problem = "not valid JSON";
        }
    }
    // Values enter the map only after the whole document has passed, so a damaged file leaves no
    // partial settings behind.
    if (problem.empty()) {
        for (const auto& [key, value] : doc.items()) {
            values_[key] = value.get<int>();
        }
        persistent_ = true;
        return;
    }
    // Saving is turned on only once the damaged file has left its path. If the move fails, the
    // flag stays false and the next change cannot overwrite what might still be rescued by hand.
    const std::filesystem::path aside = AsideFile::Move(file_, ec);
    if (ec) {
        log_->Error("settings: " + file_.string() + " is damaged (" + problem +
                    ") and cannot be moved aside (" + ec.message() +
                    "); playing on with defaults, changes are not saved this run");
        return;
    }
    log_->Error("settings: " + file_.string() + " is damaged (" + problem + "); moved it to " +
                aside.string() + " and playing on with defaults");
    persistent_ = true;
}

void Settings::Save() {
    if (!persistent_) {
        return;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        doc[key] = value;
    }
    const std::string text = doc.dump(2) + "\n";

    std::error_code ec;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), ec);
    }
    const int error = WholeFile::Write(file_, text);
    const std::string failure = error == 0 ? "" : std::strerror(error);
    if (failure.empty()) {
        writeFailing_ = false;
        return;
    }
    if (!writeFailing_) {
        log_->Error("settings: cannot write " + file_.string() + " (" + failure +
                    "); the stored settings are kept as they were");
    }
    writeFailing_ = true;
}

}  // namespace engine
