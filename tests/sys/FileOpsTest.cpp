/*
 * Runs the renames, copies and flushes of sys on real files in a temporary folder and then looks
 * at what is left on the disk. The calls report by error number, 0 for success, so most checks
 * pair that number with the contents, times, permission bits or count of files afterwards. A
 * refused or failed call has to leave the source as it was, an existing destination untouched and
 * no temporary file behind. The Copier and CopyFlush tests keep one object over several calls,
 * because what it carries from one call to the next is part of what they check. Pipes, links, the
 * umask and killed processes are tested on POSIX only.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "sys/CopyFlush.h"
#include "sys/CopyTemporary.h"
#include "sys/FileOps.h"
#include "sys/Process.h"
#include "tests/support/NativeFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::Exists;
using testing_support::ModifiedTime;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Counts what stands directly in the folder, a subfolder as one entry. Names that begin with a dot
// are counted too, so a forgotten ".veltrane-" temporary shows up. A folder that does not exist
// makes the iterator throw.
int FilesIn(const std::string& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

TEST(RenameNoReplace, MovesAFileToAFreeName) {
    TempFolder folder;
    WriteFile(folder / "a.jpg", "photo");
    EXPECT_EQ(sys::RenameNoReplace(folder / "a.jpg", folder / "b.jpg"), 0);
    EXPECT_FALSE(Exists(folder / "a.jpg"));
    EXPECT_EQ(ReadFile(folder / "b.jpg"), "photo");
}

// POSIX rename() would replace b.jpg without a word, so both contents are checked as well as the
// error.
TEST(RenameNoReplace, NeverReplacesAnExistingFile) {
    TempFolder folder;
    WriteFile(folder / "a.jpg", "new");
    WriteFile(folder / "b.jpg", "precious");
    EXPECT_EQ(sys::RenameNoReplace(folder / "a.jpg", folder / "b.jpg"), EEXIST);
    EXPECT_EQ(ReadFile(folder / "a.jpg"), "new");
    EXPECT_EQ(ReadFile(folder / "b.jpg"), "precious");
}

TEST(RenameNoReplace, ReportsAMissingSource) {
    TempFolder folder;
    EXPECT_EQ(sys::RenameNoReplace(folder / "gone.jpg", folder / "b.jpg"), ENOENT);
}

// A read-only source gives a read-only copy (Windows keeps only that of the permission bits).
TEST(CopyNoOverwrite, KeepsContentTimeAndPermissions) {
    namespace fs = std::filesystem;
    TempFolder folder;
    // 300000 bytes do not fit one 64 KiB block (they take five), so a copy that stopped after such
    // a block would differ from its source.
    const std::string source = WriteFile(folder / "a.jpg", std::string(300000, 'x'), 1074853414);
    fs::permissions(source, fs::perms::owner_read | fs::perms::group_read);
    // The bits are read back because the copy has to match what the system stored, not what was
    // asked for.
    const fs::perms sourcePerms = fs::status(source).permissions();
    // The copy gets a folder of its own, so that the count below does not include the source.
    testing_support::MakeFolder(folder / "out");
    const std::string copy = folder / "out/b.jpg";

    ASSERT_EQ(sys::CopyNoOverwrite(source, copy), 0);
    EXPECT_EQ(ReadFile(copy), ReadFile(source));
    EXPECT_EQ(ModifiedTime(copy), 1074853414);
    EXPECT_EQ(fs::status(copy).permissions(), sourcePerms);
    // Equal bits alone would also pass if the source had kept its write bit; this shows that it
    // was gone.
    EXPECT_EQ(fs::status(copy).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(FilesIn(folder / "out"), 1) << "no temporary file may stay behind";
    // Windows does not delete a file marked read-only, so both get the owner's write bit back,
    // added to the bits they have, before the folder is cleared.
    for (const std::string& file : {source, copy}) {
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    }
}

TEST(CopyNoOverwrite, NeverOverwritesAndLeavesNothingBehind) {
    TempFolder folder;
    WriteFile(folder / "a.jpg", "new");
    WriteFile(folder / "out/b.jpg", "precious", 1000000);
    EXPECT_EQ(sys::CopyNoOverwrite(folder / "a.jpg", folder / "out/b.jpg"), EEXIST);
    EXPECT_EQ(ReadFile(folder / "out/b.jpg"), "precious");
    // The old time shows that the existing file was not rewritten or touched, which its content
    // alone would not prove.
    EXPECT_EQ(ModifiedTime(folder / "out/b.jpg"), 1000000);
    EXPECT_EQ(FilesIn(folder / "out"), 1);
}

TEST(CopyNoOverwrite, ReportsWhatWentWrong) {
    TempFolder folder;
    WriteFile(folder / "a.jpg", "x");
    EXPECT_EQ(sys::CopyNoOverwrite(folder / "gone.jpg", folder / "b.jpg"), ENOENT);
    // A missing destination folder gives the same number as a missing source, so the error alone
    // does not tell a caller which of the two is gone.
    EXPECT_EQ(sys::CopyNoOverwrite(folder / "a.jpg", folder / "no-such-folder/b.jpg"), ENOENT);
    EXPECT_FALSE(Exists(folder / "b.jpg"));
}

TEST(CopyNoOverwrite, RefusesAFolderAsItsSource) {
    TempFolder folder;
    testing_support::MakeFolder(folder / "sub");
    EXPECT_EQ(sys::CopyNoOverwrite(folder / "sub", folder / "copy"), sys::kNotAFile);
    // The system itself would rename a folder; the refusal is a rule of RenameNoReplace, which
    // moves files only.
    EXPECT_EQ(sys::RenameNoReplace(folder / "sub", folder / "moved"), sys::kNotAFile);
    EXPECT_TRUE(Exists(folder / "sub"));
    EXPECT_FALSE(Exists(folder / "copy") || Exists(folder / "moved"));
}

// One copier for a run of copies from two folders into several, in and out of each, and into one
// that is made only after a copy into it failed: each copy is of the source its path names and
// lands in the folder its path names, and the identity given is the copy's own.
TEST(Copier, CopiesIntoTheFolderEachPathNamesAndTellsTheFileMade) {
    // The source is relative to the temporary folder, the destination to the working folder, and
    // error is the number expected, 0 for a copy that succeeds.
    struct Step {
        const char* source;
        const char* destination;
        int error;
    };
    // The order matters: the fourth step finds the name the first one took, and the fifth names a
    // folder that is made only for the sixth, so a copier that remembered the failure would fail
    // again.
    const Step steps[] = {
        {"a.jpg", "one/A.jpg", 0},
        {"in/b.jpg", "two/B.jpg", 0},
        {"c.jpg", "one/C.jpg", 0},
        {"a.jpg", "one/A.jpg", EEXIST},
        {"in/b.jpg", "later/B.jpg", ENOENT},
        {"in/b.jpg", "later/B.jpg", 0},
        // No folder, and a name that is not c.jpg's in any letter case.
        {"c.jpg", "copy of c.jpg", 0},
    };
    TempFolder folder;
    // Each content names its own file, so a copy of the wrong source cannot pass for the right
    // one.
    for (const char* name : {"a.jpg", "in/b.jpg", "c.jpg"}) {
        WriteFile(folder / name, std::string("bytes of ") + name, 1074853414);
    }
    testing_support::MakeFolder(folder / "one");
    testing_support::MakeFolder(folder / "two");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());  // the last step's path names no folder

    sys::Copier copier;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.source) + " -> " + step.destination);
        // Only the sixth step gets here: the fifth names the same folder but expects ENOENT, so
        // the folder must still be missing then.
        if (step.error == 0 && std::string(step.destination).starts_with("later/")) {
            testing_support::MakeFolder(folder / "later");
        }
        const sys::CopyResult result = copier.Copy(folder / step.source, step.destination);
        EXPECT_EQ(result.error, step.error);
        if (step.error != 0) {
            EXPECT_FALSE(result.made);
            continue;
        }
        EXPECT_EQ(ReadFile(folder / step.destination), ReadFile(folder / step.source));
        EXPECT_EQ(result.made, sys::IdentityOf(folder / step.destination));
        // A hard link to the source, or the source's identity handed back, would fail here.
        EXPECT_NE(result.made, sys::IdentityOf(folder / step.source));
    }
    // The working folder belongs to the whole process, and Windows does not remove a folder that
    // is in use as one, so it is set back before the temporary folder goes.
    std::filesystem::current_path(before);
    // A.jpg and C.jpg: the refused second copy to A.jpg left nothing beside them.
    EXPECT_EQ(FilesIn(folder / "one"), 2);
    EXPECT_EQ(FilesIn(folder / "two"), 1);
    EXPECT_EQ(FilesIn(folder / "later"), 1);
}

// A copy asks its namer before each name it is given, with the identity the copy will have, while
// nothing stands at the name yet; a name found taken is followed by the namer's next one, in the
// same folder only; a name the namer cannot record is never given, and no file is left behind.
TEST(Copier, AsksItsNamerBeforeEachNameAndFollowsItPastATakenOne) {
    // Plays back prepared answers and records each question, so that the test can compare the
    // course of a copy afterwards.
    class Namer final : public sys::CopyNamer {
    public:
        explicit Namer(std::vector<std::string> next, int refuse = 0)
            : next(std::move(next)), refuse(refuse) {}
        // Returning 0 lets the copier use the name; any other number ends the copy and becomes its
        // error, as EIO does below.
        int Naming(const std::string& path, const sys::FileIdentity& made,
                   std::int64_t madeAt) override {
            asked.push_back(path);
            identities.push_back(made);
            births.push_back(madeAt);
            freeWhenAsked.push_back(!Exists(path));
            return refuse;
        }
        // Hands out the prepared names in order, whatever name was taken. Once they are used up it
        // returns nothing, and the copy ends with EEXIST.
        std::optional<std::string> AfterTaken(const std::string&) override {
            if (next.empty()) {
                return std::nullopt;
            }
            std::string path = next.front();
            next.erase(next.begin());
            return path;
        }
        std::vector<std::string> next;
        int refuse;
        std::vector<std::string> asked;
        std::vector<sys::FileIdentity> identities;
        std::vector<std::int64_t> births;
        std::vector<bool> freeWhenAsked;
    };
    TempFolder folder;
    const std::string source = WriteFile(folder / "a.jpg", "photo", 1074853414);
    testing_support::MakeFolder(folder / "out");
    testing_support::MakeFolder(folder / "other");
    const std::string first = WriteFile(folder / "out/0001.jpg", "theirs", 1074853414);
    const std::string second = WriteFile(folder / "out/0002.jpg", "theirs too", 1074853414);
    const std::string third = folder / "out/0003.jpg";
    sys::Copier copier;

    // The copy starts at 0001.jpg, which is taken, is sent on to 0002.jpg, taken as well, and ends
    // at 0003.jpg, which is free.
    Namer namer({second, third});
    const sys::CopyResult result = copier.Copy(source, first, namer);
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(result.named, third);
    EXPECT_EQ(namer.asked, (std::vector<std::string>{first, second, third}));
    // The namer is asked about taken names too. At 0003.jpg nothing stood yet, so the question
    // came before the copy got its name.
    EXPECT_EQ(namer.freeWhenAsked, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(ReadFile(third), "photo");
    EXPECT_EQ(ReadFile(first), "theirs");
    EXPECT_EQ(ReadFile(second), "theirs too");
    // All three questions carried the identity of the file that ended up as 0003.jpg, so one copy
    // is made and tried under each name, not a new one for each.
    for (const sys::FileIdentity& identity : namer.identities) {
        EXPECT_EQ(identity, sys::IdentityOf(third)) << "told before the copy had a name";
    }
    EXPECT_EQ(result.made, sys::IdentityOf(third));
    // Where the system tells no birth time, BirthOf is empty and the namer is expected to have
    // been given 0.
    for (const std::int64_t born : namer.births) {
        EXPECT_EQ(born, sys::BirthOf(third).value_or(0)) << "the copy's own birth";
    }

    // The name offered is free but in another folder, which the copier refuses with EXDEV even if
    // both folders are on one file system.
    Namer elsewhere({folder / "other/0004.jpg"});
    EXPECT_EQ(copier.Copy(source, first, elsewhere).error, EXDEV);
    Namer none({});
    EXPECT_EQ(copier.Copy(source, first, none).error, EEXIST);
    // 0005.jpg is free, so nothing but the namer's refusal can stop this copy.
    Namer refusing({}, EIO);
    EXPECT_EQ(copier.Copy(source, folder / "out/0005.jpg", refusing).error, EIO);
    EXPECT_FALSE(Exists(folder / "out/0005.jpg"));
    // The three are 0001.jpg, 0002.jpg and the one copy that succeeded, 0003.jpg.
    EXPECT_EQ(FilesIn(folder / "out"), 3) << "no copy or temporary left behind";
    EXPECT_EQ(FilesIn(folder / "other"), 0);
}

TEST(CopyTemporary, NamesSayWhoseTheyAre) {
    TempFolder folder;
    const std::string mine = sys::CopyTemporaryName("");
    // Found at position 0 means that the name begins so: for process 4711, with ".veltrane-4711-".
    EXPECT_EQ(mine.find(".veltrane-" + std::to_string(sys::CurrentProcessId()) + "-"), 0u);
    EXPECT_TRUE(sys::IsCopyTemporaryName(mine));
    EXPECT_NE(sys::CopyTemporaryName(""), mine);
    // Each near miss breaks one part of the pattern: no second number, text after ".part", no
    // leading dot, a letter for the process number, an empty second number; the last is an
    // ordinary photo name. The match has to be strict, since files with such names may be removed.
    for (const char* other : {".veltrane-12.part", ".veltrane-1-2.part.jpg", "veltrane-1-2.part",
                              ".veltrane-x-2.part", ".veltrane-1-.part", "20040123-090000.jpg"}) {
        EXPECT_FALSE(sys::IsCopyTemporaryName(other)) << other;
    }
}

TEST(CopyTemporary, OnlyThoseOfEndedProcessesAreRemoved) {
    TempFolder folder;
    const std::string ended =
        ".veltrane-" + std::to_string(testing_support::native::EndedProcessId()) + "-0.part";
    // This name carries the id of the test's own process, which is certainly running, so its file
    // has to survive the removal.
    const std::string running = sys::CopyTemporaryName("");
    WriteFile(folder / ended, "partial");
    WriteFile(folder / running, "being written");
    WriteFile(folder / ".veltrane-notes.part", "not ours");
    // The result is the number of files removed: the ended process's one, not the running one's,
    // nor the name without process numbers.
    EXPECT_EQ(
        sys::RemoveAbandonedCopyTemporaries(folder.Path() + testing_support::native::Separator()),
        1);
    EXPECT_FALSE(Exists(folder / ended));
    EXPECT_TRUE(Exists(folder / running));
    EXPECT_TRUE(Exists(folder / ".veltrane-notes.part"));
}

#ifndef _WIN32
// Opens the other end of a pipe now and then, so that a reader that waits for a writer is let go
// (and the test fails rather than hangs) when special files are not refused.
class PipeUnblocker {
public:
    explicit PipeUnblocker(std::string pipe)
        : thread([this, pipe = std::move(pipe)] {
              while (!done) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
                  // Opening a pipe for writing without blocking fails while nobody reads it, so a
                  // descriptor comes back only when a reader is there; closing it again gives that
                  // reader the end of the file.
                  const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      ::close(fd);
                  }
              }
          }) {}
    // The thread sees done only after its current sleep, so this can wait about 200 ms. Without
    // the join, destroying a running std::thread would end the program.
    ~PipeUnblocker() {
        done = true;
        thread.join();
    }

private:
    // Has to stay declared before thread: members are initialised in this order, and the thread
    // reads done as soon as it starts.
    std::atomic<bool> done{false};
    std::thread thread;
};

// A pipe, a device, or a link to one, is neither copied (which would wait for a writer forever,
// or copy a device until the disk is full) nor renamed.
TEST(CopyNoOverwrite, RefusesSpecialFilesWithoutWaiting) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink((folder / "pipe").c_str(), (folder / "link-to-pipe").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/null", (folder / "link-to-device").c_str()), 0);
    // Made after the folder and so destroyed before it: the thread has ended by the time the pipe
    // is removed.
    PipeUnblocker unblocker(folder / "pipe");
    for (const std::string& source : {folder / "pipe", folder / "link-to-pipe",
                                      std::string("/dev/null"), folder / "link-to-device"}) {
        EXPECT_EQ(sys::CopyNoOverwrite(source, folder / "copy"), sys::kNotAFile) << source;
        EXPECT_FALSE(Exists(folder / "copy")) << source;
    }
    // The device is tried through its link only, since a rename of /dev/null that was not refused
    // could take it from the whole system.
    for (const std::string& source : {folder / "pipe", folder / "link-to-device"}) {
        EXPECT_EQ(sys::RenameNoReplace(source, folder / "moved"), sys::kNotAFile) << source;
        EXPECT_TRUE(Exists(source));
    }
}

// A new file is made with the source's permission bits less the umask: bits the umask takes away
// are given back, bits it leaves need no call.
TEST(CopyNoOverwrite, KeepsPermissionBitsTheUmaskWouldTakeAway) {
    // With umask 022, a file made with 0666 gets 0644 and one made with 0707 gets 0705, so these
    // two need their bits given back; 0644, 0600 and 0444 lose nothing.
    const mode_t kBits[] = {0666, 0644, 0600, 0444, 0707};
    TempFolder folder;
    const mode_t before = ::umask(022);
    for (const mode_t bits : kBits) {
        const std::string source = WriteFile(folder / "a.jpg", "a");
        // chmod, unlike the making of a file, is not subject to the umask, so the source has
        // exactly these bits.
        ASSERT_EQ(::chmod(source.c_str(), bits), 0);
        const std::string copy = folder / "copy.jpg";
        ASSERT_EQ(sys::CopyNoOverwrite(source, copy), 0);
        struct stat status {};
        ASSERT_EQ(::stat(copy.c_str(), &status), 0);
        // The mask drops the file type from st_mode and keeps the permission bits with
        // set-user-ID, set-group-ID and sticky.
        EXPECT_EQ(status.st_mode & 07777, bits) << std::oct << bits;
        // The next round needs the name free, or the copy would give EEXIST, and an ordinary user
        // could not write again to a source left at 0444.
        std::filesystem::remove(copy);
        std::filesystem::remove(source);
    }
    ::umask(before);
}

TEST(CopyNoOverwrite, CopiesWhatALinkLeadsTo) {
    TempFolder folder;
    WriteFile(folder / "a.jpg", "photo", 1074853414);
    ASSERT_EQ(::symlink("a.jpg", (folder / "link.jpg").c_str()), 0);
    ASSERT_EQ(sys::CopyNoOverwrite(folder / "link.jpg", folder / "copy.jpg"), 0);
    EXPECT_EQ(ReadFile(folder / "copy.jpg"), "photo");
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "copy.jpg"));
    // A rename moves the link itself, while the copy above followed it and made a regular file.
    EXPECT_EQ(sys::RenameNoReplace(folder / "link.jpg", folder / "moved.jpg"), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "moved.jpg"));
}

TEST(CopyFlush, FlushesEachFileSystemOnce) {
    TempFolder folder;
    testing_support::MakeFolder(folder / "a");
    testing_support::MakeFolder(folder / "b");
    sys::CopyFlush flush;
    // Watch returns the place its file system has in the errors that Flush gives back, so paths on
    // one file system share a number.
    const int a = flush.Watch(folder / "a/");
    EXPECT_EQ(flush.Watch(folder / "b/"), a) << "one file system";
    EXPECT_EQ(flush.Watch(folder / "a/"), a);
    // A folder that cannot be found still gets a number of its own; its error comes out only at
    // Flush.
    const int missing = flush.Watch(folder / "missing/");
    EXPECT_NE(missing, a);
    const std::vector<int> errors = flush.Flush();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[static_cast<std::size_t>(a)], 0);
    EXPECT_EQ(errors[static_cast<std::size_t>(missing)], ENOENT);
}

// A copy killed at any moment leaves either no file or the whole file under the destination name.
TEST(CopyNoOverwrite, AKilledCopyNeverLeavesAPartialFile) {
    TempFolder folder;
    // 48 MiB, meant to take long enough that some of the delays below end in the middle of the
    // copy.
    const std::string content(48 << 20, 'p');
    const std::string source = WriteFile(folder / "big.mov", content);
    const std::string destination = folder / "out/big.mov";
    testing_support::MakeFolder(folder / "out");

    for (int delayMs : {0, 2, 5, 10, 20, 40}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit, so it neither goes on with the tests nor runs the
        // destructor that would clear the parent's folder.
        if (child == 0) {
            ::_exit(sys::CopyNoOverwrite(source, destination));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        // Once waitpid returns the child is gone, and nothing can still be writing while the
        // result is checked.
        int status = 0;
        ::waitpid(child, &status, 0);

        if (Exists(destination)) {
            EXPECT_EQ(std::filesystem::file_size(destination), content.size())
                << "killed after " << delayMs << " ms";
            std::filesystem::remove(destination);
        }
        // A killed process cannot clear up its temporary, so the folder is emptied for the next
        // round instead of being checked for leftovers.
        std::filesystem::remove_all(folder / "out");
        testing_support::MakeFolder(folder / "out");
    }
}
#endif

}  // namespace
