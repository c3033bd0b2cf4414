#pragma once

#include "store/KstRecord.h"

// How a save brings this process's changes into a table file that another process may have
// saved since this one read it. A merge owns some of the file's records (those of its tables);
// a save under the table's lock reads the file again, rewrites the owned records from what the
// merge makes of them, and keeps every other line as it stands, in its place.
class IKstMerge {
public:
    virtual ~IKstMerge() = default;

    // Whether record is one of the merge's own.
    virtual bool Owns(const KstRecord& record) const = 0;
    // The owned records to write, in order, given the records this process held when it last
    // read or saved the file (base), those it holds now (ours) and those the file holds now
    // (onDisk). Records the merge does not own may be among them and are passed over.
    virtual KstRecords Merge(const KstRecords& base, const KstRecords& ours,
                             const KstRecords& onDisk) const = 0;
};
