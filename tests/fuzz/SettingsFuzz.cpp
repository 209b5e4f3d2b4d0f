// A settings file as the store finds it at start: it loads, or it is set aside whole under a
// name of its own and the store goes on from nothing.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What must hold whatever the file held; a break is a crash the fuzzer reports.
void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "settings: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "valdrum_fuzz_XXXXXX").string();
        return std::filesystem::path(::mkdtemp(pattern.data()));
    }();
    const std::filesystem::path file = folder / "settings.json";
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << text;

    engine::Log log;
    log.SetCapture(true);
    {
        engine::Settings settings(file, log);
        Require(settings.Persistent(), "a file that can be read is used or set aside");
        settings.SetInt("fuzz", 7);
    }
    const engine::Settings again(file, log);
    Require(again.GetInt("fuzz") == 7, "a value set is there at the next start");
    // A damaged file is kept as it was, beside the new one.
    std::size_t aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path() != file) {
            Require(Read(entry.path()) == text, "a file set aside is kept whole");
            ++aside;
        }
    }
    Require(aside == (log.Captured().empty() ? 0u : 1u), "one file set aside per damaged file");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    return 0;
}
