#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "key_script.h"
#include "test_game.h"

namespace arenatown::testing {
namespace {

constexpr const char* kPrompt = " Choose a number";
constexpr int kAfterPrompt = 19;  // " Choose a number? " fills columns 1 to 18

// A cleared screen, the cursor at `row`, and the keys of `script` typed ahead.
struct Reading {
    TestGame t;
    std::optional<std::int16_t> value;
    RunEnd end;

    explicit Reading(std::string_view script, int row = 1) {
        t.console.ClearScreen();
        t.console.MoveCursor(row, 1);
        Script(t.terminal, script);
    }
    Reading& Read(const char* prompt = kPrompt) {
        end = t.Run([&] { value = t.console.ReadNumber(prompt); });
        return *this;
    }
    int Row() const { return t.console.cursor().row; }
    int Column() const { return t.console.cursor().column; }
};

TEST(ReadNumber, ShowsThePromptAndAVisibleOverwriteCursor) {
    Reading r("");
    r.Read();
    EXPECT_FALSE(r.value);
    EXPECT_EQ(r.t.console.screen().RowText(1).substr(0, 18), " Choose a number? ");
    EXPECT_EQ(r.Row(), 1);
    EXPECT_EQ(r.Column(), kAfterPrompt);
    const Cursor& shown = r.t.terminal.PresentedCursor();
    EXPECT_TRUE(shown.visible);
    EXPECT_FALSE(shown.insertMode);
    EXPECT_EQ(shown.column, kAfterPrompt);
}

TEST(ReadNumber, ReturnsTheValueWithTheCursorBelowTheTypedLine) {
    const struct {
        const char* typed;
        int value;
    } cases[] = {
        {"", 0}, {" 12 ", 12}, {"-3", -3}, {"2.5", 2}, {"3.5", 4}, {"1e3", 1000}, {"   ", 0},
    };
    for (const auto& c : cases) {
        Reading r(std::string(c.typed) + "\r");
        r.Read();
        ASSERT_TRUE(r.value) << c.typed;
        EXPECT_EQ(*r.value, c.value) << c.typed;
        EXPECT_EQ(r.t.console.screen().RowText(1).substr(0, 18 + std::string(c.typed).size()),
                  std::string(" Choose a number? ") + c.typed);
        EXPECT_EQ(r.Row(), 2) << c.typed;
        EXPECT_EQ(r.Column(), 1) << c.typed;
        EXPECT_FALSE(r.t.console.cursor().visible) << c.typed;
        EXPECT_FALSE(r.t.console.cursor().insertMode) << c.typed;
    }
}

TEST(ReadNumber, ALineItCannotUseIsAnsweredAndAskedAgain) {
    const struct {
        const char* script;
        std::vector<std::string> rows;  // from row 1
        std::int16_t value;
    } cases[] = {
        {"12abc\r7\r", {" Choose a number? 12abc", "", "Redo from start", " Choose a number? 7", ""}, 7},
        {"40000\r-32768\r",
         {" Choose a number? 40000", "", "Overflow", "Redo from start", " Choose a number? -32768", ""},
         -32768},
    };
    for (const auto& c : cases) {
        Reading r(c.script);
        r.Read();
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(r.t.Row(static_cast<int>(i) + 1), c.rows[i]) << c.script << " row " << i + 1;
        ASSERT_TRUE(r.value) << c.script;
        EXPECT_EQ(*r.value, c.value);
        EXPECT_EQ(r.Row(), static_cast<int>(c.rows.size())) << c.script;
    }
}

TEST(ReadNumber, TheRedoLinesScrollAtTheBottomOfTheWindow) {
    Reading r("x\r5\r", 23);
    r.Read();
    EXPECT_EQ(r.t.Row(20), " Choose a number? x");
    EXPECT_EQ(r.t.Row(21), "");
    EXPECT_EQ(r.t.Row(22), "Redo from start");
    EXPECT_EQ(r.t.Row(23), " Choose a number? 5");
    EXPECT_EQ(r.t.Row(24), "");
    EXPECT_EQ(r.Row(), 24);
    EXPECT_EQ(*r.value, 5);
}

TEST(ReadNumber, EscapeErasesTheLineAndDoesNotQuit) {
    Reading r("123{Esc}");
    r.Read();
    EXPECT_FALSE(r.end.exited);
    EXPECT_EQ(r.t.Row(1), " Choose a number?");
    EXPECT_EQ(r.Column(), kAfterPrompt);

    Reading again("123{Esc}45\r");
    again.Read();
    EXPECT_EQ(*again.value, 45);
}

TEST(ReadNumber, TheGridShowsExactlyTheEditedLine) {
    const struct {
        const char* script;
        const char* row;
        int column;
        bool insertMode;
    } cases[] = {
        {"12345{Home}{CtrlEnd}", " Choose a number?", kAfterPrompt, false},
        {"12345{Left}{Left}{BS}", " Choose a number? 1245", kAfterPrompt + 2, false},
        {"12345{Home}{Del}{Del}", " Choose a number? 345", kAfterPrompt, false},
        {"12345{BS}{BS}", " Choose a number? 123", kAfterPrompt + 3, false},
        {"15{Left}{Ins}2", " Choose a number? 125", kAfterPrompt + 2, true},
        {"12{Right}{Right}", " Choose a number? 12", kAfterPrompt + 4, false},
        {"1{Tab}", " Choose a number? 1", kAfterPrompt + 8, false},
        {"abc{Home}{BS}", " Choose a number? bc", kAfterPrompt, false},
    };
    for (const auto& c : cases) {
        Reading r(c.script);
        r.Read();
        EXPECT_EQ(r.t.Row(1), c.row) << c.script;
        EXPECT_EQ(r.Column(), c.column) << c.script;
        EXPECT_EQ(r.t.console.cursor().insertMode, c.insertMode) << c.script;
        EXPECT_EQ(r.t.terminal.PresentedCursor(), r.t.console.cursor()) << c.script;
        // What a shorter line left behind is blank, in the current colours.
        for (int column = static_cast<int>(std::string(c.row).size()) + 1; column <= 30; ++column) {
            EXPECT_EQ(r.t.console.screen().At(1, column), (Cell{' ', kInitialAttribute})) << c.script;
        }
    }
}

TEST(ReadNumber, ALongLineWrapsAndScrollsAndTheCursorFollowsIt) {
    // From row 24 the 70 characters fill columns 19 to 80 and then 8 more on
    // the next row, which scrolls the window.
    Reading r(std::string(70, '1') + "{Left}{Left}{Left}{Left}{Left}{Left}{Left}{Left}", 24);
    r.Read();
    EXPECT_EQ(r.t.Row(23), " Choose a number? " + std::string(62, '1'));
    EXPECT_EQ(r.t.Row(24), std::string(8, '1'));
    EXPECT_EQ(r.Row(), 24);
    EXPECT_EQ(r.Column(), 1);

    Reading back(std::string(70, '1') + "{Left}{Left}{Left}{Left}{Left}{Left}{Left}{Left}{Left}", 24);
    back.Read();
    EXPECT_EQ(back.Row(), 23);
    EXPECT_EQ(back.Column(), 80);

    // Cut back to nothing, the second row is blanked, and Enter's line end
    // starts from the end of the line on row 23.
    Reading cut(std::string(70, '1') + "{Home}{CtrlEnd}\r", 24);
    cut.Read();
    EXPECT_EQ(cut.t.Row(23), " Choose a number?");
    EXPECT_EQ(cut.t.Row(24), "");
    EXPECT_EQ(*cut.value, 0);
    EXPECT_EQ(cut.Row(), 24);
    EXPECT_EQ(cut.Column(), 1);
}

TEST(ReadNumber, ALineEndingInColumn80IsFollowedByOneLineEnd) {
    // "? " and 78 characters fill the row exactly.
    const std::string typed = std::string(77, ' ') + "7";
    Reading r(typed, 1);
    r.Read("");
    EXPECT_EQ(r.Row(), 1);
    EXPECT_EQ(r.Column(), 81);

    Reading ended(typed + "\r", 1);
    ended.Read("");
    EXPECT_EQ(*ended.value, 7);
    EXPECT_EQ(ended.Row(), 2);
    EXPECT_EQ(ended.Column(), 1);
}

TEST(ReadNumber, ThePromptIsNotMovedByTheFitRule) {
    Reading r("5\r");
    r.t.console.MoveCursor(1, 70);
    r.Read();
    EXPECT_EQ(r.t.console.screen().RowText(1).substr(69), " Choose a n");
    EXPECT_EQ(r.t.Row(2), "umber? 5");
    EXPECT_EQ(*r.value, 5);

    // Nor is its "? ", which here is split by the end of the row.
    Reading split("5\r");
    split.t.console.MoveCursor(1, 64);
    split.Read();
    EXPECT_EQ(split.t.console.screen().RowText(1).substr(63), " Choose a number?");
    EXPECT_EQ(split.t.Row(2), " 5");
}

TEST(ReadNumber, EnterInsideAWrappedLineEndsBelowTheWholeLine) {
    Reading r(std::string(70, '1') + "{Home}\r");
    r.Read();
    EXPECT_EQ(r.t.Row(2), std::string(8, '1'));
    EXPECT_EQ(r.t.Row(3), "");
    EXPECT_EQ(r.t.Row(4), "Overflow");
}

TEST(ReadNumber, KeysPastTheLimitBeepAndAreNotTaken) {
    Reading r(std::string(256, '1'));
    r.Read();
    EXPECT_EQ(r.t.terminal.Beeps(), 1);
    Reading more(std::string(300, '1'));
    more.Read();
    EXPECT_EQ(more.t.terminal.Beeps(), 1) << "45 keys refused at once ring once";
    // 18 + 255 characters: three full rows and 33 cells of a fourth.
    EXPECT_EQ(r.t.Row(4), std::string(33, '1'));
    EXPECT_EQ(r.Row(), 4);
    EXPECT_EQ(r.Column(), 34);

    Reading ended(std::string(256, '1') + "\r");
    ended.Read();
    EXPECT_EQ(ended.t.Row(5), "");
    EXPECT_EQ(ended.t.Row(6), "Overflow");
}

TEST(ReadNumber, TheKeysThatBeepLeaveTheLineAlone) {
    Reading r("4{Up}{Down}{CtrlHome}{CtrlPgDn}{AltA}{F1}2\r");
    r.Read();
    EXPECT_EQ(r.t.terminal.Beeps(), 1);
    EXPECT_EQ(*r.value, 42);
}

// The bell rings at most once a wait: keys typed ahead are taken without
// one, however many of them are refused; a key the game waited for rings
// again.
TEST(ReadNumber, RingsAtMostOnceAWait) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, Millis>> typed;  // pieces, each after a delay
        int beeps;
    } cases[] = {
        {"refused keys typed ahead", {{"{Up}{Up}{AltA}{Down}2\r", 0}}, 1},
        {"one refused key a wait", {{"{Up}", 10}, {"{Up}", 10}, {"{Up}2\r", 10}}, 3},
        {"a wait between two pastes", {{"{Up}{Down}", 0}, {"{Up}{Down}2\r", 50}}, 2},
        {"no refused key after the wait", {{"{Up}{Up}", 0}, {"2\r", 10}}, 1},
    };
    for (const auto& c : cases) {
        Reading r("");
        for (const auto& [keys, delay] : c.typed) Script(r.t.terminal, keys, delay);
        r.Read();
        EXPECT_EQ(r.t.terminal.Beeps(), c.beeps) << c.what;
        EXPECT_EQ(r.value, std::optional<std::int16_t>(2)) << c.what;
    }
}

TEST(ReadNumber, AFloodOfKeysPastTheQueueArrivesWholeAndTheScreenStaysWhole) {
    // All of it arrives at once; what the queue has no room for waits with
    // the terminal, so the Enter and the line after it are not lost.
    Reading r(std::string(5000, '1') + "\r7\r");
    r.Read();
    ASSERT_TRUE(r.value);
    EXPECT_EQ(*r.value, 7);
    EXPECT_EQ(r.t.terminal.Beeps(), 1);
    EXPECT_EQ(r.t.Row(1), " Choose a number? " + std::string(62, '1'));
    EXPECT_EQ(r.t.Row(4), std::string(33, '1'));
    EXPECT_EQ(r.t.Row(5), "");
    EXPECT_EQ(r.t.Row(6), "Overflow");
    EXPECT_EQ(r.t.Row(7), "Redo from start");
    EXPECT_EQ(r.t.Row(8), " Choose a number? 7");
}

TEST(ReadNumber, CtrlCDiscardsAFloodTypedAheadAlsoBeyondTheQueue) {
    TestGame t;
    t.console.ClearScreen();
    Script(t.terminal, "1{CtrlC}");
    t.terminal.Type(std::string(2 * KeyQueue::kCapacity + 10, 'x'));
    EXPECT_FALSE(t.Run([&] { t.console.ReadNumber(" Amount"); }).exited);
    EXPECT_TRUE(t.terminal.ScriptUsedUp());
    EXPECT_EQ(t.Row(2), "Hit any key to return to system");
}

TEST(ReadNumber, CtrlCDiscardsTheQueueWritesBreakAndExitsAfterAKey) {
    TestGame t;
    t.console.ClearScreen();
    Script(t.terminal, "12{Home}{CtrlC}345\r");  // typed ahead: discarded with the queue
    Script(t.terminal, "x", 100);                // the key that returns to the system
    const RunEnd end = t.Run([&] { t.console.ReadNumber(kPrompt); });
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.status, 0);
    // Written at the editing position, over the typed line.
    EXPECT_EQ(t.Row(1), " Choose a number? *Break*");
    EXPECT_EQ(t.Row(2), "Hit any key to return to system");
    EXPECT_EQ(t.console.cursor().row, 3);
    EXPECT_EQ(t.console.cursor().column, 1);
    EXPECT_FALSE(t.console.cursor().visible);
    EXPECT_TRUE(t.terminal.ScriptUsedUp());
}

TEST(ReadNumber, CtrlCWaitsForAKeyTypedAfterIt) {
    TestGame t;
    t.console.ClearScreen();
    Script(t.terminal, "12{CtrlC}345\r");
    const RunEnd end = t.Run([&] { t.console.ReadNumber(kPrompt); });
    EXPECT_FALSE(end.exited);  // the keys typed ahead did not answer "Hit any key"
    EXPECT_EQ(t.Row(1), " Choose a number? 12*Break*");
    EXPECT_EQ(t.Row(2), "Hit any key to return to system");
    EXPECT_EQ(t.console.QueuedKeys(), 0u);
}

// A program that counts the keys it sent matches them against the count the
// console reports, so the keys Ctrl+C throws away count as taken.
TEST(ReadNumber, TheKeysCtrlCThrowsAwayStillCountAsTaken) {
    const std::string flood(2 * KeyQueue::kCapacity + 10, 'x');
    struct Case {
        const char* name;
        std::string keys;
        std::uint64_t sent;  // every key of `keys`, counted by hand
    };
    const Case cases[] = {
        {"none typed after it", "12{CtrlC}", 3},
        {"typed ahead after it", "12{Home}{CtrlC}345\r", 8},
        {"a flood beyond the queue", "1{CtrlC}" + flood, 2 + flood.size()},
    };
    for (const Case& c : cases) {
        TestGame t;
        t.console.ClearScreen();
        Script(t.terminal, c.keys);
        EXPECT_FALSE(t.Run([&] { t.console.ReadNumber(kPrompt); }).exited) << c.name;
        ASSERT_EQ(t.Row(2), "Hit any key to return to system") << c.name;
        EXPECT_EQ(t.terminal.PresentedWait().keys, c.sent) << c.name;
    }
}

}  // namespace
}  // namespace arenatown::testing
