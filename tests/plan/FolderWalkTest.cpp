/*
 * Checks that a folder walk finds the same files whether or not helper threads can start. Read
 * takes root paths and a depth and returns indexes, which At turns into folders; an entry's child
 * is the index of the folder below it, so recursion gathers the whole tree. Results are compared
 * as multisets of name and size, which ignores order but still notices a file read twice.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <system_error>
#include <thread>

#include "plan/FolderWalk.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;
using testing_support::WriteFile;

// Fails the way the system does when it has no thread to give, which leaves all reading to the
// calling thread.
std::thread NoThread(std::function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// The names and sizes of the files read below index, each real folder once.
void Collect(const FolderWalk& walk, int index, std::multiset<std::string>& files) {
    const WalkedFolder& folder = walk.At(index);
    for (std::size_t i = 0; i < folder.entries.size(); ++i) {
        const WalkedEntry& entry = folder.entries[i];
        // The walked entries and the listing's entries run in parallel, so index i means the same
        // file in both.
        const std::string name(folder.listing->NameOf(folder.listing->Entries()[i]));
        // A negative child is no index and must not reach At.
        if (entry.kind == sys::EntryKind::Folder && entry.child >= 0) {
            Collect(walk, entry.child, files);
        } else if (entry.kind == sys::EntryKind::File && entry.statusRead) {
            files.insert(name + ":" + std::to_string(entry.size));
        }
    }
}

// Folders of more files than one job reads, some below others: every file is read with its
// status, whether helpers start or none can.
TEST(FolderWalk, ReadsEveryFileWithItsStatusWithOrWithoutHelpers) {
    TempFolder root;
    std::multiset<std::string> written;
    for (int f = 0; f < 6; ++f) {
        // Odd folders lie inside the even one before them: f = 3 writes to f2/in3.
        const std::string folder = f % 2 == 0
                                       ? "f" + std::to_string(f)
                                       : "f" + std::to_string(f - 1) + "/in" + std::to_string(f);
        for (int i = 0; i < 300; ++i) {
            // Numbers start at f * 1000, so no name repeats across folders: f = 3 and i = 8 give
            // IMG_3008.JPG with 1 byte.
            const std::string name = "IMG_" + std::to_string(f * 1000 + i) + ".JPG";
            WriteFile(root / (folder + "/" + name),
                      std::string(static_cast<std::size_t>(i % 7), 'x'));
            written.insert(name + ":" + std::to_string(i % 7));
        }
    }
    for (const bool helpers : {true, false}) {
        FolderWalk walk(helpers ? FolderWalk::kHelpers : 3,
                        helpers ? WorkerPool::ThreadStarter{} : NoThread);
        const int top = walk.Read({root.Path()}, 254).front();
        ASSERT_TRUE(walk.At(top).readable);
        std::multiset<std::string> read;
        Collect(walk, top, read);
        EXPECT_EQ(read, written) << helpers;
    }
}

// Subfolders below the depth asked for are not read.
TEST(FolderWalk, StopsAtTheDepth) {
    TempFolder root;
    WriteFile(root / "a.jpg", "a");
    WriteFile(root / "sub/b.jpg", "b");
    WriteFile(root / "sub/deeper/c.jpg", "c");
    FolderWalk walk;
    // Depth 1 covers the root and its direct subfolders, so sub is read and sub/deeper is not.
    const int top = walk.Read({root.Path()}, 1).front();
    std::multiset<std::string> read;
    Collect(walk, top, read);
    EXPECT_EQ(read, (std::multiset<std::string>{"a.jpg:1", "b.jpg:1"}));
}

}  // namespace
