// The program's entry point in the web page. The page passes "--seed N", and
// a journal to play back in the short form of a replay link: "--resume TEXT"
// with the one it keeps for the game a reload cut off, "--replay TEXT" with a
// replay link's. The
// command line's option table, with its help and version texts, would only
// make the download larger.
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/seeded_random.h"
#include "game/game.h"
#include "game/status_line.h"
#include "journal/journal_link.h"
#include "journal/journalled_play.h"
#include "play_game.h"
#include "terminals/web/page_journal.h"
#include "terminals/web/web_terminal.h"

namespace {

// The value after `name`, if the page passed it.
std::optional<std::string_view> Argument(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    }
    return std::nullopt;
}

// The stored journal of a game that can go on (the page keeps none of a game
// that ended): one that parses and, when the address asks for a seed, of that seed.
std::optional<arenatown::Journal> Resumable(std::string_view text, std::optional<std::uint64_t> seed) {
    std::optional<arenatown::Journal> journal = arenatown::ParseLinkText(text);
    if (journal && seed && journal->seed != *seed) return std::nullopt;
    return journal;
}

// One game: a new one of `seed`, or the game of `journal`, replayed to be
// watched or resumed to be played on. Whether a resumed game ended on the
// journal's own keys, which leaves nothing to play, goes in `nothingLeft`.
int PlayOnce(std::uint64_t seed, const arenatown::Journal* journal, std::string_view resumed,
             bool& nothingLeft) {
    using namespace arenatown;
    const bool resuming = journal && !resumed.empty();
    SystemClock live;
    JournalledPlay journalled(live, journal);
    WebTerminal terminal(live, StatusRowShape{kStatusRow, std::string(kGoldLabel)});
    // A replay link is only watched: the journal kept is the player's own game.
    std::optional<PageJournal> kept;
    if (resuming)
        kept.emplace(resumed);
    else if (!journal)
        kept.emplace(seed);
    using Mode = ReplayTerminal::Mode;
    Terminal& played =
        journalled.Wrap(terminal, kept ? &*kept : nullptr, resuming ? Mode::Resume : Mode::Show);
    SeededRandom random(journal ? journal->seed : seed);
    Console console(played, journalled.clock(), random);
    Game game(console);
    const int status = PlayToTheEnd(game);
    nothingLeft = journalled.replay() && journalled.replay()->outcome() == ReplayTerminal::Outcome::GameEnded;
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace arenatown;
    const auto seedText = Argument(argc, argv, "--seed");
    // Without one the page draws a seed, which a stored game need not share.
    const bool seedAsked = !Argument(argc, argv, "--any-seed");
    const std::uint64_t seed = seedText ? std::strtoull(std::string(*seedText).c_str(), nullptr, 10) : 0;
    std::optional<Journal> journal;
    std::string_view resumed;
    if (const auto link = Argument(argc, argv, "--replay")) {
        journal = ParseLinkText(*link);
        if (!journal) RefuseReplayLink();
    } else if (const auto stored = Argument(argc, argv, "--resume")) {
        journal = Resumable(*stored, seedAsked ? std::optional(seed) : std::nullopt);
        if (journal) resumed = *stored;
    }
    bool nothingLeft = false;
    const int status = PlayOnce(seed, journal ? &*journal : nullptr, resumed, nothingLeft);
    // A stored game whose own keys end it: a new game instead.
    if (nothingLeft) return PlayOnce(seed, nullptr, {}, nothingLeft);
    return status;
}
