#pragma once

#include <cstdint>
#include <string_view>

#include "console/typed_number.h"

namespace arenatown::fuzz {

// What a typed line reads as, worked out another way than the console does:
// the form by a plain scan, the value by the C library's conversion to double,
// rounded half to even.
struct ExpectedNumber {
    ParsedNumber::Kind kind = ParsedNumber::Kind::Valid;
    std::int16_t value = 0;
    // False when the line has too many digits for a double to tell which way
    // the value rounds; then either whole neighbour will do.
    bool exact = true;
    double approximate = 0;
};

ExpectedNumber ReferenceNumber(std::string_view line);

// True when what the console read agrees with the reference.
bool Agrees(const ExpectedNumber& expected, ParsedNumber::Kind kind, std::int16_t value);

}  // namespace arenatown::fuzz
