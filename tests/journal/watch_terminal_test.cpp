#include "journal/watch_terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/seeded_random.h"
#include "game/game.h"
#include "journal/recording_terminal.h"
#include "play_game.h"
#include "scratch_folder.h"
#include "screens.h"
#include "scripted_terminal.h"
#include "virtual_clock.h"

namespace arenatown {
namespace {

using testing::ScratchTest;
using testing::ScriptedTerminal;
using testing::VirtualClock;

constexpr std::uint64_t kSeed = 5;

std::string Text(const Screen& screen) {
    std::string text;
    for (int row = 1; row <= kRows; ++row) text += screen.TrimmedRow(row) + "\n";
    return text;
}

// A screen as a terminal was asked to show it, and when.
struct Shown {
    Millis at;
    std::string text;
};

// Keeps each screen that differs from the one before.
void Note(std::vector<Shown>& shown, Millis at, const Screen& screen) {
    std::string text = Text(screen);
    if (shown.empty() || shown.back().text != text) shown.push_back({at, std::move(text)});
}

// The player's game, played on a virtual clock: its journal, line by line
// with the time each was written, and every screen the player saw.
struct PlayedGame {
    std::vector<std::pair<Millis, std::string>> lines;
    std::vector<Shown> screens;
};

// Each key a second after the one before: the colour question, the
// instructions, the armory and a dagger's price list, back, and Escape.
PlayedGame Play(std::string_view keys) {
    VirtualClock clock;
    struct Recorder : ScriptedTerminal {
        Recorder(VirtualClock& c) : ScriptedTerminal(c), clock(c) {}
        void Present(const Screen& screen, const Cursor& cursor, Wait wait) override {
            ScriptedTerminal::Present(screen, cursor, wait);
            Note(shown, clock.Now(), screen);
        }
        VirtualClock& clock;
        std::vector<Shown> shown;
    } player(clock);
    for (char key : keys) player.Type(std::string(1, key), 1000);
    struct TimedLines : JournalOutput {
        explicit TimedLines(VirtualClock& c) : clock(c) {}
        void Append(std::string_view line) override { lines.emplace_back(clock.Now(), std::string(line)); }
        VirtualClock& clock;
        std::vector<std::pair<Millis, std::string>> lines;
    } journal(clock);
    journal.lines.emplace_back(0, JournalStart(kSeed));
    RecordingTerminal recorder(player, journal, clock, 0);
    SeededRandom random(kSeed);
    {
        Console console(recorder, clock, random);
        Game game(console);
        try {
            PlayToTheEnd(game);
        } catch (const testing::ScriptEnded&) {
        }
    }
    return {journal.lines, player.shown};
}

// The watcher's terminal, on the same virtual clock as the player's game
// played again: each wait of the watcher's lets the time pass and adds to the
// journal the lines the player had written by then.
class WatcherTerminal : public Terminal {
public:
    static constexpr Millis kPatience = 60'000;
    WatcherTerminal(VirtualClock& clock, const PlayedGame& game, std::string path)
        : clock_(clock), game_(game), path_(std::move(path)) {}

    void Present(const Screen& screen, const Cursor&, Wait) override { Note(shown, clock_.Now(), screen); }
    void TakeKeys(KeyQueue& keys) override {
        while (!viewerKeys.empty() && viewerKeys.front().first <= clock_.Now()) {
            keys.Push(viewerKeys.front().second);
            viewerKeys.erase(viewerKeys.begin());
        }
    }
    void WaitForInput(std::optional<Millis> deadline) override {
        if (deadline) clock_.AdvanceTo(*deadline);
        WriteDue();
        // A watch that outlasts the player's game by far would wait for ever.
        if (clock_.Now() > game_.lines.back().first + kPatience) throw testing::ScriptEnded{};
    }
    void Beep() override {}

    // Adds the lines written by now.
    void WriteDue() {
        std::string text;
        for (; written_ < game_.lines.size() && game_.lines[written_].first <= clock_.Now(); ++written_)
            text += game_.lines[written_].second;
        if (!text.empty()) testing::ScratchFolder::Write(path_, testing::ScratchFolder::Read(path_) + text);
    }

    std::vector<Shown> shown;
    std::vector<std::pair<Millis, Key>> viewerKeys;

private:
    VirtualClock& clock_;
    const PlayedGame& game_;
    std::string path_;
    std::size_t written_ = 0;
};

class Watching : public ScratchTest {
protected:
    // Watches `game` from `from` on the virtual clock until the watch ends.
    WatchTerminal::Outcome Watch(const PlayedGame& game, Millis from) {
        clock_.AdvanceTo(from);
        Write(Path("game.journal"), "");
        watcher_.emplace(clock_, game, Path("game.journal"));
        for (auto [at, key] : viewerKeys_) watcher_->viewerKeys.emplace_back(at, key);
        watcher_->WriteDue();
        std::string error;
        auto follower = JournalFollower::Open(Path("game.journal"), error);
        EXPECT_TRUE(follower && follower->Error().empty()) << error;
        if (!follower) return WatchTerminal::Outcome::JournalBroken;
        ReplayClock replayClock(clock_);
        WatchTerminal watch(*watcher_, *follower, replayClock, clock_, true,
                            {[](Millis) {}, [this] { return held_; }});
        SeededRandom random(follower->Current().seed);
        Console console(watch, replayClock, random);
        Game watched(console);
        try {
            PlayToTheEnd(watched);
        } catch (const testing::ScriptEnded&) {
            ADD_FAILURE() << "the watch went on after the player's game";
        }
        return watch.outcome();
    }
    // Every screen the player saw from `from` on, and the watcher's, compared.
    void ExpectSameScreensInTime(const PlayedGame& game, Millis from) {
        // The screen standing when the watch began, then every one after it.
        std::vector<Shown> expected;
        for (const Shown& screen : game.screens) {
            if (screen.at <= from) expected.clear();
            expected.push_back(screen);
        }
        ASSERT_EQ(watcher_->shown.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(watcher_->shown[i].text, expected[i].text) << "screen " << i;
            const Millis due = std::max(expected[i].at, from);
            EXPECT_GE(watcher_->shown[i].at, due) << "screen " << i;
            EXPECT_LE(watcher_->shown[i].at, due + WatchTerminal::kLookEvery) << "screen " << i;
        }
    }

    VirtualClock clock_;
    std::optional<WatcherTerminal> watcher_;
    std::vector<std::pair<Millis, Key>> viewerKeys_;
    // Whether a game holds the journal: one resuming it, say.
    bool held_ = false;
};

// Past the instructions, a long sword's worth of shopping (amounts typed),
// the street, back to the town and Escape.
const std::string kKeys = screens::kStartInMonochrome + screens::kTownToArmory +
                          screens::Buy(item::LongSword) + screens::kArmoryToStreet + screens::kStreetToTown +
                          "\x1b";

// From the first line of the journal or from the middle of the game, the
// watcher sees every screen the player saw from then on, each as the
// journal gets the key before it, until the game's own end.
TEST_F(Watching, ShowsThePlayersScreensAsTheJournalGrows) {
    const PlayedGame game = Play(kKeys);
    ASSERT_GE(game.screens.size(), 4U);
    for (const Millis from : {Millis{0}, game.screens[2].at + 500}) {
        SCOPED_TRACE("from " + std::to_string(from));
        clock_ = VirtualClock();
        EXPECT_EQ(Watch(game, from), WatchTerminal::Outcome::GameEnded);
        ExpectSameScreensInTime(game, from);
    }
}

// The watcher's keys never reach the game: the player's screens follow one
// another as before, and Escape ends the watch, the journal as it was.
TEST_F(Watching, TheWatchersKeysStayWithTheWatcher) {
    const PlayedGame game = Play(kKeys);
    // Keys the town would act on, had they reached the game.
    viewerKeys_ = {{1500, Key::Char(screens::KeyOf(kTownMenu, Scene::StoreFront))},
                   {2500, Key::Char(' ')},
                   {3200, Key::Char(screens::KeyOf(kTownMenu, Scene::Street))}};
    EXPECT_EQ(Watch(game, 0), WatchTerminal::Outcome::GameEnded);
    ExpectSameScreensInTime(game, 0);

    viewerKeys_ = {{2500, Key::Char(code::Escape)}};
    clock_ = VirtualClock();
    EXPECT_EQ(Watch(game, 0), WatchTerminal::Outcome::Stopped);
    std::string written;
    for (const auto& [at, line] : game.lines)
        if (at <= clock_.Now()) written += line;
    EXPECT_EQ(Read(Path("game.journal")), written);
}

// A sitting cut off (the player's connection dropped) ends the watch, which
// says so; a journal cut back under the watcher is no longer the game.
TEST_F(Watching, EndsWhenThePlayerLeavesOrTheJournalIsCutBack) {
    PlayedGame game = Play(screens::kStartInMonochrome + screens::kTownToStoreFront);
    const Millis last = game.lines.back().first;
    game.lines.emplace_back(last + 300, EndLine(last + 300, EndReason::Signal));
    EXPECT_EQ(Watch(game, 0), WatchTerminal::Outcome::PlayerLeft);

    // Resumed, the game goes on after that end, and so does the watch.
    const PlayedGame whole =
        Play(screens::kStartInMonochrome + screens::kTownToStoreFront + screens::kStoreFrontToTown + "\x1b");
    PlayedGame resumed = game;
    const Millis end = resumed.lines.back().first;
    for (std::size_t i = game.lines.size() - 1; i < whole.lines.size(); ++i)
        resumed.lines.emplace_back(
            end + 2000 + whole.lines[i].first - whole.lines[game.lines.size() - 2].first,
            whole.lines[i].second);
    held_ = true;
    clock_ = VirtualClock();
    EXPECT_EQ(Watch(resumed, end + 100), WatchTerminal::Outcome::GameEnded);
    EXPECT_EQ(watcher_->shown.back().text, whole.screens.back().text);

    Write(Path("cut.journal"), JournalStart(kSeed) + KeyLine(700, Key::Char('n')));
    std::string error;
    auto follower = JournalFollower::Open(Path("cut.journal"), error);
    ASSERT_TRUE(follower) << error;
    EXPECT_EQ(follower->Current().keys.size(), 1U);
    Write(Path("cut.journal"), JournalStart(kSeed));
    EXPECT_EQ(follower->Update(), JournalFollower::Change::Broken);
    EXPECT_NE(follower->Error().find("cut back"), std::string::npos) << follower->Error();
}

}  // namespace
}  // namespace arenatown
