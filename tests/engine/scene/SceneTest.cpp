#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"

TEST(Scene, Placeholder) { SUCCEED(); }
