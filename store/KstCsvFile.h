#pragma once

#include <memory>
#include <string>
#include <vector>

#include "store/KstFile.h"

// A table file in CSV form. Opening reads the whole file: its first line becomes the header,
// every further line a record. Saving after a change replaces the file in one atomic step, each
// line ending in CR LF; a file that was not changed is never written. A save holds the table's
// lock (the file ".NAME.lock" beside it) from reading the file again to writing it, so that
// savers take turns; with a merge set it keeps the lines of other tables as they stand. Lines
// may end in LF, CR LF or a lone CR, and may be of any length. A table that is a symbolic link
// is read and written through the link.
class CKstCsvFile : public CKstFile {
public:
    explicit CKstCsvFile(std::string path);
    // Releases the reference the object was made with (which saves a changed file), then
    // deletes the records.
    ~CKstCsvFile() override;

    bool Open(bool create) override;
    // Saves a changed file; a failure is silent here (Save reports it).
    void Close() override;
    int AddRecord(std::unique_ptr<KstRecord> record) override;
    // Deletes every record without marking the file changed; the header stays.
    void RemoveAllRecords() override;
    const KstRecord* GetRecord(int index) override;
    void Rewind() override;
    // Writes the file when it was changed since it was read or last saved; afterwards it counts
    // as unchanged. With a merge set, the file is read again under the lock first, and a file
    // that then cannot be read is not written over. 0, or the C error number of the failure.
    [[nodiscard]] int Save() override;
    void SetMerge(const IKstMerge* merge) override;
    std::string GetPath() const override { return path; }
    // A non-empty path replaces the stored one; then the file there is read and its lines are
    // appended to what the object holds. With create, a file that does not exist is made with
    // zero bytes; a file that exists is never emptied. False when the file could be neither
    // read nor made.
    [[nodiscard]] virtual bool OpenPath(const std::string& path, bool create);
    // Whether the last OpenPath failed on a file that stands there but could not be read.
    bool FoundUnreadable() const { return unreadable; }

private:
    void TakeLines(const std::string& text);
    std::string Format() const;
    std::string MergedText(const std::string& onDisk) const;

    std::string path;
    bool modified = false;  // set by AddRecord, cleared by a save
    bool unreadable = false;
    int cursor = 0;  // the index GetRecord(-1) hands out next
    KstRecord header;
    std::vector<std::unique_ptr<KstRecord>> records;
    // The file as this process last read or saved it, what its changes are changes to. Kept as
    // text: a table of many records is then read without copying each of them.
    std::string baseText;
    const IKstMerge* merge = nullptr;
};
