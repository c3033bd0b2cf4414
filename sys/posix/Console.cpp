#include "sys/Console.h"

namespace sys {

// A terminal reads the bytes in the locale's encoding, which is the file names'.
void WriteText(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace sys
