/*
 * Appends states as single JSON lines to standard output or to files, and turns a failed write
 * into an exception.
 */
#include "engine/headless/StateDump.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine {

void StateDump::Write(const std::string& target, const nlohmann::json& state) {
    const std::string line =
        state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (target == "-") {
        std::FILE* out = out_ ? out_ : stdout;
        if (std::fputs(line.c_str(), out) < 0 || std::fflush(out) != 0) {
            throw std::runtime_error(std::string("cannot write the state to standard output (") +
                                     std::strerror(errno) + ")");
        }
        return;
    }
    // insert reports true just for a target's first dump, so that one truncates the file and later
    // ones append.
    const bool first = started_.insert(target).second;
    std::FILE* file = std::fopen(target.c_str(), first ? "w" : "a");
    bool ok = file != nullptr;
    if (file) {
        ok = std::fputs(line.c_str(), file) >= 0;
        // Closing stands left of the && so that it happens even after a failed write; it also
        // reports errors of buffered data.
        ok = std::fclose(file) == 0 && ok;
    }
    if (!ok) {
        throw std::runtime_error("cannot write the state to " + target + " (" +
                                 std::strerror(errno) + ")");
    }
}

}  // namespace engine
