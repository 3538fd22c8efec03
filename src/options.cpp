#include "options.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace arenatown {

ParsedOptions ParseOptions(int argc, const char* const argv[]) {
    ParsedOptions parsed;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--plain") {
            parsed.options.plain = true;
        } else if (argument == "--json") {
            parsed.options.json = true;
        } else if (argument == "--seed" && i + 1 < argc) {
            const char* text = argv[++i];
            char* end = nullptr;
            errno = 0;
            const unsigned long long value = std::strtoull(text, &end, 10);
            if (*text < '0' || *text > '9' || *end != '\0' || errno == ERANGE) {
                parsed.error = "invalid seed '" + std::string(text) + "'";
                return parsed;
            }
            parsed.options.seed = value;
        } else {
            parsed.error = "unrecognized option '" + std::string(argument) + "'";
            return parsed;
        }
    }
    return parsed;
}

}  // namespace arenatown
