#include "watch_session.h"

#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "choose_terminal.h"
#include "console/console.h"
#include "console/quoted_text.h"
#include "console/seeded_random.h"
#include "game/game.h"
#include "journal/journal_follower.h"
#include "journal/replay_clock.h"
#include "journal/watch_terminal.h"
#include "play_game.h"
#include "play_session.h"

namespace arenatown {

namespace {

// Whether a game holds the journal's lock now, as the kernel's table of
// locks says: reading it takes no lock, so that watching never keeps a
// player from resuming even for a moment.
bool HeldByAGame(const std::string& path) {
    struct stat file {};
    if (stat(path.c_str(), &file) != 0) return false;
    char device[64];
    std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(file.st_dev), minor(file.st_dev),
                  static_cast<unsigned long long>(file.st_ino));
    // Read with the C library: the C++ streams would link their locale
    // machinery into the game, half a megabyte of it, for this one file.
    std::FILE* locks = std::fopen("/proc/locks", "re");
    if (locks == nullptr) return false;
    bool held = false;
    char line[256];
    while (!held && std::fgets(line, sizeof line, locks) != nullptr) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's line
        // has "->" before the kind, and so matches no holder.
        char kind[16], access[16], where[64];
        held = std::sscanf(line, "%*s %15s %*s %15s %*s %63s", kind, access, where) == 3 &&
               std::strcmp(kind, "FLOCK") == 0 && std::strcmp(access, "WRITE") == 0 &&
               std::strcmp(where, device) == 0;
    }
    std::fclose(locks);
    return held;
}

// Whether the journal's game can still be watched; says why not.
bool StillPlayed(const JournalFollower& follower) {
    if (!follower.Error().empty()) {
        Say(follower.Error());
        return false;
    }
    const Journal& journal = follower.Current();
    if (const auto end = journal.GameEnd()) {
        Say("the game in " + QuotedPath(follower.Path()) + " has ended (" + EndReasonName(*end) +
            "), so there is nothing to watch; --replay shows it.");
        return false;
    }
    if (!journal.ends.empty() && journal.ends.back().keysBefore == journal.keys.size() &&
        !HeldByAGame(follower.Path())) {
        Say("nobody is playing the game in " + QuotedPath(follower.Path()) +
            " now: it was cut off and waits to be resumed; --replay shows it so far.");
        return false;
    }
    return true;
}

void SleepUntil(Clock& clock, Millis until) {
    const Millis left = until - clock.Now();
    if (left > 0) poll(nullptr, 0, static_cast<int>(left));
}

}  // namespace

int WatchSession(const Options& options) {
    const std::string& path = *options.watch;
    std::string error;
    std::unique_ptr<JournalFollower> follower = JournalFollower::Open(path, error);
    if (!follower) {
        Say(error);
        return kStatusCannotUse;
    }
    if (!StillPlayed(*follower)) return kStatusBadJournal;

    SkippingClock liveClock;
    ReplayClock clock(liveClock);
    const Game* playing = nullptr;
    auto figures = [&playing] {
        return playing ? RecordFigures{playing->player.gold, playing->player.health} : RecordFigures{};
    };
    const TerminalKind kind = ChooseTerminalKind(options, isatty(STDOUT_FILENO) == 1, std::getenv("TERM"));
    std::unique_ptr<Terminal> terminal = OpenTerminal(kind, options, liveClock, figures, error);
    if (!terminal) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kStatusCannotUse;
    }
    // Keys from a file or a pipe are no watcher's: their end must not end the watch.
    const bool viewerKeys = kind == TerminalKind::FullScreen || isatty(STDIN_FILENO) == 1;
    WatchTerminal::Surroundings surroundings{[&liveClock](Millis until) { SleepUntil(liveClock, until); },
                                             [&path] { return HeldByAGame(path); }};
    auto watch =
        std::make_unique<WatchTerminal>(*terminal, *follower, clock, liveClock, viewerKeys, surroundings);

    SeededRandom random(follower->Current().seed);
    int status = 0;
    {
        Console console(*watch, clock, random);
        Game game(console);
        playing = &game;
        status = PlayToTheEnd(game);
        playing = nullptr;
    }
    terminal.reset();
    switch (watch->outcome()) {
        case WatchTerminal::Outcome::PlayerLeft:
            Say("the player of " + QuotedPath(path) + " left the game; it waits to be resumed.");
            return status;
        case WatchTerminal::Outcome::JournalBroken:
            Say(follower->Error());
            return kStatusBadJournal;
        default:
            return status;
    }
}

}  // namespace arenatown
