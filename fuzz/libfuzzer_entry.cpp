// The libFuzzer entry points. One program serves every target: the target is
// named by --target=NAME, which libFuzzer itself ignores (it skips flags that
// begin with "--") and passes on to the jobs it starts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz_targets.h"

namespace {

using arenatown::fuzz::FuzzTarget;
using arenatown::fuzz::FuzzTargets;

const FuzzTarget* chosen = nullptr;

void PrintTargets() {
    for (const FuzzTarget& target : FuzzTargets())
        std::printf("%.*s\n", static_cast<int>(target.name.size()), target.name.data());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    constexpr std::string_view kTargetFlag = "--target=";
    for (int i = 1; i < *argc; ++i) {
        const std::string_view arg = (*argv)[i];
        if (arg == "--list") {
            PrintTargets();
            std::exit(0);
        }
        if (arg.starts_with(kTargetFlag))
            chosen = arenatown::fuzz::FindFuzzTarget(arg.substr(kTargetFlag.size()));
    }
    if (chosen) return 0;
    std::fprintf(stderr, "Name a target with --target=NAME (--list lists them):\n");
    for (const FuzzTarget& target : FuzzTargets())
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(target.name.size()), target.name.data());
    std::exit(2);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto breach = chosen->run({data, size});
    if (breach) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(chosen->name.size()), chosen->name.data(),
                     breach->c_str());
        std::abort();
    }
    return 0;
}
