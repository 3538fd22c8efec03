/*
 * Carries one game session from the parsed options to an exit status. Journals are opened and
 * checked first, then the seed is settled, the terminal opened and wrapped by the journalling
 * layer, and the game played on that wrapper with a matching clock and random source. A failure
 * before play prints its message and returns early. Once play is over the terminal is closed, and
 * only then are journal problems and the way a replay ended reported, since these may replace the
 * game's own status.
 */
#include "play_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "choose_terminal.h"
#include "console/console.h"
#include "console/quoted_text.h"
#include "console/random_source.h"
#include "console/seeded_random.h"
#include "game/game.h"
#include "journal/journal.h"
#include "journal/journal_file.h"
#include "journal/journalled_play.h"
#include "play_game.h"
#include "terminals/asciicast/asciicast_terminal.h"
#include "terminals/shared/write_all.h"

namespace arenatown {

void Say(const std::string& sentence) { std::fprintf(stderr, "%s: %s\n", kProgramName, sentence.c_str()); }

namespace {

// A seed for a recorded game that was given none, so that it replays. Its
// device's 5 KB stay off the stack of a game that records nothing.
[[gnu::noinline]] std::uint64_t DrawnSeed() {
    std::random_device device;
    // The first draw fills the high 32 bits and leaves the low ones zero, so the XOR simply puts
    // the second draw there.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// The journal to play back, read whole before the screen opens (from `file`
// when resuming); none and a status when it cannot be.
std::optional<Journal> JournalToPlay(const std::string& path, const JournalFile* file, int& status) {
    const bool resuming = file != nullptr;
    std::string error;
    // When resuming, the text is read through the descriptor already held, so the keys come from
    // the very file that the game will go on writing, even if the path has since come to name
    // another.
    std::optional<ParsedJournal> parsed =
        file ? ReadJournal(file->Descriptor(), path, error) : ReadJournal(path, error);
    // There are two levels of failure: no result at all means the file could not be read (status
    // 1), while a result without a journal means that its text was read but did not parse (status
    // 3).
    if (!parsed) {
        std::fprintf(stderr, "%s\n", error.c_str());
        status = kStatusCannotUse;
        return std::nullopt;
    }
    // Set ahead for both refusals below, and put back to 0 once the journal is accepted.
    status = kStatusBadJournal;
    if (!parsed->journal) {
        Say(QuotedPath(path) + " cannot be played back: " + parsed->error + ".");
        return std::nullopt;
    }
    // A recorded end rules out only resuming; a replay of a finished game goes through.
    if (const auto end = parsed->journal->GameEnd(); end && resuming) {
        Say("the game in " + QuotedPath(path) + " has ended (" + std::string(EndReasonName(*end)) +
            "), so it cannot be resumed; --replay shows it.");
        return std::nullopt;
    }
    status = 0;
    return std::move(parsed->journal);
}

// "1 key", "2 keys".
std::string Keys(std::size_t count) { return std::to_string(count) + (count == 1 ? " key" : " keys"); }

// What a replay that did not end with the game's own end has to say, and its status.
int ReplayEnding(const ReplayTerminal& replay, const Journal& journal, const std::string& path, int status) {
    const std::string shown = QuotedPath(path);
    const std::string keys = Keys(journal.keys.size());
    switch (replay.outcome()) {
        case ReplayTerminal::Outcome::KeysRanOut:
            if (journal.GameEnd())
                Say("the game in " + shown + " waits for more than its " + keys +
                    ", though the journal says it ended: it was not recorded by this game.");
            else
                Say("the journal " + shown + " ends here, after " + keys + ", where its game was cut off" +
                    (journal.cutShort ? " (the disk was full)" : "") + "; --resume plays on from here.");
            return kStatusBadJournal;
        // The game finished early: with 12 keys in the journal and 9 given, the message says
        // "after 9 of its 12 keys".
        case ReplayTerminal::Outcome::KeysLeft:
            Say("the game in " + shown + " ended after " + std::to_string(replay.KeysGiven()) + " of its " +
                keys + ": it was not recorded by this game.");
            return kStatusBadJournal;
        // For a resumed game, JournalToPlay has already refused a journal that notes its end, so
        // here the keys finish the game without the journal saying so.
        case ReplayTerminal::Outcome::GameEnded:
            Say("the game in " + shown + " ends with its last keys, so there is nothing to resume.");
            return kStatusBadJournal;
        default:
            return status;
    }
}

}  // namespace

int PlaySession(const Options& options) {
    const std::optional<std::string>& source = options.replay ? options.replay : options.resume;
    // Every file is opened, and a journal written on locked, before the
    // screen opens, so that its message is read on a sane terminal.
    std::string error;
    // Holds the journal being written, whether reopened here to resume or created further down to
    // record; it stays null for a plain game or a replay, and later steps test for that.
    std::unique_ptr<JournalFile> record;
    if (options.resume && !(record = JournalFile::OpenToResume(*options.resume, error))) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kStatusCannotUse;
    }
    std::optional<Journal> journal;
    if (source) {
        int status = 0;
        journal = JournalToPlay(*source, record.get(), status);
        if (!journal) return status;
        if (record) record->ContinueAfter(*journal);
    }
    // A journal's seed wins over --seed, because its keys fit only the game that drew the same
    // random numbers.
    std::optional<std::uint64_t> seed = journal ? std::optional(journal->seed) : options.seed;
    // A game neither seeded nor recorded keeps no seed and draws from MixedRandom below. After
    // this line a recorded game always has one, which Create relies on when it dereferences it.
    if (!seed && options.record) seed = DrawnSeed();
    if (options.record && !(record = JournalFile::Create(*options.record, *seed, options.overwrite, error))) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kStatusCannotUse;
    }

    SkippingClock liveClock;
    JournalledPlay journalled(liveClock, journal ? &*journal : nullptr);
    // The JSON lines read the player's record, which exists once the game does.
    const Game* playing = nullptr;
    // The terminal is opened before the game exists, so the lambda holds the pointer by reference
    // and gives default figures while it is null.
    auto figures = [&playing] {
        return playing ? RecordFigures{playing->player.gold, playing->player.health} : RecordFigures{};
    };
    const TerminalKind kind = ChooseTerminalKind(options, isatty(STDOUT_FILENO) == 1, std::getenv("TERM"));
    ScaledClock castClock(journalled.replayClock(), options.speed.value_or(1));
    std::unique_ptr<Terminal> terminal;
    if (!options.asciicast)
        terminal = OpenTerminal(kind, options, liveClock, figures, error);
    else if (auto cast = std::make_unique<AsciicastTerminal>(castClock, WriteAll); cast->Start())
        terminal = std::move(cast);
    else
        error = "arenatown cannot write the asciicast to its standard output.";
    if (!terminal) {
        if (record) record->Discard();
        std::fprintf(stderr, "%s\n", error.c_str());
        return kStatusCannotUse;
    }
    using Mode = ReplayTerminal::Mode;
    // Only the full screen is replayed at the recorded pace. An asciicast is not held to it: its
    // times come from castClock, which follows the replay's clock at the chosen speed.
    const bool atPace = kind == TerminalKind::FullScreen && !options.asciicast;
    const Mode mode = options.resume ? Mode::Resume : atPace ? Mode::ShowAtPace : Mode::Show;
    Terminal& played = journalled.Wrap(*terminal, record.get(), mode, options.speed.value_or(1));

    MixedRandom fromTheClock;
    std::optional<SeededRandom> repeatable;
    if (seed) repeatable.emplace(*seed);
    // The cast gives both branches one base type, so the reference binds to the chosen object
    // itself; both are declared outside the block below and outlive the console and game that use
    // it.
    RandomSource& random = repeatable ? static_cast<RandomSource&>(*repeatable) : fromTheClock;

    int status = 0;
    {
        Console console(played, journalled.clock(), random);
        Game game(console);
        playing = &game;
        status = PlayToTheEnd(game);
        // Cleared before the game is destroyed at the closing brace, so the terminal, which lives
        // longer, cannot read figures from a dead game.
        playing = nullptr;
    }
    // The terminal is put back before anything is said.
    terminal.reset();
    if (record && record->CutShort())
        Say("the journal " + QuotedPath(options.record ? *options.record : *options.resume) +
            " was cut short: a write to it failed (is the disk full?); the game went on without it.");
    // Without a journal the game's status stands. With one, ReplayEnding may turn it into status
    // 3.
    return journal ? ReplayEnding(*journalled.replay(), *journal, *source, status) : status;
}

}  // namespace arenatown
