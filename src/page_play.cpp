#include "page_play.h"

#include <emscripten.h>

#include <cstring>

#include "console/console.h"
#include "console/seeded_random.h"
#include "game/game.h"
#include "journal/journal_link.h"
#include "play_game.h"
#include "terminals/web/page_journal.h"

namespace arenatown {

namespace {

// The time between a replay link's keys, which it does not hold, watched at its pace.
constexpr Millis kLinkPace = 1000;

// The replay being watched, whose speed the page's viewer changes.
ReplayTerminal* watched = nullptr;

}  // namespace

std::optional<std::string_view> PageArgument(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    }
    return std::nullopt;
}

std::optional<Journal> JournalToShow(std::string_view text) {
    std::optional<Journal> journal = ParsePageJournal(text);
    if (!journal || IsJournalText(text)) return journal;
    Millis earlier = 0;
    Millis saved = 0;
    for (JournalKey& key : journal->keys) {
        if (key.at - earlier == kLinkKeyGap) saved += kLinkKeyGap - kLinkPace;
        earlier = key.at;
        key.at -= saved;
    }
    return journal;
}

int PlayOnPage(JournalledPlay& journalled, Terminal& terminal, std::uint64_t seed, const Journal* journal,
               std::string_view resumed, double speed, bool& nothingLeft) {
    const bool resuming = journal && !resumed.empty();
    // A replay link is only watched: the journal kept is the player's own game.
    std::optional<PageJournal> kept;
    if (resuming)
        kept.emplace(resumed, *journal);
    else if (!journal)
        kept.emplace(seed);
    using Mode = ReplayTerminal::Mode;
    const Mode mode = resuming ? Mode::Resume : speed > 0 ? Mode::ShowAtPace : Mode::Show;
    Terminal& played = journalled.Wrap(terminal, kept ? &*kept : nullptr, mode, speed > 0 ? speed : 1);
    watched = journalled.replay();
    SeededRandom random(journal ? journal->seed : seed);
    Console console(played, journalled.clock(), random);
    Game game(console);
    const int status = PlayToTheEnd(game);
    watched = nullptr;
    nothingLeft = journalled.replay() && journalled.replay()->outcome() == ReplayTerminal::Outcome::GameEnded;
    return status;
}

}  // namespace arenatown

// The viewer's speed, in hundredths of the recorded pace, from the next key on.
extern "C" EMSCRIPTEN_KEEPALIVE void arenatown_set_speed(int percent) {
    using namespace arenatown;
    if (watched && percent > 0) watched->SetSpeed(static_cast<double>(percent) / 100);
}
