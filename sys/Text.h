#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Paths and texts are byte strings in the active code page and are never converted.
namespace sys {

enum class CodePage {
    Utf8,              // no byte hides the byte after it
    ShiftJis,          // code page 932: a lead byte makes the next byte part of the same character
    SystemDoubleByte,  // another double-byte code page, whose lead bytes the system knows
};

// Process-wide; the platform's code page until a caller sets another.
CodePage ActiveCodePage();
void SetActiveCodePage(CodePage codePage);

bool IsLeadByte(unsigned char byte);

// Where the last whole character of text begins (text.size() when text is empty).
std::size_t LastCharacterStart(std::string_view text);

// text, bytes of the active code page, as UTF-8, for what must be UTF-8 whatever the platform
// (JSON); a byte that begins no character of the code page becomes U+FFFD. No failure.
std::string CodePageToUtf8(std::string_view text);
// The other way, for what is UTF-8 whatever the platform (message catalogues): a character the
// code page lacks becomes "?". No failure.
std::string Utf8ToCodePage(std::string_view text);

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsUtf8(std::string_view text);

// A path that an earlier version of the program wrote, in its table or a run's journal. The
// Windows programs wrote Shift-JIS (code page 932) until they took UTF-8 for their code page:
// there a path that is not UTF-8 is such a path, and comes back as UTF-8. Anything else stays as
// it is.
std::string FromEarlierVersion(std::string_view text);

// Width in columns of a fixed-pitch font: under UTF-8 a full-width character counts 2 and any
// other 1; under a double-byte code page every byte counts 1.
int DisplayWidth(std::string_view text);

// Order and equality of texts without regard to ASCII letter case: A to Z count as a to z, then
// the bytes compare as unsigned values. No failure.
int CompareIgnoringCase(std::string_view a, std::string_view b);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The whole of digits read as a decimal number; nothing when it is empty, holds anything but the
// digits 0 to 9, or is too large for the type.
std::optional<unsigned long> DecimalNumber(std::string_view digits);

}  // namespace sys
