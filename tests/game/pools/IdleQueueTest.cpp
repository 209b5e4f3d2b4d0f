/*
 * Checks the first-in, first-out order, size and indexing of the idle queue, and that it can be
 * used again after Clear.
 */
#include "game/pools/IdleQueue.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using Project_Valdrum::IdleQueue;

// Against a deque as the reference, through growth and wrap-around.
TEST(IdleQueue, KeepsFirstInFirstOutThroughGrowthAndWrapAround) {
    IdleQueue<int> queue;
    std::deque<int> expected;
    int next = 0;
    for (int round = 0; round < 50; ++round) {
        // A round pushes 3 to 9 values and pops at most 5, so the queue grows on average while its
        // front keeps moving on.
        for (int i = 0; i < round % 7 + 3; ++i) {
            queue.Push(next);
            expected.push_back(next++);
        }
        for (int i = 0; i < round % 5 + 1 && !expected.empty(); ++i) {
            ASSERT_EQ(queue.Pop(), expected.front());
            expected.pop_front();
        }
        ASSERT_EQ(queue.Size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(queue[i], expected[i]);
        }
    }
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    queue.Push(1);
    EXPECT_EQ(queue.Pop(), 1);
}

}  // namespace
