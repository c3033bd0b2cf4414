/*
 * Counts references from the initial one, calls the derived Close when the count falls to zero,
 * and ignores any Release beyond that.
 */
#include "store/KstFile.h"

CKstFile::~CKstFile() = default;

void CKstFile::AddRef() {
    ++referenceCount;
}

void CKstFile::Release() {
    if (referenceCount <= 0) {
        return;
    }
    if (--referenceCount == 0) {
        Close();
    }
}

void CKstFile::RemoveAllRecords() {}

void CKstFile::Rewind() {}

int CKstFile::Save() {
    return 0;
}

void CKstFile::SetMerge(const IKstMerge*) {}

std::string CKstFile::GetPath() const {
    return {};
}
