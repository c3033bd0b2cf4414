#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "plan/StringTable.h"

// Where the letter suffixes of each stem stand in one planning pass, so that the files of one
// second do not each walk X, X_a, X_b ... from the start: a thousand shots of one second cost a
// thousand tries, not half a million. A stem is a folder, a first base name and the ends of the
// unit's files. The walk gives the names it would have given from the start: every name before
// the stem's position was taken for an earlier file, and stays taken for a later one unless it is
// a file on disk that the later file is a copy of, which Earlier finds by the file's status.
class SuffixPositions {
public:
    // A name passed over because a file on disk held it, with that file's status.
    struct OnDisk {
        std::int64_t modified = 0;
        std::uint64_t size = 0;
    };

    // The stem's key: folder, first base and the unit's file endings; letter case of the names
    // folded, as the planned names are compared.
    static std::string KeyOf(std::string_view folder, std::string_view base,
                             const std::vector<std::string_view>& tails);

    // The base the stem's walk has reached (the last one a file stopped at); empty when no file
    // of the stem walked yet.
    const std::string& PositionOf(const std::string& key) const;
    void SetPosition(const std::string& key, std::string base);

    // Bases of the stem passed over for a file on disk of status, oldest first.
    const std::vector<std::string>& Earlier(const std::string& key, OnDisk status) const;
    void PassedOver(const std::string& key, OnDisk status, std::string base);

    bool Empty() const { return stems.empty(); }

private:
    struct Stem {
        std::string position;
        std::unordered_map<std::uint64_t, std::vector<std::string>> onDisk;  // by status
    };
    static std::uint64_t StatusKey(OnDisk status);
    Stem& StemOf(const std::string& key);
    const Stem* FoundStem(const std::string& key) const;

    // Nearly every file of a pass of different seconds is a stem of its own: the stems are
    // numbered by their keys and kept in an array.
    StringTable keys;
    std::vector<Stem> stems;  // by the number of its key
};
