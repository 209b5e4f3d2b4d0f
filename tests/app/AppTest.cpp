/*
 * Checks that App::ErrorLine turns a caught exception, with the one nested in it, into a single
 * line of text, outer message first.
 */
#include "app/App.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

std::exception_ptr Caught(const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

TEST(App, ErrorLineJoinsNestedErrorsOnOneLine) {
    const auto nested = Caught([] {
        try {
            throw std::out_of_range("no unit type ROAD");
        } catch (...) {
            // Must be thrown inside the handler, where the out_of_range is the current exception
            // and so becomes the nested one.
            std::throw_with_nested(std::runtime_error("run.json: step [2] \"select_unit\" failed"));
        }
    });
    EXPECT_EQ(valdrum::App::ErrorLine(nested),
              "run.json: step [2] \"select_unit\" failed: no unit type ROAD");
    EXPECT_EQ(valdrum::App::ErrorLine(Caught([] { throw std::runtime_error("two\nlines"); })),
              "two lines");
    // An int is no std::exception and has no message to show.
    EXPECT_EQ(valdrum::App::ErrorLine(Caught([] { throw 42; })), "unknown error");
}

}  // namespace
