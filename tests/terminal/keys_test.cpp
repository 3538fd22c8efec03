/*
 * Plays the real game in a terminal session, sends it the raw bytes that keys produce, and reads
 * their effect from the screen, the bell count and the cursor. Each test starts its own game, goes
 * to the town and from there to the armory's number prompt or the street. That order matters,
 * since a key sent before its screen is up could be answered by the one before it.
 */
#include <gtest/gtest.h>

#include <thread>

#include "real_game.h"

namespace arenatown::pty {
namespace {

// The line editor makes every key of the mapping visible: what it does to
// the typed line of the armory's " Choose a number? ", and whether it beeps.
struct EditCase {
    const char* name;
    const char* term;
    // C++ reads as many hex digits as follow \x, so a literal is split where a typed digit comes
    // next: "\x15" "3" is Ctrl+U and then 3, while "\x153" would be one escape.
    const char* keys;  // written in one piece, as a fast typist's keys arrive
    // The text after the prompt once the keys are handled. Typing overwrites at the cursor: 12,
    // Left, 3 gives 13, since the cursor stood on the 2. With Insert on, 12, Home, Insert, 3 gives
    // 312.
    const char* typed;
    int bells;
};

class LineEditorKey : public ::testing::TestWithParam<EditCase> {};

// Ctrl+Left goes to the start of the word, so 12 34 becomes 12 54 when a 5 follows. Ctrl+End
// erases from the cursor on: 1234, Home, Right, Ctrl+End leaves 1. Tab fills up to eight columns,
// so six blanks stand between 12 and 3.
TEST_P(LineEditorKey, EditsTheTypedLine) {
    const EditCase& c = GetParam();
    auto game = StartGame(GameOptions({}, c.term));
    ASSERT_TRUE(ToTown(*game));
    ASSERT_TRUE(TownToArmoryList(*game));
    EXPECT_TRUE(game->CursorVisible()) << "the cursor shows while a number is typed";
    const int bellsBefore = game->Bells();
    game->Send(c.keys);
    // The game answers in its own time, so the wait is for text and beeps together. Both are
    // compared again below, so that a failure tells which of them was wrong.
    const bool shown = game->WaitUntil([&] {
        return TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber) == c.typed &&
               game->Bells() - bellsBefore == c.bells;
    });
    EXPECT_TRUE(shown) << game->Dump();
    EXPECT_EQ(TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber), c.typed);
    EXPECT_EQ(game->Bells() - bellsBefore, c.bells);
    EXPECT_TRUE(game->Running());
}

// The two terminals send different bytes for the same key: Left is ESC O D in the xterm cases and
// ESC [ D in the linux ones, and F1 is ESC O P against ESC [ [ A.
constexpr const char* kXterm = "xterm-256color";
constexpr const char* kLinux = "linux";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditorKey,
    ::testing::Values(
        EditCase{"Digits",             kXterm, "12", "12", 0},
        EditCase{"BackspaceAs8",       kXterm, "12\x08", "1", 0},
        EditCase{"BackspaceAs127",     kXterm, "12\x7f", "1", 0},
        EditCase{"Left",               kXterm, "12\x1bOD3", "13", 0},
        EditCase{"RightAppendsABlank", kXterm, "12\x1bOC3", "12 3", 0},
        EditCase{"HomeSs3",            kXterm, "12\x1bOH3", "32", 0},
        EditCase{"HomeCsi",            kXterm, "12\x1b[H3", "32", 0},
        EditCase{"HomeTilde1",         kXterm, "12\x1b[1~3", "32", 0},
        EditCase{"HomeTilde7",         kXterm, "12\x1b[7~3", "32", 0},
        EditCase{"EndSs3",             kXterm, "12\x1bOH\x1bOF3", "123", 0},
        EditCase{"EndCsi",             kXterm, "12\x1bOH\x1b[F3", "123", 0},
        EditCase{"EndTilde4",          kXterm, "12\x1bOH\x1b[4~3", "123", 0},
        EditCase{"EndTilde8",          kXterm, "12\x1bOH\x1b[8~3", "123", 0},
        EditCase{"Insert",             kXterm, "12\x1bOH\x1b[2~3", "312", 0},
        EditCase{"Delete",             kXterm, "12\x1bOH\x1b[3~", "2", 0},
        EditCase{"CtrlLeft",           kXterm, "12 34\x1b[1;5D5", "12 54", 0},
        EditCase{"CtrlRight",          kXterm, "12 34\x1bOH\x1b[1;5C5", "12 54", 0},
        EditCase{"CtrlEnd",            kXterm, "1234\x1bOH\x1bOC\x1b[1;5F", "1", 0},
        EditCase{"CtrlU",              kXterm, "12\x15" "3", "3", 0},
        EditCase{"Tab",                kXterm, "12\t3", "12      3", 0},
        EditCase{"UpBeeps",            kXterm, "12\x1bOA3", "123", 1},
        EditCase{"DownBeeps",          kXterm, "12\x1bOB3", "123", 1},
        EditCase{"CtrlHomeBeeps",      kXterm, "12\x1b[1;5H3", "123", 1},
        EditCase{"CtrlPageDownBeeps",  kXterm, "12\x1b[6;5~3", "123", 1},
        EditCase{"AltLetterBeeps",     kXterm, "12\x1bx3", "123", 1},
        EditCase{"FunctionKeysAndPagesIgnored", kXterm,
                 "1\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~"
                 "\x1b[5~\x1b[6~2", "12", 0},
        EditCase{"NoPcCharacterIgnored", kXterm, "1\xe2\x82\xac\x80\xf0\x9f\x98\x80" "2", "12", 0},
        EditCase{"MouseReportsIgnored", kXterm, "1\x1b[M !!\x1b[<0;10;5M\x1b[<0;10;5m2", "12", 0},
        EditCase{"LinuxLeft",          kLinux, "12\x1b[D3", "13", 0},
        EditCase{"LinuxRight",         kLinux, "12\x1b[C3", "12 3", 0},
        EditCase{"LinuxHome",          kLinux, "12\x1b[1~3", "32", 0},
        EditCase{"LinuxEnd",           kLinux, "12\x1b[1~\x1b[4~3", "123", 0},
        EditCase{"LinuxInsert",        kLinux, "12\x1b[1~\x1b[2~3", "312", 0},
        EditCase{"LinuxDelete",        kLinux, "12\x1b[1~\x1b[3~", "2", 0},
        EditCase{"LinuxBackspace",     kLinux, "12\x7f", "1", 0},
        EditCase{"LinuxUpBeeps",       kLinux, "12\x1b[A3", "123", 1},
        EditCase{"LinuxFunctionKeysIgnored", kLinux,
                 "1\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E\x1b[17~\x1b[21~\x1b[23~\x1b[24~\x1b[5~\x1b[6~2", "12", 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LineEditor, EscapeAloneErasesTheLineAndDoesNotEndTheGame) {
    auto game = StartGame();
    ASSERT_TRUE(ToTown(*game));
    ASSERT_TRUE(TownToArmoryList(*game));
    game->Send("12");
    ASSERT_TRUE(game->WaitUntil(
        [&] { return TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber) == "12"; }));
    game->Send(keys::kEscape);
    // The empty line must be seen before the 3 goes out. An ESC with a 3 right behind it could be
    // read as one Alt key, which beeps and erases nothing, as in AltLetterBeeps.
    EXPECT_TRUE(game->WaitUntil([&] {
        return TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber).empty();
    })) << game->Dump();
    game->Send("3");
    EXPECT_TRUE(game->WaitUntil([&] {
        return TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber) == "3";
    })) << game->Dump();
    EXPECT_TRUE(game->Running());
}

// Insert mode shows another cursor than overwrite mode; Insert again brings the first one back.
TEST(LineEditor, InsertModeChangesTheCursor) {
    auto game = StartGame();
    ASSERT_TRUE(ToTown(*game));
    ASSERT_TRUE(TownToArmoryList(*game));
    // Cursor changes that belong to drawing the prompt must be over, or the look taken below as
    // overwrite mode's could be a passing one.
    game->WaitQuiet(20ms);
    ASSERT_TRUE(game->CursorVisible());
    // Blink and shape are compared as a pair, so a change in either one counts as another cursor.
    auto look = [&] { return std::make_pair(game->CursorBlink(), game->CursorShape()); };
    const auto overwrite = look();
    game->Send("\x1b[2~");
    EXPECT_TRUE(game->WaitUntil([&] { return look() != overwrite; })) << "the cursor did not change";
    EXPECT_TRUE(game->CursorVisible());
    game->Send("\x1b[2~");
    EXPECT_TRUE(game->WaitUntil([&] { return look() == overwrite; })) << "the cursor did not change back";
    EXPECT_TRUE(game->CursorVisible());
}

TEST(LineEditor, AKeysBytesMayArriveApartWithinTheUsersEscapeDelay) {
    auto options = GameOptions();
    // ESCDELAY is the curses variable for how many milliseconds to wait after an ESC for the rest
    // of a key.
    options.environment.push_back({"ESCDELAY", "1000"});
    auto game = StartGame(options);
    ASSERT_TRUE(ToTown(*game));
    ASSERT_TRUE(TownToArmoryList(*game));
    game->Send("12");
    ASSERT_TRUE(game->WaitUntil(
        [&] { return TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber) == "12"; }));
    // Home, split as a slow link splits it; the gap is far inside the delay.
    game->Send("\x1b");
    std::this_thread::sleep_for(50ms);
    game->Send("OH3");
    // Home and an overwriting 3 turn 12 into 32. Had the ESC been taken for the Escape key, the 12
    // would have been erased and O and H read as plain letters.
    EXPECT_TRUE(game->WaitUntil([&] {
        return TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber) == "32";
    })) << game->Dump();
}

// The Enter that ends the amount leaving the armory.
struct EnterCase {
    const char* name;
    const char* enter;
};

class EnterKey : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterKey, EndsTheTypedNumber) {
    auto game = StartGame();
    ASSERT_TRUE(ToTown(*game));
    ASSERT_TRUE(TownToArmoryList(*game));
    // Number and Enter go out in one piece. The number alone would leave the armory on the screen,
    // so the town in row 1 shows that these bytes were taken as Enter.
    game->Send(std::to_string(kExitStoreChoice) + GetParam().enter);
    EXPECT_TRUE(ShowsRow(*game, 1, text::kTown));
}

// The keypad's Enter sends ESC O M once the program has switched the keypad
// to application mode, as curses does.
INSTANTIATE_TEST_SUITE_P(Keys, EnterKey,
                         ::testing::Values(EnterCase{"CR", "\r"}, EnterCase{"LF", "\n"},
                                           EnterCase{"KeypadEnter", "\x1bOM"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineEditor, CtrlCBreaksAndTheNextKeyEndsTheProgram) {
    auto game = StartGame();
    ASSERT_TRUE(ToTown(*game));
    ASSERT_TRUE(TownToArmoryList(*game));
    // The byte 3 is Ctrl+C. It comes behind a half-typed number, so the break hits the editor
    // while it reads the line.
    game->Send("12\x03");
    ASSERT_TRUE(ShowsSomewhere(*game, "Hit any key to return to system"));
    EXPECT_TRUE(game->Running());
    game->Send("x");
    ASSERT_TRUE(EndsWith(*game, 0));
    EXPECT_TRUE(SettingsAsAtStart(*game));
    // There is no time to wait here: the message must still be on the screen after the program is
    // gone.
    EXPECT_TRUE(ShowsSomewhere(*game, "Hit any key to return to system", 0s));
}

// In the street every key without a meaning is ignored: no extended key may
// act as Escape and end the game, whatever the terminal sends for it.
struct StreetKeys {
    const char* term;
    std::vector<std::pair<const char*, const char*>> keys;  // name, bytes
};

class IgnoredInTheStreet : public ::testing::TestWithParam<StreetKeys> {};

TEST_P(IgnoredInTheStreet, NoKeyEndsTheGame) {
    const StreetKeys& c = GetParam();
    auto game = StartGame(GameOptions({}, c.term));
    ASSERT_TRUE(ToTown(*game));
    // One game takes all keys of its terminal. Each round begins and ends in the town, so each key
    // meets a freshly entered street.
    for (const auto& [name, bytes] : c.keys) {
        SCOPED_TRACE(name);
        game->Send(text::kTownToStreet);
        // Without this wait the key could be read while the town is still up, and would prove
        // nothing about the street.
        ASSERT_TRUE(ShowsRow(*game, 4, text::kStreetChoices));
        game->Send(bytes);
        // An ignored key changes nothing that could be waited for, so the way back is the check:
        // had the key ended the game, the town would not come up again.
        game->Send(text::kStreetToTown);
        ASSERT_TRUE(ShowsRow(*game, 1, text::kTown));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, IgnoredInTheStreet,
    ::testing::Values(
        StreetKeys{"xterm-256color",
                   {{"Up", "\x1bOA"}, {"Down", "\x1bOB"}, {"Left", "\x1bOD"}, {"Right", "\x1bOC"},
                    {"UpCsi", "\x1b[A"}, {"LeftCsi", "\x1b[D"}, {"Home", "\x1bOH"}, {"HomeCsi", "\x1b[H"},
                    {"HomeTilde", "\x1b[1~"}, {"End", "\x1bOF"}, {"EndCsi", "\x1b[F"}, {"EndTilde", "\x1b[4~"},
                    {"Insert", "\x1b[2~"}, {"Delete", "\x1b[3~"}, {"PageUp", "\x1b[5~"}, {"PageDown", "\x1b[6~"},
                    {"F1", "\x1bOP"}, {"F5", "\x1b[15~"}, {"F10", "\x1b[21~"}, {"F12", "\x1b[24~"},
                    {"CtrlLeft", "\x1b[1;5D"}, {"CtrlRight", "\x1b[1;5C"}, {"CtrlHome", "\x1b[1;5H"},
                    {"CtrlEnd", "\x1b[1;5F"}, {"CtrlPageDown", "\x1b[6;5~"}, {"AltX", "\x1bx"},
                    {"Utf8", "\xc3\xa9"}, {"Letter", "x"}, {"Digit", text::kStreetUnlistedDigit.c_str()}, {"CtrlC", "\x03"},
                    {"CtrlBackslash", "\x1c"}, {"CtrlZ", "\x1a"}}},
        StreetKeys{"linux",
                   {{"Up", "\x1b[A"}, {"Left", "\x1b[D"}, {"Home", "\x1b[1~"}, {"End", "\x1b[4~"},
                    {"F1", "\x1b[[A"}, {"F5", "\x1b[[E"}, {"F6", "\x1b[17~"}, {"PageDown", "\x1b[6~"}}}),
    [](const auto& info) { return std::string(info.param.term == std::string("linux") ? "Linux" : "Xterm"); });
// clang-format on

TEST(Street, EscapeAloneEndsTheGame) {
    // The other side of NoKeyEndsTheGame: many of the keys ignored there begin with an ESC, yet an
    // ESC with nothing behind it must still end the game.
    auto game = StartGame();
    ASSERT_TRUE(ToTown(*game));
    game->Send(text::kTownToStreet);
    ASSERT_TRUE(ShowsRow(*game, 4, text::kStreetChoices));
    game->Send(keys::kEscape);
    ASSERT_TRUE(EndsWith(*game, 0));
    EXPECT_TRUE(SettingsAsAtStart(*game));
    EXPECT_TRUE(ShowsSomewhere(*game, text::kStreetChoices, 0s));
}

}  // namespace
}  // namespace arenatown::pty
