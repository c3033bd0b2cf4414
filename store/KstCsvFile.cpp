#include "store/KstCsvFile.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

#include "store/CsvLine.h"
#include "sys/FileReplace.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using FileStream = std::unique_ptr<std::FILE, FileCloser>;

bool ReadAll(std::FILE* stream, std::string& text) {
    std::array<char, 1 << 16> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), stream)) > 0) {
        text.append(buffer.data(), got);
    }
    return std::ferror(stream) == 0;
}

// Makes an empty file at path; "x" refuses a file that exists, so a table that exists but
// could not be read is never emptied.
bool CreateEmpty(const std::string& path) {
    std::FILE* stream = std::fopen(path.c_str(), "wbx");
    return stream != nullptr && std::fclose(stream) == 0;
}

// Calls take with each line of text, without its line end. LF, CR LF and a lone CR each end a
// line; text after the last line end is a line too.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            take(text.substr(start));
            return;
        }
        take(text.substr(start, end - start));
        const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
}

}  // namespace

CKstCsvFile::CKstCsvFile(std::string path) : path(std::move(path)) {}

CKstCsvFile::~CKstCsvFile() {
    Release();
    RemoveAllRecords();
}

bool CKstCsvFile::Open(bool create) {
    return OpenPath({}, create);
}

bool CKstCsvFile::OpenPath(const std::string& newPath, bool create) {
    if (!newPath.empty()) {
        path = newPath;
    }
    const FileStream stream(std::fopen(path.c_str(), "rb"));
    if (!stream) {
        return create && CreateEmpty(path);
    }
    std::string text;
    if (!ReadAll(stream.get(), text)) {
        return false;
    }
    TakeLines(text);
    return true;
}

void CKstCsvFile::TakeLines(const std::string& text) {
    bool first = true;
    ForEachLine(text, [&](std::string_view line) {
        KstRecord fields = ParseCsvLine(line);
        if (first) {
            header.insert(header.end(), fields.begin(), fields.end());
            first = false;
            return;
        }
        records.push_back(std::make_unique<KstRecord>(std::move(fields)));
    });
}

void CKstCsvFile::Close() {
    if (!modified) {
        return;
    }
    sys::ReplaceFileContents(path, Format());
}

std::string CKstCsvFile::Format() const {
    std::string text;
    AppendCsvLine(header, text);
    for (const auto& record : records) {
        AppendCsvLine(*record, text);
    }
    return text;
}

int CKstCsvFile::AddRecord(std::unique_ptr<KstRecord> record) {
    if (!record) {
        return 0;
    }
    const auto fieldCount = static_cast<int>(record->size());
    records.push_back(std::move(record));
    modified = true;
    return fieldCount;
}

void CKstCsvFile::RemoveAllRecords() {
    records.clear();
    cursor = 0;
}

const KstRecord* CKstCsvFile::GetRecord(int index) {
    if (index == -1) {
        index = cursor++;
    }
    if (index < 0 || index >= static_cast<int>(records.size())) {
        return nullptr;
    }
    return records[static_cast<std::size_t>(index)].get();
}

void CKstCsvFile::Rewind() {
    cursor = 0;
}
