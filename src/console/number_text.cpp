#include "console/number_text.h"

#include <cmath>
#include <cstdlib>

namespace arenatown {

std::string IntegerText(std::int16_t value) {
    const int wide = value;
    std::string text = wide < 0 ? "-" : " ";
    text += std::to_string(std::abs(wide));
    text += ' ';
    return text;
}

// Placeholder: whole values only.
std::string RealText(float value) {
    const long whole = std::lround(value);
    std::string text = whole < 0 ? "-" : " ";
    text += std::to_string(std::labs(whole));
    text += ' ';
    return text;
}

}  // namespace arenatown
