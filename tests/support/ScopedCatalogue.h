#pragma once

#include <string>

#include <gtest/gtest.h>

#include "sys/Language.h"
#include "sys/Translation.h"

namespace testing_support {

// The catalogues of the build tree.
inline const std::string kEnglishCatalogue = VELTRANE_CATALOGUE_EN;
inline const std::string kJapaneseCatalogue = VELTRANE_CATALOGUE_JA;

// Speaks the language of the catalogue at path for the life of the object, as the programs do
// once they chose it; afterwards the texts are the keys again.
class ScopedCatalogue {
public:
    explicit ScopedCatalogue(const std::string& path) {
        EXPECT_TRUE(sys::UseCatalogue(path)) << path;
    }
    ~ScopedCatalogue() { sys::SetTranslator({}); }
    ScopedCatalogue(const ScopedCatalogue&) = delete;
    ScopedCatalogue& operator=(const ScopedCatalogue&) = delete;
};

// Whether text holds a Japanese character (kana, kanji, the full-width and half-width forms and
// the CJK punctuation), reading it as UTF-8.
inline bool HasJapanese(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0xE3 || lead > 0xEF || i + 2 >= text.size()) {
            continue;
        }
        const char32_t codePoint = ((lead & 0x0Fu) << 12) |
                                   ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                                   (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
        if ((codePoint >= 0x3000 && codePoint <= 0x9FFF) ||
            (codePoint >= 0xFF00 && codePoint <= 0xFFEF)) {
            return true;
        }
    }
    return false;
}

}  // namespace testing_support
