#pragma once

#include <cstdint>
#include <string>

namespace arenatown {

// A sign position (blank or "-"), the digits and one trailing blank: 100 is " 100 ".
std::string IntegerText(std::int16_t value);
// The same for a single-precision real, cut to 7 significant digits, in plain
// or exponent form: 2.5 is " 2.5 ", 0.25 is " .25 ", ten million is " 1E+07 ".
std::string RealText(float value);

}  // namespace arenatown
