/*
 * Types the keys of a fuzz input into a Console and checks the screens it presents against a
 * second LineEditor. LineWatchTerminal does the comparing: TakeKeys delivers keys to the console
 * and applies the same keys to its own editor, Present compares text and cursor, and Returned
 * compares the value with the reference number taken at Enter. A refused line is judged later,
 * when the console asks again and the next line starts. Breaches travel as exceptions through the
 * console to ReadTypedLines, whose loop also ends by exception when the program exits or the keys
 * run out.
 */
#include "line_editor_target.h"

#include <algorithm>
#include <deque>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/line_editor.h"
#include "console/number_text.h"
#include "invariants.h"
#include "player_input.h"
#include "reference_number.h"
#include "scripted_rolls.h"
#include "scripted_terminal.h"
#include "virtual_clock.h"

namespace arenatown::fuzz {

namespace {

using testing::ScriptedTerminal;

constexpr int kWindowCells = kWindowRows * kColumns;
constexpr std::string_view kRedo = "Redo from start";
constexpr std::string_view kOverflow = "Overflow";
constexpr std::string_view kHitAnyKey = "Hit any key to return to system";
constexpr std::string_view kPromptText = " Choose a number";

// A cell as an offset from row 1, column 1, reading the rows one after
// another; column 81 of a row is the same offset as column 1 of the next.
int Offset(int row, int column) { return (row - 1) * kColumns + (column - 1); }

std::string Quoted(const std::string& line) { return "'" + line + "'"; }

// Keeps a line editor of its own in step with the console's: one key comes at
// a time, so whenever the console presents a typed line it has taken every key
// delivered, and the two editors must agree, on screen too.
class LineWatchTerminal : public ScriptedTerminal {
public:
    LineWatchTerminal(testing::VirtualClock& clock, std::size_t promptLength)
        : ScriptedTerminal(clock), promptLength_(static_cast<int>(promptLength)) {}

    void Script(const std::vector<TimedKey>& keys) {
        for (const TimedKey& key : keys) {
            // Each key gets a delay of 1, whatever delay the input gave it, because the checks in
            // Present rely on keys arriving singly. The copy in keys_ lets TakeKeys look up which
            // keys have arrived.
            Press(key.key, 1);
            keys_.push_back(key.key);
        }
    }
    bool Broken() const { return broken_; }

    void TakeKeys(KeyQueue& keys) override {
        const std::uint64_t before = keys.Arrivals();
        ScriptedTerminal::TakeKeys(keys);
        // The rise in Arrivals tells how many keys the base class just delivered, and delivered_
        // walks keys_ at the same pace. From 4 to 5 arrivals, one key is applied.
        for (std::uint64_t i = before; i < keys.Arrivals(); ++i) Apply(keys_[delivered_++]);
    }

    void Present(const Screen& screen, const Cursor& cursor, Wait wait) override {
        ScriptedTerminal::Present(screen, cursor, wait);
        // After Ctrl+C the console waits for a key to leave, so this kind of wait is sound only
        // once the editor here has seen the break.
        if (wait.kind == Wait::Kind::Key && broken_) return CheckBreak(screen, cursor);
        if (wait.kind != Wait::Kind::Number)
            throw InvariantBreach{"a screen presented while no line is read"};
        if (!started_) StartLine(screen, cursor);
        CheckLine(screen, cursor);
    }

    // ReadNumber gave `value` and left the cursor at `cursor`.
    void Returned(std::int16_t value, const Cursor& cursor) {
        if (ended_.empty()) throw InvariantBreach{"a value was read before Enter"};
        // Lines before the last were refused and are judged when the console asks again; only the
        // last can have produced the value.
        const Ended last = ended_.back();
        if (!Agrees(last.expected, ParsedNumber::Kind::Valid, value))
            throw InvariantBreach{Quoted(last.line) + " was read as " + std::to_string(value)};
        if (cursor.column != 1 || cursor.visible)
            throw InvariantBreach{"after reading " + Quoted(last.line) +
                                  " the cursor is not at the start of a row"};
        // Without this the next line would look like a repeated question, and StartLine would
        // search for the refusal text.
        ended_.clear();
    }

private:
    struct Ended {
        std::string line;
        ExpectedNumber expected;
    };

    int StartOffset() const { return Offset(startRow_, startColumn_); }

    void Apply(Key key) {
        if (broken_) return;
        const LineEditor::Outcome outcome = editor_.Apply(key);
        if (outcome == LineEditor::Outcome::Break) {
            broken_ = true;
            return;
        }
        if (outcome == LineEditor::Outcome::Ended) {
            // The line and its reference value must be saved before the editor is replaced by an
            // empty one for the next line.
            ended_.push_back(Ended{editor_.line(), ReferenceNumber(editor_.line())});
            editor_ = LineEditor{};
            started_ = false;
            return;
        }
        // The console draws the line over as many cells as it or the line
        // before covers; cells past the last row of the window scroll it.
        const std::size_t cells = std::max(editor_.line().size(), drawnSize_);
        const int last = StartOffset() + static_cast<int>(cells) - 1;
        // A last cell exactly at kWindowCells gives 0 / kColumns + 1 = 1 row of scrolling, and one
        // full row further gives 2. The start moves up by as much and can fall below row 1.
        if (cells > 0 && last >= kWindowCells) startRow_ -= (last - kWindowCells) / kColumns + 1;
        drawnSize_ = editor_.line().size();
        // The greatest length is kept so that CheckLine goes on testing cells that deleted
        // characters have left: after 5 characters shrink to 4, the fifth cell must be blank.
        widest_ = std::max(widest_, drawnSize_);
    }

    // The first screen of a line: it starts at the cursor, right after the
    // prompt, and below the console's answer to the line before, if any.
    void StartLine(const Screen& screen, const Cursor& cursor) {
        started_ = true;
        startRow_ = cursor.row;
        startColumn_ = cursor.column;
        drawnSize_ = 0;
        widest_ = 0;
        // The 2 stands for the question mark and the one cell between it and the line. With a
        // prompt of 10 characters starting at offset 0, the line starts at 12 and the question
        // mark is at 10. The result is negative when scrolling has taken the prompt's start off
        // the window.
        const int promptStart = StartOffset() - promptLength_ - 2;
        if (promptStart + promptLength_ >= 0 && CharAt(screen, promptStart + promptLength_) != '?')
            throw InvariantBreach{"the typed line does not start after the prompt's question mark"};
        // The division counts rows from 0, so its result is also the 1-based number of the row
        // above: offset 160 in 80 columns lies on row 3, and 160 / 80 gives 2.
        if (!ended_.empty()) CheckAskedAgain(screen, promptStart / kColumns);
    }

    // The console asked again after the last line ended: on the rows above the
    // prompt it says why, and the reference must agree that it was no value.
    void CheckAskedAgain(const Screen& screen, int promptRowIndex) const {
        const Ended& last = ended_.back();
        const int redoRow = promptRowIndex;  // the row above the prompt, numbered from 1
        // The answer takes two rows above the prompt; when they are not both in the window there
        // is nothing to compare.
        if (redoRow < 2) return;
        if (screen.TrimmedRow(redoRow) != kRedo)
            throw InvariantBreach{"after " + Quoted(last.line) + " row " + std::to_string(redoRow) +
                                  " reads '" + screen.TrimmedRow(redoRow) + "'"};
        const std::string above = screen.TrimmedRow(redoRow - 1);
        if (!above.empty() && above != kOverflow)
            throw InvariantBreach{"after " + Quoted(last.line) + " row " + std::to_string(redoRow - 1) +
                                  " reads '" + above + "'"};
        const auto kind = above.empty() ? ParsedNumber::Kind::Invalid : ParsedNumber::Kind::Overflow;
        // The 0 has no effect, as Agrees looks at the value only for a valid number.
        if (!Agrees(last.expected, kind, 0))
            throw InvariantBreach{Quoted(last.line) + " was refused as " +
                                  (above.empty() ? "invalid" : "an overflow")};
    }

    char CharAt(const Screen& screen, int offset) const {
        return screen.At(offset / kColumns + 1, offset % kColumns + 1).ch;
    }

    void CheckLine(const Screen& screen, const Cursor& cursor) const {
        const std::string& line = editor_.line();
        const std::size_t position = editor_.position();
        if (line.size() > LineEditor::kMaxLength)
            throw InvariantBreach{"the line holds " + std::to_string(line.size()) + " characters"};
        if (position > line.size()) throw InvariantBreach{"the editing place lies past the end of the line"};
        for (std::size_t i = 0; i < widest_; ++i) {
            const int offset = StartOffset() + static_cast<int>(i);
            // Cells with a negative offset have scrolled off the top and can no longer be read.
            if (offset < 0) continue;
            if (offset >= kWindowCells) throw InvariantBreach{"the typed line runs below the window"};
            const char expected = i < line.size() ? line[i] : ' ';
            if (CharAt(screen, offset) != expected)
                throw InvariantBreach{"character " + std::to_string(i) + " of the typed line " +
                                      Quoted(line) + " shows as '" + std::string(1, CharAt(screen, offset)) +
                                      "'"};
        }
        Cursor expected = ExpectedCursor(line.size(), position);
        expected.visible = true;
        expected.insertMode = editor_.insertMode();
        if (cursor != expected)
            throw InvariantBreach{"with " + Quoted(line) + " the cursor stands at row " +
                                  std::to_string(cursor.row) + ", column " + std::to_string(cursor.column) +
                                  " instead of row " + std::to_string(expected.row) + ", column " +
                                  std::to_string(expected.column)};
    }

    // On the character at `position`, or right after the last one (in column
    // 81 when that filled its row).
    Cursor ExpectedCursor(std::size_t size, std::size_t position) const {
        Cursor place;
        // An empty line has no last character to stand after: the last branch would turn a start
        // in column 1 into column 81 of the row above.
        if (position == 0 && size == 0) {
            place.row = startRow_;
            place.column = startColumn_;
        } else if (position < size) {
            const int offset = StartOffset() + static_cast<int>(position);
            place.row = offset / kColumns + 1;
            place.column = offset % kColumns + 1;
        } else {
            // Counting from the last character's cell keeps the cursor on that character's row.
            // For 80 characters from column 1 that cell has remainder 79, and 79 + 2 = 81, where
            // the cell after it would give column 1 of the next row.
            const int offset = StartOffset() + static_cast<int>(position) - 1;
            place.row = offset / kColumns + 1;
            place.column = offset % kColumns + 2;
        }
        return place;
    }

    void CheckBreak(const Screen& screen, const Cursor& cursor) const {
        if (screen.RowText(cursor.row).substr(0, kHitAnyKey.size()) != kHitAnyKey)
            throw InvariantBreach{"Ctrl+C left row " + std::to_string(cursor.row) + " reading '" +
                                  screen.TrimmedRow(cursor.row) + "'"};
    }

    const int promptLength_;
    std::vector<Key> keys_;
    std::size_t delivered_ = 0;
    LineEditor editor_;
    bool started_ = false;
    bool broken_ = false;
    int startRow_ = 1;
    int startColumn_ = 1;
    std::size_t drawnSize_ = 0;
    std::size_t widest_ = 0;
    // The lines ended since the console last gave a value.
    std::vector<Ended> ended_;
};

// Repeats the 16 characters of kPromptText as often as needed: length 20 gives them once and then
// the first 4 again.
std::string Prompt(std::size_t length) {
    std::string prompt;
    while (prompt.size() < length) prompt.push_back(kPromptText[prompt.size() % kPromptText.size()]);
    return prompt;
}

bool ReadsAs(std::string_view typed, std::int16_t value) {
    testing::VirtualClock clock;
    ScriptedTerminal terminal(clock);
    testing::ScriptedRolls rolls;
    Console console(terminal, clock, rolls);
    terminal.Type(typed).Type("\r");
    return console.ReadNumber("") == value;
}

}  // namespace

bool TypedBackReadsAsItself(std::int16_t value) {
    return ReadsAs(IntegerText(value), value) && ReadsAs(std::to_string(value), value);
}

std::optional<std::string> ReadTypedLines(std::span<const std::uint8_t> input) {
    constexpr std::size_t kPlacement = 3;
    constexpr std::size_t kLongestPrompt = 100;
    if (input.size() < kPlacement) return std::nullopt;
    testing::VirtualClock clock;
    // The terminal gets the same length that Prompt uses below; if the two differed, StartLine
    // would look for the question mark in the wrong cell. Byte 205 gives 5.
    LineWatchTerminal terminal(clock, input[0] % kLongestPrompt);
    testing::ScriptedRolls rolls;
    Console console(terminal, clock, rolls);
    terminal.Script(ReadPlayerInput(input.subspan(kPlacement)).keys);
    const std::string prompt = Prompt(input[0] % kLongestPrompt);
    // Rows and columns count from 1, so the remainders are shifted by 1; the last row and column
    // can be chosen too.
    console.MoveCursor(1 + input[1] % kWindowRows, 1 + input[2] % kColumns);
    try {
        for (;;) {
            const std::int16_t value = console.ReadNumber(prompt);
            terminal.Returned(value, console.cursor());
            if (!TypedBackReadsAsItself(value))
                throw InvariantBreach{std::to_string(value) + " typed back in does not read as itself"};
        }
    } catch (const InvariantBreach& breach) {
        return breach.what;
    } catch (const ProgramExit&) {
        if (!terminal.Broken()) return "the program ended without Ctrl+C";
    } catch (const testing::ScriptEnded&) {
    }
    return std::nullopt;
}

}  // namespace arenatown::fuzz
