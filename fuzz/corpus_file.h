#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace arenatown::fuzz {

// An input kept in the tree: a seed of a target's corpus, or one that once
// found a fault.
struct CorpusFile {
    std::string target;
    std::string folder;  // "corpus" or "findings"
    std::filesystem::path path;
    friend void PrintTo(const CorpusFile& file, std::ostream* out) { *out << file.path.string(); }
};

// Every kept input of every target, in a stable order.
std::vector<CorpusFile> KeptInputs(const std::filesystem::path& fuzzDir);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);

}  // namespace arenatown::fuzz
