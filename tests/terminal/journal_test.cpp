#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "emulated_terminal.h"
#include "real_game.h"
#include "scratch_folder.h"

namespace arenatown::pty {
namespace {

// A journal that cannot be played as asked.
constexpr int kBadJournal = 3;

// Past the instructions, a long sword's worth of shopping (gold 100 to 30),
// the street; then back to town and Escape.
const std::string kToTheStreet =
    text::kStartInMonochrome + text::kTownToArmory + text::Buy(item::LongSword) + text::kArmoryToStreet;
const std::string kHome = text::kStreetToTown + keys::kEscape;
// From the street into a fight, and one attack.
const std::string kOneAttack = text::kStreetToFight + text::kAttack;

// Each test's journals in a folder of its own.
class Journals : public testing::ScratchTest {
protected:
    // The program's standard output with `arguments`, `input` as its keys from a file.
    std::string Output(const std::string& arguments, const std::string& input = "") {
        Write(Path("input"), input);
        FILE* pipe =
            popen((std::string(ARENATOWN_BINARY) + " " + arguments + " < " + Path("input")).c_str(), "r");
        std::string out;
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, got);
        lastStatus_ = WEXITSTATUS(pclose(pipe));
        return out;
    }
    std::unique_ptr<Session> Start(const std::vector<std::string>& arguments) {
        Options options = GameOptions();
        options.arguments = arguments;
        return StartGame(options);
    }
    static std::vector<std::string> Screen(const Session& session) {
        std::vector<std::string> rows;
        for (int row = 1; row <= 25; ++row) rows.push_back(session.Row(row));
        return rows;
    }

    int lastStatus_ = -1;
};

// What the full-screen game took replays in --plain as the same keys from a
// script play.
TEST_F(Journals, AFullScreenGameReplaysInPlainAsItsKeysPlay) {
    const std::string journal = Path("full.journal");
    const std::string keys = kToTheStreet + kOneAttack + kHome;
    auto game = Start({"--seed", "1", "--record", journal});
    game->Send(keys);
    ASSERT_TRUE(EndsWith(*game, 0));
    const std::string replayed = Output("--plain --replay " + journal);
    EXPECT_EQ(lastStatus_, 0);
    EXPECT_EQ(replayed, Output("--plain --seed 1", keys));
    EXPECT_NE(Read(journal).find("\nend "), std::string::npos);
}

// Cut off by a hang-up, the game resumes on the same screen, gold and health
// as they stood, and the journal goes on to hold the whole game.
TEST_F(Journals, AGameCutOffBySighupResumesWhereItStood) {
    const std::string journal = Path("hangup.journal");
    auto first = Start({"--seed", "1", "--record", journal});
    first->Send(kToTheStreet);
    ASSERT_TRUE(ShowsRow(*first, 1, text::kStreetRow1));
    ASSERT_TRUE(ShowsRow(*first, 23, " Gold: 30                                             Health: 100"));
    const std::vector<std::string> before = Screen(*first);
    first->Signal(SIGHUP);
    ASSERT_TRUE(EndsWith(*first, 128 + SIGHUP));
    EXPECT_NE(Read(journal).find("\nend "), std::string::npos) << Read(journal);

    auto resumed = Start({"--resume", journal});
    ASSERT_TRUE(ShowsRow(*resumed, 1, text::kStreetRow1));
    EXPECT_EQ(Screen(*resumed), before) << resumed->Dump();
    resumed->Send(kHome);
    ASSERT_TRUE(EndsWith(*resumed, 0));
    EXPECT_EQ(Output("--plain --replay " + journal), Output("--plain --seed 1", kToTheStreet + kHome));
    EXPECT_EQ(lastStatus_, 0);

    // The game has ended now: there is nothing to resume.
    auto again = Start({"--resume", journal});
    EXPECT_TRUE(EndsWith(*again, kBadJournal));
}

// A game that records or resumes a journal holds it for the whole sitting:
// a second game that would write on it is refused at once with one sentence
// and status 1, the journal untouched; a replay reads it all the same.
TEST_F(Journals, ASecondGameOnAJournalInUseIsRefusedAndTheJournalKept) {
    const std::string journal = Path("shared.journal");
    const std::string inUse = "arenatown: the journal \"" + journal +
                              "\" is in use by another game: try again once that game has ended.\n";
    auto first = Start({"--seed", "1", "--record", journal});
    ASSERT_TRUE(ShowsRow(*first, 1, text::kColourQuestion));
    first->Send("n");
    ASSERT_TRUE(ShowsRow(*first, 1, text::kInstructionsFirst));
    const std::string recorded = Read(journal);
    for (const std::string& second : {"--record " + journal + " --overwrite", "--resume " + journal}) {
        SCOPED_TRACE(second);
        EXPECT_EQ(Output("--plain " + second + " 2>&1", text::kStartInMonochrome + "\x1b"), inUse);
        EXPECT_EQ(lastStatus_, 1);
        EXPECT_EQ(Read(journal), recorded);
    }
    EXPECT_NE(Output("--plain --replay " + journal + " 2>/dev/null"), "");
    EXPECT_EQ(lastStatus_, kBadJournal) << "its keys run out where the game stands";

    // The first game cut off, two resumes of it: the second is refused.
    first->Signal(SIGHUP);
    ASSERT_TRUE(EndsWith(*first, 128 + SIGHUP));
    auto resumed = Start({"--resume", journal});
    ASSERT_TRUE(ShowsRow(*resumed, 1, text::kInstructionsFirst));
    const std::string cutOff = Read(journal);
    EXPECT_EQ(Output("--plain --resume " + journal + " 2>&1", "\x1b"), inUse);
    EXPECT_EQ(lastStatus_, 1);
    EXPECT_EQ(Read(journal), cutOff);
    resumed->Send(" \x1b");
    ASSERT_TRUE(EndsWith(*resumed, 0));
    EXPECT_EQ(Output("--plain --replay " + journal),
              Output("--plain --seed 1", text::kStartInMonochrome + "\x1b"));
    EXPECT_EQ(lastStatus_, 0);
}

// A resume that does not play leaves the journal byte for byte as it was:
// refused for its ended game, for a terminal it cannot use, with standard
// error closed (where a message must not land in the journal). One that
// plays drops the half line a full disk left and keeps "written short".
TEST_F(Journals, ARefusedResumeChangesNoByte) {
    const std::string journal = Path("short.journal");
    const std::string cutOff = "arenatown journal 1\nwritten short\nseed 1\n0 n\nend 10 signal\n20 Sp";
    const std::string ended = "arenatown journal 1\nwritten short\nseed 1\n0 n\n0 Space\n0 Esc\n20 Sp";
    struct Case {
        const char* name;
        std::string text;
        std::string term;
        int status;
        bool stderrClosed;
    };
    const Case cases[] = {
        {"its game ended on its last key", ended, "xterm-256color", kBadJournal, false},
        {"its game ended, standard error closed", ended, "xterm-256color", kBadJournal, true},
        {"an unknown terminal type", cutOff, "nosuch", 1, false},
        {"an unknown terminal type, standard error closed", cutOff, "nosuch", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(journal, c.text);
        Options options = GameOptions({}, c.term);
        options.arguments = {"--resume", journal};
        if (c.stderrClosed) options.closedDescriptors = {STDERR_FILENO};
        auto game = StartGame(options);
        EXPECT_TRUE(EndsWith(*game, c.status));
        EXPECT_EQ(Read(journal), c.text);
    }

    // A game that cannot start leaves no new journal to stand in the way of the next try.
    Options options = GameOptions({}, "nosuch");
    options.arguments = {"--record", Path("new.journal")};
    EXPECT_TRUE(EndsWith(*StartGame(options), 1));
    EXPECT_NE(access(Path("new.journal").c_str(), F_OK), 0);

    Write(journal, cutOff);
    auto played = Start({"--resume", journal});
    ASSERT_TRUE(ShowsRow(*played, 1, text::kInstructionsFirst));
    EXPECT_EQ(Read(journal), cutOff) << "nothing is written before a key is taken";
    played->Send(" \x1b");
    ASSERT_TRUE(EndsWith(*played, 0));
    const std::string after = Read(journal);
    EXPECT_EQ(after.rfind(cutOff.substr(0, cutOff.size() - 5), 0), 0u) << after;
    EXPECT_EQ(after.find("20 Sp"), std::string::npos) << after;
    EXPECT_NE(after.find("\nwritten short\n"), std::string::npos) << after;
    EXPECT_EQ(Output("--plain --replay " + journal),
              Output("--plain --seed 1", text::kStartInMonochrome + "\x1b"));
}

// Resumed, a journal goes on after everything it holds: keys refused on the
// way ring no bell (the player hears the first one of their own), and the
// times of the new keys never go back, also where an end came after the
// last key.
TEST_F(Journals, AResumedJournalRingsNoOldBellAndGoesOnInTime) {
    const std::string journal = Path("refused.journal");
    // Up, which an amount's line refuses with a bell, twice at the armory's list.
    Write(journal, "arenatown journal 1\nwritten whole\nseed 1\n0 n\n0 Space\n0 " + text::kTownToStoreFront +
                       "\n0 " + text::kStoreFrontToArmory + "\n10 Up\n20 Up\nend 50000 signal\n");
    auto resumed = Start({"--resume", journal});
    ASSERT_TRUE(ShowsSomewhere(*resumed, " Choose a number?"));
    EXPECT_EQ(resumed->Bells(), 0);
    resumed->Send("\x1b[A");
    ASSERT_TRUE(resumed->WaitUntil([&] { return resumed->Bells() == 1; })) << "a refused key rings";
    resumed->Send(text::kLeaveArmory);
    ASSERT_TRUE(ShowsRow(*resumed, 1, text::kTown));
    resumed->Send(keys::kEscape);
    ASSERT_TRUE(EndsWith(*resumed, 0));

    std::istringstream lines(Read(journal));
    std::string line;
    long last = 0;
    int keysAfter = 0;
    while (std::getline(lines, line)) {
        const bool end = line.rfind("end ", 0) == 0;
        if (!end && !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
        const long at = std::stol(line.substr(end ? 4 : 0));
        EXPECT_GE(at, last) << line;
        last = at;
        if (!end && at >= 50000) ++keysAfter;
    }
    EXPECT_EQ(keysAfter, 5) << Read(journal);
    EXPECT_EQ(Output("--plain --replay " + journal),
              Output("--plain --seed 1", text::kStartInMonochrome + text::kTownToArmory +
                                             "\x1b[A\x1b[A\x1b[A" + text::kLeaveArmory + "\x1b"));
    EXPECT_EQ(lastStatus_, 0);
}

// A journal whose keys came 100 seconds apart.
constexpr const char* kSlowJournal =
    "arenatown journal 1\nwritten whole\nseed 1\n0 n\n100000 Space\n200000 2\n";

// Any key skips the wait for the next recorded key; Escape stops the
// replay and leaves its screen; --speed makes the waits short.
TEST_F(Journals, TheViewerSkipsOrStopsAFullScreenReplay) {
    const std::string journal = Path("slow.journal");
    Write(journal, kSlowJournal);
    auto skipped = Start({"--replay", journal});
    ASSERT_TRUE(ShowsRow(*skipped, 1, text::kInstructionsFirst));
    skipped->Send("x");
    ASSERT_TRUE(ShowsRow(*skipped, 1, text::kTown));
    skipped->Send("x");
    // Its keys run out at the street, where the journal ends.
    ASSERT_TRUE(EndsWith(*skipped, kBadJournal));
    EXPECT_TRUE(ShowsSomewhere(*skipped, text::kStreetChoices));

    auto stopped = Start({"--replay", journal});
    ASSERT_TRUE(ShowsRow(*stopped, 1, text::kInstructionsFirst));
    stopped->Send(keys::kEscape);
    ASSERT_TRUE(EndsWith(*stopped, 0));
    EXPECT_TRUE(ShowsSomewhere(*stopped, text::kInstructionsFirst));

    Write(journal,
          "arenatown journal 1\nwritten whole\nseed 1\n0 n\n2000 Space\n4000 " + text::kTownToStreet + "\n");
    auto fast = Start({"--replay", journal, "--speed", "1000"});
    EXPECT_TRUE(EndsWith(*fast, kBadJournal));
    EXPECT_TRUE(ShowsSomewhere(*fast, text::kStreetChoices));
}

// The asciicast of a replay: the v2 header, then frames stamped with the
// journal's times, which draw in a terminal emulator the screens of the same
// replay's JSON frames; and asciinema's own player shows its last screen.
TEST_F(Journals, AnAsciicastShowsTheReplaysScreensAtTheirTimes) {
    const std::string journal = Path("cast.journal");
    const std::string keys = kToTheStreet + kOneAttack + kHome;
    Output("--plain --seed 1 --record " + journal, keys);
    const std::string cast = Output("--replay " + journal + " --asciicast");
    EXPECT_EQ(lastStatus_, 0);
    std::istringstream lines(cast);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    const nlohmann::json header = nlohmann::json::parse(line);
    EXPECT_EQ(header["version"], 2);
    EXPECT_EQ(header["width"], 80);
    EXPECT_EQ(header["height"], 25);

    EmulatedTerminal terminal(25, 80);
    std::vector<std::vector<std::string>> drawn;
    double last = 0;
    while (std::getline(lines, line)) {
        const nlohmann::json event = nlohmann::json::parse(line);
        ASSERT_TRUE(event.is_array() && event.size() == 3) << line;
        ASSERT_EQ(event[1], "o");
        EXPECT_GE(event[0].get<double>(), last);
        last = event[0].get<double>();
        terminal.Feed(event[2].get<std::string>());
        std::vector<std::string> rows;
        for (int row = 1; row <= 25; ++row) rows.push_back(terminal.Row(row));
        if (drawn.empty() || drawn.back() != rows) drawn.push_back(rows);
    }
    std::vector<std::vector<std::string>> framed;
    std::istringstream frames(Output("--json --replay " + journal));
    while (std::getline(frames, line)) {
        const auto rows = nlohmann::json::parse(line)["rows"].get<std::vector<std::string>>();
        if (framed.empty() || framed.back() != rows) framed.push_back(rows);
    }
    EXPECT_EQ(drawn, framed);

    // The last frame comes when the last key is taken.
    const std::string text = Read(journal);
    const std::size_t lastKey = text.rfind('\n', text.rfind("\nend ") - 1) + 1;
    EXPECT_EQ(static_cast<long>(last * 1000 + 0.5), std::stol(text.substr(lastKey))) << text;

    if (access("/usr/bin/asciinema", X_OK) != 0) GTEST_SKIP() << "asciinema is not installed";
    Write(Path("game.cast"), cast);
    Options options;
    options.program = "/usr/bin/asciinema";
    options.arguments = {"cat", Path("game.cast")};
    Session player(options);
    ASSERT_TRUE(player.WaitExit(kLimit).has_value());
    EXPECT_EQ(Screen(player), framed.back()) << player.Dump();
}

// The frames of an asciicast carry the journal's own times, in seconds to the
// millisecond, and --speed divides them: a hand-written journal with known
// times, one frame a screen.
TEST_F(Journals, AnAsciicastIsStampedWithTheJournalsTimes) {
    const std::string journal = Path("timed.journal");
    Write(journal,
          "arenatown journal 1\nwritten whole\nseed 1\n0 n\n1500 Space\n4000 " + text::kTownToStreet + "\n");
    struct Case {
        const char* speed;
        std::vector<std::string> stamps;
    };
    const Case cases[] = {
        {"1", {"0.000", "0.000", "1.500", "4.000"}},
        {"2", {"0.000", "0.000", "0.750", "2.000"}},
        {"0.5", {"0.000", "0.000", "3.000", "8.000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("--speed ") + c.speed);
        std::istringstream lines(
            Output("--replay " + journal + " --asciicast --speed " + c.speed + " 2>/dev/null"));
        EXPECT_EQ(lastStatus_, kBadJournal) << "its keys run out in the street";
        std::string line;
        std::getline(lines, line);
        std::vector<std::string> stamps;
        while (std::getline(lines, line)) stamps.push_back(line.substr(1, line.find(',') - 1));
        EXPECT_EQ(stamps, c.stamps);
    }
}

}  // namespace
}  // namespace arenatown::pty
