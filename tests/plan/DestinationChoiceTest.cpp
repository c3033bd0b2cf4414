/*
 * Checks how the source and destination lists of a window are filled from a model's remembered
 * destinations and its map from folder to destination id, and how new choices are written back
 * into both. The table test builds a model for each case, calls ChooseDestinations and compares
 * the whole result, then holds its copy mode against CopiesElsewhere. The RememberDestination
 * tests go the other way and look at the map and the history after each call. Path syntax decides
 * which folder names count as the same, so the tests that compare paths set it before they touch a
 * model.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plan/DestinationChoice.h"
#include "plan/PlanModel.h"
#include "plan/SourceFolder.h"
#include "progress/SilentProgress.h"
#include "tests/support/ScopedPlatform.h"

namespace {

using sys::CodePage;
using sys::PathSyntax;
using testing_support::ScopedPlatform;
using Items = std::vector<std::pair<std::string, int>>;

constexpr const char* kInPlace = "リネームのみ";
// Put into the folder map where a folder is known but its destination is not in the history.
constexpr int kNoSuchId = 999999;

// Made from no source folders, so the history and the folder map hold only what a test adds.
std::unique_ptr<PlanModel> EmptyModel() {
    return std::make_unique<PlanModel>(std::vector<std::string>{});
}

// Turns the items into plain pairs, so that one EXPECT_EQ compares texts, values and order
// together.
Items AsPairs(const std::vector<ChoiceItem>& items) {
    Items pairs;
    for (const ChoiceItem& item : items) {
        pairs.emplace_back(item.text, item.value);
    }
    return pairs;
}

struct ChoiceCase {
    const char* name;
    PathSyntax syntax;
    std::vector<std::string> history;                            // the remembered destinations
    std::vector<std::pair<std::string, std::string>> folderMap;  // folder -> destination, "" none
    std::string folder;
    bool rebuildSources;
    // The value is 1 for a folder whose files are copied elsewhere and 0 for one renamed in place
    // or not yet mapped.
    Items sourceItems;
    // Row of the current folder in sourceItems, or -1 when the sources are kept and no items are
    // made.
    int sourceSelection;
    // Unlike sourceSelection, this is -1 also for a folder the map does not hold, even though it
    // gets a row of its own.
    int selectedSourceIndex;
    // True only where the sources are kept and the folder maps to itself; with rebuilt sources it
    // stays false even then.
    bool selectedSourceInPlace;
    std::vector<std::string> destinationTexts;
    // Row 0 is the in-place entry, so the first remembered destination is row 1.
    int destinationSelection;
    bool copyMode;
};

TEST(ChooseDestinations, FillsBothListsFromTheRememberedFolders) {
    // The letter case pair shows what the syntax changes. Under POSIX syntax "/p/in" does not
    // match the mapped "/p/IN", so it becomes a second row, selected at 1, and is renamed in
    // place. Under Windows syntax the two spellings are one folder: one row, selected at 0, with
    // the mapped destination chosen and copy mode on.
    const ChoiceCase cases[] = {
        {"first start",
         PathSyntax::Posix,
         {},
         {},
         "/p/in",
         true,
         {{"/p/in", 0}},
         0,
         -1,
         false,
         {kInPlace},
         0,
         false},
        {"a remembered destination",
         PathSyntax::Posix,
         {"/p/out"},
         {{"/p/in", "/p/out"}},
         "/p/in",
         true,
         {{"/p/in", 1}},
         0,
         0,
         false,
         {kInPlace, "/p/out"},
         1,
         true},
        {"a folder mapped to itself",
         PathSyntax::Posix,
         {"/p/out", "/p/in"},
         {{"/p/in", "/p/in"}},
         "/p/in",
         true,
         {{"/p/in", 0}},
         0,
         0,
         false,
         {kInPlace, "/p/out", "/p/in"},
         0,
         false},
        {"another letter case under POSIX syntax",
         PathSyntax::Posix,
         {"/p/out"},
         {{"/p/IN", "/p/out"}},
         "/p/in",
         true,
         {{"/p/IN", 1}, {"/p/in", 0}},
         1,
         -1,
         false,
         {kInPlace, "/p/out"},
         0,
         false},
        {"another letter case under Windows syntax",
         PathSyntax::Windows,
         {"C:\\p\\out"},
         {{"C:\\P\\IN", "C:\\p\\out"}},
         "C:\\p\\in",
         true,
         {{"C:\\P\\IN", 1}},
         0,
         0,
         false,
         {kInPlace, "C:\\p\\out"},
         1,
         true},
        {"kept sources, renamed in place",
         PathSyntax::Posix,
         {"/p/in"},
         {{"/p/in", "/p/in"}},
         "/p/in",
         false,
         {},
         -1,
         -1,
         true,
         {kInPlace, "/p/in"},
         0,
         false},
        {"kept sources, copied",
         PathSyntax::Posix,
         {"/p/out"},
         {{"/p/in", "/p/out"}},
         "/p/in",
         false,
         {},
         -1,
         -1,
         false,
         {kInPlace, "/p/out"},
         1,
         true},
        {"a folder map with no destination",
         PathSyntax::Posix,
         {},
         {{"/p/in", ""}},
         "/p/in",
         true,
         {{"/p/in", 0}},
         0,
         0,
         false,
         {kInPlace},
         0,
         false},
        {"no source folder",
         PathSyntax::Posix,
         {"/p/out"},
         {{"/p/in", "/p/out"}},
         "",
         true,
         {{"/p/in", 1}, {"", 0}},
         1,
         -1,
         false,
         {kInPlace, "/p/out"},
         0,
         false},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedPlatform platform(CodePage::Utf8, c.syntax);
        const auto model = EmptyModel();
        for (const std::string& path : c.history) {
            FindOrAddPath(model->destinations, path);
        }
        for (const auto& [folder, destination] : c.folderMap) {
            // Each destination named in the table's maps is also in that case's history, so this
            // finds its id and adds no row that destinationTexts lacks.
            model->folderMap[PathName(folder)] =
                destination.empty() ? kNoSuchId
                                    : FindOrAddPath(model->destinations, destination).GetID();
        }

        const DestinationChoice choice = ChooseDestinations(*model, c.folder, c.rebuildSources);

        EXPECT_EQ(AsPairs(choice.sourceItems), c.sourceItems);
        EXPECT_EQ(choice.sourceSelection, c.sourceSelection);
        EXPECT_EQ(choice.selectedSourceIndex, c.selectedSourceIndex);
        EXPECT_EQ(choice.selectedSourceInPlace, c.selectedSourceInPlace);
        // Stops here on a wrong count, because the loop below indexes both lists by the expected
        // one.
        ASSERT_EQ(choice.destinationItems.size(), c.destinationTexts.size());
        for (std::size_t i = 0; i < c.destinationTexts.size(); ++i) {
            EXPECT_EQ(choice.destinationItems[i].text, c.destinationTexts[i]);
            // Row 0 carries the id 0; row i carries the id of history entry i - 1, as the in-place
            // row shifts the rest by one.
            const int id = i == 0 ? 0 : model->destinations[i - 1].GetID();
            EXPECT_EQ(choice.destinationItems[i].value, id);
        }
        EXPECT_EQ(choice.destinationSelection, c.destinationSelection);
        EXPECT_EQ(choice.copyMode, c.copyMode);
        // The plan of one folder copies where the map sends that folder elsewhere.
        EXPECT_EQ(choice.copyMode, CopiesElsewhere(*model, PathName(c.folder)));
    }
}

// Both entries name one folder under Windows syntax. The map must take the id of the one spelled
// exactly as asked for, here the second, and the history must not grow.
TEST(RememberDestination, InPlacePrefersTheExactHistoryEntry) {
    const ScopedPlatform windows(CodePage::ShiftJis, PathSyntax::Windows);
    const auto model = EmptyModel();
    FindOrAddPath(model->destinations, std::string("C:\\P\\IN"));
    model->destinations.emplace_back("C:\\p\\in");  // a table may hold both spellings
    RememberInPlace(*model, "C:\\p\\in");
    EXPECT_EQ(model->folderMap.at(PathName("C:\\p\\in")), model->destinations[1].GetID());
    EXPECT_EQ(model->destinations.size(), 2u);
}

// "/p/out/" and "/p/out" are one destination, kept without the closing slash, so both source
// folders map to the same id. Remembering by id then replaces the mapping of "/p/in" with the
// number as given.
TEST(RememberDestination, ABrowsedFolderJoinsTheHistoryOnce) {
    const ScopedPlatform posix(CodePage::Utf8, PathSyntax::Posix);
    const auto model = EmptyModel();
    RememberDestination(*model, "/p/in", "/p/out/");
    RememberDestination(*model, "/p/other", "/p/out");
    ASSERT_EQ(model->destinations.size(), 1u);
    EXPECT_EQ(model->destinations[0].GetPath(), "/p/out");
    EXPECT_EQ(model->folderMap.at(PathName("/p/in")), model->destinations[0].GetID());
    EXPECT_EQ(model->folderMap.at(PathName("/p/other")), model->destinations[0].GetID());
    RememberDestinationId(*model, "/p/in", 4711);
    EXPECT_EQ(model->folderMap.at(PathName("/p/in")), 4711);
}

// With no source folder there is nothing to map, and the destination "/p/out" must not slip into
// the history either.
TEST(RememberDestination, AnEmptyFolderRemembersNothing) {
    const auto model = EmptyModel();
    RememberInPlace(*model, "");
    RememberDestination(*model, "", "/p/out");
    RememberDestinationId(*model, "", 4711);
    EXPECT_TRUE(model->folderMap.empty());
    EXPECT_TRUE(model->destinations.empty());
}

}  // namespace
