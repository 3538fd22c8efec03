#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_game.h"
#include "scratch_folder.h"
#include "screens.h"

namespace arenatown::transcripts {
namespace {

// The seeds the key files were written for.
constexpr const char* kTypicalSeed = "1";
constexpr const char* kDeathSeed = "19";
// A journal that cannot be played as asked.
constexpr int kBadJournal = 3;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Join(const std::vector<std::string>& lines, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count && i < lines.size(); ++i) text += lines[i] + "\n";
    return text;
}

// Each test's journals in a folder of its own.
using Journals = testing::ScratchTest;

// The keys of a key file as a journal names them: the files hold printable
// characters, blanks, carriage returns and Escape only.
std::vector<std::string> KeyNamesOf(const std::string& keys) {
    std::vector<std::string> names;
    for (char ch : keys) {
        if (ch == ' ')
            names.push_back("Space");
        else if (ch == '\r')
            names.push_back("Enter");
        else if (ch == '\x1b')
            names.push_back("Esc");
        else
            names.push_back(std::string(1, ch));
    }
    return names;
}

// The key names of a journal's key lines, in order.
std::vector<std::string> JournalKeyNames(const std::string& journal) {
    std::vector<std::string> names;
    for (const std::string& line : Lines(journal)) {
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos || line.find(' ', blank + 1) != std::string::npos) continue;
        if (line.rfind("seed ", 0) == 0 || line.rfind("written ", 0) == 0) continue;
        names.push_back(line.substr(blank + 1));
    }
    return names;
}

struct Game {
    const char* name;
    const char* keys;
    const char* seed;
    const char* plain;
    const char* json;
    const char* end;
};

constexpr Game kGames[] = {
    {"typical pass", "keys/typical_pass.keys", kTypicalSeed, "expected/typical_pass.txt",
     "expected/typical_pass.jsonl", "escape"},
    {"death", "keys/death.keys", kDeathSeed, "expected/death.txt", "expected/death.jsonl", "death"},
};

std::string Golden(const Game& game, const std::string& mode) {
    return SourceFile(mode == "plain" ? game.plain : game.json);
}

// Recorded in one line mode and replayed in either, a game gives the
// checked-in transcripts; the journal holds the key file's keys, its seed
// and the game's end.
TEST_F(Journals, RecordedGamesReplayToTheGoldenTranscriptsInEveryLineMode) {
    for (const Game& game : kGames) {
        for (const std::string recordMode : {"plain", "json"}) {
            SCOPED_TRACE(std::string(game.name) + ", recorded in " + recordMode);
            const std::string journal = Path("game.journal");
            const GameRun recorded =
                RunGame({"--" + recordMode, "--seed", game.seed, "--record", journal, "--overwrite"},
                        SourceFile(game.keys));
            EXPECT_EQ(recorded.status, 0);
            EXPECT_TRUE(recorded.out == Golden(game, recordMode));
            const std::string text = Read(journal);
            const std::vector<std::string> lines = Lines(text);
            ASSERT_GE(lines.size(), 4u) << text;
            EXPECT_EQ(lines[0], "arenatown journal 1");
            EXPECT_EQ(lines[1], "written whole");
            EXPECT_EQ(lines[2], std::string("seed ") + game.seed);
            EXPECT_EQ(lines.back().substr(lines.back().rfind(' ') + 1), game.end);
            // The death comes before the key file's last keys, which the game never takes.
            const std::vector<std::string> taken = JournalKeyNames(text),
                                           script = KeyNamesOf(SourceFile(game.keys));
            ASSERT_LE(taken.size(), script.size());
            EXPECT_EQ(taken, std::vector<std::string>(script.begin(),
                                                      script.begin() + static_cast<long>(taken.size())));
            if (std::string(game.end) == "escape") {
                EXPECT_EQ(taken.size(), script.size());
            }
            for (const std::string replayMode : {"plain", "json"}) {
                const GameRun replayed = RunGame({"--" + replayMode, "--replay", journal}, "");
                EXPECT_EQ(replayed.status, 0) << replayed.err;
                EXPECT_EQ(replayed.err, "");
                EXPECT_TRUE(replayed.out == Golden(game, replayMode)) << "replayed in " << replayMode;
            }
        }
    }
}

// Without --seed a seed is drawn and written, so that the game replays.
TEST_F(Journals, AGameWithoutASeedReplaysAsItWent) {
    const std::string journal = Path("drawn.journal");
    const GameRun recorded = RunGame({"--plain", "--record", journal}, SourceFile("keys/typical_pass.keys"));
    EXPECT_EQ(recorded.status, 0);
    EXPECT_EQ(Lines(Read(journal)).at(2).rfind("seed ", 0), 0u);
    const GameRun replayed = RunGame({"--plain", "--replay", journal}, "");
    EXPECT_EQ(replayed.out, recorded.out);
}

bool WaitsForAKey(const nlohmann::json& frame) { return frame["wait"] == "key" || frame["wait"] == "number"; }

// A journal cut after any line replays to that point: the golden frames up
// to the wait for the first key it lacks, then the end. Resumed from there
// with the rest of the keys, the game ends as the whole one did, and the
// journal it leaves replays as the whole game.
TEST_F(Journals, AJournalCutAtEveryLineReplaysAndResumesToThatPoint) {
    const Game& game = kGames[0];
    const std::string keys = SourceFile(game.keys);
    const std::string whole = Path("whole.journal");
    ASSERT_EQ(RunGame({"--plain", "--seed", game.seed, "--record", whole}, keys).status, 0);
    const std::vector<std::string> lines = Lines(Read(whole));
    std::vector<nlohmann::json> golden;
    for (const std::string& frame : Lines(Golden(game, "json"))) {
        golden.push_back(nlohmann::json::parse(frame));
        golden.back().erase("seq");
    }
    const auto frames = [](const std::string& out) {
        std::vector<nlohmann::json> parsed;
        for (const std::string& frame : Lines(out)) {
            parsed.push_back(nlohmann::json::parse(frame));
            parsed.back().erase("seq");
        }
        return parsed;
    };
    for (std::size_t cut = 3; cut <= lines.size(); ++cut) {
        SCOPED_TRACE("the first " + std::to_string(cut) + " lines");
        const std::size_t keysKept = std::min(cut - 3, keys.size());
        const bool ended = cut == lines.size();
        const std::string journal = Path("cut.journal");
        Write(journal, Join(lines, cut));

        const GameRun replayed = RunGame({"--json", "--replay", journal}, "");
        std::vector<nlohmann::json> shown = frames(replayed.out);
        if (keysKept == keys.size()) {
            EXPECT_TRUE(shown == golden);
        } else {
            EXPECT_EQ(replayed.status, kBadJournal);
            EXPECT_NE(replayed.err.find("--resume plays on"), std::string::npos) << replayed.err;
            ASSERT_GE(shown.size(), 2u);
            EXPECT_EQ(shown.back()["wait"], "end");
            shown.pop_back();
            // Every key answers one wait, and the last wait has no answer.
            std::size_t waits = 0;
            for (const nlohmann::json& frame : shown) waits += WaitsForAKey(frame) ? 1 : 0;
            EXPECT_EQ(waits, keysKept + 1);
            EXPECT_TRUE(WaitsForAKey(shown.back()));
            ASSERT_LE(shown.size(), golden.size());
            EXPECT_TRUE(std::equal(shown.begin(), shown.end(), golden.begin())) << "the golden frames' start";
        }

        const GameRun resumed = RunGame({"--json", "--resume", journal}, keys.substr(keysKept));
        if (keysKept == keys.size()) {
            // The game is over: with its end written, or ended on its last key.
            EXPECT_EQ(resumed.status, kBadJournal);
            EXPECT_NE(resumed.err.find(ended ? "has ended (escape)" : "nothing to resume"), std::string::npos)
                << resumed.err;
            continue;
        }
        EXPECT_EQ(resumed.status, 0) << resumed.err;
        const std::vector<nlohmann::json> played = frames(resumed.out);
        ASSERT_FALSE(played.empty());
        EXPECT_TRUE(played.front() == shown.back()) << "the resumed game starts where the replay stopped";
        EXPECT_TRUE(played.back() == golden.back()) << "and ends as the whole game";
        EXPECT_EQ(JournalKeyNames(Read(journal)), KeyNamesOf(keys));
        EXPECT_TRUE(RunGame({"--plain", "--replay", journal}, "").out == Golden(game, "plain"));
    }
}

struct BadJournalCase {
    const char* name;
    std::string text;
    int status;
    const char* said;
};

// A journal of `size` bytes of whole, valid lines: keys after an Escape.
std::string Flood(const std::string& start, std::size_t size) {
    std::string flood = start + "0 n\n0 Space\n0 Esc\n";
    flood.reserve(size);
    while (flood.size() + 4 <= size) flood += "0 x\n";
    return flood;
}

// No byte of a journal reaches the terminal raw: a message shows at most a
// few dozen of them, every control byte escaped, on one line.
void ExpectSafeMessage(const std::string& err) {
    EXPECT_EQ(Lines(err).size(), 1u) << err;
    EXPECT_LT(err.size(), 400u) << err.substr(0, 400);
    for (const char ch : err.substr(0, err.size() - 1))
        ASSERT_TRUE(ch >= 0x20 && ch < 0x7f) << "a raw byte " << int(static_cast<unsigned char>(ch));
}

// Bad journals are refused with a sentence and a status, whatever they hold;
// one that only fails once it plays keeps what it played on the output.
TEST_F(Journals, BadJournalsAreSaidAndNothingCrashes) {
    const std::string start = "arenatown journal 1\nwritten whole\nseed 1\n";
    const BadJournalCase cases[] = {
        {"empty", "", kBadJournal, "cannot be played back: it is empty, not a journal."},
        {"truncated mid-line", start + "0 n\n0 Spa", kBadJournal, "line 5: the line is cut off"},
        {"unknown key name", start + "0 Banana\n", kBadJournal,
         "line 4: \"Banana\" is not the name of a key"},
        {"unknown version", "arenatown journal 9\n", kBadJournal, "of version 9, newer than the 1"},
        {"version 0", "arenatown journal 0\n", kBadJournal, "line 1: the journal is of version 0, which no"},
        {"huge time", start + "0 n\n1000000000000000 Space\n", kBadJournal, "is too large"},
        {"a key name that retitles and clears the terminal", start + "0 \x1b]2;OWNED\x07\x1b[2J\n",
         kBadJournal, "line 4: \"\\x1b]2;OWNED\\x07\\x1b[2J\" is not the name of a key"},
        {"a NUL in a key name", start + std::string("0 a\0b\n", 6), kBadJournal,
         "line 4: \"a\\x00b\" is not the name of a key"},
        {"an escape in the time", start + "\x1b[2J Space\n", kBadJournal,
         "\"\\x1b[2J\" is not a time in milliseconds"},
        {"an escape in the reason", start + "end 0 \x1b[2J\n", kBadJournal,
         "\"\\x1b[2J\" is not a reason a game ends"},
        {"a 1 MB key name", start + "0 " + std::string(1u << 20, 'x') + "\n", kBadJournal,
         "line 4: the line is longer than the 1024 bytes a journal's line may hold"},
        {"3 MB of keys after an Escape", Flood(start, 3u << 20), kBadJournal,
         "ended after 3 of its 786420 keys"},
        {"10 MB of keys after an Escape", Flood(start, 10u << 20), kBadJournal,
         "it is larger than the 4194304 bytes a journal may hold"},
        {"keys after the game's end", start + "0 n\n0 Space\n0 Esc\n0 1\nend 0 escape\n", kBadJournal,
         "ended after 3 of its 4 keys"},
        {"an end with keys missing", start + "0 n\nend 0 escape\n", kBadJournal,
         "waits for more than its 1 key, though"},
    };
    for (const BadJournalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string journal = Path("bad.journal");
        Write(journal, c.text);
        const GameRun run = RunGame({"--plain", "--replay", journal}, "");
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err.substr(0, 400);
        ExpectSafeMessage(run.err);
    }
    Write(Path("bad.journal"), start + "0 n\n0 Space\n");
    EXPECT_EQ(RunGame({"--plain", "--replay", Path("bad.journal")}, "").out,
              RunGame({"--plain", "--seed", "1"}, screens::kStartInMonochrome).out)
        << "what replayed is kept";
}

// What is no journal is refused before much of it is read: a device, a file
// past the size limit (whose bytes are never read), endless bytes from a
// pipe; and a journal that cannot be written on after its last line is not
// resumed.
TEST_F(Journals, EndlessAndOversizedInputsAreRefusedAtOnce) {
    const std::string big = Path("big.journal");
    {
        std::ofstream file(big);
        file << "arenatown journal 1\nwritten whole\nseed 1\n";
    }
    ASSERT_EQ(truncate(big.c_str(), 200l << 20), 0);  // 200 MB, most of them a hole
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string input;
        int status;
        std::string said;
    };
    const Case cases[] = {
        {"/dev/zero", {"--replay", "/dev/zero"}, "", kBadJournal, "it is a device, not a journal"},
        {"/dev/urandom", {"--replay", "/dev/urandom"}, "", kBadJournal, "it is a device, not a journal"},
        {"a 200 MB file",
         {"--replay", big},
         "",
         kBadJournal,
         "larger than the 4194304 bytes a journal may hold"},
        {"zeros from a pipe",
         {"--replay", "/dev/stdin"},
         std::string(20u << 20, '\0'),
         kBadJournal,
         "line 1: the line is longer than the 1024 bytes"},
        {"a journal from a pipe, resumed",
         {"--resume", "/dev/stdin"},
         "arenatown journal 1\nwritten whole\nseed 1\n0 n\n",
         1,
         "cannot be resumed: it is not a file that the game can write on after its last line."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"--plain"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const GameRun run = RunGame(arguments, c.input);
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        ExpectSafeMessage(run.err);
    }
}

// A journal file that cannot be made or read stops the game before it
// starts, with the status of an unusable terminal; a disk that fills stops
// only the journal, which says so.
TEST_F(Journals, FilesThatCannotBeUsedAreSaidBeforeTheGame) {
    const GameRun record =
        RunGame({"--plain", "--record", Path("no/such/folder")}, screens::kStartInMonochrome + "\x1b");
    EXPECT_EQ(record.status, 1);
    EXPECT_EQ(record.out, "");
    EXPECT_NE(record.err.find("cannot create the journal \"" + Path("no/such/folder") + "\": No such file"),
              std::string::npos)
        << record.err;
    for (const char* option : {"--replay", "--resume"}) {
        const GameRun missing = RunGame({"--plain", option, Path("missing")}, "");
        EXPECT_EQ(missing.status, 1) << option;
        EXPECT_EQ(missing.out, "") << option;
        EXPECT_NE(missing.err.find("cannot read the journal"), std::string::npos) << missing.err;
    }
}

// --record never replaces a file unasked, one letter away from --resume: the
// file stays as it was and the message names both ways on; --overwrite
// replaces it. A device is written on as it is.
TEST_F(Journals, RecordingOntoAFileIsRefusedUnlessOverwriteIsGiven) {
    const std::string journal = Path("kept.journal");
    const std::string cutOff = "arenatown journal 1\nwritten whole\nseed 1\n0 n\nend 10 signal\n";
    Write(journal, cutOff);
    const GameRun refused =
        RunGame({"--plain", "--seed", "2", "--record", journal}, screens::kStartInMonochrome + "\x1b");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "arenatown: the journal \"" + journal +
                               "\" already exists: --resume plays on in it, --overwrite replaces it.\n");
    EXPECT_EQ(Read(journal), cutOff);

    const GameRun replaced = RunGame({"--plain", "--seed", "2", "--record", journal, "--overwrite"},
                                     screens::kStartInMonochrome + "\x1b");
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(Lines(Read(journal)).at(2), "seed 2");
    EXPECT_EQ(RunGame({"--plain", "--replay", journal}, "").out, replaced.out);

    EXPECT_EQ(RunGame({"--plain", "--record", "/dev/null"}, screens::kStartInMonochrome + "\x1b").status, 0);
}

TEST_F(Journals, AFullDiskCutsTheJournalShortButNotTheGame) {
    const std::string keys = SourceFile("keys/typical_pass.keys");
    const std::string golden = SourceFile("expected/typical_pass.txt");
    const GameRun full = RunGame({"--plain", "--seed", kTypicalSeed, "--record", "/dev/full"}, keys);
    EXPECT_EQ(full.status, 0);
    EXPECT_EQ(full.out, golden);
    EXPECT_NE(full.err.find("was cut short"), std::string::npos) << full.err;

    const std::string journal = Path("limited.journal");
    constexpr std::size_t kLimit = 120;
    const GameRun limited = RunGame({"--plain", "--seed", kTypicalSeed, "--record", journal}, keys, kLimit);
    EXPECT_EQ(limited.status, 0);
    EXPECT_EQ(limited.out, golden);
    const std::string text = Read(journal);
    EXPECT_LE(text.size(), kLimit);
    EXPECT_EQ(Lines(text).at(1), "written short");
    EXPECT_EQ(text.back(), '\n') << "no half line is left";
    const std::vector<std::string> kept = JournalKeyNames(text);
    const std::vector<std::string> all = KeyNamesOf(keys);
    ASSERT_LT(kept.size(), all.size());
    EXPECT_EQ(kept, std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(kept.size())));
    const GameRun replayed = RunGame({"--plain", "--replay", journal}, "");
    EXPECT_EQ(replayed.status, kBadJournal);
    EXPECT_NE(replayed.err.find("(the disk was full)"), std::string::npos) << replayed.err;

    // Resumed, the journal holds the whole game, and still says keys were lost once.
    const GameRun resumed = RunGame({"--plain", "--resume", journal}, keys.substr(kept.size()));
    EXPECT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_EQ(Lines(Read(journal)).at(1), "written short");
    EXPECT_EQ(RunGame({"--plain", "--replay", journal}, "").out, golden);
}

}  // namespace
}  // namespace arenatown::transcripts
