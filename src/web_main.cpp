// The program's entry point in the web page. The page passes "--seed N", and
// a journal to play back, its own text or a replay link's short form:
// "--resume TEXT" with the one it keeps for the game a reload cut off (or a
// journal the player opened to play on), "--replay TEXT" with a replay
// link's or a journal opened to watch, "--speed-percent N" to watch it at
// N % of its pace; and "--replay TEXT --asciicast", last, to make the
// journal into an asciicast for the page to offer as a file. The
// command line's option table, with its help and version texts, would only
// make the download larger.
#include <emscripten.h>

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
#include "terminals/asciicast/asciicast_terminal.h"
#include "terminals/web/page_journal.h"
#include "terminals/web/web_terminal.h"

// The asciicast's lines, each to the page as bytes, and its end; `made`:
// whether the journal passed was one to make it of.
EM_JS(void, arenatown_cast_line, (const char* bytes, int length),
      { Module.page.castLine(HEAPU8.slice(bytes, bytes + length)); });
EM_JS(void, arenatown_cast_made, (int made), { Module.page.castMade(made != 0); });

namespace {

// The time between a replay link's keys, which it does not hold, watched at its pace.
constexpr arenatown::Millis kLinkPace = 1000;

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
    std::optional<arenatown::Journal> journal = arenatown::ParsePageJournal(text);
    if (journal && seed && journal->seed != *seed) return std::nullopt;
    return journal;
}

// A journal to watch or make an asciicast of: the journal's own text, or a
// replay link's, whose keys, which hold no times, come a second apart at the
// pace. None for text that is neither.
std::optional<arenatown::Journal> JournalToShow(std::string_view text) {
    using namespace arenatown;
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

bool ToThePage(std::string_view line) {
    arenatown_cast_line(line.data(), static_cast<int>(line.size()));
    return true;
}

// The replay being watched, whose speed the page's viewer changes.
arenatown::ReplayTerminal* watched = nullptr;

// One game: a new one of `seed`, or the game of `journal`, replayed to be
// watched (at its pace for a positive `speed`) or resumed to be played on;
// or, to `cast`, replayed into an asciicast stamped with the journal's
// times, as the command line's --asciicast makes it, with nothing drawn and
// nothing kept. Whether a resumed game ended on the journal's own keys,
// which leaves nothing to play, goes in `nothingLeft`.
int PlayOnce(std::uint64_t seed, const arenatown::Journal* journal, std::string_view resumed, double speed,
             bool cast, bool& nothingLeft) {
    using namespace arenatown;
    const bool resuming = journal && !resumed.empty();
    SystemClock live;
    JournalledPlay journalled(live, journal);
    std::optional<AsciicastTerminal> recording;
    std::optional<WebTerminal> page;
    Terminal* terminal = nullptr;
    if (cast) {
        terminal = &recording.emplace(journalled.replayClock(), ToThePage);
        // The page takes every line.
        recording->Start();
    } else {
        terminal = &page.emplace(live, StatusRowShape{kStatusRow, std::string(kGoldLabel)});
    }
    // A replay link is only watched: the journal kept is the player's own game.
    std::optional<PageJournal> kept;
    if (resuming)
        kept.emplace(resumed, *journal);
    else if (!journal)
        kept.emplace(seed);
    using Mode = ReplayTerminal::Mode;
    const Mode mode = resuming ? Mode::Resume : speed > 0 ? Mode::ShowAtPace : Mode::Show;
    Terminal& played = journalled.Wrap(*terminal, kept ? &*kept : nullptr, mode, speed > 0 ? speed : 1);
    watched = journalled.replay();
    SeededRandom random(journal ? journal->seed : seed);
    Console console(played, journalled.clock(), random);
    Game game(console);
    const int status = PlayToTheEnd(game);
    watched = nullptr;
    nothingLeft = journalled.replay() && journalled.replay()->outcome() == ReplayTerminal::Outcome::GameEnded;
    return status;
}

}  // namespace

// The viewer's speed, in hundredths of the recorded pace, from the next key on.
extern "C" EMSCRIPTEN_KEEPALIVE void arenatown_set_speed(int percent) {
    if (watched && percent > 0) watched->SetSpeed(static_cast<double>(percent) / 100);
}

int main(int argc, char* argv[]) {
    using namespace arenatown;
    const auto seedText = Argument(argc, argv, "--seed");
    // Without one the page draws a seed, which a stored game need not share.
    const bool seedAsked = !Argument(argc, argv, "--any-seed");
    const std::uint64_t seed = seedText ? std::strtoull(std::string(*seedText).c_str(), nullptr, 10) : 0;
    // In hundredths: the parser of decimals would add a tenth to the download.
    const auto speedText = Argument(argc, argv, "--speed-percent");
    const double speed =
        speedText ? static_cast<double>(std::strtoull(std::string(*speedText).c_str(), nullptr, 10)) / 100
                  : 0;
    std::optional<Journal> journal;
    std::string_view resumed;
    bool nothingLeft = false;
    if (const auto link = Argument(argc, argv, "--replay")) {
        journal = JournalToShow(*link);
        if (std::strcmp(argv[argc - 1], "--asciicast") == 0) {
            const int status = journal ? PlayOnce(0, &*journal, {}, 0, true, nothingLeft) : 0;
            arenatown_cast_made(journal ? 1 : 0);
            return status;
        }
        if (!journal) RefuseReplayLink();
    } else if (const auto stored = Argument(argc, argv, "--resume")) {
        journal = Resumable(*stored, seedAsked ? std::optional(seed) : std::nullopt);
        if (journal) resumed = *stored;
    }
    const int status = PlayOnce(seed, journal ? &*journal : nullptr, resumed, speed, false, nothingLeft);
    // A stored game whose own keys end it: a new game instead.
    if (nothingLeft) return PlayOnce(seed, nullptr, {}, 0, false, nothingLeft);
    return status;
}
