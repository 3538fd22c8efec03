#include "terminals/web/web_terminal.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>

#include "terminals/shared/code_page_437.h"

// The page object is Module.page (see page.js); these are its calls.
EM_JS(void, arenatown_draw_row, (int row, const char16_t* text, const unsigned char* attributes), {
    Module.page.drawRow(row, HEAPU16.subarray(text >> 1, (text >> 1) + 80),
                        HEAPU8.subarray(attributes, attributes + 80));
});
EM_JS(void, arenatown_present, (int row, int column, int visible, int insertMode, int wait, int seconds),
      { Module.page.present(row, column, visible != 0, insertMode != 0, wait, seconds); });
EM_JS(void, arenatown_announce, (const char16_t* text, int length),
      { Module.page.announce(HEAPU16.subarray(text >> 1, (text >> 1) + length)); });
EM_JS(void, arenatown_accepts, (int kind, const char* keys, int count), {
    Module.page.accepts = {
        kind : [ 'keys', 'any', 'number', 'none' ][kind], keys : UTF8ToString(keys, count)
    };
});
EM_JS(int, arenatown_take_key, (), { return Module.page.takeKey(); });
EM_ASYNC_JS(int, arenatown_wait_for_input, (int timeoutMs),
            { return await Module.page.waitForInput(timeoutMs); });
EM_JS(void, arenatown_beep, (), { Module.page.beep(); });
// Lets the page ask arenatown_takes_key (below) about a key.
EM_JS(void, arenatown_attach, (), { Module.page.module = Module; });

namespace arenatown {

namespace {

constexpr int kScanKeys = 256;
constexpr int kAltKeys = 512;
constexpr int kUnicodeKeys = 1024;

bool SameRow(const Screen& a, const Screen& b, int row) {
    for (int column = 1; column <= kColumns; ++column) {
        if (!(a.At(row, column) == b.At(row, column))) return false;
    }
    return true;
}

// The character a cell shows: a control code as a blank, as the full-screen
// terminal shows it, the PC's other characters through its table (all of
// them in Unicode's first plane, so one UTF-16 unit each).
char16_t Glyph(unsigned char code) {
    if (code < 32 || code == 127) return u' ';
    return static_cast<char16_t>(UnicodeForPcCode(code));
}

// The declaration's kinds in the page's numbering (page.js reads them).
int AcceptsNumber(Accepts::Kind kind) {
    switch (kind) {
        case Accepts::Kind::Keys:
            return 0;
        case Accepts::Kind::AnyKey:
            return 1;
        case Accepts::Kind::Number:
            return 2;
        case Accepts::Kind::None:
            break;
    }
    return 3;
}

// What the game waits for now, for arenatown_takes_key.
Wait current;

// A pause ends for any key, which then stays queued for the screen after it.
bool Takes(const Wait& wait, Key key) {
    if (wait.kind == Wait::Kind::End) return false;
    return wait.kind == Wait::Kind::Pause || wait.accepts.Includes(key);
}

}  // namespace

bool KeyFromPage(int number, Key& key) {
    if (number > 0 && number < 128) {
        key = Key::Char(static_cast<char>(number));
        return true;
    }
    if (number > kScanKeys && number < kAltKeys) {
        key = Key::Extended(static_cast<unsigned char>(number - kScanKeys));
        return true;
    }
    if (number > kAltKeys && number < kAltKeys + 128) {
        const unsigned char scan = AltLetterScan(static_cast<char>(number - kAltKeys));
        if (scan == 0) return false;
        key = Key::Extended(scan);
        return true;
    }
    if (number >= kUnicodeKeys + 128) {
        const auto pcCode = PcCodeForUnicode(static_cast<char32_t>(number - kUnicodeKeys));
        if (!pcCode) return false;
        key = Key::Char(static_cast<char>(*pcCode));
        return true;
    }
    return false;
}

WebTerminal::WebTerminal(Clock& clock, StatusRowShape status)
    : clock_(clock), transcript_(std::move(status), PlainTranscript::UpperHalf::Kept) {
    arenatown_attach();
}

void WebTerminal::DrawChangedRows(const Screen& screen) {
    std::array<char16_t, kColumns> text{};
    std::array<unsigned char, kColumns> attributes{};
    for (int row = 1; row <= kRows; ++row) {
        if (!stale_[row - 1] && SameRow(shown_, screen, row)) continue;
        for (int column = 1; column <= kColumns; ++column) {
            const Cell cell = screen.At(row, column);
            text[column - 1] = Glyph(static_cast<unsigned char>(cell.ch));
            attributes[column - 1] = cell.attribute;
        }
        arenatown_draw_row(row, text.data(), attributes.data());
        stale_[row - 1] = false;
    }
    shown_ = screen;
}

void WebTerminal::Present(const Screen& screen, const Cursor& cursor, Wait wait) {
    DrawChangedRows(screen);
    Announce(transcript_.Next(screen, cursor, wait));
    current = wait;
    const std::string_view keys = wait.accepts.keys();
    arenatown_accepts(AcceptsNumber(wait.accepts.kind), keys.data(), static_cast<int>(keys.size()));
    arenatown_present(cursor.row, std::min(cursor.column, kColumns), cursor.visible, cursor.insertMode,
                      // The page's numbering is the enumeration's (kWaitKindNames).
                      static_cast<int>(wait.kind), wait.seconds);
}

void WebTerminal::TakeKeys(KeyQueue& keys) {
    while (!keys.Full()) {
        const int number = arenatown_take_key();
        if (number < 0) return;
        Key key;
        if (!KeyFromPage(number, key)) continue;
        keys.Push(key);
    }
}

void WebTerminal::WaitForInput(std::optional<Millis> deadline) {
    int timeoutMs = -1;
    if (deadline) timeoutMs = static_cast<int>(std::max<Millis>(0, *deadline - clock_.Now()));
    arenatown_wait_for_input(timeoutMs);
}

void WebTerminal::Beep() { arenatown_beep(); }

void WebTerminal::Passing(const Screen& screen, const Cursor& cursor, const TypedLine* entered) {
    Announce(transcript_.Passing(screen, cursor, entered));
}

// The log region says the characters the screen shows: the PC's upper half
// through its table, as the cells are drawn.
void WebTerminal::Announce(const std::string& heard) {
    if (heard.empty()) return;
    std::u16string text;
    for (const char ch : heard)
        text += static_cast<char16_t>(UnicodeForPcCode(static_cast<unsigned char>(ch)));
    arenatown_announce(text.data(), static_cast<int>(text.size()));
}

}  // namespace arenatown

// Whether the key the page numbers `number` acts on the screen the game waits
// at: the page leaves the browser its action for a key that does not.
extern "C" EMSCRIPTEN_KEEPALIVE int arenatown_takes_key(int number) {
    arenatown::Key key;
    return arenatown::KeyFromPage(number, key) && arenatown::Takes(arenatown::current, key) ? 1 : 0;
}
