#include "console/key.h"

#include <cctype>

namespace arenatown {

unsigned char AltLetterScan(char letter) {
    // The PC's scan codes follow the keyboard rows, not the alphabet.
    static constexpr unsigned char kByLetter[26] = {
        30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a to m
        49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n to z
    };
    const int lower = std::tolower(static_cast<unsigned char>(letter));
    if (lower < 'a' || lower > 'z') return 0;
    return kByLetter[lower - 'a'];
}

}  // namespace arenatown
