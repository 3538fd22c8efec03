// The page's second program, which makes a journal into an asciicast for
// the page to offer as a file: "--replay TEXT", the journal's own text or a
// replay link's short form. It plays the journal into the recording at the
// journal's own times, as the command line's --replay --asciicast does,
// and draws nothing on the page and keeps nothing. It is its own program so
// that the page's first download does not carry it.
#include <emscripten.h>

#include <optional>
#include <string_view>

#include "console/clock.h"
#include "journal/journalled_play.h"
#include "page_play.h"
#include "terminals/asciicast/asciicast_terminal.h"

// The asciicast's lines, each to the page as bytes, and its end; `made`:
// whether the journal passed was one to make it of.
EM_JS(void, arenatown_cast_line, (const char* bytes, int length),
      { Module.page.castLine(HEAPU8.slice(bytes, bytes + length)); });
EM_JS(void, arenatown_cast_made, (int made), { Module.page.castMade(made != 0); });

namespace {

bool ToThePage(std::string_view line) {
    arenatown_cast_line(line.data(), static_cast<int>(line.size()));
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace arenatown;
    const auto text = PageArgument(argc, argv, "--replay");
    const std::optional<Journal> journal = text ? JournalToShow(*text) : std::nullopt;
    int status = 0;
    if (journal) {
        SystemClock live;
        JournalledPlay journalled(live, &*journal);
        AsciicastTerminal recording(journalled.replayClock(), ToThePage);
        // The page takes every line.
        recording.Start();
        bool nothingLeft = false;
        status = PlayOnPage(journalled, recording, 0, &*journal, {}, 0, nothingLeft);
    }
    arenatown_cast_made(journal ? 1 : 0);
    return status;
}
