#include "journal/journalled_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/accepts.h"
#include "console/console.h"
#include "console/seeded_random.h"
#include "journal/journal.h"
#include "scripted_terminal.h"
#include "virtual_clock.h"

namespace arenatown {
namespace {

using testing::ScriptedTerminal;
using testing::VirtualClock;

struct Lines : JournalOutput {
    void Append(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// The live clock far from the journal's own times, so that a time of the
// wrong clock shows.
constexpr Millis kLiveStart = 1'000'000;

// A game recorded through the wrapping: its keys as the journal writes them.
std::vector<std::string> Recorded(const Journal* journal, ReplayTerminal::Mode mode) {
    VirtualClock live;
    live.Advance(kLiveStart);
    ScriptedTerminal scripted(live);
    // A script's first key comes its delay after the clock's 0.
    scripted.Type("b", kLiveStart + 250);
    Lines kept;
    JournalledPlay play(live, journal);
    Terminal& played = play.Wrap(scripted, &kept, mode);
    SeededRandom random(7);
    Console console(played, play.clock(), random);
    if (journal) console.WaitKey(kAnyKey);
    console.WaitKey(kAnyKey);
    return kept.lines;
}

// A new game's journal starts at 0 on the live clock; a resumed one goes on
// from its last time at the live clock's pace, the keys it was given from
// the journal not written again.
TEST(JournalledPlay, ANewJournalStartsAtZeroAndAResumedOneGoesOnInItsOwnTime) {
    EXPECT_EQ(Recorded(nullptr, ReplayTerminal::Mode::Show), std::vector{KeyLine(250, Key::Char('b'))});
    const ParsedJournal parsed = ParseJournal(JournalStart(7) + KeyLine(4000, Key::Char('a')));
    ASSERT_TRUE(parsed.journal) << parsed.error;
    EXPECT_EQ(Recorded(&*parsed.journal, ReplayTerminal::Mode::Resume),
              std::vector{KeyLine(4250, Key::Char('b'))});
}

}  // namespace
}  // namespace arenatown
