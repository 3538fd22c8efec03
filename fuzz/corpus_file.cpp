/*
 * Lists the regular files in the corpus and findings folders of each fuzz target, and reads a file
 * whole as bytes; the corpus test makes one test case of each.
 */
#include "corpus_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "fuzz_targets.h"

namespace arenatown::fuzz {

std::vector<CorpusFile> KeptInputs(const std::filesystem::path& fuzzDir) {
    std::vector<CorpusFile> files;
    for (const FuzzTarget& target : FuzzTargets()) {
        for (const char* folder : {"corpus", "findings"}) {
            const auto dir = fuzzDir / folder / target.name;
            // A target may lack either folder, which just adds no files.
            if (!std::filesystem::is_directory(dir)) continue;
            std::vector<std::filesystem::path> paths;
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                if (entry.is_regular_file()) paths.push_back(entry.path());
            // directory_iterator promises no order, so sorting keeps the list the same from run to
            // run.
            std::sort(paths.begin(), paths.end());
            for (const auto& path : paths)
                files.push_back(CorpusFile{std::string(target.name), folder, path});
        }
    }
    return files;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace arenatown::fuzz
