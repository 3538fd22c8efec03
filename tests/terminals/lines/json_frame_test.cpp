/*
 * Checks the JSON line made for a screen by parsing it back and comparing its fields with what was
 * put on the console. The tests draw on a test game's console or let a game play, then pass the
 * screen, the cursor and a wait to JsonFrame. Some look at the raw line too, where parsing would
 * hide the difference. The scrolling test plays through a terminal that checks each presented
 * screen as it arrives.
 */
#include "terminals/lines/json_frame.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "arena/fight.h"
#include "test_game.h"
#include "town/street.h"
#include "town/town.h"

namespace arenatown::testing {
namespace {

using nlohmann::json;

// Looking for the first newline at the last position covers two rules at once: the line ends in
// one, and has none before it that would split the frame for a reader taking it line by line.
json Frame(const Console& console, Wait wait, RecordFigures figures = {}) {
    const std::string line = JsonFrame(7, console.screen(), console.cursor(), wait, figures);
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line, ending in a newline";
    return json::parse(line);
}

// The second row shows how the runs add up: "warn" starts at column 11, so 10 cells come before
// it, 4 are its own and 66 follow, 80 in all. Each run is foreground, background, blink and
// length. The cursor ends at column 15, just after the word.
TEST(JsonFrame, CarriesTheScreenTheCursorTheWaitAndTheFigures) {
    TestGame t;
    // Set before the clear, so that blank cells take 7 on 1 too and an untouched row is a single
    // run of 80.
    t.console.SetColors(7, 1);
    t.console.ClearScreen();
    // The blanks at the end are there to be trimmed from the row's text, while the one in front
    // must stay; the quotes and the backslash must survive escaping.
    t.console.PrintLine(" Say \"hi\" \\ then go   ");
    // Adding 16 to a foreground asks for blinking: 30 comes out as colour 14 with the blink figure
    // 1.
    t.console.SetColors(14 + 16, 4);
    t.console.MoveCursor(2, 11);
    t.console.PrintText("warn");
    const json frame = Frame(t.console, Wait{Wait::Kind::Pause, 2}, RecordFigures{-5, 100});

    EXPECT_EQ(frame["version"], kJsonFrameVersion);
    EXPECT_EQ(frame["seq"], 7);
    EXPECT_EQ(frame["wait"], "pause");
    EXPECT_EQ(frame["seconds"], 2);
    EXPECT_EQ(frame["gold"], -5);
    EXPECT_EQ(frame["health"], 100);
    EXPECT_EQ(frame["cursor"], json::parse(R"({"row":2,"column":15,"visible":false,"insert":false})"));
    ASSERT_EQ(frame["rows"].size(), 25u);
    EXPECT_EQ(frame["rows"][0], " Say \"hi\" \\ then go");
    EXPECT_EQ(frame["rows"][1], "          warn");
    EXPECT_EQ(frame["rows"][24], "");
    ASSERT_EQ(frame["colors"].size(), 25u);
    EXPECT_EQ(frame["colors"][0], json::parse("[[7,1,0,80]]"));
    EXPECT_EQ(frame["colors"][1], json::parse("[[7,1,0,10],[14,4,1,4],[7,1,0,66]]"));
}

TEST(JsonFrame, NamesEveryKindOfWaitAndGivesSecondsOnlyToPauses) {
    TestGame t;
    const struct {
        Wait wait;
        const char* name;
    } cases[] = {
        {Wait{Wait::Kind::Key}, "key"},
        {Wait{Wait::Kind::Number}, "number"},
        {Wait{Wait::Kind::Pause, 1}, "pause"},
        {Wait{Wait::Kind::End}, "end"},
    };
    for (const auto& c : cases) {
        const json frame = Frame(t.console, c.wait);
        EXPECT_EQ(frame["wait"], c.name);
        EXPECT_EQ(frame.contains("seconds"), c.wait.kind == Wait::Kind::Pause) << c.name;
    }
}

TEST(JsonFrame, ListsTheKeysThatActByName) {
    TestGame t;
    const struct {
        Accepts accepts;
        const char* names;
    } cases[] = {
        {Accepts::Listed("12ie\x1b"), R"(["1","2","i","e","escape"])"},
        {Accepts::Listed("\"\\"), R"(["\"","\\"])"},
        {kAnyKey, R"(["any"])"},
        {Accepts{Accepts::Kind::Number}, R"(["number"])"},
        {Accepts{Accepts::Kind::None}, "[]"},
        {kFightMenu.accepts(), R"(["1","2","3","escape"])"},
    };
    // The wait's own key count must come through unchanged, and a wait that is not the end of the
    // game must carry no "end".
    for (const auto& c : cases) {
        Wait wait{Wait::Kind::Key};
        wait.accepts = c.accepts;
        wait.keys = 41;
        const json frame = Frame(t.console, wait);
        EXPECT_EQ(frame["accepts"], json::parse(c.names)) << c.names;
        EXPECT_EQ(frame["keys"], 41);
        EXPECT_FALSE(frame.contains("end"));
    }
}

// "others" appears only where a key outside the list does something.
TEST(JsonFrame, SaysWhatOtherKeysDoWhereTheyDoSomething) {
    TestGame t;
    const struct {
        Accepts accepts;
        const char* others;  // nullptr: left out
    } cases[] = {
        {kFightMenu.accepts(), "again"},
        {Accepts{Accepts::Kind::Number}, "typed"},
        {kTownMenu.accepts(), nullptr},
        {kStreetMenu.accepts(), nullptr},
        {kAnyKey, nullptr},
        {Accepts{Accepts::Kind::None}, nullptr},
    };
    for (const auto& c : cases) {
        Wait wait{Wait::Kind::Key};
        wait.accepts = c.accepts;
        const json frame = Frame(t.console, wait);
        if (c.others == nullptr)
            EXPECT_FALSE(frame.contains("others")) << frame["accepts"];
        else
            EXPECT_EQ(frame["others"], c.others) << frame["accepts"];
    }
}

// Frames made with one row cache, as the JSON terminal makes them, against
// the screen they are made from, in a game whose window scrolls: every row
// moves up at a scroll, so a row's cached text must follow its version and
// not its place.
class JsonCheckingTerminal : public ScriptedTerminal {
public:
    using ScriptedTerminal::ScriptedTerminal;
    // Mismatches are counted rather than expected here, so the test can judge the whole game once
    // it is over. Colour runs are left out, as only the text of the rows is compared.
    void Present(const Screen& screen, const Cursor& cursor, Wait wait) override {
        ScriptedTerminal::Present(screen, cursor, wait);
        const json frame = json::parse(JsonFrame(++frames, screen, cursor, wait, {}, false, &rows_));
        for (int row = 1; row <= kRows; ++row)
            if (frame["rows"][row - 1] != screen.TrimmedRow(row)) ++wrongRows;
    }
    int frames = 0;
    int wrongRows = 0;

private:
    // Kept from one frame to the next: a new cache for each frame would have no older text to get
    // wrong.
    JsonRows rows_;
};

TEST(JsonFrame, RowsAreTheScreensWhenTheWindowScrolls) {
    TestGameWith<JsonCheckingTerminal> t;
    t.StartingPlayer();
    // Each key the fight menu does not list prints it again below: thirty
    // of them scroll the window a dozen times or more.
    // Each arrives while the game waits, so that every screen is presented.
    for (int i = 0; i < 30; ++i) t.terminal.Press(Key::Char('x'), 10);
    t.PlayFrom(Scene::FightMenu);
    // These two guard the last check, which would also pass with no scrolling or with hardly a
    // frame presented.
    EXPECT_NE(t.Row(1), "") << "the window scrolled";
    EXPECT_GT(t.terminal.frames, 30);
    EXPECT_EQ(t.terminal.wrongRows, 0);
}

TEST(JsonFrame, TheLastLineSaysWhyTheGameEnded) {
    TestGame t;
    const struct {
        EndReason reason;
        const char* name;
    } cases[] = {{EndReason::Escape, "escape"},
                 {EndReason::Death, "death"},
                 {EndReason::Break, "break"},
                 {EndReason::Input, "input"},
                 {EndReason::Signal, "signal"}};
    for (const auto& c : cases) EXPECT_EQ(Frame(t.console, Wait::Ended(c.reason))["end"], c.name);
}

TEST(JsonFrame, LeavesTheColourRunsOutWhenAsked) {
    TestGame t;
    const std::string line = JsonFrame(1, t.console.screen(), t.console.cursor(), Wait{}, {}, false);
    const json frame = json::parse(line);
    EXPECT_FALSE(frame.contains("colors"));
    EXPECT_EQ(frame["rows"].size(), 25u);
}

// Control characters are escaped; the PC's upper half is its Unicode
// characters in UTF-8: e acute, a box piece and theta.
TEST(JsonFrame, CharactersOutsidePrintableAsciiStayValidJson) {
    // The bytes 0x82, 0xC4 and 0xE9 are codes of the PC's character set, not UTF-8, and each must
    // come out as a sequence of two or three bytes.
    TestGame t;
    t.console.PrintText(std::string("a\tb\x01\x7f") + "\x82\xc4\xe9");
    // The raw line is searched because a parser gives the same text for a tab however it was
    // escaped; parsing afterwards shows that the escapes also read back correctly.
    const std::string line = JsonFrame(1, t.console.screen(), t.console.cursor(), Wait{}, {});
    EXPECT_NE(line.find(R"("a\u0009b\u0001\u007f)"
                        "\xc3\xa9\xe2\x94\x80\xce\x98\""),
              std::string::npos)
        << line;
    EXPECT_EQ(json::parse(line)["rows"][0], "a\tb\x01\x7f\xc3\xa9\xe2\x94\x80\xce\x98");
}

}  // namespace
}  // namespace arenatown::testing
