#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "plan/HashKeySet.h"

namespace {

// Keys that share their low bits, 0 (which marks a free slot) and enough keys to grow many
// times: each is found once added, and only then.
TEST(HashKeySet, FindsEveryKeyAddedAndNoOther) {
    HashKeySet set;
    EXPECT_TRUE(set.Empty());
    EXPECT_FALSE(set.Contains(0));
    std::set<std::uint64_t> added;
    for (std::uint64_t i = 0; i < 5000; ++i) {
        const std::uint64_t key = i % 3 == 0 ? i << 40 : i * 0x9E3779B97F4A7C15ull;
        EXPECT_EQ(set.Insert(key), added.insert(key).second) << key;
    }
    EXPECT_FALSE(set.Empty());
    EXPECT_FALSE(set.Insert(0));  // added as 0 << 40 already
    for (std::uint64_t i = 0; i < 10000; ++i) {
        for (const std::uint64_t key :
             {std::uint64_t{i << 40}, std::uint64_t{i * 0x9E3779B97F4A7C15ull},
              std::uint64_t{i + 1}}) {
            EXPECT_EQ(set.Contains(key), added.contains(key)) << key;
        }
    }
}

}  // namespace
