/*
 * Searches the upper-half table in order; the index of the first match plus 128 is the code.
 */
#include "terminals/shared/code_page_437.h"

namespace arenatown {

std::optional<unsigned char> PcCodeForUnicode(char32_t character) {
    if (character < 0x80) return std::nullopt;
    for (int i = 0; i < 128; ++i)
        if (kPcUpperHalf[i] == character) return static_cast<unsigned char>(128 + i);
    return std::nullopt;
}

}  // namespace arenatown
