#include "terminals/web/web_terminal.h"

#include <emscripten.h>

#include <algorithm>

// The page object is Module.page (see page.js); these are its calls.
EM_JS(void, arenatown_draw_row, (int row, const char* chars, const unsigned char* attributes), {
    Module.page.drawRow(row, HEAPU8.subarray(chars, chars + 80),
                        HEAPU8.subarray(attributes, attributes + 80));
});
EM_JS(void, arenatown_present, (int row, int column, int visible, int insertMode, int wait, int seconds),
      { Module.page.present(row, column, visible != 0, insertMode != 0, wait, seconds); });
EM_JS(int, arenatown_take_key, (), { return Module.page.takeKey(); });
EM_ASYNC_JS(int, arenatown_wait_for_input, (int timeoutMs),
            { return await Module.page.waitForInput(timeoutMs); });
EM_JS(void, arenatown_beep, (), { Module.page.beep(); });

namespace arenatown {

namespace {

bool SameRow(const Screen& a, const Screen& b, int row) {
    for (int column = 1; column <= kColumns; ++column) {
        if (!(a.At(row, column) == b.At(row, column))) return false;
    }
    return true;
}

}  // namespace

bool KeyFromPage(int number, Key& key) {
    if (number > 0 && number < 128) {
        key = Key::Char(static_cast<char>(number));
        return true;
    }
    if (number > 256 && number < 512) {
        key = Key::Extended(static_cast<unsigned char>(number - 256));
        return true;
    }
    if (number > 512 && number < 640) {
        const unsigned char scan = AltLetterScan(static_cast<char>(number - 512));
        if (scan == 0) return false;
        key = Key::Extended(scan);
        return true;
    }
    return false;
}

void WebTerminal::Present(const Screen& screen, const Cursor& cursor, Wait wait) {
    std::array<char, kColumns> chars{};
    std::array<unsigned char, kColumns> attributes{};
    for (int row = 1; row <= kRows; ++row) {
        if (!stale_[row - 1] && SameRow(shown_, screen, row)) continue;
        for (int column = 1; column <= kColumns; ++column) {
            const Cell cell = screen.At(row, column);
            chars[column - 1] = cell.ch;
            attributes[column - 1] = cell.attribute;
        }
        arenatown_draw_row(row, chars.data(), attributes.data());
        stale_[row - 1] = false;
    }
    shown_ = screen;
    arenatown_present(cursor.row, std::min(cursor.column, kColumns), cursor.visible, cursor.insertMode,
                      // The page's numbering is the enumeration's (kWaitKindNames).
                      static_cast<int>(wait.kind), wait.seconds);
}

void WebTerminal::TakeKeys(KeyQueue& keys) {
    for (int number = arenatown_take_key(); number >= 0; number = arenatown_take_key()) {
        Key key;
        if (KeyFromPage(number, key)) keys.Push(key);
    }
}

void WebTerminal::WaitForInput(std::optional<Millis> deadline) {
    int timeoutMs = -1;
    if (deadline) timeoutMs = static_cast<int>(std::max<Millis>(0, *deadline - clock_.Now()));
    arenatown_wait_for_input(timeoutMs);
}

void WebTerminal::Beep() { arenatown_beep(); }

}  // namespace arenatown
