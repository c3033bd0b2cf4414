#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "plan/StringTable.h"

namespace {

// Paths of a pass as they come: many (the table grows many times and its paths fill many
// blocks), paths met again, paths that differ only in letter case or by a last byte, the empty
// path and one longer than a block. Each keeps the number it was first given, numbers follow
// the order first met, each number's path is the path, byte for byte, and a path is found only
// once it has a number.
TEST(StringTable, NumbersEachStringOnceInTheOrderFirstMet) {
    std::vector<std::string> paths;
    for (int i = 0; i < 20000; ++i) {
        paths.push_back("/media/card/DCIM/" + std::to_string(2000 + i % 23) + "/" +
                        std::to_string(i));
    }
    paths.push_back("");
    paths.push_back("/media/card/DCIM/2000/0");  // met already
    paths.push_back("/MEDIA/card/DCIM/2000/0");
    paths.push_back("/media/card/DCIM/2000/0/");
    paths.push_back(std::string(100 << 10, 'x'));
    paths.push_back("/media/card/DCIM/2000/0");

    StringTable table;
    std::map<std::string, std::uint32_t> expected;
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& path : paths) {
            const auto [number, added] =
                expected.try_emplace(path, static_cast<std::uint32_t>(expected.size()));
            EXPECT_EQ(table.Find(path).has_value(), !added) << path.substr(0, 40);
            const StringTable::Found found = table.NumberOf(path);
            EXPECT_EQ(found.number, number->second) << path.substr(0, 40);
            EXPECT_EQ(found.added, added) << path.substr(0, 40);
        }
    }
    ASSERT_EQ(table.Size(), expected.size());
    EXPECT_FALSE(table.Find("/media/card/DCIM/2000/00"));
    for (const auto& [path, number] : expected) {
        EXPECT_EQ(table.TextOf(number), path);
    }
}

}  // namespace
