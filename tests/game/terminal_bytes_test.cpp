// What the scenes make of a terminal's bytes, read through the key decoder
// as the full-screen terminal reads them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "screens.h"
#include "terminals/shared/key_decoder.h"
#include "test_game.h"

namespace arenatown::testing {
namespace {

constexpr const char* kTownRow = " You're in a town.  To the East is an armory.  You can also go North.";
constexpr const char* kStoreRow = " You see a man behind the counter.  He is busy polishing weapons.";
constexpr const char* kReportRow = " You have";
constexpr const char* kPrompt = " Choose a number? ";
constexpr const char* kEAcute = "\xc3\xa9";

// Scripts the keys that `bytes`, arriving in one read `delay` ms after the
// keys before them, decode to.
void SendBytes(ScriptedTerminal& terminal, std::string_view bytes, Millis delay = 0) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    decoder.Feed(bytes, keys);
    decoder.WaitPassed(keys);
    for (Key key : keys) {
        terminal.Press(key, delay);
        delay = 0;
    }
}

// The row of the armory list's prompt, and the line typed after it.
int PromptRow(const TestGame& t) {
    for (int row = 1; row <= kWindowRows; ++row)
        if (t.Row(row).starts_with(" Choose a number?")) return row;
    return 0;
}
std::string Typed(const TestGame& t) {
    const std::string row = t.console.screen().RowText(PromptRow(t));
    std::string typed = row.substr(std::string_view(kPrompt).size());
    while (!typed.empty() && typed.back() == ' ') typed.pop_back();
    return typed;
}

struct UnknownSequence {
    const char* name;
    const char* bytes;
    friend void PrintTo(const UnknownSequence& c, std::ostream* out) { *out << c.name; }
};

// Sequences that terminals send and no key table knows, and strings that
// answer queries: each must vanish whole.
const UnknownSequence kUnknown[] = {
    {"RxvtCtrlInsert", "\x1b[2^"},        {"F13", "\x1b[25~"},
    {"ModifiedBacktab", "\x1b[1;9Z"},     {"ExtendedKeyboardReport", "\x1b[97;5u"},
    {"DeviceAttributes", "\x1b[?1;2c"},   {"ColourAnswer", "\x1b]11;rgb:0000/0000/0000\x07"},
    {"StatusString", "\x1bP1$r0m\x1b\\"}, {"MouseReport", "\x1b[M !!"},
};

class UnknownSequenceIn : public ::testing::TestWithParam<UnknownSequence> {};

TEST_P(UnknownSequenceIn, TheTownChangesNoScene) {
    TestGame t;
    t.StartingPlayer();
    SendBytes(t.terminal, std::string(GetParam().bytes) + screens::kTownToStoreFront);
    t.PlayFrom(Scene::Town);
    // Only the key after it counted: one step, to the store front.
    EXPECT_EQ(t.Row(1), kStoreRow);
    EXPECT_EQ(t.terminal.Beeps(), 0);
}

TEST_P(UnknownSequenceIn, ATypedNumberTypesNothing) {
    TestGame t;
    t.StartingPlayer();
    t.terminal.Type(screens::kTownToArmory);
    SendBytes(t.terminal, std::string("7") + GetParam().bytes + "8");
    t.PlayFrom(Scene::Town);
    EXPECT_EQ(Typed(t), "78");
    EXPECT_EQ(t.terminal.Beeps(), 0);
}

TEST_P(UnknownSequenceIn, AnAnyKeyScreenKeepsWaiting) {
    TestGame t;
    t.StartingPlayer();
    t.terminal.Type("i");
    SendBytes(t.terminal, GetParam().bytes);
    t.PlayFrom(Scene::Town);
    EXPECT_EQ(t.Row(1), kReportRow);
    EXPECT_EQ(t.terminal.Beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Bytes, UnknownSequenceIn, ::testing::ValuesIn(kUnknown),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys the PC has a character or a code for, though the terminal sends them
// as bytes beyond ASCII or as NUL.
struct AnyKey {
    const char* name;
    std::string_view bytes;
    friend void PrintTo(const AnyKey& c, std::ostream* out) { *out << c.name; }
};

class AnyKeyScreenEndedBy : public ::testing::TestWithParam<AnyKey> {};

TEST_P(AnyKeyScreenEndedBy, TheInstructions) {
    TestGame t;
    t.terminal.Type("n");
    SendBytes(t.terminal, GetParam().bytes);
    t.Play();
    EXPECT_EQ(t.Row(1), kTownRow);
}

TEST_P(AnyKeyScreenEndedBy, TheInventoryReport) {
    TestGame t;
    t.StartingPlayer();
    t.terminal.Type("i");
    SendBytes(t.terminal, GetParam().bytes);
    t.PlayFrom(Scene::Town);
    EXPECT_EQ(t.Row(1), kTownRow);
}

TEST_P(AnyKeyScreenEndedBy, TheBreakInATypedNumber) {
    TestGame t;
    t.StartingPlayer();
    t.terminal.Type(screens::kTownToArmory + "12\x03");
    // Keys typed ahead go with the break; this one comes after it.
    SendBytes(t.terminal, GetParam().bytes, 100);
    const RunEnd end = t.PlayFrom(Scene::Town);
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(t.Row(PromptRow(t) + 1), "Hit any key to return to system");
}

INSTANTIATE_TEST_SUITE_P(Keys, AnyKeyScreenEndedBy,
                         ::testing::Values(AnyKey{"EAcute", kEAcute}, AnyKey{"Pound", "\xc2\xa3"},
                                           AnyKey{"CtrlSpace", std::string_view("\0", 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PcCharacter, MatchesNoChoiceInAMenu) {
    TestGame t;
    t.StartingPlayer();
    SendBytes(t.terminal, std::string(kEAcute) + "\xc3\xb1" + std::string("\0", 1));
    t.PlayFrom(Scene::Town);
    EXPECT_EQ(t.Row(1), kTownRow);
    EXPECT_EQ(t.console.QueuedKeys(), 0u);
}

TEST(PcCharacter, IsTypedIntoANumberAndMakesItRedoFromStart) {
    TestGame t;
    t.StartingPlayer();
    t.terminal.Type(screens::kTownToArmory);
    SendBytes(t.terminal, std::string("1") + kEAcute + "\r");
    t.PlayFrom(Scene::Town);
    const int row = PromptRow(t);
    EXPECT_EQ(t.Row(row), std::string(kPrompt) + "1\x82");
    EXPECT_EQ(t.Row(row + 1), "");
    EXPECT_EQ(t.Row(row + 2), "Redo from start");
    EXPECT_EQ(t.Row(row + 3), " Choose a number?");
    EXPECT_EQ(t.terminal.Beeps(), 0);
}

}  // namespace
}  // namespace arenatown::testing
