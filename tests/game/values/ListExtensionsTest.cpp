#include "game/values/ListExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Runtime.h"

using Quillet::Extensions::ListExtensions;

TEST(ListExtensions, DrawsTheIndexFromThePlatformRandomSource) {
    engine::Runtime runtime;
    runtime.GetRandom().Seed(2024);
    engine::Random same(2024);
    const std::vector<std::string> types{"Peasant", "Road", "Attack", "Defence"};
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(ListExtensions::RandomItem(types),
                  types[static_cast<std::size_t>(same.Range(0, 4))]);
    }
}

TEST(ListExtensions, EveryElementComesUpAboutEqually) {
    engine::Runtime runtime;
    runtime.GetRandom().Seed(7);
    const std::array<int, 3> items{0, 1, 2};
    std::array<int, 3> counts{};
    for (int i = 0; i < 3000; ++i) {
        ++counts[static_cast<std::size_t>(ListExtensions::RandomItem(items))];
    }
    for (int n : counts) {
        EXPECT_GT(n, 900);
        EXPECT_LT(n, 1100);
    }
}

TEST(ListExtensions, GivesTheElementItself) {
    engine::Runtime runtime;
    std::vector<int> one{5};
    ListExtensions::RandomItem(one) = 6;
    EXPECT_EQ(one[0], 6);
}

TEST(ListExtensions, EmptyListIsAnIndexError) {
    engine::Runtime runtime;
    const std::vector<int> none;
    EXPECT_THROW(ListExtensions::RandomItem(none), std::out_of_range);
}
