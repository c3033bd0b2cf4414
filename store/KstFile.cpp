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
