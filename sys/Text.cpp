/*
 * Reads byte strings by one process-wide code page: where their last character starts, how wide
 * they show, what they are in UTF-8. Conversions and the lead bytes of SystemDoubleByte come from
 * the platform's Native functions, while Shift-JIS lead bytes and UTF-8 sequences are worked out
 * here. SetActiveCodePage changes later answers but no string already made, so it belongs before
 * texts are handled. Case folding and number reading do not depend on the code page.
 */
#include "sys/Text.h"

#include <algorithm>
#include <charconv>

#include "sys/NativeDefaults.h"

namespace sys {

namespace {

// NativeCodePage is asked once, on first use; getter and setter share this one variable through
// the reference.
CodePage& ActiveCodePageSlot() {
    static CodePage codePage = NativeCodePage();
    return codePage;
}

// Decodes one UTF-8 sequence starting at text[i]; returns its code point and advances i.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    // Needs i < text.size(). The lead byte gives its low bits and each following byte six more: E3
    // 81 82 goes 0x3, 0xC1, 0x3042.
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t codePoint = lead;
    if (lead >= 0xF0) {
        extra = 3;
        codePoint = lead & 0x07;
    } else if (lead >= 0xE0) {
        extra = 2;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xC0) {
        extra = 1;
        codePoint = lead & 0x1F;
    }
    ++i;
    for (; extra > 0 && i < text.size(); --extra, ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        // A byte that continues nothing ends the sequence early and is left at i, to be read as
        // the next character. IsUtf8 notices this by the short advance.
        if ((next & 0xC0) != 0x80) {
            break;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return codePoint;
}

// The ranges include both ends. The one ending at U+FF60 leaves out the half-width katakana that
// follow, which take one column.
bool IsFullWidth(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
           (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

CodePage ActiveCodePage() {
    return ActiveCodePageSlot();
}

void SetActiveCodePage(CodePage codePage) {
    ActiveCodePageSlot() = codePage;
}

bool IsLeadByte(unsigned char byte) {
    switch (ActiveCodePage()) {
        case CodePage::ShiftJis:
            // The gap from 0xA0 to 0xDF matters: Shift-JIS has its single-byte katakana there.
            return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        case CodePage::SystemDoubleByte:
            return NativeIsLeadByte(byte);
        case CodePage::Utf8:
            break;
    }
    return false;
}

// Double-byte text is walked from the front because a second byte can look like a lead byte or an
// ASCII one. In Shift-JIS 95 5C the walk steps from 0 to 2 and returns 0, so 5C is not taken for a
// backslash. Under UTF-8 the result is the last byte, even inside a longer character.
std::size_t LastCharacterStart(std::string_view text) {
    if (ActiveCodePage() == CodePage::Utf8) {
        return text.empty() ? 0 : text.size() - 1;  // only double-byte code pages need the walk
    }
    std::size_t last = text.size();
    for (std::size_t i = 0; i < text.size();) {
        last = i;
        // A lead byte at the very end has no partner and counts as one byte, so i never passes the
        // end.
        i += IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
    return last;
}

std::string CodePageToUtf8(std::string_view text) {
    return NativeToUtf8(text, ActiveCodePage());
}

std::string Utf8ToCodePage(std::string_view text) {
    return Utf8ToNative(text, ActiveCodePage());
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 could only begin overlong forms, and 80 to BF only continue a sequence, so all
        // of them get length 0.
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || i + length > text.size()) {
            return false;
        }
        std::size_t next = i;
        const char32_t codePoint = DecodeUtf8(text, next);
        // The smallest code point that needs this length: E0 80 AF decodes to 0x2F, below 0x800,
        // and is refused as overlong.
        const bool shortest = codePoint >= (length == 2 ? 0x80u : length == 3 ? 0x800u : 0x10000u);
        if (next != i + length || !shortest || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i = next;
    }
    return true;
}

std::string FromEarlierVersion(std::string_view text) {
    // Text that is already well-formed UTF-8, plain ASCII included, is never converted, so a
    // second call on a converted path changes nothing.
    if (ActiveCodePage() != CodePage::Utf8 || NativeEarlierCodePage() != CodePage::ShiftJis ||
        IsUtf8(text)) {
        return std::string(text);
    }
    return NativeToUtf8(text, CodePage::ShiftJis);
}

int DisplayWidth(std::string_view text) {
    if (ActiveCodePage() != CodePage::Utf8) {
        return static_cast<int>(text.size());
    }
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++width;  // ASCII, most of a path, without decoding
            ++i;
            continue;
        }
        // DecodeUtf8 moves i on by at least one byte, so the loop ends on malformed text too.
        width += IsFullWidth(DecodeUtf8(text, i)) ? 2 : 1;
    }
    return width;
}

namespace {

unsigned char FoldCase(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

}  // namespace

// Letters fold to lower case, so '_' (0x5F) sorts before 'B' (compared as 0x62). When one text
// begins the other, the shorter comes first.
int CompareIgnoringCase(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = FoldCase(a[i]);
        const unsigned char y = FoldCase(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareIgnoringCase(a, b) == 0;
}

std::optional<unsigned long> DecimalNumber(std::string_view digits) {
    unsigned long number = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    // from_chars stops quietly at the first byte that is no digit, so "12a" is refused only by
    // stop != end. Overflow arrives as an error.
    if (digits.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
}

}  // namespace sys
