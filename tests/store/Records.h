#pragma once

#include <memory>
#include <string>
#include <vector>

#include "store/KstFile.h"

namespace store_testing {

inline std::unique_ptr<KstRecord> Record(KstRecord fields) {
    return std::make_unique<KstRecord>(std::move(fields));
}

// Every record GetRecord(-1) hands out from where the sequence stands.
inline std::vector<KstRecord> RemainingRecords(CKstFile& file) {
    std::vector<KstRecord> records;
    while (const KstRecord* record = file.GetRecord(-1)) {
        records.push_back(*record);
    }
    return records;
}

}  // namespace store_testing
