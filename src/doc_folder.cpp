#include "doc_folder.h"

#include <limits.h>
#include <unistd.h>

namespace arenatown {

// An install puts the binary in PREFIX/games or PREFIX/bin and the documents
// in PREFIX/share/doc/arenatown, wherever PREFIX is: the binary's own path
// finds them, where a path fixed at build time would miss a prefix chosen
// only at install time.
std::string InstalledDocFolder() {
    char binary[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", binary, sizeof binary - 1);
    if (length <= 0) return "";
    std::string prefix(binary, static_cast<std::string::size_type>(length));
    for (int level = 0; level < 2; ++level) {
        const auto slash = prefix.rfind('/');
        if (slash == std::string::npos) return "";
        prefix.erase(slash);
    }
    const std::string folder = prefix + "/share/doc/arenatown";
    return access((folder + "/README.md").c_str(), R_OK) == 0 ? folder : "";
}

}  // namespace arenatown
