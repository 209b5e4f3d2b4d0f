/*
 * Renames a file to a time-stamped name beside it, counting up while names are taken.
 */
#include "engine/platform/AsideFile.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <ctime>
#include <string>

namespace engine {

std::filesystem::path AsideFile::Move(const std::filesystem::path& file, std::error_code& ec) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += "." + std::string(stamp) + (n > 1 ? "-" + std::to_string(n) : "") + ".bad";
        // The kernel checks that the name is free and renames in one step, so nothing can take the
        // name in between. EEXIST leads on to the next number.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            ec.clear();
            return aside;
        }
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system that cannot refuse to replace: look first.
            if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec)) && !ec) {
                std::filesystem::rename(file, aside, ec);
                return aside;
            }
        } else if (errno != EEXIST) {
            // The path is returned on failure too, so callers must look at `ec`.
            ec.assign(errno, std::generic_category());
            return aside;
        }
    }
}

}  // namespace engine
