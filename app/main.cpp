/*
 * Parses the arguments, runs the App and turns the outcome into an exit code: 2 for a bad command
 * line, 1 for another error or lost output, otherwise the run's own code. Errors go to standard
 * error.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/UsageError.h"

int main(int argc, char** argv) {
    try {
        valdrum::App app(
            valdrum::AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc)));
        const int code = app.Run();
        // What the run printed is its result: a lost line is a failed run.
        std::cout.flush();
        // The flush catches output still waiting in the buffer; ferror catches a write that failed
        // earlier in the run.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "valdrum: standard output: cannot write (%s)\n",
                         std::strerror(errno));
            return 1;
        }
        return code;
    } catch (const valdrum::UsageError& e) {
        std::fprintf(stderr, "valdrum: %s (usage: %s)\n", e.what(), valdrum::AppOptions::Usage());
        return 2;
    } catch (...) {
        std::fprintf(stderr, "valdrum: %s\n",
                     valdrum::App::ErrorLine(std::current_exception()).c_str());
        return 1;
    }
}
