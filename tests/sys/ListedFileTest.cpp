// What a folder's listing tells of an entry, and when its numbers are taken for identities
// (Windows).
#include "sys/windows/ListedFile.h"

#include <gtest/gtest.h>

#include <string>

#include "sys/FileSystem.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr DWORD kVolume = 0x1234ABCD;
constexpr std::int64_t kTicks2004 = 127'193'270'140'000'000;  // 2004-01-23 10:23:34 UTC
constexpr std::uint64_t kNumber = 0x0001000000000042;

sys::ListedFile Listed(std::uint64_t fileId, DWORD attributes = FILE_ATTRIBUTE_ARCHIVE) {
    return sys::ListedFile{attributes, kTicks2004, 5, fileId};
}

sys::IdentifiedStatus Opened(std::optional<sys::FileIdentity> identity,
                             std::int64_t modified = 1074853414, std::uint64_t size = 5) {
    return sys::IdentifiedStatus{{false, modified, size, true}, identity};
}

TEST(ListedStatus, IsTheStatusAnOpenedFileHasInTheProgramsTerms) {
    const auto status = sys::ListedStatus(Listed(kNumber), kVolume);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status.modified, 1074853414);
    EXPECT_EQ(status->status.size, 5u);
    EXPECT_TRUE(status->status.isFile);
    EXPECT_FALSE(status->status.isFolder);
    EXPECT_EQ(status->identity, (sys::FileIdentity{kVolume, kNumber}));
}

// A link's listing tells of the link, not of what it leads to; a number of 0 (FAT) or all ones
// (ReFS) tells no file from another.
TEST(ListedStatus, LeavesToOpeningWhatTheListingCannotTell) {
    EXPECT_FALSE(sys::ListedStatus(Listed(kNumber, FILE_ATTRIBUTE_REPARSE_POINT), kVolume));
    EXPECT_FALSE(sys::ListedStatus(Listed(0), kVolume));
    EXPECT_FALSE(sys::ListedStatus(Listed(~std::uint64_t{0}), kVolume));
}

struct MatchCase {
    const char* what;
    sys::ListedFile listed;
    std::optional<sys::IdentifiedStatus> opened;
    bool matches;
};

// The listing's numbers stand for identities only when one file's number is the one the undo
// will read from the opened file; a file system that numbers neither way proves nothing.
TEST(ListingMatches, OnlyWhenTheOpenedFileHasTheListedNumber) {
    const sys::FileIdentity same{kVolume, kNumber};
    const MatchCase cases[] = {
        {"same number and status", Listed(kNumber), Opened(same), true},
        {"no number either way", Listed(0), Opened(std::nullopt), false},
        {"a listed number, none opened", Listed(kNumber), Opened(std::nullopt), false},
        {"another number opened", Listed(kNumber), Opened(sys::FileIdentity{kVolume, 7}), false},
        {"another volume", Listed(kNumber), Opened(sys::FileIdentity{kVolume + 1, kNumber}), false},
        {"a number too long", Listed(~std::uint64_t{0}),
         Opened(sys::FileIdentity{kVolume, ~std::uint64_t{0}}), false},
        {"another time", Listed(kNumber), Opened(same, 1074853415), false},
        {"another size", Listed(kNumber), Opened(same, 1074853414, 6), false},
        {"a link", Listed(kNumber, FILE_ATTRIBUTE_REPARSE_POINT), Opened(same), false},
        {"not opened", Listed(kNumber), std::nullopt, false},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(sys::ListingMatches(c.listed, kVolume, c.opened), c.matches) << c.what;
    }
}

struct EntryCase {
    const char* what;
    std::uint64_t listedNumber;
    DWORD attributes;
    bool numbersProved;
    bool fromListing;  // else as the opened file tells
};

// The listing's status stands for the file only where the folder proved its numbers and the
// listing numbered the file; anything else is opened, so that a number the undo would not find
// again is never recorded. The listing here tells of the real file with another time and number,
// so that each answer shows which way it was read.
TEST(EntryStatus, IsTheListingsOnlyWhereTheFolderProvedItsNumbers) {
    testing_support::TempFolder folder;
    const std::string path = testing_support::WriteFile(folder / "a.jpg", "12345", 1074853414);
    const auto opened = sys::StatusAndIdentityOf(path);
    ASSERT_TRUE(opened && opened->identity);
    const std::uint64_t other = opened->identity->index + 1;
    const EntryCase cases[] = {
        {"proved", other, FILE_ATTRIBUTE_ARCHIVE, true, true},
        {"not proved", other, FILE_ATTRIBUTE_ARCHIVE, false, false},
        {"not numbered", 0, FILE_ATTRIBUTE_ARCHIVE, true, false},
        {"a link", other, FILE_ATTRIBUTE_REPARSE_POINT, true, false},
    };
    for (const EntryCase& c : cases) {
        const sys::ListedFile listed{c.attributes, kTicks2004 + 10'000'000, 5, c.listedNumber};
        const auto status = sys::EntryStatus(listed, kVolume, c.numbersProved, path);
        ASSERT_TRUE(status && status->identity) << c.what;
        const std::uint64_t number = c.fromListing ? other : opened->identity->index;
        EXPECT_EQ(status->identity->index, number) << c.what;
        EXPECT_EQ(status->status.modified, c.fromListing ? 1074853415 : 1074853414) << c.what;
    }
}

}  // namespace
