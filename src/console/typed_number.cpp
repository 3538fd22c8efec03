#include "console/typed_number.h"

#include <string>

namespace arenatown {

// Placeholder: an optional sign and digits.
ParsedNumber ParseTypedNumber(std::string_view line) {
    std::string compact;
    for (char ch : line)
        if (ch != ' ' && ch != '\t') compact.push_back(ch);
    if (compact.empty()) return {ParsedNumber::Kind::Valid, 0};
    std::size_t i = (compact[0] == '-' || compact[0] == '+') ? 1 : 0;
    if (i == compact.size()) return {ParsedNumber::Kind::Invalid, 0};
    long value = 0;
    for (; i < compact.size(); ++i) {
        if (compact[i] < '0' || compact[i] > '9') return {ParsedNumber::Kind::Invalid, 0};
        value = value * 10 + (compact[i] - '0');
        if (value > 100000) return {ParsedNumber::Kind::Overflow, 0};
    }
    if (compact[0] == '-') value = -value;
    if (value < -32768 || value > 32767) return {ParsedNumber::Kind::Overflow, 0};
    return {ParsedNumber::Kind::Valid, static_cast<std::int16_t>(value)};
}

}  // namespace arenatown
