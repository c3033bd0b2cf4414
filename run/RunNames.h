#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "plan/IListBoxView.h"
#include "plan/PlanModel.h"
#include "run/IRunRecorder.h"
#include "sys/FileOps.h"

// The names a run gives its files. A file is given its planned name, unless it has a numbered
// name whose number another program (another window, the tool) took meanwhile: it then takes the
// first later number at which every file of its unit is free, after every number this run gave in
// that folder and count, so that a unit keeps one number; a file of the unit named already moves
// on to it. Every name of a copy, and every name other than the planned one, is told to the
// recorder before the file has it; the row and the entry then show the name the file got.
class RunNames {
public:
    // No record: an operation without a number in the recorder's list.
    static constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);

    RunNames(PlanModel& model, IListBoxView& view, IRunRecorder* recorder);

    // Copies entry's source: 0, or the C error number; made is the copy's identity.
    [[nodiscard]] sys::CopyResult Copy(sys::Copier& copier, int row, RenameEntry& entry,
                                       std::size_t record);
    // Renames entry's source in place: 0, or the C error number.
    [[nodiscard]] int Rename(sys::SourceRenamer& renamer, int row, RenameEntry& entry,
                             std::size_t record);

private:
    // The file of row (its entry, record its number in the recorder's list) as a copy names it.
    class Namer final : public sys::CopyNamer {
    public:
        Namer(RunNames& names, int row, RenameEntry& entry, std::size_t record)
            : names(names), row(row), entry(entry), record(record) {}
        [[nodiscard]] int Naming(const std::string& path, const sys::FileIdentity& made,
                                 std::int64_t born) override;
        [[nodiscard]] std::optional<std::string> AfterTaken(const std::string& path) override;

    private:
        RunNames& names;
        int row;
        RenameEntry& entry;
        std::size_t record;

    public:
        std::int64_t born = 0;  // the copy's, as it was told
    };

    struct NamedFile {
        int row;
        std::size_t record;
        std::string path;
        sys::FileIdentity identity;
        std::int64_t born;  // 0 where not known
    };
    // The unit being named: the number it holds now, and its files named so far.
    struct Unit {
        int id = 0;
        std::int64_t number = 0;
        bool moved = false;  // it holds another number than the planned one
        std::vector<NamedFile> named;
    };

    // The name entry's file is to be given first: its planned one, or the number its unit moved to.
    std::string First(const RenameEntry& entry);
    [[nodiscard]] int Record(std::size_t record, const sys::FileIdentity& file, std::int64_t born,
                             const std::string& path, bool planned);
    std::optional<std::string> AfterTaken(int row, const RenameEntry& entry);
    // The paths every file of the unit would have with number; nothing when one would not fit.
    std::optional<std::vector<std::string>> UnitPaths(int row, std::int64_t number);
    [[nodiscard]] bool MoveNamed(std::int64_t number);
    void Given(int row, RenameEntry& entry, std::size_t record, const std::string& path,
               const std::optional<sys::FileIdentity>& identity, std::int64_t born);
    void Show(int row, RenameEntry& entry, const std::string& path);
    RenameEntry* EntryOfRow(int row);

    PlanModel& model;
    IListBoxView& view;
    IRunRecorder* recorder;
    Unit unit;
    std::unordered_map<std::string, std::int64_t> highest;  // given, by folder and count
};
