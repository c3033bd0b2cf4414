#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#else
#include <windows.h>

#include "sys/windows/WideNames.h"
#endif

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "plan/FolderSearch.h"
#include "plan/MemoryListView.h"
#include "plan/PlanModel.h"
#include "plan/Scan.h"
#include "plan/SourceFolder.h"
#include "progress/SilentProgress.h"
#include "run/Execute.h"
#include "sys/Text.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;
using testing_support::TimeZone;
using testing_support::WriteFile;

constexpr std::int64_t kNine = 1074848400;  // 2004-01-23 09:00:00 UTC
constexpr std::int64_t kTen = kNine + 3600;
constexpr std::int64_t kEleven = kNine + 7200;

const char* const kMissing = "    ERROR ファイルが存在しないか読むことができません。";
const char* const kNoFiles = "    には名前を変えるファイルがありません。";
const char* const kTooLong = "  はファイル名が長すぎるためリネームできません。";

class ScanTest : public ::testing::Test {
protected:
    PlanModel& Model(const std::vector<std::string>& sources) {
        model = std::make_unique<PlanModel>(sources);
        return *model;
    }

    void Build(int depth = kAllSubfolders, bool keepName = false) {
        BuildPlan(view, *model, {.keepName = keepName, .depth = depth});
    }

    std::vector<std::string> FirstCells() const {
        std::vector<std::string> cells;
        for (const ListRow& row : view.Rows()) {
            cells.push_back(row.cells[0].text);
        }
        return cells;
    }

    TimeZone utc{"UTC0"};
    testing_support::NativePlatform native;
    TempFolder folder;
    MemoryListView view;
    std::unique_ptr<PlanModel> model;
};

TEST_F(ScanTest, FilesComeOldestFirstWhateverTheirNames) {
    const std::string a = WriteFile(folder / "a.jpg", "a", kTen);
    const std::string b = WriteFile(folder / "b.jpg", "b", kNine);
    const std::string c = WriteFile(folder / "c.jpg", "c", kEleven);
    Model({folder.Path()});
    Build();
    EXPECT_EQ(FirstCells(), (std::vector<std::string>{b, a, c}));
    ASSERT_EQ(model->entries.size(), 3u);
    EXPECT_EQ(model->entries[0].destination, folder / "20040123-090000.jpg");
    EXPECT_EQ(view.GetRow(0).entryId, model->entries[0].GetID());
}

// A folder whose name ends in 表 (0x95 0x5C, the second byte that of '\'): given with a
// trailing separator it loses only that separator, and its files are found, named and renamed
// inside it.
TEST_F(ScanTest, AFolderEndingInADoubleByteCharacterKeepsItWhole) {
#ifdef _WIN32
    // The programs' code page is UTF-8 there, where 表 has no byte of '\': the name still stays
    // whole.
    const std::string folderName = "photos" + testing_support::Utf8(u8"表");
#else
    const std::string folderName = "photos" + std::string(testing_support::kHyouShiftJis);
#endif
    const std::string inside = folder / folderName;
    const std::string photo = WriteFile(folder / (folderName + "/IMG_1.JPG"), "a", kTen);
    Model({folder / (folderName + "/")});
    EXPECT_EQ(CommonSourceFolder(model->sources), inside);
    EXPECT_EQ(FolderOfSource(photo, false).GetPath(), inside);

    Build();
    EXPECT_EQ(FirstCells(), std::vector<std::string>{photo});
    ASSERT_EQ(model->entries.size(), 1u);
    const std::string renamed = folder / (folderName + "/20040123-100000.JPG");
    EXPECT_EQ(model->entries[0].destination, renamed);
    EXPECT_EQ(PathName(renamed).GetDirectory(), folder / (folderName + "/"));

    EXPECT_EQ(ExecutePlan(*model, view, NoProgress()).successes, 1);
    EXPECT_TRUE(testing_support::Exists(renamed));
    EXPECT_FALSE(testing_support::Exists(photo));
}

TEST_F(ScanTest, MessagesComeFirstInTheOrderTheyArise) {
    const std::string good = folder / "good";
    WriteFile(good + "/a.jpg", "a", kTen);
    testing_support::MakeFolder(folder / "empty");
    Model({good, folder / "missing", folder / "empty"});
    Build();
    EXPECT_EQ(FirstCells(), (std::vector<std::string>{folder / ("empty" + std::string(kNoFiles)),
                                                      folder / ("missing" + std::string(kMissing)),
                                                      folder / "good/a.jpg"}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(view.GetRow(i).cells.size(), 1u);
    }
    EXPECT_FALSE(LeavesFileOut(view.GetRow(0))) << "an empty folder leaves no file out";
    EXPECT_TRUE(LeavesFileOut(view.GetRow(1)));
}

TEST_F(ScanTest, SourcesAsLongAsTheLongestPathAreRefused) {
    struct Case {
        sys::PathSyntax syntax;
        std::size_t longest;
    };
    for (const Case c : {Case{sys::PathSyntax::Windows, 260}, Case{sys::PathSyntax::Posix, 4096}}) {
        testing_support::ScopedPlatform platform(sys::CodePage::Utf8, c.syntax);
        const std::string tooLong = "/" + std::string(c.longest - 1, 'x');
        const std::string justShort = "/" + std::string(c.longest - 2, 'y');
        Model({tooLong, justShort});
        Build();
        std::vector<std::string> cells = FirstCells();
        std::sort(cells.begin(), cells.end());
        EXPECT_EQ(cells, (std::vector<std::string>{tooLong + kTooLong, justShort + kMissing}));
    }
}

TEST_F(ScanTest, SubfoldersAreSearchedOnlyWhenAsked) {
    const std::string top = WriteFile(folder / "a.jpg", "a", kTen);
    const std::string deep = WriteFile(folder / "sub/deeper/b.jpg", "b", kNine);
    WriteFile(folder / ".hidden.jpg", "h", kEleven);
    Model({folder.Path()});
    Build(kFolderOnly);
    EXPECT_EQ(FirstCells(), (std::vector<std::string>{top, folder / ".hidden.jpg"}));
    Build(kAllSubfolders);
    EXPECT_EQ(FirstCells(), (std::vector<std::string>{deep, top, folder / ".hidden.jpg"}));
    Build(0);
    EXPECT_EQ(view.GetCount(), 0);
}

#ifndef _WIN32
constexpr const char* kLinkNotFollowed = "    ERROR リンクはたどらないためリネームできません。";
constexpr const char* kNotAFile = "    ERROR 通常のファイルではないためリネームできません。";

// Links met in a folder are not followed, as find, cp -r and rsync do not: not out of the
// folders the user gave (linked), not round a loop, not to a file or folder reached anyway. Each
// is a message row, which counts as left out. A file or folder given twice (the second source
// lies in the first, the third is a file of it) is planned once.
TEST_F(ScanTest, LinksInAFolderAreNotFollowedAndEachIsAMessageRow) {
    const std::string source = folder / "photos";
    const std::string photo = WriteFile(source + "/a.jpg", "a", kTen);
    const std::string inSub = WriteFile(source + "/sub/b.jpg", "b", kNine);
    const std::string elsewhere = WriteFile(folder / "elsewhere/c.jpg", "c", kEleven);
    const std::vector<std::pair<std::string, std::string>> links = {
        {".", "/loop"},          {source, "/sub/back"},      {"sub", "/alias"},
        {"a.jpg", "/alias.jpg"}, {"nowhere", "/broken.jpg"}, {folder / "elsewhere", "/linked"}};
    std::vector<std::string> expected;
    for (const auto& [target, name] : links) {
        ASSERT_EQ(::symlink(target.c_str(), (source + name).c_str()), 0);
        expected.push_back(source + name + kLinkNotFollowed);
    }
    std::sort(expected.begin(), expected.end());
    expected.push_back(inSub);
    expected.push_back(photo);
    Model({source, source + "/sub", photo});
    Build();

    EXPECT_EQ(FirstCells(), expected);
    EXPECT_EQ(model->entries.size(), 2u);
    EXPECT_TRUE(testing_support::Exists(elsewhere));
}

// Pipes, sockets and devices are not photos: found in a folder or named as a source, each gets a
// message row, so that it counts as left out. Nor are the temporaries of a copy that was killed.
TEST_F(ScanTest, OnlyRegularFilesArePlanned) {
    const std::string photo = WriteFile(folder / "a.jpg", "a", kTen);
    ASSERT_EQ(::mkfifo((folder / "pipe.jpg").c_str(), 0600), 0);
    ASSERT_EQ(::mknod((folder / "null.jpg").c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0 ||
                  errno == EPERM,
              true);
    const bool device = testing_support::Exists(folder / "null.jpg");
    WriteFile(folder / ".veltrane-4242-0.part", "half a copy", kNine);
    Model({folder.Path(), "/dev/null"});
    Build();
    std::vector<std::string> expected = {"/dev/null" + std::string(kNotAFile)};
    if (device) {
        expected.push_back(folder / "null.jpg" + kNotAFile);
    }
    expected.push_back(folder / "pipe.jpg" + kNotAFile);
    expected.push_back(photo);
    EXPECT_EQ(FirstCells(), expected);
    EXPECT_EQ(model->entries.size(), 1u);
}

// Lowers the rights by which the super-user reads any folder, for the life of the object, so
// that a folder without read permission cannot be read whoever runs the test.
class WithoutReadOverride {
public:
    WithoutReadOverride() {
        ::syscall(SYS_capget, &header, saved);
        __user_cap_data_struct lowered[2] = {saved[0], saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ::syscall(SYS_capset, &header, lowered);
    }
    ~WithoutReadOverride() { ::syscall(SYS_capset, &header, saved); }
    WithoutReadOverride(const WithoutReadOverride&) = delete;
    WithoutReadOverride& operator=(const WithoutReadOverride&) = delete;

private:
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
};

TEST_F(ScanTest, AnUnreadableSubfolderGetsAMessageRow) {
    const std::string photo = WriteFile(folder / "a.jpg", "a", kTen);
    WriteFile(folder / "locked/b.jpg", "b", kNine);
    ASSERT_EQ(::chmod((folder / "locked").c_str(), 0), 0);
    Model({folder.Path()});
    {
        WithoutReadOverride asAnyUser;
        Build();
    }
    ::chmod((folder / "locked").c_str(), 0755);
    EXPECT_EQ(FirstCells(),
              (std::vector<std::string>{folder / ("locked" + std::string(kMissing)), photo}));
    EXPECT_EQ(view.GetRow(0).entryId, 0);
}

// A folder that holds no file to plan says so, and leaves nothing out: an empty folder, a card's
// root while subfolders are not searched. One that cannot be listed, or whose only subfolder
// cannot, keeps its message and leaves that out.
TEST_F(ScanTest, AFolderWithoutFilesSaysSoAndLeavesNothingOut) {
    const char* const cannotList = "    を展開することができませんでした。";
    struct Case {
        const char* what;
        const char* locked;  // the folder made unreadable, below the card
        const char* file;    // the one file made, below the card
        int depth;
        const char* row;
        bool leftOut;
    };
    const Case cases[] = {
        {"an empty folder", nullptr, nullptr, kAllSubfolders, kNoFiles, false},
        {"subfolders not searched", nullptr, "DCIM/100CANON/a.jpg", 1, kNoFiles, false},
        {"an unreadable folder", "", "a.jpg", kAllSubfolders, cannotList, true},
        {"an unreadable subfolder", "DCIM", "DCIM/a.jpg", kAllSubfolders, cannotList, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder own;
        const std::string root = own / "card";
        testing_support::MakeFolder(root);
        if (c.file != nullptr) {
            WriteFile(root + "/" + c.file, "a", kTen);
        }
        const std::string locked = c.locked != nullptr ? root + "/" + c.locked : "";
        if (!locked.empty()) {
            ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
        }
        Model({root});
        {
            WithoutReadOverride asAnyUser;
            Build(c.depth);
        }
        if (!locked.empty()) {
            ::chmod(locked.c_str(), 0755);
        }
        ASSERT_FALSE(view.Rows().empty());
        EXPECT_EQ(view.GetRow(0).cells[0].text, root + c.row);
        EXPECT_EQ(LeavesFileOut(view.GetRow(0)), c.leftOut);
        EXPECT_TRUE(model->entries.empty());
    }
}

// Makes the folders names[0]/names[1]/... below base one step at a time (their whole path is
// too long for the system to take at once); returns the path.
std::string MakeFoldersStepByStep(const std::string& base, const std::vector<std::string>& names) {
    int fd = ::open(base.c_str(), O_DIRECTORY | O_RDONLY);
    std::string path = base;
    for (const std::string& name : names) {
        ::mkdirat(fd, name.c_str(), 0755);
        const int next = ::openat(fd, name.c_str(), O_DIRECTORY | O_RDONLY);
        ::close(fd);
        fd = next;
        path += "/" + name;
    }
    ::close(fd);
    return path;
}

// Removes what MakeFoldersStepByStep made, deepest first.
void RemoveFoldersStepByStep(const std::string& base, const std::vector<std::string>& names) {
    std::vector<int> fds{::open(base.c_str(), O_DIRECTORY | O_RDONLY)};
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        fds.push_back(::openat(fds.back(), names[i].c_str(), O_DIRECTORY | O_RDONLY));
    }
    for (std::size_t i = names.size(); i-- > 0;) {
        ::unlinkat(fds[i], names[i].c_str(), AT_REMOVEDIR);
        ::close(fds[i]);
    }
}

TEST_F(ScanTest, FoldersPastTheLongestPathGetAMessageRow) {
    const std::string photo = WriteFile(folder / "a.jpg", "a", kTen);
    std::vector<std::string> names;
    std::string path = folder.Path();
    while (path.size() < sys::LongestPath()) {
        names.push_back(std::string(250, static_cast<char>('a' + names.size())));
        path += "/" + names.back();
    }
    MakeFoldersStepByStep(folder.Path(), names);
    Model({folder.Path()});
    Build();
    RemoveFoldersStepByStep(folder.Path(), names);
    EXPECT_EQ(FirstCells(), (std::vector<std::string>{path + kTooLong, photo}));
}
#endif

TEST_F(ScanTest, CollectFilesCountsAndStopsAtTheDepth) {
    WriteFile(folder / "1.jpg", "");
    WriteFile(folder / "a/2.jpg", "");
    WriteFile(folder / "a/b/3.jpg", "");
    for (int depth : {0, 1, 2}) {
        std::vector<std::string> files;
        EXPECT_EQ(CollectFiles(folder.Path(), depth, files), depth + 1);
        EXPECT_EQ(files.size(), static_cast<std::size_t>(depth + 1));
    }
    std::vector<std::string> none;
    EXPECT_EQ(CollectFiles(folder / "missing", 5, none), 0);
}

TEST_F(ScanTest, RemovedFilesStayOutUntilTheSourcesChange) {
    const std::string a = WriteFile(folder / "a.jpg", "a", kTen);
    const std::string b = WriteFile(folder / "b.jpg", "b", kEleven);
    Model({folder.Path()});
    model->excluded.insert(a);
    Build();
    EXPECT_EQ(FirstCells(), std::vector<std::string>{b});
    EXPECT_EQ(view.ColumnWidths().at(0), static_cast<int>(b.size()));

    model->excluded.insert(b);
    Build();
    EXPECT_EQ(view.GetCount(), 0) << "a folder whose files are all removed shows nothing";

    model->ResetSources();
    FindOrAddPath(model->sources, folder.Path());
    Build();
    EXPECT_EQ(FirstCells(), (std::vector<std::string>{a, b}));
}

TEST_F(ScanTest, TheFirstColumnIsAsWideAsTheLongestFilePath) {
    const std::string shortPath = WriteFile(folder / "a.jpg", "a", kTen);
    const std::string longPath = WriteFile(folder / "a-much-longer-name.jpg", "b", kEleven);
    Model({folder.Path(), folder / "a-missing-source-with-a-very-long-name-indeed"});
    Build();
    EXPECT_EQ(view.ColumnWidths().at(0), static_cast<int>(longPath.size()));
}

// Kana and kanji take two columns of the list's fixed-pitch font, whatever their length in
// UTF-8 (three bytes each): the first column is measured as it is seen.
TEST_F(ScanTest, TheFirstColumnCountsAFullWidthCharacterAsTwoColumns) {
    if (sys::ActiveCodePage() != sys::CodePage::Utf8) {
        GTEST_SKIP() << "a double-byte code page already takes two bytes for two columns";
    }
    WriteFile(folder / "写真_カメラ.jpg", "a", kTen);
    Model({folder.Path()});
    Build();
    const int name = 2 + 2 + 1 + 2 + 2 + 2 + 4;
    EXPECT_EQ(view.ColumnWidths().at(0), static_cast<int>(folder.Path().size()) + 1 + name);
}

TEST_F(ScanTest, TheFirstSourceFolderJoinsTheDestinationsAndMapsToItself) {
    WriteFile(folder / "a.jpg", "a", kTen);
    Model({folder.Path()});
    Build();
    ASSERT_EQ(model->destinations.size(), 1u);
    EXPECT_EQ(model->destinations[0].GetPath(), folder.Path());
    ASSERT_EQ(model->folderMap.size(), 1u);
    EXPECT_EQ(model->folderMap.begin()->second, model->destinations[0].GetID());

    Build();  // a second pass adds nothing
    EXPECT_EQ(model->destinations.size(), 1u);
    EXPECT_EQ(model->folderMap.size(), 1u);
}

TEST_F(ScanTest, FilesOfSeveralFoldersAreCopiedToTheFirstFoldersDestination) {
    const std::string first = WriteFile(folder / "one/a.jpg", "a", kTen);
    const std::string second = WriteFile(folder / "two/b.jpg", "b", kNine);
    testing_support::MakeFolder(folder / "out");
    Model({first, second});
    const PathName& out = FindOrAddPath(model->destinations, folder / "out");
    model->folderMap[PathName(folder / "one")] = out.GetID();
    model->copyMode = true;
    Build();
    ASSERT_EQ(model->entries.size(), 2u);
    EXPECT_EQ(model->entries[0].destination, folder / "out/20040123-090000.jpg");
    EXPECT_EQ(model->entries[1].destination, folder / "out/20040123-100000.jpg");
    EXPECT_TRUE(model->entries[0].copy);
}

// The journal and the undo take a planned file's size, time and identity from its entry: each
// entry holds those its source had when it was found, whether the file stands alone, belongs to a
// unit (a RAW file, its JPEG and a sidecar), or was given as a source itself.
TEST_F(ScanTest, EveryEntryHoldsTheStatusItsSourceWasFoundWith) {
    const std::string lone = WriteFile(folder / "in/lone.jpg", "lone", kNine);
    const std::string raw = WriteFile(folder / "in/IMG_1.CR2", "raw bytes", kTen);
    const std::string jpeg = WriteFile(folder / "in/IMG_1.JPG", "jpeg", kTen);
    const std::string sidecar = WriteFile(folder / "in/IMG_1.xmp", "<xmp/>", kEleven);
    const std::string given = WriteFile(folder / "given.png", "given file", kEleven);
    struct Case {
        std::vector<std::string> sources;
        bool pairs;
        std::size_t entries;
    };
    const Case cases[] = {
        {{folder / "in", given}, true, 5},
        {{folder / "in", given}, false, 5},
        {{given}, true, 1},
    };
    for (const Case& c : cases) {
        Model(c.sources);
        BuildPlan(view, *model, {.depth = kAllSubfolders, .pairs = c.pairs});
        ASSERT_EQ(model->entries.size(), c.entries);
        for (const RenameEntry& entry : model->entries) {
            const auto found = sys::StatusAndIdentityOf(entry.source);
            ASSERT_TRUE(found && found->identity) << entry.source;
            EXPECT_TRUE(entry.statusKnown) << entry.source;
            EXPECT_EQ(entry.size, found->status.size) << entry.source;
            EXPECT_EQ(entry.modified, found->status.modified) << entry.source;
            EXPECT_TRUE(entry.identityKnown) << entry.source;
            EXPECT_EQ(entry.identity, *found->identity) << entry.source;
        }
    }
}

TEST_F(ScanTest, AMapWithoutRememberedDestinationsFallsBackToTheFolderItself) {
    const std::string photo = WriteFile(folder / "a.jpg", "a", kTen);
    Model({folder.Path()});
    model->folderMap[PathName(folder.Path())] = 0;  // a hand-edited table can leave this
    Build();
    ASSERT_EQ(model->entries.size(), 1u);
    EXPECT_EQ(model->entries[0].destination, folder / "20040123-100000.jpg");
}

#ifndef _WIN32
// Creates folders below base, one name at a time, until the path is at least length long.
std::string DeepFolder(const std::string& base, std::size_t length) {
    std::string path = base;
    int level = 0;
    while (path.size() < length) {
        path += "/" + std::string(200, static_cast<char>('a' + level++ % 26));
        if (::mkdir(path.c_str(), 0755) != 0) {
            return {};
        }
    }
    return path;
}

// A file found in a folder whose status cannot be read never gets a made-up time.
TEST_F(ScanTest, AFoundFileWhoseStatusCannotBeReadIsReportedNotPlanned) {
    const std::string deep = DeepFolder(folder.Path(), 3900);
    ASSERT_FALSE(deep.empty());
    const std::string name(250, 'f');
    const int deepFd = ::open(deep.c_str(), O_DIRECTORY | O_RDONLY);
    ASSERT_GE(deepFd, 0);
    const int fd = ::openat(deepFd, name.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    Model({deep});
    Build();
    ::unlinkat(deepFd, name.c_str(), 0);  // too long a path for the folder's own clean-up
    ::close(deepFd);
    EXPECT_TRUE(model->entries.empty());
    ASSERT_EQ(view.GetCount(), 1);
    EXPECT_EQ(view.GetRow(0).cells[0].text, deep + "/" + name + kMissing);
}

// Folders read on several threads, each with more files than one job reads: every file is
// planned once, oldest first, and each folder that cannot be read gets its message row.
TEST_F(ScanTest, ManyFoldersOfManyFilesAreAllPlannedAndUnreadableOnesReported) {
    std::set<std::string> written;
    for (int f = 0; f < 8; ++f) {
        const std::string sub = "f" + std::to_string(f % 4) + (f < 4 ? "" : "/in");
        for (int i = 0; i < 300; ++i) {
            // Times interleave the folders; no two files share a second.
            const std::int64_t time = kNine + (i * 8 + f) * 61;
            written.insert(WriteFile(folder / (sub + "/" + std::to_string(i) + ".jpg"), "x", time));
        }
    }
    WriteFile(folder / "locked1/a.jpg", "a", kNine);
    WriteFile(folder / "f2/locked2/b.jpg", "b", kNine);
    ASSERT_EQ(::chmod((folder / "locked1").c_str(), 0), 0);
    ASSERT_EQ(::chmod((folder / "f2/locked2").c_str(), 0), 0);
    Model({folder.Path()});
    {
        WithoutReadOverride asAnyUser;
        Build();
    }
    ::chmod((folder / "locked1").c_str(), 0755);
    ::chmod((folder / "f2/locked2").c_str(), 0755);

    const std::vector<std::string> cells = FirstCells();
    ASSERT_EQ(cells.size(), written.size() + 2);
    EXPECT_EQ(cells[0], folder / ("f2/locked2" + std::string(kMissing)));
    EXPECT_EQ(cells[1], folder / ("locked1" + std::string(kMissing)));
    EXPECT_EQ(std::set<std::string>(cells.begin() + 2, cells.end()), written);
    ASSERT_EQ(model->entries.size(), written.size());
    for (std::size_t i = 1; i < model->entries.size(); ++i) {
        EXPECT_LT(model->entries[i - 1].modified, model->entries[i].modified) << i;
    }
}

// A folder with links to itself and to its parent: the links are message rows, the files are
// planned under the folder's own path, the same plan every time, whichever thread read what.
TEST_F(ScanTest, AFolderReachedTwiceIsPlannedUnderOnePathEveryTime) {
    for (int i = 0; i < 300; ++i) {
        WriteFile(folder / ("real/" + std::to_string(i) + ".jpg"), "r", kNine + i * 60);
    }
    WriteFile(folder / "real/deeper/d.jpg", "d", kTen);
    ASSERT_EQ(::symlink("real", (folder / "alias").c_str()), 0);
    ASSERT_EQ(::symlink("../alias", (folder / "real/back").c_str()), 0);
    Model({folder.Path()});
    Build();
    const std::vector<std::string> first = FirstCells();
    ASSERT_EQ(first.size(), 303u);
    EXPECT_EQ(first[0], folder / "alias" + kLinkNotFollowed);
    EXPECT_EQ(first[1], folder / "real/back" + kLinkNotFollowed);
    for (std::size_t i = 2; i < first.size(); ++i) {
        EXPECT_EQ(first[i].compare(0, (folder / "real/").size(), folder / "real/"), 0) << first[i];
    }
    for (int round = 0; round < 5; ++round) {
        Build();
        EXPECT_EQ(FirstCells(), first);
    }
}

#else

// Makes a file whose name the code page may not hold, through the system's UTF-16 call.
void MakeWideFile(const std::string& folder, const wchar_t* name) {
    const std::wstring path = sys::ToWide(folder) + L"\\" + name;
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, "w", 1, &written, nullptr);
    ::CloseHandle(file);
}

// Listed through the code page's functions, café_ü.jpg came back as its best-fit look-alike
// cafe_u.jpg, the name of another file: both rows named cafe_u.jpg and café_ü.jpg was never
// copied. In the programs' code page, UTF-8, every name is planned and renamed as itself.
TEST_F(ScanTest, EveryNameIsPlannedAsItselfNeverAsALookAlike) {
    const std::string plain = WriteFile(folder / "cafe_u.jpg", "p", kTen);
    MakeWideFile(folder.Path(), L"caf\u00E9_\u00FC.jpg");
    testing_support::MakeFolder(folder / "sub");
    MakeWideFile(folder / "sub", L"\U0001F600.jpg");
    Model({folder.Path()});
    Build();
    std::vector<std::string> sources;
    for (const RenameEntry& entry : model->entries) {
        sources.push_back(entry.source);
    }
    std::sort(sources.begin(), sources.end());
    EXPECT_EQ(sources,
              (std::vector<std::string>{plain, folder / "café_ü.jpg", folder / "sub/😀.jpg"}));
    EXPECT_EQ(ExecutePlan(*model, view, NoProgress()).successes, 3);
    for (const RenameEntry& entry : model->entries) {
        EXPECT_FALSE(testing_support::Exists(entry.source)) << entry.source;
        EXPECT_TRUE(testing_support::Exists(entry.destination)) << entry.destination;
    }
}

#endif

}  // namespace
