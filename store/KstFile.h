#pragma once

#include <memory>
#include <string>

#include "store/KstMerge.h"
#include "store/KstRecord.h"

// A table file: a header line and records of text fields, held in memory while the program
// runs and written back when the file is closed after a change. Counts its references; the
// release of the last one closes the file.
class CKstFile {
public:
    CKstFile() = default;
    virtual ~CKstFile();
    CKstFile(const CKstFile&) = delete;
    CKstFile& operator=(const CKstFile&) = delete;

    // Reads the file; with create, a missing file is made empty. False when neither worked.
    [[nodiscard]] virtual bool Open(bool create) = 0;
    // Writes the file back when a record has been added since it was made.
    virtual void Close() = 0;
    virtual void AddRef();
    // Takes one reference away; taking the last one closes the file (the object stays).
    virtual void Release();
    // Appends record and takes it over; returns its number of fields.
    virtual int AddRecord(std::unique_ptr<KstRecord> record) = 0;
    virtual void RemoveAllRecords();
    // The record at index, or with -1 the next one in sequence; null past the end. The record
    // stays valid until RemoveAllRecords or the end of the file object.
    virtual const KstRecord* GetRecord(int index) = 0;
    // Starts the sequence of GetRecord(-1) from the first record again.
    virtual void Rewind();
    // Writes the file now when a record has been added since it was read or last saved, and
    // returns 0; otherwise the C error number of the failure, the file on disk then staying as
    // it was. A kind that keeps nothing on disk writes nothing.
    [[nodiscard]] virtual int Save();
    // From now on saves merge (see IKstMerge), which must outlive the file; null: a save writes
    // what the object holds. Kinds that keep nothing on disk ignore it.
    virtual void SetMerge(const IKstMerge* merge);
    // Where the file lies; empty for a kind that keeps nothing on disk.
    virtual std::string GetPath() const;

protected:
    int referenceCount = 1;
};
