// The program's entry point in the web page. The page passes "--seed N", and
// a journal to play back, its own text or a replay link's short form:
// "--resume TEXT" with the one it keeps for the game a reload cut off (or a
// journal the player opened to play on), "--replay TEXT" with a replay
// link's or a journal opened to watch, "--speed-percent N" to watch it at
// N % of its pace. The command line's option table, with its help and
// version texts, would only make the download larger. The page's
// asciicasts are made by a program of their own, web_cast_main.cpp, which
// it loads only when asked for one.
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/clock.h"
#include "game/status_line.h"
#include "journal/journalled_play.h"
#include "page_play.h"
#include "terminals/web/page_journal.h"
#include "terminals/web/web_terminal.h"

namespace {

// The stored journal of a game that can go on (the page keeps none of a game
// that ended): one that parses and, when the address asks for a seed, of that seed.
std::optional<arenatown::Journal> Resumable(std::string_view text, std::optional<std::uint64_t> seed) {
    std::optional<arenatown::Journal> journal = arenatown::ParsePageJournal(text);
    if (journal && seed && journal->seed != *seed) return std::nullopt;
    return journal;
}

// One game on the page's screen (see PlayOnPage).
int PlayOnce(std::uint64_t seed, const arenatown::Journal* journal, std::string_view resumed, double speed,
             bool& nothingLeft) {
    using namespace arenatown;
    SystemClock live;
    JournalledPlay journalled(live, journal);
    WebTerminal terminal(live, StatusRowShape{kStatusRow, std::string(kGoldLabel)});
    return PlayOnPage(journalled, terminal, seed, journal, resumed, speed, nothingLeft);
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace arenatown;
    const auto seedText = PageArgument(argc, argv, "--seed");
    // Without one the page draws a seed, which a stored game need not share.
    const bool seedAsked = !PageArgument(argc, argv, "--any-seed");
    const std::uint64_t seed = seedText ? std::strtoull(std::string(*seedText).c_str(), nullptr, 10) : 0;
    // In hundredths: the parser of decimals would add a tenth to the download.
    const auto speedText = PageArgument(argc, argv, "--speed-percent");
    const double speed =
        speedText ? static_cast<double>(std::strtoull(std::string(*speedText).c_str(), nullptr, 10)) / 100
                  : 0;
    std::optional<Journal> journal;
    std::string_view resumed;
    if (const auto link = PageArgument(argc, argv, "--replay")) {
        journal = JournalToShow(*link);
        if (!journal) RefuseReplayLink();
    } else if (const auto stored = PageArgument(argc, argv, "--resume")) {
        journal = Resumable(*stored, seedAsked ? std::optional(seed) : std::nullopt);
        if (journal) resumed = *stored;
    }
    bool nothingLeft = false;
    const int status = PlayOnce(seed, journal ? &*journal : nullptr, resumed, speed, nothingLeft);
    // A stored game whose own keys end it: a new game instead.
    if (nothingLeft) return PlayOnce(seed, nullptr, {}, 0, nothingLeft);
    return status;
}
