#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <map>
#include <string>

#include "sys/FileSystem.h"
#include "sys/FolderListing.h"
#include "tests/support/TempFolder.h"
#ifdef _WIN32
#include "sys/windows/WideNames.h"
#endif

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

void ExpectSameStatus(const std::optional<sys::IdentifiedStatus>& listed,
                      const std::optional<sys::IdentifiedStatus>& byPath, const std::string& name) {
    ASSERT_TRUE(listed) << name;
    ASSERT_TRUE(byPath) << name;
    EXPECT_EQ(listed->status.isFolder, byPath->status.isFolder) << name;
    EXPECT_EQ(listed->status.modified, byPath->status.modified) << name;
    EXPECT_EQ(listed->status.size, byPath->status.size) << name;
    EXPECT_EQ(listed->status.isFile, byPath->status.isFile) << name;
    EXPECT_EQ(listed->identity, byPath->identity) << name;
    EXPECT_TRUE(listed->identity) << name;
}

// Whatever way the listing reads an entry's status (on Windows, from the folder's listing rather
// than by opening the file), it is the one a full path gives: the time and size name and choose
// the file, and the undo proves the file by its identity.
TEST(FolderListing, ReadsEveryKindOfEntryAsItsPathReadsIt) {
    TempFolder folder;
    WriteFile(folder / "a.jpg", "12345", 1074853414);
    WriteFile(folder / "empty.jpg", "", 1);
    WriteFile(folder / "late.jpg", "late", 4102444800);  // 2100
    testing_support::MakeSparseFile(folder / "big.mov", (std::uint64_t{1} << 32) + 7, 1074853000);
    testing_support::MakeFolder(folder / "sub");
    testing_support::SetModifiedTime(folder / "sub", 1074853111);
    sys::FolderListing listing(folder.Path());
    ASSERT_TRUE(listing.Readable());
    ASSERT_EQ(listing.Entries().size(), 5u);
    for (const sys::FolderListing::Entry& entry : listing.Entries()) {
        const std::string name(listing.NameOf(entry));
        EXPECT_TRUE(entry.nameFits) << name;
        ExpectSameStatus(listing.StatusOf(entry), sys::StatusAndIdentityOf(folder / name), name);
    }
}

// A plan keeps the names of all its folders, not their handles.
TEST(FolderListing, KeepsOnlyTheNamesOnceClosed) {
    TempFolder folder;
    WriteFile(folder / "a.jpg", "a");
    sys::FolderListing listing(folder.Path());
    ASSERT_TRUE(listing.Identity());
    listing.Close();
    ASSERT_EQ(listing.Entries().size(), 1u);
    EXPECT_EQ(listing.NameOf(listing.Entries().front()), "a.jpg");
    EXPECT_FALSE(listing.StatusOf(listing.Entries().front()));
    EXPECT_FALSE(listing.Identity());
}

#ifdef _WIN32
// Makes a file whose name the code page may not hold, through the system's UTF-16 call.
void MakeWideFile(const std::string& folder, const wchar_t* name) {
    const std::wstring path = sys::ToWide(folder) + L"\\" + name;
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);
}

// The best-fit look-alike of café_ü.jpg is cafe_u.jpg, the name of another file: the listing
// gives each name as itself, in the programs' code page UTF-8, which holds every name (whatever
// the system's own code page), so that each one is reached by its path.
TEST(FolderListing, NeverTurnsANameIntoALookAlike) {
    TempFolder folder;
    WriteFile(folder / "cafe_u.jpg", "p");
    MakeWideFile(folder.Path(), L"caf\u00E9_\u00FC.jpg");
    MakeWideFile(folder.Path(), L"\u8868.jpg");  // 表, whose second byte in code page 932 is '\'
    MakeWideFile(folder.Path(), L"\uC0AC\uC9C4\U0001F600.jpg");  // 사진😀
    sys::FolderListing listing(folder.Path());
    std::map<std::string, bool> fits;
    for (const sys::FolderListing::Entry& entry : listing.Entries()) {
        fits[std::string(listing.NameOf(entry))] = entry.nameFits;
    }
    const std::map<std::string, bool> expected = {
        {"cafe_u.jpg", true}, {"café_ü.jpg", true}, {"表.jpg", true}, {"사진😀.jpg", true}};
    EXPECT_EQ(fits, expected);
    for (const auto& [name, fit] : fits) {
        EXPECT_TRUE(testing_support::Exists(folder / name)) << name;
    }
}

// On a local disk the listing's numbers are the files' own, so the listing gives every status
// itself: they stay what they were when the folder was read, even for files gone since.
TEST(FolderListing, TakesTheStatusesOfAProvedFolderFromItsListing) {
    TempFolder folder;
    testing_support::MakeSparseFile(folder / "big.mov", (std::uint64_t{1} << 32) + 7, 1074853000);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        WriteFile(folder / name, name, 1074853414);
    }
    std::map<std::string, std::optional<sys::IdentifiedStatus>> byPath;
    for (const char* name : {"big.mov", "a.jpg", "b.jpg", "c.jpg"}) {
        byPath[name] = sys::StatusAndIdentityOf(folder / name);
    }
    sys::FolderListing listing(folder.Path());
    for (const auto& named : byPath) {
        ASSERT_TRUE(::DeleteFileA((folder / named.first).c_str())) << named.first;
    }
    for (const sys::FolderListing::Entry& entry : listing.Entries()) {
        const std::string name(listing.NameOf(entry));
        ExpectSameStatus(listing.StatusOf(entry), byPath.at(name), name);
    }
}

// A link or a junction is what it leads to: its listing tells of the link, so its status and
// identity are read by opening it. Skipped where the system makes no links.
TEST(FolderListing, OpensLinksForWhatTheyLeadTo) {
    TempFolder folder;
    WriteFile(folder / "a.jpg", "12345", 1074853414);
    testing_support::MakeFolder(folder / "sub");
    const DWORD unprivileged = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    if (!::CreateSymbolicLinkA((folder / "to-file.jpg").c_str(), (folder / "a.jpg").c_str(),
                               unprivileged) ||
        !::CreateSymbolicLinkA((folder / "to-folder").c_str(), (folder / "sub").c_str(),
                               unprivileged | SYMBOLIC_LINK_FLAG_DIRECTORY)) {
        GTEST_SKIP() << "no links here: " << ::GetLastError();
    }
    if (::GetFileAttributesA((folder / "to-file.jpg").c_str()) == INVALID_FILE_ATTRIBUTES) {
        GTEST_SKIP() << "links are said to be made, yet none is there (Wine)";
    }
    sys::FolderListing listing(folder.Path());
    const auto seen = Read(listing);
    for (const char* link : {"to-file.jpg", "to-folder"}) {
        EXPECT_FALSE(seen.at(link).kindKnown) << link;
    }
    ExpectSameStatus(seen.at("to-file.jpg").status, sys::StatusAndIdentityOf(folder / "a.jpg"),
                     "to-file.jpg");
    ExpectSameStatus(seen.at("to-folder").status, sys::StatusAndIdentityOf(folder / "sub"),
                     "to-folder");
}

#endif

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
