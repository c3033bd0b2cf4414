#pragma once

#include <memory>
#include <string>
#include <vector>

#include "store/KstFile.h"

// One opened database: the number the manager gave it and the table file it owns.
class CKstDBEng {
public:
    CKstDBEng(int id, std::unique_ptr<CKstFile> file);
    // Deletes the file, which writes itself back when it was changed.
    virtual ~CKstDBEng();
    CKstDBEng(const CKstDBEng&) = delete;
    CKstDBEng& operator=(const CKstDBEng&) = delete;

    // The file's record at index (-1: the next in sequence); null without a file or past the end.
    virtual const KstRecord* GetRecord(int index);
    CKstFile* GetFile() { return file.get(); }
    int GetID() const { return id; }

private:
    int id;
    std::unique_ptr<CKstFile> file;
};

// The program's databases. The one opened last is current; deleting the manager deletes the
// engines in the order they were opened, which writes every changed table to disk.
class CKstDBMgr {
public:
    CKstDBMgr() = default;
    virtual ~CKstDBMgr();
    CKstDBMgr(const CKstDBMgr&) = delete;
    CKstDBMgr& operator=(const CKstDBMgr&) = delete;

    // Opens the table file at path, creating it empty when it does not exist, and makes it the
    // current database. Only paths whose text after the last dot is "csv", in any letter case,
    // are taken. Returns the new engine's id (1 for the first, counting up), or 0 when nothing
    // was opened, in which case the current engine stays as it was.
    [[nodiscard]] int OpenDatabase(const std::string& path);
    // Whether the last OpenDatabase failed on a table that stands at its path but could not be
    // read (a folder, a file without read permission, a read error). Such a table must not be
    // written over; nothing remembered in it is known.
    bool FoundUnreadableTable() const { return unreadableTable; }
    // The engine opened last; null until a database has been opened.
    CKstDBEng* GetCurrentEngine() { return currentEngine; }

private:
    std::vector<std::unique_ptr<CKstDBEng>> engines;
    CKstDBEng* currentEngine = nullptr;
    int lastId = 0;
    bool unreadableTable = false;
};
