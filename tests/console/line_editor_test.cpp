/*
 * Checks the line editor by typing scripted keys into it and comparing the state it ends in. A
 * table row goes through ExpectEdits to Edit, which feeds its script to a new editor, so no row
 * depends on another. What is compared is the text, the cursor, the insert mode and the number of
 * beeps. Keys that finish or abort a line don't fit that path, so the last test drives an editor
 * directly.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "key_script.h"

namespace arenatown {
namespace {

// The editor's state after a script, plus a count the editor itself isn't asked for: Edit adds up
// the beeps from the outcomes of the single keys.
struct Edited {
    std::string line;
    std::size_t position;
    bool insertMode;
    int beeps;
};

// Plays a script that must leave the line open. An Ended or Break outcome fails the test but
// doesn't stop the loop, so the remaining keys still reach the editor. The check is an EXPECT
// because gtest's ASSERT macros can't be used in a function that returns a value.
Edited Edit(std::string_view script) {
    LineEditor editor;
    int beeps = 0;
    for (Key key : Keys(script)) {
        const LineEditor::Outcome outcome = editor.Apply(key);
        EXPECT_TRUE(outcome == LineEditor::Outcome::Editing || outcome == LineEditor::Outcome::Beep)
            << "the line ended early in " << script;
        if (outcome == LineEditor::Outcome::Beep) ++beeps;
    }
    return Edited{editor.line(), editor.position(), editor.insertMode(), beeps};
}

struct EditCase {
    const char* what;
    // Owns its text, since the limit cases join strings at run time.
    std::string script;
    std::string line;
    std::size_t position;
    // Rows are filled by position, so one that expects beeps must spell out the insert mode first.
    bool insertMode = false;
    int beeps = 0;
};

// N is deduced from the table, so rows can be added without keeping a count. A failed row prints
// its label and the rows after it still run.
template <std::size_t N>
void ExpectEdits(const EditCase (&cases)[N]) {
    for (const EditCase& c : cases) {
        const Edited edited = Edit(c.script);
        EXPECT_EQ(edited.line, c.line) << c.what;
        EXPECT_EQ(edited.position, c.position) << c.what;
        EXPECT_EQ(edited.insertMode, c.insertMode) << c.what;
        EXPECT_EQ(edited.beeps, c.beeps) << c.what;
    }
}

TEST(LineEditor, EditsByTheKeyTable) {
    // Word moves show best in "12 ab-cd", with the cursor at 8 after typing: the hyphen parts
    // words, so Ctrl+Left stops at 6, 3 and 0, then stays there. A tab at column 1 of "abcdefghij"
    // blanks columns 1 to 7 and leaves "ij" in place at 8, even in insert mode.
    const EditCase cases[] = {
        {"typing appends", "abc", "abc", 3},
        {"overwrite replaces under the cursor", "abc{Home}x", "xbc", 1},
        {"overwrite at the end appends", "abc{Home}xyzw", "xyzw", 4},
        {"insert pushes the rest right", "abc{Left}{Left}{Ins}xy", "axybc", 3, true},
        {"insert toggles back to overwrite", "abc{Home}{Ins}{Ins}x", "xbc", 1},
        {"backspace deletes left of the cursor", "abc{Left}{BS}", "ac", 1},
        {"backspace at the end", "abc{BS}{BS}", "a", 1},
        {"backspace at the start deletes under the cursor", "abc{Home}{BS}", "bc", 0},
        {"backspace on an empty line", "{BS}", "", 0},
        {"delete under the cursor", "abc{Left}{Left}{Del}", "ac", 1},
        {"delete at the end does nothing", "abc{Del}", "abc", 3},
        {"left stops at the start", "ab{Left}{Left}{Left}", "ab", 0},
        {"right moves within the line", "abc{Home}{Right}", "abc", 1},
        {"right at the end appends a blank", "ab{Right}{Right}", "ab  ", 4},
        {"right then typing", "1{Right}2", "1 2", 3},
        {"home and end", "abc{Home}{End}", "abc", 3},
        {"ctrl+left to the previous word", "12 ab-cd{CtrlLeft}", "12 ab-cd", 6},
        {"ctrl+left over punctuation", "12 ab-cd{CtrlLeft}{CtrlLeft}", "12 ab-cd", 3},
        {"ctrl+left to the start", "12 ab-cd{CtrlLeft}{CtrlLeft}{CtrlLeft}{CtrlLeft}", "12 ab-cd", 0},
        {"ctrl+left skips trailing blanks", "12 ab  {CtrlLeft}", "12 ab  ", 3},
        {"ctrl+left from inside a word", "12 abcd{Left}{Left}{CtrlLeft}", "12 abcd", 3},
        {"ctrl+right to the next word", "12 ab-cd{Home}{CtrlRight}", "12 ab-cd", 3},
        {"ctrl+right over punctuation", "12 ab-cd{Home}{CtrlRight}{CtrlRight}", "12 ab-cd", 6},
        {"ctrl+right past the last word", "12 ab-cd{Home}{CtrlRight}{CtrlRight}{CtrlRight}", "12 ab-cd", 8},
        {"ctrl+end deletes to the end", "abcdef{Home}{Right}{Right}{CtrlEnd}", "ab", 2},
        {"escape erases the line", "abc{Left}{Esc}", "", 0},
        {"escape then typing", "abc{Esc}9", "9", 1},
        {"ctrl+u erases the line", "abc{CtrlU}", "", 0},
        {"tab from the start", "{Tab}", "        ", 8},
        {"tab to the next multiple of 8", "abc{Tab}x", "abc     x", 9},
        {"tab on a multiple of 8 goes a whole stop", "abcdefgh{Tab}", "abcdefgh        ", 16},
        {"tab overwrites inside the line", "abcdefghij{Home}{Right}{Tab}", "a       ij", 8},
        {"tab overwrites in insert mode too", "abcdefghij{Home}{Ins}{Right}{Tab}", "a       ij", 8, true},
        {"keys that beep change nothing", "ab{Up}{Down}{CtrlHome}{CtrlPgDn}{AltA}{AltZ}{AltQ}{AltM}", "ab", 2,
         false, 8},
        {"function and other keys are ignored", "ab{F1}{F10}{F12}{PgUp}{PgDn}", "ab", 2},
        {"other control characters are ignored", "a\x01\x02\x7f\x1a\nb", "ab", 2},
    };
    ExpectEdits(cases);
}

TEST(LineEditor, RefusesWithABeepWhatWouldPassTheLimit) {
    const std::string full(LineEditor::kMaxLength, '1');
    const std::string almost(LineEditor::kMaxLength - 7, '1');  // 248: a tab would reach 256
    // A key is refused only when the line would grow past 255, so overwriting still works in a
    // full line. A refused tab adds no blanks at all: from 248 the cursor stays put, while from
    // 247 one blank reaches the stop at 248.
    const EditCase cases[] = {
        {"typing at the end", full + "2", full, 255, false, 1},
        {"overwriting inside a full line", full + "{Home}2", "2" + full.substr(1), 1},
        {"inserting into a full line", full + "{Home}{Ins}2", full, 0, true, 1},
        {"right at the end", full + "{Right}", full, 255, false, 1},
        {"right at the end one short of the limit", full.substr(1) + "{Right}", full.substr(1) + " ", 255},
        {"right inside a full line", full + "{Home}{Right}", full, 1},
        {"tab past the limit", almost + "{Tab}", almost, 248, false, 1},
        {"tab up to the limit", almost.substr(1) + "{Tab}", almost.substr(1) + " ", 248},
        {"tab overwriting within a full line", full + "{Home}{Tab}", "        " + full.substr(8), 8},
        {"room again after a deletion", full + "{BS}2", full.substr(1) + "2", 255},
    };
    ExpectEdits(cases);
}

TEST(LineEditor, EnterEndsAndCtrlCBreaks) {
    LineEditor editor;
    // Home puts the cursor at 0 before Enter, which shows that Enter keeps the whole line and not
    // just the part left of the cursor.
    for (Key key : Keys("12{Home}")) editor.Apply(key);
    EXPECT_EQ(editor.Apply(Key::Char(code::Enter)), LineEditor::Outcome::Ended);
    EXPECT_EQ(editor.line(), "12");
    EXPECT_EQ(editor.Apply(Key::Char(code::CtrlC)), LineEditor::Outcome::Break);
}

}  // namespace
}  // namespace arenatown
