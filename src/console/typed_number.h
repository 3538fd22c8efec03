#pragma once

#include <cstdint>
#include <string_view>

namespace arenatown {

// What a typed line holds as a whole number.
struct ParsedNumber {
    enum class Kind { Valid, Invalid, Overflow };
    Kind kind = Kind::Valid;
    std::int16_t value = 0;
};

// Blanks and tabs anywhere are ignored; an optional sign, digits, an optional
// fraction or exponent; halves round to even; an empty line is 0.
ParsedNumber ParseTypedNumber(std::string_view line);

}  // namespace arenatown
