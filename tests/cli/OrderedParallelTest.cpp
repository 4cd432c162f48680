// The tool's runner of many files: results come in order whatever the
// threads finish first, and only a bounded number of files is ever under
// way, however many there are.

#include "OrderedParallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>

namespace {

TEST(OrderedParallel, TakesResultsInOrderWithABoundedNumberUnderWay)
{
    for (const int threads : {1, 2, 5}) {
        SCOPED_TRACE(threads);
        constexpr int kCount = 300;
        std::atomic<int> started{0};
        int taken = 0;
        int mostUnderWay = 0;
        std::vector<int> order;
        orvexcfg::forEachInOrder<int>(
            kCount, threads,
            [&](int i) {
                ++started;
                // Later files often finish first.
                std::this_thread::sleep_for(std::chrono::microseconds((kCount - i) % 7 * 100));
                return i * 3;
            },
            [&](int i, int& result) {
                EXPECT_EQ(result, i * 3);
                order.push_back(i);
                mostUnderWay = std::max(mostUnderWay, started.load() - taken);
                ++taken;
            });
        ASSERT_EQ(static_cast<int>(order.size()), kCount);
        for (int i = 0; i < kCount; ++i)
            EXPECT_EQ(order[static_cast<size_t>(i)], i);
        EXPECT_LE(mostUnderWay, threads == 1 ? 1 : threads * 4 + 1);
    }
}

} // namespace
