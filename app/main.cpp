#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/UsageError.h"

int main(int argc, char** argv) {
    try {
        valdrum::App app(
            valdrum::AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc)));
        return app.Run();
    } catch (const valdrum::UsageError& e) {
        std::fprintf(stderr, "valdrum: %s (usage: %s)\n", e.what(), valdrum::AppOptions::Usage());
        return 2;
    } catch (...) {
        std::fprintf(stderr, "valdrum: %s\n",
                     valdrum::App::ErrorLine(std::current_exception()).c_str());
        return 1;
    }
}
