#pragma once

#include <memory>
#include <string>
#include <vector>

#include "store/KstFile.h"

// A table file in CSV form. Opening reads the whole file: its first line becomes the header,
// every further line a record. Closing after a change writes the header and the records back
// in one atomic replacement, each line ending in CR LF; a file that was not changed is never
// written. Lines may end in LF, CR LF or a lone CR, and may be of any length.
class CKstCsvFile : public CKstFile {
public:
    explicit CKstCsvFile(std::string path);
    // Releases the reference the object was made with (which saves a changed file), then
    // deletes the records.
    ~CKstCsvFile() override;

    bool Open(bool create) override;
    // Saving fails silently: the file on disk then stays as it was.
    void Close() override;
    int AddRecord(std::unique_ptr<KstRecord> record) override;
    // Deletes every record without marking the file changed; the header stays.
    void RemoveAllRecords() override;
    const KstRecord* GetRecord(int index) override;
    void Rewind() override;
    // A non-empty path replaces the stored one; then the file there is read and its lines are
    // appended to what the object holds. With create, a file that does not exist is made with
    // zero bytes; a file that exists is never emptied. False when the file could be neither
    // read nor made.
    virtual bool OpenPath(const std::string& path, bool create);

private:
    void TakeLines(const std::string& text);
    std::string Format() const;

    std::string path;
    bool modified = false;  // set by AddRecord, never cleared: every later Close saves again
    int cursor = 0;         // the index GetRecord(-1) hands out next
    KstRecord header;
    std::vector<std::unique_ptr<KstRecord>> records;
};
