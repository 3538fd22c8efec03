#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "key_script.h"
#include "plain_recorder.h"
#include "test_game.h"

namespace arenatown::testing {
namespace {

using PlainGame = TestGameWith<PlainRecorder>;

// Each key comes long after the previous one, as a person types after
// reading: every wait is presented, and pauses run their whole time.
void TypeSlowly(PlainRecorder& terminal, std::string_view script) {
    for (Key key : Keys(script)) terminal.Press(key, 5000);
}

std::string Shown(PlainGame& t, Wait wait = Wait{}) {
    t.console.Present(wait);
    return t.terminal.TakeOutput();
}

TEST(PlainTranscript, WritesOnlyRowsThatAreNewSinceTheLastWait) {
    PlainGame t;
    t.console.PrintLine(" First row   ");
    t.console.PrintLine();
    t.console.PrintLine("Third, from column 1");
    EXPECT_EQ(Shown(t), " First row\nThird, from column 1\n");
    EXPECT_EQ(Shown(t), "");

    // Drawn again with the same content: nothing.
    t.console.ClearScreen();
    t.console.PrintLine(" First row");
    t.console.PrintLine();
    t.console.PrintLine("Third, from column 1");
    EXPECT_EQ(Shown(t, Wait{Wait::Kind::Pause, 1}), "");

    t.console.MoveCursor(3, 1);
    t.console.PrintLine(" Third, changed at last");
    t.console.PrintLine(" Fourth\a with a bell");
    EXPECT_EQ(Shown(t), " Third, changed at last\n Fourth  with a bell\n");
}

TEST(PlainTranscript, RowsMovedUpByScrollingAreNotWrittenAgain) {
    PlainGame t;
    for (int row = 1; row <= 22; ++row) t.console.PrintLine(" line " + std::to_string(row));
    t.console.PrintLine(" What do you want to do?");
    ASSERT_EQ(t.console.cursor().row, 24);
    Shown(t);
    // The same question printed again below scrolls the window: only the new
    // copy and the line after it are new.
    t.console.PrintLine(" What do you want to do?");
    t.console.PrintLine(" 1) Attack  2) Equip  3) Run");
    EXPECT_EQ(Shown(t), " What do you want to do?\n 1) Attack  2) Equip  3) Run\n");
    EXPECT_EQ(t.console.screen().TrimmedRow(1), " line 3");
    // A scroll with nothing new written writes nothing.
    t.console.PrintLine();
    EXPECT_EQ(Shown(t), "");
}

TEST(PlainTranscript, TheStatusLineComesWhenItFirstAppearsAndWhenItChanges) {
    PlainGame t;
    auto scene = [&](const char* description, std::optional<int> gold) {
        t.console.ClearScreen();
        t.console.PrintLine(description);
        if (gold) {
            t.console.MoveCursor(23, 1);
            t.console.PrintText(StatusRow(*gold, 100));
        }
        return Shown(t);
    };
    EXPECT_EQ(scene(" Town", 100), " Town\n" + StatusRow(100, 100) + "\n");
    EXPECT_EQ(scene(" Street", 100), " Street\n");
    EXPECT_EQ(scene(" Inventory", std::nullopt), " Inventory\n");
    EXPECT_EQ(scene(" Town", 100), " Town\n");
    EXPECT_EQ(scene(" Town", 30), StatusRow(30, 100) + "\n");
}

struct TypingCase {
    const char* name;
    const char* keys;
    const char* written;
    int row = 1;  // where the prompt is
};

void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.name; }

class PlainTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(PlainTyping, EchoesTheTypedLineOnThePromptsOwnLine) {
    PlainGame t;
    t.console.MoveCursor(GetParam().row, 1);
    TypeSlowly(t.terminal, GetParam().keys);
    t.Run([&] { t.console.ReadNumber(" Amount"); });
    t.console.Present(Wait{Wait::Kind::End});
    EXPECT_EQ(t.terminal.TakeOutput(), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PlainTyping,
    ::testing::Values(
        TypingCase{"Digits", "12\r", " Amount? 12\n"},
        TypingCase{"BlanksAsTheyAreTyped", "1 2\r", " Amount? 1 2\n"},
        TypingCase{"BackspaceAtTheEnd", "12{BS}3\r", " Amount? 12\b \b3\n"},
        TypingCase{"DeleteAtTheEnd", "12{Left}{Del}\r", " Amount? 12\b \b\n"},
        TypingCase{"EscapeErasesTheLine", "12{Esc}4\r", " Amount? 12\b \b\b \b4\n"},
        TypingCase{"CursorMovesShowNothing", "12{Left}{Right}3\r", " Amount? 123\n"},
        TypingCase{"AnEditInTheMiddleRewritesTheLineOnEnter", "12{Home}9\r", " Amount? 12\n Amount? 92\n"},
        TypingCase{"RedoFromStart", "abc\r5\r", " Amount? abc\nRedo from start\n Amount? 5\n"},
        // Each line end scrolls the window: the lines moved up stay unwritten.
        TypingCase{"RedoFromStartOnTheLastRow", "abc\r5\r", " Amount? abc\nRedo from start\n Amount? 5\n",
                   24},
        // The PC's e acute (130) is not ASCII: it shows as "?".
        TypingCase{"PcCharacterAsAQuestionMark", "3\x82\r5\r", " Amount? 3?\nRedo from start\n Amount? 5\n"},
        TypingCase{"BackspaceAfterAPcCharacter", "3\x82{BS}\r", " Amount? 3?\b \b\n"},
        TypingCase{"Overflow", "40000\r7\r", " Amount? 40000\nOverflow\nRedo from start\n Amount? 7\n"},
        TypingCase{"EnterOnAnEmptyLine", "\r", " Amount? \n"},
        TypingCase{"CtrlC", "12{CtrlC}x", " Amount? 12\n*Break*\nHit any key to return to system\n"},
        TypingCase{"EndOfInputInTheLine", "12", " Amount? 12\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlainTranscript, TheLineBeingTypedComesAfterWhatIsNewBelowIt) {
    PlainGame t;
    t.console.MoveCursor(23, 1);
    t.console.PrintText(StatusRow(100, 100));
    t.console.MoveCursor(1, 1);
    TypeSlowly(t.terminal, "5");
    t.Run([&] { t.console.ReadNumber(" How much"); });
    EXPECT_EQ(t.terminal.TakeOutput(), StatusRow(100, 100) + "\n How much? 5");
}

// Asked again after Enter, with the screen drawn just as before: the prompt
// comes again on a line of its own, so the next typing is not taken for the
// end of the last line.
TEST(PlainTranscript, APromptAskedAgainIsWrittenAgain) {
    PlainGame t;
    TypeSlowly(t.terminal, "\r\r");
    for (int i = 0; i < 2; ++i) {
        t.console.ClearScreen();
        t.console.PrintLine(" A list");
        t.Run([&] { t.console.ReadNumber(" Choose a number"); });
    }
    t.console.Present(Wait{Wait::Kind::End});
    EXPECT_EQ(t.terminal.TakeOutput(), " A list\n Choose a number? \n Choose a number? \n");
}

}  // namespace
}  // namespace arenatown::testing
