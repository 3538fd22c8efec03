#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "journal/key_names.h"
#include "terminals/shared/key_sequences.h"

namespace arenatown {
namespace {

// The journal's words are the one table of key names. The other places that
// name keys are checked against it entry by entry: the key header's codes,
// the keys the terminals decode and the page script's table, the header and
// the script read from their sources so that an entry added there is
// checked too.

#ifdef ARENATOWN_SOURCE_DIR
std::string Source(const std::string& path) {
    std::ifstream file(std::string(ARENATOWN_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The body of the first `{...}` after `start` in `text`.
std::string Block(const std::string& text, const std::string& start, const std::string& end) {
    const auto from = text.find(start);
    if (from == std::string::npos) return "";
    const auto to = text.find(end, from + start.size());
    return text.substr(from + start.size(),
                       to == std::string::npos ? std::string::npos : to - from - start.size());
}

// Name and value of every `inline constexpr ... Name = value;` in a block.
std::map<std::string, int> Constants(const std::string& block) {
    std::map<std::string, int> found;
    const std::regex entry(R"(inline constexpr (?:unsigned )?char (\w+) = (\d+);)");
    for (std::sregex_iterator it(block.begin(), block.end(), entry), end; it != end; ++it)
        found[(*it)[1]] = std::stoi((*it)[2]);
    return found;
}

// The journal's word for each of the header's names where the two differ.
const std::map<std::string, std::string> kShorterWords = {
    {"Escape", "Esc"}, {"Backspace", "BS"}, {"CtrlTwo", "Ctrl2"}, {"Insert", "Ins"},
    {"Delete", "Del"}, {"PageUp", "PgUp"},  {"PageDown", "PgDn"}, {"CtrlPageDown", "CtrlPgDn"},
};

std::string WordFor(const std::string& headerName) {
    const auto shorter = kShorterWords.find(headerName);
    return shorter == kShorterWords.end() ? headerName : shorter->second;
}

TEST(KeyWords, EachCodeOfTheKeyHeaderIsTheKeyOfItsWord) {
    const std::string header = Source("src/console/key.h");
    const auto codes = Constants(Block(header, "namespace code {", "}  // namespace code"));
    const auto scans = Constants(Block(header, "namespace scan {", "}  // namespace scan"));
    ASSERT_GE(codes.size(), 5u) << "the header's character codes were not found";
    ASSERT_GE(scans.size(), 15u) << "the header's scan codes were not found";
    for (const auto& [name, value] : codes)
        EXPECT_EQ(KeyFromName(WordFor(name)), std::optional(Key::Char(static_cast<char>(value)))) << name;
    for (const auto& [name, value] : scans)
        EXPECT_EQ(KeyFromName(WordFor(name)), std::optional(Key::Extended(static_cast<unsigned char>(value))))
            << name;
}

// The page sends a key as one number: a character code, or 256 and the scan code.
int PageNumber(Key key) { return key.IsExtended() ? 256 + key.scan : static_cast<unsigned char>(key.code); }

// What each key the page maps is, by the browser's names for keys (and Ctrl
// with it): the journal's word for the same key of the PC.
const std::map<std::string, std::string> kBrowserPlain = {
    {"Enter", "Enter"}, {"Escape", "Esc"},     {"Backspace", "BS"},   {"Tab", "Tab"},
    {"ArrowUp", "Up"},  {"ArrowDown", "Down"}, {"ArrowLeft", "Left"}, {"ArrowRight", "Right"},
    {"Home", "Home"},   {"End", "End"},        {"Insert", "Ins"},     {"Delete", "Del"},
    {"PageUp", "PgUp"}, {"PageDown", "PgDn"},
};
const std::map<std::string, std::string> kBrowserWithCtrl = {
    {"ArrowLeft", "CtrlLeft"},
    {"ArrowRight", "CtrlRight"},
    {"End", "CtrlEnd"},
    {"PageDown", "CtrlPgDn"},
    {"Home", "CtrlHome"},
    {"u", "CtrlU"},
    {"U", "CtrlU"},
    {"c", "CtrlC"},
    {"C", "CtrlC"},
};

// Checks each `name: number` or `name: SCAN + number` of a table of the
// page's script; returns how many there were.
int CheckPageTable(const std::string& block, const std::map<std::string, std::string>& words) {
    int entries = 0;
    const std::regex entry(R"((\w+): (SCAN \+ )?(\d+))");
    for (std::sregex_iterator it(block.begin(), block.end(), entry), end; it != end; ++it, ++entries) {
        const std::string browserKey = (*it)[1];
        const int number = ((*it)[2].matched ? 256 : 0) + std::stoi((*it)[3]);
        const auto word = words.find(browserKey);
        if (word == words.end()) {
            ADD_FAILURE() << "the page maps " << browserKey << ", which this test does not know";
            continue;
        }
        const std::optional<Key> key = KeyFromName(word->second);
        EXPECT_EQ(key ? PageNumber(*key) : -1, number) << browserKey << " is " << word->second;
    }
    return entries;
}

TEST(KeyWords, EachKeyOfThePageIsTheKeyOfItsWord) {
    const std::string script = Source("src/terminals/web/page/keys.js");
    EXPECT_GE(CheckPageTable(Block(script, "const PLAIN = {", "};"), kBrowserPlain), 8);
    EXPECT_GE(CheckPageTable(Block(script, "const WITH_CTRL = {", "};"), kBrowserWithCtrl), 5);
}
#endif

// A key a terminal decodes is one the journal has a word for, so that a
// journal of it reads as the key pressed rather than as a number (the keys
// of the terminal database: tests/terminals/full_screen/named_keys_test.cpp).
TEST(KeyWords, EachKnownSequenceGivesAKeyWithAWord) {
    for (const SequenceKey& sequence : KnownSequences()) {
        const std::string name = KeyName(sequence.key);
        EXPECT_FALSE(name.starts_with("Scan") || name.starts_with("Code"))
            << "ESC" << (sequence.bytes + 1) << " gives " << name;
    }
}

}  // namespace
}  // namespace arenatown
