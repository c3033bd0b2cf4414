#include "plan/DateFolders.h"

#include <vector>

#include "sys/PathSyntax.h"

namespace {

bool AllDigits(std::string_view text, std::size_t count) {
    if (text.size() != count) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

std::vector<std::string_view> StepsOf(std::string_view relative) {
    std::vector<std::string_view> steps;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= relative.size(); ++i) {
        if (i == relative.size() || sys::IsSeparator(relative[i])) {
            steps.push_back(relative.substr(start, i - start));
            start = i + 1;
        }
    }
    return steps;
}

}  // namespace

std::optional<DateFolders> DateFoldersOf(int index) {
    if (index < 0 || index >= kDateFoldersCount) {
        return std::nullopt;
    }
    return static_cast<DateFolders>(index);
}

std::optional<DateFolders> DateFoldersNamed(std::string_view word) {
    constexpr std::string_view kWords[] = {"none", "year", "year/month", "year/month/day", "date"};
    for (int i = 0; i < kDateFoldersCount; ++i) {
        if (word == kWords[i]) {
            return static_cast<DateFolders>(i);
        }
    }
    return std::nullopt;
}

std::string DateFolderOf(DateFolders folders, std::string_view stamp) {
    if (stamp.size() < 8) {
        return {};
    }
    const std::string_view year = stamp.substr(0, 4);
    const std::string_view month = stamp.substr(4, 2);
    const std::string_view day = stamp.substr(6, 2);
    switch (folders) {
        case DateFolders::None:
            return {};
        case DateFolders::Year:
            return std::string(year);
        case DateFolders::YearMonth:
            return sys::JoinPath(year, month);
        case DateFolders::YearMonthDay:
            return sys::JoinPath(sys::JoinPath(year, month), day);
        case DateFolders::Date:
            return std::string(year).append("-").append(month).append("-").append(day);
    }
    return {};
}

bool IsDateFolder(std::string_view relative) {
    const std::vector<std::string_view> steps = StepsOf(relative);
    if (steps.size() == 1 && steps[0].size() == 10 && steps[0][4] == '-' && steps[0][7] == '-') {
        return AllDigits(steps[0].substr(0, 4), 4) && AllDigits(steps[0].substr(5, 2), 2) &&
               AllDigits(steps[0].substr(8, 2), 2);
    }
    if (steps.size() > 3 || !AllDigits(steps[0], 4)) {
        return false;
    }
    for (std::size_t i = 1; i < steps.size(); ++i) {
        if (!AllDigits(steps[i], 2)) {
            return false;
        }
    }
    return true;
}
