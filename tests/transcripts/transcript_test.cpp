#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_game.h"
#include "screens.h"

namespace arenatown::transcripts {
namespace {

using nlohmann::json;

// The seeds the key files were written for.
constexpr const char* kTypicalSeed = "1";
constexpr const char* kDeathSeed = "19";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

GameRun Play(const std::string& mode, const std::string& seed, const std::string& keys) {
    return RunGame({"--" + mode, "--seed", seed}, keys);
}

// Equal, or where the first difference is.
::testing::AssertionResult SameTranscript(const std::string& expected, const std::string& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    const std::vector<std::string> want = Lines(expected), got = Lines(actual);
    std::size_t line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
    return ::testing::AssertionFailure() << "first difference at line " << line + 1
                                         << ":\n  expected: " << (line < want.size() ? want[line] : "<end>")
                                         << "\n  actual:   " << (line < got.size() ? got[line] : "<end>");
}

struct Golden {
    const char* name;
    const char* keys;
    const char* seed;
    const char* mode;
    const char* expected;
};

void PrintTo(const Golden& golden, std::ostream* out) { *out << golden.name; }

class GoldenTranscript : public ::testing::TestWithParam<Golden> {};

// ARENATOWN_UPDATE_TRANSCRIPTS=1 writes the files afresh instead, for a
// change to the game that is meant to change them.
TEST_P(GoldenTranscript, IsTheCheckedInFileOnEveryRun) {
    const Golden& golden = GetParam();
    const std::string keys = SourceFile(golden.keys);
    ASSERT_FALSE(keys.empty()) << golden.keys;
    const GameRun first = Play(golden.mode, golden.seed, keys);
    ASSERT_TRUE(first.finished);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.err, "");
    if (const char* update = std::getenv("ARENATOWN_UPDATE_TRANSCRIPTS"); update != nullptr && *update == '1')
        WriteSourceFile(golden.expected, first.out);
    EXPECT_TRUE(SameTranscript(SourceFile(golden.expected), first.out)) << golden.expected;
    const GameRun second = Play(golden.mode, golden.seed, keys);
    EXPECT_EQ(second.status, 0);
    EXPECT_TRUE(SameTranscript(first.out, second.out)) << "a second run";
}

INSTANTIATE_TEST_SUITE_P(
    Games, GoldenTranscript,
    ::testing::Values(Golden{"TypicalPassPlain", "keys/typical_pass.keys", kTypicalSeed, "plain",
                             "expected/typical_pass.txt"},
                      Golden{"TypicalPassJson", "keys/typical_pass.keys", kTypicalSeed, "json",
                             "expected/typical_pass.jsonl"},
                      Golden{"DeathPlain", "keys/death.keys", kDeathSeed, "plain", "expected/death.txt"},
                      Golden{"DeathJson", "keys/death.keys", kDeathSeed, "json", "expected/death.jsonl"}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : Lines(text))
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

TEST(Transcripts, AnotherSeedGivesAnotherFight) {
    const std::string keys = SourceFile("keys/typical_pass.keys");
    const GameRun one = Play("plain", kTypicalSeed, keys);
    const GameRun other = Play("plain", "2", keys);
    EXPECT_EQ(other.status, 0);
    EXPECT_FALSE(LinesWith(one.out, "inflict").empty());
    EXPECT_NE(LinesWith(one.out, "inflict"), LinesWith(other.out, "inflict"));
}

// The typical pass, and an amount typed with a slip mended by Backspace.
std::vector<std::string> PlainRuns() {
    std::string slip = SourceFile("keys/typical_pass.keys");
    const std::size_t amount = slip.find("17\r");
    slip.replace(amount, 3,
                 "19\x7f"
                 "7\r");
    return {Play("plain", kTypicalSeed, SourceFile("keys/typical_pass.keys")).out,
            Play("plain", kDeathSeed, SourceFile("keys/death.keys")).out,
            Play("plain", kTypicalSeed, slip).out};
}

TEST(PlainOutput, IsPrintableAsciiLinesWithBackspacesOnlyInTheEcho) {
    for (const std::string& out : PlainRuns()) {
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.back(), '\n');
        for (std::size_t i = 0; i < out.size(); ++i) {
            const unsigned char ch = static_cast<unsigned char>(out[i]);
            if (ch == '\b') {
                // Always as backspace, blank, backspace.
                const bool erase =
                    out.compare(i, 3, "\b \b") == 0 || (i >= 2 && out.compare(i - 2, 3, "\b \b") == 0);
                EXPECT_TRUE(erase) << "a backspace on its own at byte " << i;
                continue;
            }
            EXPECT_TRUE(ch == '\n' || (ch >= 32 && ch <= 126)) << "byte " << int{ch} << " at " << i;
        }
    }
    EXPECT_NE(PlainRuns()[2].find("? 19\b \b7\n"), std::string::npos);
}

TEST(PlainOutput, WritesNoLineTwiceInARow) {
    for (const std::string& out : PlainRuns()) {
        const std::vector<std::string> lines = Lines(out);
        for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_NE(lines[i], lines[i - 1]) << "line " << i + 1;
    }
}

// Ctrl+R and Ctrl+T say the screen and the figures again only to a person at
// a terminal; in a script they are keys: ignored at the colour question, and
// the "any key" that ends the instructions.
TEST(PlainOutput, ReviewKeysAreOrdinaryKeysInAScript) {
    const GameRun reviewed = Play("plain", kTypicalSeed, "\x12n\x14" + screens::kTownToStoreFront + "\x1b");
    const GameRun plain =
        Play("plain", kTypicalSeed, screens::kStartInMonochrome + screens::kTownToStoreFront + "\x1b");
    EXPECT_EQ(reviewed.status, 0);
    EXPECT_TRUE(SameTranscript(plain.out, reviewed.out));
    EXPECT_NE(plain.out.find(" You see a man behind the counter."), std::string::npos);
}

std::vector<json> Frames(const std::string& out) {
    std::vector<json> frames;
    for (const std::string& line : Lines(out)) frames.push_back(json::parse(line));
    return frames;
}

bool IsStatusRow(const json& row) { return row.get<std::string>().rfind(" Gold:", 0) == 0; }

// The status line comes again exactly when the one drawn on the screen has
// other numbers than the last one written: the frames of the same game show
// every screen.
TEST(PlainOutput, WritesTheStatusLineExactlyWhenGoldOrHealthChange) {
    const struct {
        const char* keys;
        const char* seed;
    } games[] = {{"keys/typical_pass.keys", kTypicalSeed}, {"keys/death.keys", kDeathSeed}};
    for (const auto& game : games) {
        const std::string keys = SourceFile(game.keys);
        std::vector<std::string> drawn;
        for (const json& frame : Frames(Play("json", game.seed, keys).out)) {
            const json& row = frame["rows"][22];
            if (IsStatusRow(row) && (drawn.empty() || drawn.back() != row.get<std::string>()))
                drawn.push_back(row.get<std::string>());
        }
        EXPECT_GE(drawn.size(), 3u) << game.keys;
        EXPECT_EQ(LinesWith(Play("plain", game.seed, keys).out, " Gold:"), drawn) << game.keys;
    }
}

TEST(JsonOutput, EveryLineParsesAndItsFiguresAreTheStatusLines) {
    const std::vector<json> frames =
        Frames(Play("json", kTypicalSeed, SourceFile("keys/typical_pass.keys")).out);
    ASSERT_FALSE(frames.empty());
    int compared = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const json& frame = frames[i];
        EXPECT_EQ(frame["version"], 2);
        EXPECT_EQ(frame["seq"], i + 1);
        ASSERT_EQ(frame["rows"].size(), 25u);
        ASSERT_EQ(frame["colors"].size(), 25u);
        const std::string wait = frame["wait"];
        // While an outcome is shown the record may already be ahead of the
        // status line, which the next scene draws again.
        if (wait != "key" && wait != "number") continue;
        const json& row = frame["rows"][22];
        if (!IsStatusRow(row)) continue;
        const std::string text = row;
        const int gold = std::stoi(text.substr(text.find(':') + 1));
        const int health = std::stoi(text.substr(text.find("Health:") + 7));
        EXPECT_EQ(frame["gold"], gold) << "frame " << i + 1;
        EXPECT_EQ(frame["health"], health) << "frame " << i + 1;
        ++compared;
    }
    EXPECT_GE(compared, 15);
    EXPECT_EQ(frames.back()["wait"], "end");
}

// A script's keys are handed over one a wait: from one key or number line to
// the next the game has taken exactly one key, and a pause takes none. The
// last line says why the game ended.
TEST(JsonOutput, CountsTheKeysTakenAndSaysWhyTheGameEnded) {
    const struct {
        const char* keys;
        const char* seed;
        const char* end;
    } games[] = {{"keys/typical_pass.keys", kTypicalSeed, "escape"},
                 {"keys/death.keys", kDeathSeed, "death"}};
    for (const auto& game : games) {
        const std::string keys = SourceFile(game.keys);
        const std::vector<json> frames = Frames(Play("json", game.seed, keys).out);
        ASSERT_GE(frames.size(), 3u);
        std::uint64_t taken = 0;
        for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
            const std::string wait = frames[i]["wait"];
            EXPECT_EQ(frames[i]["keys"], taken) << game.keys << " frame " << i + 1;
            EXPECT_FALSE(frames[i].contains("end")) << game.keys << " frame " << i + 1;
            if (wait == "key" || wait == "number") ++taken;
        }
        // Escape is the last key of the typical pass; death comes before the keys run out.
        EXPECT_EQ(taken == keys.size(), std::string(game.end) == "escape") << game.keys;
        EXPECT_EQ(frames.back()["keys"], taken) << game.keys;
        EXPECT_EQ(frames.back()["end"], game.end) << game.keys;
        EXPECT_EQ(frames.back()["accepts"], json::array()) << game.keys;
    }
}

TEST(JsonOutput, LeavesTheColourRunsOutWhenAsked) {
    const std::string keys = SourceFile("keys/typical_pass.keys");
    const std::vector<json> full = Frames(Play("json", kTypicalSeed, keys).out);
    const std::vector<json> lean =
        Frames(RunGame({"--json", "--no-colors", "--seed", kTypicalSeed}, keys).out);
    ASSERT_EQ(lean.size(), full.size());
    for (std::size_t i = 0; i < lean.size(); ++i) {
        json without = full[i];
        without.erase("colors");
        EXPECT_EQ(lean[i], without) << "frame " << i + 1;
    }
}

struct Cut {
    const char* name;
    std::size_t keys;         // how many keys of the typical pass come
    const char* lastLineHas;  // what the last screen added
};

void PrintTo(const Cut& cut, std::ostream* out) { *out << cut.name; }

class EndOfInput : public ::testing::TestWithParam<Cut> {};

// A shorter script ends the game at once with status 0, and everything up to
// that point is written exactly as in the longer game.
TEST_P(EndOfInput, EndsTheGameWithStatusZeroAndLosesNothing) {
    const Cut& cut = GetParam();
    const std::string keys = SourceFile("keys/typical_pass.keys");
    {
        const std::string whole = Play("plain", kTypicalSeed, keys).out;
        const GameRun part = Play("plain", kTypicalSeed, keys.substr(0, cut.keys));
        ASSERT_TRUE(part.finished);
        EXPECT_EQ(part.status, 0);
        EXPECT_EQ(part.err, "");
        ASSERT_FALSE(part.out.empty());
        EXPECT_EQ(part.out.back(), '\n');
        // A line being typed is ended by a newline of its own.
        EXPECT_EQ(whole.compare(0, part.out.size() - 1, part.out, 0, part.out.size() - 1), 0);
        EXPECT_NE(Lines(part.out).back().find(cut.lastLineHas), std::string::npos) << Lines(part.out).back();
    }
    {
        const std::vector<json> whole = Frames(Play("json", kTypicalSeed, keys).out);
        const GameRun part = Play("json", kTypicalSeed, keys.substr(0, cut.keys));
        EXPECT_EQ(part.status, 0);
        const std::vector<json> frames = Frames(part.out);
        ASSERT_GE(frames.size(), 2u);
        for (std::size_t i = 0; i + 1 < frames.size(); ++i)
            EXPECT_EQ(frames[i], whole[i]) << "frame " << i + 1;
        EXPECT_EQ(frames.back()["wait"], "end");
        EXPECT_EQ(frames.back()["end"], "input");
        EXPECT_EQ(frames.back()["rows"], frames[frames.size() - 2]["rows"]);
    }
}

// The typical pass's keys: "y 11" "3\r" "14\r" "en2n" "211" "111" "21" "17\r" Escape, 25 in all.
INSTANTIATE_TEST_SUITE_P(Cuts, EndOfInput,
                         ::testing::Values(Cut{"AtAMenu", 2, " Gold: 100"},
                                           Cut{"InATypedNumber", 22,
                                               " How much do you want to get healed? 1"},
                                           Cut{"InAPause", 17, " You swing your weapon at your enemy"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arenatown::transcripts
