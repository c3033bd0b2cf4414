#include "store/KstDatabase.h"

#include <utility>

#include "store/KstCsvFile.h"
#include "sys/Text.h"

CKstDBEng::CKstDBEng(int id, std::unique_ptr<CKstFile> file) : id(id), file(std::move(file)) {}

CKstDBEng::~CKstDBEng() = default;

const KstRecord* CKstDBEng::GetRecord(int index) {
    return file ? file->GetRecord(index) : nullptr;
}

CKstDBMgr::~CKstDBMgr() {
    // Explicitly in opening order: each engine's file saves itself as it goes.
    for (auto& engine : engines) {
        engine.reset();
    }
}

namespace {

// The file kind follows the text after the last dot of the whole path.
bool IsCsvPath(const std::string& path) {
    const auto dot = path.rfind('.');
    return dot != std::string::npos && sys::EqualsIgnoringCase(path.substr(dot + 1), "csv");
}

}  // namespace

int CKstDBMgr::OpenDatabase(const std::string& path) {
    unreadableTable = false;
    if (!IsCsvPath(path)) {
        return 0;
    }
    auto file = std::make_unique<CKstCsvFile>(path);
    if (!file->Open(true)) {
        unreadableTable = file->FoundUnreadable();
        return 0;
    }
    auto& engine = engines.emplace_back(std::make_unique<CKstDBEng>(++lastId, std::move(file)));
    currentEngine = engine.get();
    return engine->GetID();
}
