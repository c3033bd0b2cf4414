/*
 * Lists a folder through sys::FolderListing and compares what it says about each entry with what
 * the full path gives. A listing reads the names when it is constructed and keeps hold of the
 * folder, so that a status can be asked for entry by entry until Close. Read gathers kind and
 * status into a map by name, which the tests then look into.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <map>
#include <string>

#include "sys/FileSystem.h"
#include "sys/FolderListing.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;
using testing_support::WriteFile;

struct Seen {
    sys::EntryKind kind;
    // When false, the listing could not tell the kind from the folder alone, and the status has to
    // decide it.
    bool kindKnown;
    // Empty when no status can be had, as for a link that leads nowhere.
    std::optional<sys::IdentifiedStatus> status;
};

// Has to run before the listing is closed, since StatusOf gives nothing after that. The names are
// copied into strings, so the map does not depend on the listing's own storage.
std::map<std::string, Seen> Read(const sys::FolderListing& listing) {
    std::map<std::string, Seen> seen;
    for (const sys::FolderListing::Entry& entry : listing.Entries()) {
        seen[std::string(listing.NameOf(entry))] = {entry.kind, entry.kindKnown,
                                                    listing.StatusOf(entry)};
    }
    return seen;
}

// The status read relative to the folder is the one a full path gives, identity included: the
// undo relies on that identity.
TEST(FolderListing, GivesEachEntryTheStatusItsPathHas) {
    TempFolder folder;
    WriteFile(folder / "a.jpg", "12345", 1074853414);
    // Also makes the folder sub, which is the second entry.
    WriteFile(folder / "sub/b.jpg", "b", 1074853000);
    sys::FolderListing listing(folder.Path());
    ASSERT_TRUE(listing.Readable());
    EXPECT_EQ(listing.Identity(), sys::IdentityOf(folder.Path()));
    const auto seen = Read(listing);
    // Only the direct entries count: a.jpg and sub, but not sub/b.jpg.
    ASSERT_EQ(seen.size(), 2u);
    const Seen& file = seen.at("a.jpg");
    EXPECT_EQ(file.kind, sys::EntryKind::File);
    ASSERT_TRUE(file.status);
    const auto byPath = sys::StatusAndIdentityOf(folder / "a.jpg");
    EXPECT_EQ(file.status->status.modified, 1074853414);
    EXPECT_EQ(file.status->status.size, 5u);
    EXPECT_TRUE(file.status->status.isFile);
    EXPECT_EQ(file.status->identity, byPath->identity);
    EXPECT_EQ(seen.at("sub").kind, sys::EntryKind::Folder);
    EXPECT_TRUE(seen.at("sub").status->status.isFolder);
}

TEST(FolderListing, AFolderThatCannotBeReadHasNoEntries) {
    TempFolder folder;
    WriteFile(folder / "file.jpg", "f");
    // One path leads nowhere and the other to a regular file. Both give an empty listing without
    // an identity, not an error that the caller has to catch.
    for (const std::string& path : {folder / "missing", folder / "file.jpg"}) {
        sys::FolderListing listing(path);
        EXPECT_FALSE(listing.Readable()) << path;
        EXPECT_TRUE(listing.Entries().empty()) << path;
        EXPECT_FALSE(listing.Identity()) << path;
    }
}

#ifndef _WIN32
// A link is what it leads to, which its status tells, also after the listing let go of the folder
// for names.
TEST(FolderListing, LeavesLinksToTheirStatus) {
    TempFolder folder;
    WriteFile(folder / "a.jpg", "12345", 1074853414);
    testing_support::MakeFolder(folder / "sub");
    ASSERT_EQ(::symlink("a.jpg", (folder / "to-file.jpg").c_str()), 0);
    ASSERT_EQ(::symlink("sub", (folder / "to-folder").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (folder / "broken.jpg").c_str()), 0);
    ASSERT_EQ(::mkfifo((folder / "pipe.jpg").c_str(), 0600), 0);
    sys::FolderListing listing(folder.Path());
    const auto seen = Read(listing);
    EXPECT_FALSE(seen.at("to-file.jpg").kindKnown);
    ASSERT_TRUE(seen.at("to-file.jpg").status);
    // The identity is that of a.jpg and not of the link, so a file reached through a link is
    // recognised as the same file.
    EXPECT_EQ(seen.at("to-file.jpg").status->identity,
              sys::StatusAndIdentityOf(folder / "a.jpg")->identity);
    EXPECT_TRUE(seen.at("to-folder").status->status.isFolder);
    EXPECT_FALSE(seen.at("broken.jpg").status);
    // A pipe's kind is known without its status, unlike that of a link.
    EXPECT_EQ(seen.at("pipe.jpg").kind, sys::EntryKind::Other);
    EXPECT_TRUE(seen.at("pipe.jpg").kindKnown);

    listing.Close();
    // The names outlast Close: a.jpg, sub, the three links and the pipe make six.
    EXPECT_EQ(listing.Entries().size(), 6u);
    // Whichever entry comes first, its status can no longer be read, because that needs the folder
    // that was let go.
    EXPECT_FALSE(listing.StatusOf(listing.Entries().front()));
}
#endif

}  // namespace
