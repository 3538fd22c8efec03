// The keys the real program makes of the bytes a terminal sends: unknown
// sequences, floods, sequences that arrive in pieces, and characters beyond ASCII.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <thread>

#include "real_game.h"

namespace arenatown::pty {
namespace {

constexpr const char* kReportFirst = " You have";

struct UnknownSequence {
    const char* name;
    const char* bytes;
    friend void PrintTo(const UnknownSequence& c, std::ostream* out) { *out << c.name; }
};

class UnknownSequenceIn : public ::testing::TestWithParam<UnknownSequence> {};

// With the bytes read as keys, each of these would change the scene.
TEST_P(UnknownSequenceIn, TheTownChangesNoScene) {
    auto game = StartGame();
    ASSERT_TRUE(ToTown(*game));
    game->Send(GetParam().bytes);
    game->Send(text::kTownToStoreFront);
    EXPECT_TRUE(ShowsRow(*game, 1, text::kStoreFront));
    EXPECT_EQ(game->Bells(), 0);
}

TEST_P(UnknownSequenceIn, ATypedNumberTypesNothing) {
    auto game = StartGame();
    ASSERT_TRUE(ToTown(*game));
    ASSERT_TRUE(TownToArmoryList(*game));
    game->Send(std::string("7") + GetParam().bytes + "8");
    EXPECT_TRUE(game->WaitUntil(
        [&] { return TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber).ends_with("8"); }));
    EXPECT_EQ(TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber), "78");
    EXPECT_EQ(game->Bells(), 0);
}

// The report takes the key that follows; had the sequence closed it, the
// two keys would lead to the store front and back to the town.
TEST_P(UnknownSequenceIn, AnAnyKeyScreenKeepsWaiting) {
    auto game = StartGame();
    ASSERT_TRUE(ToTown(*game));
    game->Send(text::kInventory);
    ASSERT_TRUE(ShowsRow(*game, 1, kReportFirst));
    game->Send(GetParam().bytes);
    game->Send(text::kTownToStoreFront + text::kTownToStreet);
    EXPECT_TRUE(ShowsRow(*game, 4, text::kStreetChoices));
    EXPECT_EQ(game->Bells(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Bytes, UnknownSequenceIn,
    ::testing::Values(UnknownSequence{"RxvtCtrlInsert", "\x1b[2^"},
                      UnknownSequence{"F13", "\x1b[25~"},
                      UnknownSequence{"ModifiedBacktab", "\x1b[1;9Z"},
                      UnknownSequence{"ExtendedKeyboardReport", "\x1b[97;5u"},
                      UnknownSequence{"ColourAnswer", "\x1b]11;rgb:0000/0000/0000\x1b\\"},
                      UnknownSequence{"StatusString", "\x1bP1$r0m\x07"},
                      // Strings and controls with a "2" inside that would act if it leaked.
                      UnknownSequence{"ApplicationProgramCommand", "\x1b_2;2\x1b\\"},
                      UnknownSequence{"PrivacyMessage", "\x1b^2\x1b\\"},
                      UnknownSequence{"StartOfString", "\x1bX2\x1b\\"},
                      UnknownSequence{"EightBitCsi", "\x9b" "2;2R"},
                      UnknownSequence{"EightBitOscAndSt", "\x9d" "2;2\x9c"},
                      UnknownSequence{"Utf8Csi", "\xc2\x9b" "2;2R"},
                      UnknownSequence{"CsiWithDel", "\x1b[2;\x7f" "2R"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The typed line of the armory's prompt, over the rows it wraps onto.
std::string WrappedLine(Session& game) {
    std::string line = TypedAfter(game, text::kArmoryPromptRow, text::kChooseNumber);
    for (int row = text::kArmoryPromptRow + 1; row <= text::kArmoryPromptRow + 4; ++row)
        line += game.Row(row);
    return line;
}

TEST(Flood, TwentyThousandKeysWrittenAtOnceAllReachTheLineEditor) {
    auto game = StartGame();
    ASSERT_TRUE(ToTown(*game));
    ASSERT_TRUE(TownToArmoryList(*game));
    std::string flood;
    while (flood.size() < 20'000) flood += "0123456789";
    game->Send(flood);
    // The line takes 255 of them and refuses the others, with a bell at
    // most once a wait: the flood arrives in as many pieces as the
    // terminal's buffer makes of it, far fewer than the 19745 refused keys.
    EXPECT_TRUE(game->WaitUntil([&] { return WrappedLine(*game) == flood.substr(0, 255); }, 20s))
        << game->Dump();
    game->Send("\x15" + text::kLeaveArmory);
    EXPECT_TRUE(ShowsRow(*game, 1, text::kTown, 20s));
    EXPECT_GE(game->Bells(), 1);
    EXPECT_LE(game->Bells(), 20'000 / 255) << "bells";
}

// 245 refused keys in one paste ring one bell, in the full-screen game and
// in plain mode at a terminal; a refused key typed after the game has
// waited rings again.
TEST(Paste, OfFiveHundredKeysAtAnAmountRingsOnce) {
    for (const bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "plain" : "full screen");
        Options options = GameOptions();
        if (plain) options.arguments = {"--plain"};
        auto game = StartGame(options);
        // Plain mode's lines are in the transcript as they stand.
        const auto written = [&](const std::string& part, std::size_t from = 0) {
            return game->WaitUntil([&] { return game->Transcript().find(part, from) != std::string::npos; });
        };
        if (plain) {
            game->Send(text::kStartInMonochrome);
            ASSERT_TRUE(written(text::kTownChoices));
            game->Send(text::kTownToArmory);
            ASSERT_TRUE(written(text::kChooseNumber)) << game->Transcript();
        } else {
            ASSERT_TRUE(ToTown(*game));
            ASSERT_TRUE(TownToArmoryList(*game));
        }
        const std::size_t before = game->Transcript().size();
        game->Send(std::string(500, '7') + "\r");
        ASSERT_TRUE(written("Redo from start", before)) << game->Transcript();
        game->WaitQuiet(30ms);
        EXPECT_EQ(std::count(game->Transcript().begin(), game->Transcript().end(), '\a'), 1);
        game->Send(std::string(256, '7'));
        EXPECT_TRUE(game->WaitUntil([&] { return game->Bells() == 2; })) << game->Bells();
    }
}

TEST(OneWrite, AHundredKeysPastedAtOnceAreNeverSplit) {
    auto game = StartGame();
    ASSERT_TRUE(ToTown(*game));
    ASSERT_TRUE(TownToArmoryList(*game));
    game->Send("12");
    ASSERT_TRUE(game->WaitUntil(
        [&] { return TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber) == "12"; }));
    // Home, End, Up (a bell), F5 (nothing) and Ctrl+Left, twenty times.
    std::string paste;
    for (int i = 0; i < 20; ++i) paste += "\x1bOH\x1b[F\x1b[A\x1b[15~\x1b[1;5D";
    game->Send(paste + "3");
    EXPECT_TRUE(game->WaitUntil([&] {
        return TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber) == "32";
    })) << game->Dump();
    // Twenty Ups refused, in one paste: one bell.
    game->WaitQuiet(30ms);
    EXPECT_EQ(game->Bells(), 1);
    EXPECT_TRUE(game->Running());
}

// A key whose bytes arrive in two writes a little apart, as a busy link
// delivers them. Each gap is far inside the wait; an attempt the machine
// delayed past it proves nothing and is made again, and a machine that never
// manages one fails the test rather than leave the wait untried.
struct SplitCase {
    const char* name;
    const char* first;
    const char* second;  // ends with "3", typed after the key
    const char* typed;   // after "12", the key and "3"
    int bells;
    friend void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }
};

void TypeSplit(const SplitCase& c,
               std::vector<std::pair<std::string, std::optional<std::string>>> environment,
               Clock::duration gap, Clock::duration slowest) {
    auto options = GameOptions();
    options.environment = std::move(environment);
    options.environment.push_back({"LC_ALL", "C.UTF-8"});
    auto game = StartGame(options);
    ASSERT_TRUE(ToTown(*game));
    ASSERT_TRUE(TownToArmoryList(*game));
    for (int attempt = 0; attempt < 10; ++attempt) {
        game->Send(
            "\x15"
            "12");
        ASSERT_TRUE(game->WaitUntil(
            [&] { return TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber) == "12"; }));
        const int bellsBefore = game->Bells();
        const auto start = Clock::now();
        game->Send(c.first);
        std::this_thread::sleep_for(gap);
        game->Send(c.second);
        const auto took = Clock::now() - start;
        // Whatever became of the key, the "3" after it is the last thing typed.
        ASSERT_TRUE(game->WaitUntil([&] {
            return TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber).find('3') !=
                   std::string::npos;
        })) << game->Dump();
        game->WaitUntil([&] { return game->Bells() - bellsBefore >= c.bells; }, 200ms);
        if (took > slowest) continue;
        EXPECT_EQ(TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber), c.typed)
            << "attempt " << attempt;
        EXPECT_EQ(game->Bells() - bellsBefore, c.bells);
        return;
    }
    FAIL() << "in ten tries the machine never wrote the two pieces within "
           << std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count() << " ms";
}

class SplitAcrossTwoWrites : public ::testing::TestWithParam<SplitCase> {};

// The wait the user sets: a local terminal's own few milliseconds cannot be
// kept to by a loaded machine, the wait a user asks for can.
TEST_P(SplitAcrossTwoWrites, DecodesAsOneKeyWithinTheWaitTheUserSets) {
    TypeSplit(GetParam(), {{"ESCDELAY", "1000"}}, 1ms, 500ms);
}

// The longer wait over a remote link, as the game chooses it.
TEST_P(SplitAcrossTwoWrites, DecodesAsOneKeyOverSsh) {
    TypeSplit(GetParam(), {{"SSH_CONNECTION", "10.0.0.1 5000 10.0.0.2 22"}}, 20ms, 80ms);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, SplitAcrossTwoWrites,
    ::testing::Values(SplitCase{"HomeAfterEscape", "\x1b", "OH3", "32", 0},
                      SplitCase{"HomeAfterIntroducer", "\x1b[", "H3", "32", 0},
                      SplitCase{"CtrlLeftInItsParameters", "\x1b[1;", "5D3", "32", 0},
                      SplitCase{"CtrlLeftBeforeItsFinalByte", "\x1b[1;5", "D3", "32", 0},
                      SplitCase{"EndTilde", "\x1b[4", "~3", "123", 0},
                      SplitCase{"F12", "\x1b[2", "4~3", "123", 0},
                      SplitCase{"LinuxF1", "\x1b[[", "A3", "123", 0},
                      SplitCase{"UpBeeps", "\x1bO", "A3", "123", 1},
                      SplitCase{"UnknownSequence", "\x1b[2", "5~3", "123", 0},
                      SplitCase{"Character", "\xc3", "\xa9" "3", "12é3", 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Characters the PC's character set has are keys, and show as themselves.
Options Utf8Game() {
    auto options = GameOptions();
    options.environment.push_back({"LC_ALL", "C.UTF-8"});
    return options;
}

class InstructionsEndedBy : public ::testing::TestWithParam<std::pair<const char*, std::string>> {};

TEST_P(InstructionsEndedBy, TheKey) {
    auto game = StartGame(Utf8Game());
    ASSERT_TRUE(ToInstructions(*game));
    game->Send(GetParam().second);
    EXPECT_TRUE(ShowsRow(*game, 1, text::kTown));
}

INSTANTIATE_TEST_SUITE_P(Keys, InstructionsEndedBy,
                         ::testing::Values(std::pair<const char*, std::string>{"EAcute", "\xc3\xa9"},
                                           std::pair<const char*, std::string>{"CtrlSpace",
                                                                               std::string(1, '\0')}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST(PcCharacter, IsShownInATypedNumberAndMakesItRedoFromStart) {
    auto game = StartGame(Utf8Game());
    ASSERT_TRUE(ToTown(*game));
    ASSERT_TRUE(TownToArmoryList(*game));
    game->Send("1\xc3\xa9\xc2\xbd");
    EXPECT_TRUE(game->WaitUntil([&] {
        return TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber) == "1é½";
    })) << game->Dump();
    game->Send("\r");
    EXPECT_TRUE(ShowsRow(*game, text::kArmoryPromptRow + 2, "Redo from start"));
    EXPECT_EQ(game->Bells(), 0);
}

// The last screen, written again on the normal screen after the game, shows them too.
TEST(PcCharacter, StaysReadableOnTheLastScreen) {
    auto game = StartGame(Utf8Game());
    ASSERT_TRUE(ToTown(*game));
    ASSERT_TRUE(TownToArmoryList(*game));
    game->Send("1\xc3\xa9\x03");
    ASSERT_TRUE(ShowsSomewhere(*game, "Hit any key to return to system"));
    game->Send("x");
    ASSERT_TRUE(EndsWith(*game, 0));
    EXPECT_TRUE(ShowsSomewhere(*game, std::string(text::kChooseNumber) + "1é*Break*", 0s));
}

Options CLocaleGame() {
    auto options = GameOptions();
    options.environment.push_back({"LC_ALL", "C"});
    return options;
}

// In a C locale a terminal sends é and £ as the single bytes e9 and a3;
// UTF-8 is still understood. A terminal set to Latin-1 in a UTF-8 locale
// sends the same single bytes: each is its Latin-1 character, none lost.
TEST(PcCharacter, IsTypedAsTheLocaleShowsItWhateverTheTerminalSends) {
    const struct {
        const char* name;
        const char* locale;
        const char* bytes;
        const char* typed;
    } cases[] = {
        {"Utf8InACLocale", "C",
         "1\xc3\xa9"
         "2",
         "1?2"},
        {"SingleBytesInACLocale", "C",
         "1\xe9"
         "2\xa3"
         "3",
         "1?2?3"},
        {"LoneE9InAUtf8Locale", "C.UTF-8",
         "1\xe9"
         "2",
         "1é2"},
        {"SingleBytesInAUtf8Locale", "C.UTF-8",
         "1\xe9"
         "2\xa3"
         "3",
         "1é2£3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = GameOptions();
        options.environment.push_back({"LC_ALL", c.locale});
        auto game = StartGame(options);
        ASSERT_TRUE(ToTown(*game));
        ASSERT_TRUE(TownToArmoryList(*game));
        game->Send(c.bytes);
        EXPECT_TRUE(game->WaitUntil([&] {
            return TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber) == c.typed;
        })) << game->Dump();
    }
}

// A lone e9 could start a UTF-8 character: once the wait has passed it is é.
TEST(PcCharacter, SentAsOneByteInACLocaleEndsAnAnyKeyScreen) {
    auto game = StartGame(CLocaleGame());
    ASSERT_TRUE(ToInstructions(*game));
    game->Send("\xe9");
    EXPECT_TRUE(ShowsRow(*game, 1, text::kTown));
}

TEST(PcCharacter, MatchesNoChoiceInTheTown) {
    auto game = StartGame(Utf8Game());
    ASSERT_TRUE(ToTown(*game));
    game->Send("\xc3\xa9" + std::string(1, '\0') + text::kTownToStreet);
    EXPECT_TRUE(ShowsRow(*game, 4, text::kStreetChoices));
    game->Send(text::kStreetToTown);
    EXPECT_TRUE(ShowsRow(*game, 1, text::kTown));
}

}  // namespace
}  // namespace arenatown::pty
