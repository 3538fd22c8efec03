// Keys from a pipe are the same however their bytes are split in time: the
// decoder waits for the next byte or the end of the input, never a clock.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "piped_game.h"
#include "screens.h"

namespace arenatown::pty {
namespace {

namespace text = ::arenatown::screens;

// Past the colour question and the instructions to the town, whose keys
// then end in a sequence (Down, which the town ignores) and the store front's key.
const std::string kToTown = text::kStartInMonochrome;
const std::string kTail = "\x1b[B" + text::kTownToStoreFront;

// With no escape wait at all, a clock would decide a byte 27 the moment it
// was read alone: as Escape, which ends the game.
class NoEscapeWait : public ::testing::Test {
protected:
    void SetUp() override { setenv("ESCDELAY", "0", 1); }
    void TearDown() override { unsetenv("ESCDELAY"); }
};

std::string Played(const std::string& first, const std::string& rest, const char* mode) {
    PipedGame game({mode, "--seed", "1"});
    game.Send(kToTown);
    game.Send(first);
    EXPECT_TRUE(game.WaitUntilInputTaken());
    game.Send(rest);
    game.CloseInput();
    const auto end = game.WaitExit();
    EXPECT_TRUE(end.has_value());
    if (end) {
        EXPECT_EQ(end->status, 0);
    }
    return game.Output();
}

TEST_F(NoEscapeWait, ASequenceSplitInTimeFromAPipeIsTheSameKeys) {
    const std::string tail = kTail;
    for (const char* mode : {"--json", "--plain"}) {
        const std::string whole = Played(tail, "", mode);
        // Down, then the armory: no Escape ended the game in the town.
        EXPECT_NE(whole.find("You see a man behind the counter."), std::string::npos) << whole;
        for (std::size_t cut = 1; cut < tail.size(); ++cut) {
            SCOPED_TRACE(std::string(mode) + ", cut after " + std::to_string(cut) + " bytes");
            EXPECT_EQ(Played(tail.substr(0, cut), tail.substr(cut), mode), whole);
        }
    }
}

}  // namespace
}  // namespace arenatown::pty
