/*
 * Turns clock shifts into seconds and back into text, adds up the shift that applies to a camera
 * model, and gathers the models met. ParseClockShift consumes its text field by field through
 * TakeNumber, and FormatClockShift writes a form it reads back while the shift is within
 * kLongestShift. CameraModels guards its set with a mutex; ClockShifts has no lock.
 */
#include "plan/ClockShift.h"

#include <algorithm>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// The number at the start of text, its digits taken off text; nothing without a digit. A number
// past what a shift can be is kLongestShift + 1.
std::optional<std::int64_t> TakeNumber(std::string_view& text) {
    std::int64_t value = 0;
    std::size_t digits = 0;
    for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
        // Capping at every digit keeps the next multiplication by ten within 64 bits however long
        // the number is, and the capped value still counts as too long.
        value = std::min(value * 10 + (text[digits] - '0'), kLongestShift + 1);
    }
    if (digits == 0) {
        return std::nullopt;
    }
    text.remove_prefix(digits);
    return value;
}

}  // namespace

std::optional<std::int64_t> ParseClockShift(std::string_view text, bool* outOfRange) {
    if (outOfRange != nullptr) {
        *outOfRange = false;
    }
    std::int64_t sign = 1;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    std::vector<std::int64_t> fields;
    while (true) {
        const auto number = TakeNumber(text);
        // An empty field, as in "1::30" or after a trailing colon, fails here, and so does a fifth
        // field.
        if (!number || fields.size() == 4) {
            return std::nullopt;
        }
        fields.push_back(*number);
        if (text.empty()) {
            break;
        }
        if (text.front() != ':') {
            return std::nullopt;
        }
        text.remove_prefix(1);
    }
    if (fields.size() < 3) {
        return std::nullopt;
    }
    // Fields are counted from the end, since only the days are optional: 1:02:00:00 gives hours 2
    // with 1 day in front.
    const bool days = fields.size() == 4;
    const std::int64_t hours = fields[fields.size() - 3];
    const std::int64_t minutes = fields[fields.size() - 2];
    const std::int64_t seconds = fields.back();
    // Tested before the length, so a malformed text such as 0:75:00 leaves outOfRange false.
    if (minutes > 59 || seconds > 59 || (days && hours > 23)) {
        return std::nullopt;
    }
    const std::int64_t dayCount = days ? fields.front() : 0;
    // The longest text accepted is 3652058:23:59:59, exactly kLongestShift.
    const bool tooLong =
        dayCount > kLongestShift / kSecondsPerDay || hours > kLongestShift / 3600 ||
        dayCount * kSecondsPerDay + hours * 3600 + minutes * 60 + seconds > kLongestShift;
    if (tooLong) {
        if (outOfRange != nullptr) {
            *outOfRange = true;
        }
        return std::nullopt;
    }
    const std::int64_t total = dayCount * kSecondsPerDay + hours * 3600 + minutes * 60 + seconds;
    return sign * total;
}

std::string FormatClockShift(std::int64_t seconds) {
    std::string text = seconds < 0 ? "-" : "+";
    // Negating as unsigned stays defined even for the smallest 64-bit value, which has no positive
    // counterpart.
    const std::uint64_t magnitude =
        seconds < 0 ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
    const std::uint64_t days = magnitude / kSecondsPerDay;
    const std::uint64_t ofDay = magnitude % kSecondsPerDay;
    if (days > 0) {
        text += std::to_string(days) + ":";
    }
    const auto twoDigits = [](std::uint64_t value) {
        return std::string(value < 10 ? "0" : "") + std::to_string(value);
    };
    // Hours are padded only after days: 93600 becomes +1:02:00:00, 7200 becomes +2:00:00.
    text += (days > 0 ? twoDigits(ofDay / 3600) : std::to_string(ofDay / 3600)) + ":" +
            twoDigits(ofDay / 60 % 60) + ":" + twoDigits(ofDay % 60);
    return text;
}

std::int64_t ClockShifts::For(std::string_view model) const {
    std::int64_t seconds = everyFile;
    if (model.empty()) {
        return seconds;
    }
    const auto found = std::find_if(models.begin(), models.end(), [model](const ModelShift& shift) {
        return shift.model == model;
    });
    // The model's shift adds to the common one: 60 for every file and -3600 for the model give
    // -3540. Of two entries for one model, the first counts.
    return found == models.end() ? seconds : seconds + found->seconds;
}

void CameraModels::Add(std::string_view model) {
    if (model.empty()) {
        return;
    }
    const std::lock_guard<std::mutex> guard(lock);
    // The set's transparent comparison looks up the view directly, so a string is built only for a
    // new model.
    if (models.find(model) == models.end()) {
        models.emplace(model);
    }
}

std::vector<std::string> CameraModels::Sorted() const {
    const std::lock_guard<std::mutex> guard(lock);
    // Copied under the lock, so the caller's list is unaffected by later calls to Add; the set
    // supplies the order and drops duplicates.
    return {models.begin(), models.end()};
}
