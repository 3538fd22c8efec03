#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "real_game.h"

namespace arenatown::pty {
namespace {

// True when every cell of the 80-column area on rows 1..rows has the colours
// of the answer: light grey on blue, or the terminal's own default colours.
bool AreaInColours(Session& session, int rows, bool blue, std::string* where = nullptr) {
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= 80; ++column) {
            const Cell cell = session.At(row, column);
            const bool ok = blue ? IsBlue(cell.background) && IsLightGrey(cell.foreground)
                                 : cell.background.isDefault && cell.foreground.isDefault;
            if (!ok) {
                if (where)
                    *where = "row " + std::to_string(row) + " column " + std::to_string(column) + ": " +
                             Describe(cell.foreground) + " on " + Describe(cell.background);
                return false;
            }
        }
    return true;
}

TEST(StartUp, AsksTheColourQuestionInDefaultColoursWithTheCursorHidden) {
    auto game = StartGame();
    ASSERT_TRUE(ShowsRow(*game, 1, text::kColourQuestion));
    EXPECT_TRUE(ShowsRow(*game, 2, " y/n"));
    EXPECT_FALSE(game->CursorVisible());
    std::string where;
    EXPECT_TRUE(AreaInColours(*game, 25, false, &where)) << where;
}

struct Answer {
    const char* name;
    const char* ignoredFirst;  // keys the question must not act on, sent in one piece
    const char* answer;
    bool blue;
};

class ColourAnswer : public ::testing::TestWithParam<Answer> {};

TEST_P(ColourAnswer, ColoursTheInstructionsAsAnswered) {
    const Answer& c = GetParam();
    auto game = StartGame();
    ASSERT_TRUE(ShowsRow(*game, 1, text::kColourQuestion));
    if (*c.ignoredFirst) game->Send(c.ignoredFirst);
    game->Send(c.answer);
    ASSERT_TRUE(ShowsRow(*game, 4, text::kInstructionsLast));
    EXPECT_EQ(game->Row(1), text::kInstructionsFirst);
    EXPECT_EQ(game->Row(2), " Press i at almost any time to see your inventory.");
    EXPECT_EQ(game->Row(3), " Press e at almost any time to equip your character.");
    std::string where;
    EXPECT_TRUE(game->WaitUntil([&] { return AreaInColours(*game, 25, c.blue, &where); })) << where << "\n"
                                                                                           << game->Dump();
    EXPECT_FALSE(game->CursorVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ColourAnswer,
    ::testing::Values(Answer{"y", "", "y", true}, Answer{"Y", "", "Y", true}, Answer{"n", "", "n", false},
                      Answer{"N", "", "N", false},
                      // Keys that are not an answer, an Up arrow among them, and Alt+y (its
                      // bytes arrive together, so it is one key and not Escape then "y").
                      Answer{"OtherKeysFirst", "x5ie\r\x1bOA\x1by", "n", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The colour a fixed entry of the standard 256-colour palette shows.
std::array<int, 3> StandardRgb(int index) {
    if (index >= 232) return {8 + 10 * (index - 232), 8 + 10 * (index - 232), 8 + 10 * (index - 232)};
    constexpr int kLevels[] = {0, 95, 135, 175, 215, 255};
    const int i = index - 16;
    return {kLevels[i / 36], kLevels[i / 6 % 6], kLevels[i % 6]};
}

bool Near(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    return std::abs(a[0] - b[0]) <= 10 && std::abs(a[1] - b[1]) <= 10 && std::abs(a[2] - b[2]) <= 10;
}

struct KindCase {
    const char* term;
    enum { FixedPalette, BasicColours, NoColour } expected;
    const char* noColor = nullptr;  // NO_COLOR's value, unset when null
    const char* name = nullptr;     // the case's name, when not the terminal's
};

class TerminalKind : public ::testing::TestWithParam<KindCase> {};

// On a 256-colour terminal the PC shades come from the fixed part of the
// palette, which no colour theme changes; with 8 or 16 colours the basic blue
// and white; without colour, or when NO_COLOR has a value, the game plays in
// plain text (an empty NO_COLOR asks for nothing, by its convention).
TEST_P(TerminalKind, ShowsTheBlueScreenAsTheTerminalCan) {
    const KindCase& c = GetParam();
    auto options = GameOptions({}, c.term);
    if (c.noColor) options.environment = {{"NO_COLOR", std::string(c.noColor)}};
    auto game = StartGame(options);
    ASSERT_TRUE(ToInstructions(*game, "y"));
    game->WaitQuiet(20ms);
    const Cell cell = game->At(1, 2);
    switch (c.expected) {
        case KindCase::FixedPalette:
            ASSERT_GE(cell.background.index, 16);
            ASSERT_GE(cell.foreground.index, 16);
            EXPECT_TRUE(Near(StandardRgb(cell.background.index), {0, 0, 170})) << cell.background.index;
            EXPECT_TRUE(Near(StandardRgb(cell.foreground.index), {170, 170, 170})) << cell.foreground.index;
            break;
        case KindCase::BasicColours:
            EXPECT_EQ(cell.background.index, 4);
            EXPECT_EQ(cell.foreground.index, 7);
            break;
        case KindCase::NoColour:
            EXPECT_TRUE(cell.background.isDefault);
            EXPECT_TRUE(cell.foreground.isDefault);
            break;
    }
    game->Send(" ");
    EXPECT_TRUE(ShowsRow(*game, 1, text::kTown));
}

INSTANTIATE_TEST_SUITE_P(
    Colours, TerminalKind,
    ::testing::Values(KindCase{"xterm-256color", KindCase::FixedPalette},
                      KindCase{"tmux-256color", KindCase::FixedPalette},
                      KindCase{"screen-256color", KindCase::FixedPalette},
                      KindCase{"xterm", KindCase::BasicColours}, KindCase{"linux", KindCase::BasicColours},
                      KindCase{"screen", KindCase::BasicColours}, KindCase{"vt100", KindCase::NoColour},
                      KindCase{"xterm-256color", KindCase::NoColour, "1", "NoColorSet"},
                      KindCase{"linux", KindCase::NoColour, "no", "NoColorOnLinux"},
                      KindCase{"xterm-256color", KindCase::FixedPalette, "", "NoColorEmpty"}),
    [](const auto& info) {
        std::string name = info.param.name ? info.param.name : info.param.term;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

TEST(StartUp, EscapeAloneAtTheColourQuestionIsIgnored) {
    auto game = StartGame();
    ASSERT_TRUE(ShowsRow(*game, 1, text::kColourQuestion));
    const uint64_t readBefore = game->ProgramReadBytes().value_or(0);
    game->Send(keys::kEscape);
    // Once the program has the Escape, longer than the delay after which a
    // lone Escape counts as the key, so that the answer cannot join it as Alt+y.
    game->WaitUntil([&] { return game->ProgramReadBytes().value_or(0) > readBefore; });
    game->WaitQuiet(150ms, 150ms);
    EXPECT_TRUE(game->Running());
    game->Send("y");
    ASSERT_TRUE(ShowsRow(*game, 4, text::kInstructionsLast));
}

// With an alternate screen the last lines are written again on the normal
// screen after leaving it; without one they are already there. Either way
// they stand there once.
class EscapeAtTheInstructions : public ::testing::TestWithParam<const char*> {};

TEST_P(EscapeAtTheInstructions, EndsWithTheTerminalAsBeforeAndTheLinesReadableOnce) {
    auto game = StartGame(GameOptions({}, GetParam()));
    ASSERT_TRUE(ToInstructions(*game, "y"));
    game->Send(keys::kEscape);
    ASSERT_TRUE(EndsWith(*game, 0));
    EXPECT_TRUE(SettingsAsAtStart(*game));
    EXPECT_FALSE(game->AlternateScreen());
    EXPECT_TRUE(game->CursorVisible());

    std::vector<std::string> lines = game->Scrollback();
    for (int row = 1; row <= game->size().rows; ++row) lines.push_back(game->Row(row));
    for (const std::string& expected : {text::kInstructionsFirst, text::kInstructionsLast}) {
        int seen = 0;
        for (const std::string& line : lines) seen += line == expected;
        EXPECT_EQ(seen, 1) << expected << "\n" << game->Dump();
    }
    // The colours are reset: what the shell prints next is in its own colours.
    EXPECT_TRUE(game->PenInDefaultColours());
}

INSTANTIATE_TEST_SUITE_P(Terminals, EscapeAtTheInstructions,
                         ::testing::Values("xterm-256color", "linux", "vt100"), [](const auto& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

TEST(StartUp, AnUnknownTerminalTypeGetsOneSentenceAndNoEscapeCodes) {
    auto game = StartGame(GameOptions({}, "no-such-terminal-type"));
    ASSERT_TRUE(EndsWith(*game, 1));
    const std::string& out = game->Transcript();
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
    ASSERT_FALSE(out.empty());
    // One sentence on one line (the terminal turns its line end into CR LF).
    const std::string firstLine = out.substr(0, out.find_first_of("\r\n"));
    EXPECT_FALSE(firstLine.empty());
    EXPECT_EQ(out.find_first_not_of("\r\n", firstLine.size()), std::string::npos) << out;
}

// Keys that do not come from a terminal, with the output on one: the full
// screen cannot read them, so a sentence on standard error and status 1.
// (Output that is not a terminal gets the plain line mode instead.)
TEST(StartUp, InputNotATerminalSaysSoAndEnds) {
    int err[2];
    ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int output = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(input, 0);
    ASSERT_GE(output, 0);
    std::string program = ARENATOWN_BINARY;
    char* argv[] = {program.data(), nullptr};
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(input, STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        setenv("TERM", "xterm-256color", 1);
        execv(argv[0], argv);
        _exit(127);
    }
    close(err[1]);
    close(input);
    close(output);
    // Standard error is read to its end, within the limit; a program that
    // hangs instead is killed, since it is ours.
    std::string stderrText;
    const auto deadline = Clock::now() + kLimit;
    pollfd fd{err[0], POLLIN, 0};
    bool ended = false;
    while (!ended && Clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (poll(&fd, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(err[0], buffer, sizeof buffer);
        if (n > 0) {
            stderrText.append(buffer, static_cast<size_t>(n));
        } else {
            ended = true;
        }
    }
    close(err[0]);
    if (!ended) kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(master);
    EXPECT_TRUE(ended) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(stderrText.find('\x1b'), std::string::npos) << stderrText;
    ASSERT_FALSE(stderrText.empty());
    EXPECT_EQ(stderrText.find('\n'), stderrText.size() - 1) << stderrText;
}

}  // namespace
}  // namespace arenatown::pty
