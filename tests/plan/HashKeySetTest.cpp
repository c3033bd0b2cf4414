#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "plan/HashKeySet.h"

namespace {

// Keys that share their low bits, 0 (which marks a free slot) and enough keys to grow many
// times: each is found once added, and only then; so too when room is made for some of them
// before the first key, or after some keys (which must stay), or for fewer keys than there are.
TEST(HashKeySet, FindsEveryKeyAddedAndNoOther) {
    struct Case {
        std::uint64_t reserveAfter;  // keys added before room is made; none: never made
        std::size_t reserved;
    };
    constexpr std::uint64_t kNever = ~std::uint64_t{0};
    for (const Case c : {Case{kNever, 0}, Case{0, 3000}, Case{2000, 3000}, Case{100, 50}}) {
        HashKeySet set;
        EXPECT_TRUE(set.Empty());
        EXPECT_FALSE(set.Contains(0));
        std::set<std::uint64_t> added;
        for (std::uint64_t i = 0; i < 5000; ++i) {
            if (i == c.reserveAfter) {
                set.Reserve(c.reserved);
            }
            const std::uint64_t key = i % 3 == 0 ? i << 40 : i * 0x9E3779B97F4A7C15ull;
            EXPECT_EQ(set.Insert(key), added.insert(key).second) << key;
        }
        EXPECT_FALSE(set.Empty());
        EXPECT_FALSE(set.Insert(0));  // added as 0 << 40 already
        for (std::uint64_t i = 0; i < 10000; ++i) {
            for (const std::uint64_t key :
                 {std::uint64_t{i << 40}, std::uint64_t{i * 0x9E3779B97F4A7C15ull},
                  std::uint64_t{i + 1}}) {
                EXPECT_EQ(set.Contains(key), added.contains(key))
                    << key << " room made after " << c.reserveAfter;
            }
        }
    }
}

}  // namespace
