#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "real_game.h"
#include "scratch_folder.h"

namespace arenatown::pty {
namespace {

class Watch : public testing::ScratchTest {
protected:
    std::unique_ptr<Session> Start(const std::vector<std::string>& arguments) {
        Options options = GameOptions();
        options.arguments = arguments;
        return StartGame(options);
    }
};

// The real program watching another one play, full screen: it shows the
// screen where the game stands, then each of the player's keys; its own
// keys go nowhere, Escape ends it and the journal is as the player left it.
TEST_F(Watch, AWatcherFollowsThePlayersScreensFullScreen) {
    const std::string journal = Path("game.journal");
    auto player = Start({"--seed", "1", "--record", journal});
    ASSERT_TRUE(ToInstructions(*player));
    auto watcher = Start({"--watch", journal});
    ASSERT_TRUE(ShowsRow(*watcher, 1, text::kInstructionsFirst));

    player->Send(" ");
    ASSERT_TRUE(ShowsRow(*player, 1, text::kTown));
    EXPECT_TRUE(ShowsRow(*watcher, 1, text::kTown));
    // The watcher's key would take the game to the armory.
    watcher->Send(text::kTownToStoreFront);
    player->Send(text::kTownToStreet);
    ASSERT_TRUE(ShowsRow(*player, 1, text::kStreetRow1));
    EXPECT_TRUE(ShowsRow(*watcher, 1, text::kStreetRow1));

    const std::string written = Read(journal);
    watcher->Send(keys::kEscape);
    EXPECT_TRUE(EndsWith(*watcher, 0));
    EXPECT_EQ(Read(journal), written);
    EXPECT_TRUE(player->Running());

    // A watcher in line mode ends with the game.
    auto lines = Start({"--watch", journal, "--plain"});
    ASSERT_TRUE(ShowsSomewhere(*lines, text::kStreetChoices));
    player->Send(text::kStreetToTown);
    ASSERT_TRUE(ShowsRow(*player, 1, text::kTown));
    player->Send(keys::kEscape);
    EXPECT_TRUE(EndsWith(*player, 0));
    EXPECT_TRUE(EndsWith(*lines, 0));
    EXPECT_NE(lines->Transcript().find(text::kTownChoices), std::string::npos) << lines->Transcript();
}

// A cut-off game that is being resumed is watched from the screen where it
// stood, before its player's first key.
TEST_F(Watch, AGameBeingResumedIsWatchedBeforeItsFirstKey) {
    const std::string journal = Path("game.journal");
    Write(journal, "arenatown journal 1\nwritten whole\nseed 1\n0 n\nend 900 signal\n");
    auto player = Start({"--resume", journal});
    ASSERT_TRUE(ShowsRow(*player, 1, text::kInstructionsFirst));
    auto watcher = Start({"--watch", journal});
    ASSERT_TRUE(ShowsRow(*watcher, 1, text::kInstructionsFirst));
    player->Send(" ");
    EXPECT_TRUE(ShowsRow(*watcher, 1, text::kTown));
    player->Send(keys::kEscape);
    EXPECT_TRUE(EndsWith(*watcher, 0));
}

// A game that ended or was cut off has nothing to watch now, and a file that
// is no journal is refused, each with a reason and before any screen opens.
TEST_F(Watch, RefusesWhatIsNotAGameBeingPlayed) {
    const std::string head = "arenatown journal 1\nwritten whole\nseed 1\n0 n\n";
    const struct {
        const char* name;
        std::string text;
        int status;
        const char* says;
    } cases[] = {
        {"ended", head + "900 Esc\nend 900 escape\n", 3, "has ended (escape)"},
        {"cut off", head + "end 900 signal\n", 3, "waits to be resumed"},
        {"no journal", "hello\n", 3, "cannot be watched"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(Path("game.journal"), c.text);
        auto watcher = Start({"--watch", Path("game.journal")});
        EXPECT_TRUE(EndsWith(*watcher, c.status));
        EXPECT_NE(watcher->Transcript().find(c.says), std::string::npos) << watcher->Transcript();
        EXPECT_FALSE(watcher->AlternateScreen());
    }
    auto missing = Start({"--watch", Path("none.journal")});
    EXPECT_TRUE(EndsWith(*missing, 1));
}

}  // namespace
}  // namespace arenatown::pty
