#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace arenatown {

// The character set the user's locale names, as far as the game cares.
enum class Charset { Utf8, Latin1, Other };

// The character set of the locale that LC_ALL, LC_CTYPE and LANG name, the
// first one set winning, read from the name alone ("de_DE.UTF-8@euro"):
// no locale is loaded. Null or empty values count as unset.
Charset CharsetFromLocaleNames(const char* all, const char* ctype, const char* lang);
// The same from the process's environment.
Charset EnvironmentCharset();

// Each PC character as the bytes that show it in `charset`: printable ASCII
// as itself, other control codes as a blank, the upper half as itself where
// the character set has it and as "?" where it has not. The tables are
// built by the compiler and hold no pointers: constant data that needs no
// relocation at start-up and that every process shares.
class GlyphTable {
public:
    std::string_view operator[](std::size_t code) const { return {bytes[code].data(), sizes[code]}; }

    // At most three bytes a character.
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<unsigned char, 256> sizes{};
};
const GlyphTable& GlyphBytesFor(Charset charset);

}  // namespace arenatown
