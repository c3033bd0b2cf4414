/*
 * Checks and cleans text that is to become part of a file name. CheckAffix refuses a text and says
 * why, while SanitisedNamePart repairs it; both walk it with ForEachCharacter and judge single
 * bytes with FaultOf, so they agree on which characters are bad.
 */
#include "plan/NameParts.h"

#include <string_view>

#include "sys/Text.h"

namespace {

// What is wrong with the character of one byte c, when anything is.
std::optional<NamePartFault> FaultOf(char c) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\') {
        return NamePartFault::Separator;
    }
    if (byte < 0x20 || byte == 0x7F) {
        return NamePartFault::Control;
    }
    if (std::string_view("<>:\"|?*").find(c) != std::string_view::npos) {
        return NamePartFault::Reserved;
    }
    return std::nullopt;
}

// Calls visit(start, length) for each character of text, a double-byte character as one.
template <typename Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
    // In UTF-8 the bytes of a longer character are all 0x80 or above, so going byte by byte finds
    // no false match there.
    const bool doubleByte = sys::ActiveCodePage() != sys::CodePage::Utf8;
    for (std::size_t i = 0; i < text.size();) {
        const bool lead = doubleByte && sys::IsLeadByte(static_cast<unsigned char>(text[i]));
        // A lead byte that ends the text counts as one byte, so substr and the index stay inside
        // it.
        const std::size_t length = lead && i + 1 < text.size() ? 2 : 1;
        if (!visit(i, length)) {
            return;
        }
        i += length;
    }
}

}  // namespace

std::optional<NamePartRefusal> CheckAffix(std::string_view text) {
    std::optional<NamePartRefusal> refusal;
    ForEachCharacter(text, [&](std::size_t at, std::size_t length) {
        // A second byte can have the value of '\' or '|' in Shift-JIS, so two-byte characters are
        // not looked at.
        if (length == 1) {
            if (const auto fault = FaultOf(text[at])) {
                refusal = NamePartRefusal{*fault, std::string(1, text[at])};
            }
        }
        return !refusal;
    });
    if (refusal) {
        return refusal;
    }
    if (!text.empty() && text.front() == ' ') {
        return NamePartRefusal{NamePartFault::LeadingSpace, " "};
    }
    // A single byte at the end is a character of its own: a lead byte there has no second byte.
    const std::size_t last = text.empty() ? 0 : sys::LastCharacterStart(text);
    if (!text.empty() && last == text.size() - 1 && text.back() == ' ') {
        return NamePartRefusal{NamePartFault::TrailingSpace, " "};
    }
    if (!text.empty() && last == text.size() - 1 && text.back() == '.') {
        return NamePartRefusal{NamePartFault::TrailingDot, "."};
    }
    // Comes last, so a text that is both too long and badly formed is refused for its characters
    // or ends.
    if (text.size() > kLongestAffix) {
        return NamePartRefusal{NamePartFault::TooLong, ""};
    }
    return std::nullopt;
}

std::string SanitisedNamePart(std::string_view text) {
    std::string made;
    made.reserve(text.size());
    ForEachCharacter(text, [&](std::size_t at, std::size_t length) {
        const bool refused = length == 1 && FaultOf(text[at]).has_value();
        // One byte replaces one byte, so the length stays the same.
        made += refused ? std::string_view("_") : text.substr(at, length);
        return true;
    });
    return made;
}
