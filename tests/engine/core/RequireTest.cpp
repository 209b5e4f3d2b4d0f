/*
 * Checks the null test for arguments, which hands back what it was given or throws an exception
 * naming the parameter. Holder uses it on a raw pointer, an owning pointer and an id-tagged
 * pointer, and Missing turns the outcome of one call into a name that a table can compare.
 */
#include "engine/core/Require.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ArgumentNullException.h"
#include "engine/di/Id.h"

namespace {

struct Clock {};

// A method that checks its arguments in the order of its parameters and keeps each.
struct Holder {
    void Construct(Clock* first, std::unique_ptr<Clock> second,
                   engine::Id<"ID_THIRD", Clock> third) {
        _first = engine::Require(first, "first");
        // The result is dropped because an owning pointer cannot be copied. The check has to come
        // before the move, which leaves the parameter null.
        engine::Require(second, "second");
        _second = std::move(second);
        _third = engine::Require(third, "third");
    }
    Clock* _first = nullptr;
    std::unique_ptr<Clock> _second;
    Clock* _third = nullptr;
};

// The second argument is a flag because an owning pointer could not be copied out of the constant
// table. A fresh one is made for each call.
std::string Missing(Clock* first, bool second, Clock* third) {
    Holder holder;
    try {
        holder.Construct(first, second ? std::make_unique<Clock>() : nullptr, third);
    } catch (const engine::ArgumentNullException& e) {
        return e.ParamName();
    }
    return "";
}

TEST(Require, NamesTheFirstMissingArgumentInTheOrderOfTheChecks) {
    Clock a, c;
    const struct {
        Clock* first;
        bool second;
        Clock* third;
        const char* named;
    } cases[] = {
        {nullptr, false, nullptr, "first"},
        {&a, false, nullptr, "second"},
        {&a, true, nullptr, "third"},
        {nullptr, true, &c, "first"},
        {&a, true, &c, ""},
    };
    // With all three missing only "first" is named, since the first failed check ends the method.
    for (const auto& k : cases) {
        EXPECT_EQ(Missing(k.first, k.second, k.third), k.named) << k.named;
    }
}

TEST(Require, HandsBackWhatItWasGivenAndSaysWhatIsMissing) {
    Clock clock;
    Clock* pointer = &clock;
    // Compares the addresses of the pointer variables, not their values: the result must refer to
    // the argument itself, not to a copy.
    EXPECT_EQ(&engine::Require(pointer, "clock"), &pointer);
    EXPECT_EQ(engine::Require(engine::Id<"ID_CLOCK", Clock>(&clock), "clock").Get(), &clock);

    Clock* none = nullptr;
    try {
        engine::Require(none, "sessionManager");
        FAIL() << "no error";
    } catch (const engine::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "sessionManager");
        EXPECT_STREQ(e.what(), "Value cannot be null. (Parameter 'sessionManager')");
    }
}

}  // namespace
