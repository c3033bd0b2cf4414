#include "store/KstCsvFile.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>

#include "store/CsvLine.h"
#include "sys/FileLock.h"
#include "sys/FileReplace.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using FileStream = std::unique_ptr<std::FILE, FileCloser>;

// Reads the whole file at path into text: 0, ENOENT when there is no file, or the C error
// number of the failure.
int ReadText(const std::string& path, std::string& text) {
    errno = 0;
    const FileStream stream(std::fopen(path.c_str(), "rb"));
    if (!stream) {
        const int error = errno != 0 ? errno : EIO;
        return error == ENOTDIR ? ENOENT : error;
    }
    std::array<char, 1 << 16> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), stream.get())) > 0) {
        text.append(buffer.data(), got);
    }
    if (std::ferror(stream.get()) != 0) {
        return errno != 0 ? errno : EIO;
    }
    return 0;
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

// The records of a file's text: every line after the first, the header.
KstRecords RecordsOfText(std::string_view text) {
    KstRecords records;
    bool first = true;
    ForEachLine(text, [&](std::string_view line) {
        if (!first) {
            records.push_back(ParseCsvLine(line));
        }
        first = false;
    });
    return records;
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
    unreadable = false;
    // Reading makes no lock file: a look at the table leaves nothing behind.
    sys::FileLock lock;
    // Without a lock file (none is made here) the table is read unlocked, as a reader may.
    (void)lock.Lock(sys::LockFileFor(path), false);
    std::string text;
    const int error = ReadText(path, text);
    if (error == ENOENT) {
        if (!create) {
            return false;
        }
        if (CreateEmpty(path)) {
            return true;
        }
        unreadable = errno == EEXIST;
        return false;
    }
    if (error != 0) {
        unreadable = true;
        return false;
    }
    const bool first = records.empty() && header.empty();
    TakeLines(text);
    baseText = first ? std::move(text) : Format();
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
    Save();
}

int CKstCsvFile::Save() {
    if (!modified) {
        return 0;
    }
    // A lock file that cannot be made is no reason to lose the changes: the save goes on.
    sys::FileLock lock;
    (void)lock.Lock(sys::LockFileFor(path), true);
    std::string text;
    if (merge == nullptr) {
        text = Format();
    } else {
        std::string onDisk;
        const int error = ReadText(sys::FinalPath(path), onDisk);
        if (error != 0 && error != ENOENT) {
            return error;
        }
        text = MergedText(onDisk);
        if (error == 0 && text == onDisk) {
            modified = false;
            baseText = Format();
            return 0;
        }
    }
    if (const int error = sys::ReplaceFileContents(path, text); error != 0) {
        return error;
    }
    modified = false;
    baseText = Format();
    return 0;
}

void CKstCsvFile::SetMerge(const IKstMerge* newMerge) {
    merge = newMerge;
}

std::string CKstCsvFile::Format() const {
    std::string text;
    AppendCsvLine(header, text);
    for (const auto& record : records) {
        AppendCsvLine(*record, text);
    }
    return text;
}

// The file as it stands on disk with the merged records in the places of the owned ones: lines
// of other tables, and the header, keep their bytes. Merged records beyond the places there are
// go at the end.
std::string CKstCsvFile::MergedText(const std::string& onDisk) const {
    std::vector<std::string_view> lines;
    ForEachLine(onDisk, [&](std::string_view line) { lines.push_back(line); });
    KstRecords diskRecords;
    KstRecords owned;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        diskRecords.push_back(ParseCsvLine(lines[i]));
        if (merge->Owns(diskRecords.back())) {
            owned.push_back(diskRecords.back());
        }
    }
    KstRecords ours;
    ours.reserve(records.size());
    for (const auto& record : records) {
        ours.push_back(*record);
    }
    const KstRecords merged = merge->Merge(RecordsOfText(baseText), ours, owned);

    std::string text;
    if (lines.empty()) {
        AppendCsvLine(header, text);
    } else {
        text.append(lines[0]).append("\r\n");
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < diskRecords.size(); ++i) {
        if (!merge->Owns(diskRecords[i])) {
            text.append(lines[i + 1]).append("\r\n");
        } else if (next < merged.size()) {
            AppendCsvLine(merged[next++], text);
        }
    }
    for (; next < merged.size(); ++next) {
        AppendCsvLine(merged[next], text);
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
