#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "key_script.h"
#include "plain_recorder.h"
#include "screens.h"
#include "test_game.h"

namespace arenatown::testing {
namespace {

// Colour, the instructions, a long sword bought, the equip menus, a
// donation, a fight won in two exchanges with two pauses each, the hospital
// and Escape.
const std::string kGame =
    screens::kStartInColour + screens::kTownToArmory + screens::Buy(item::LongSword) + screens::kLeaveArmory +
    screens::kEquip +
    screens::NoArmourWeaponNoShield(screens::WeaponNumber(item::LongSword, {item::Dagger, item::LongSword})) +
    screens::kTownToStreet + screens::kStreetToBloodBank + screens::kBloodBankToDonation + "3\r" +
    screens::kStreetToFight + screens::kAttack + screens::kAttack + screens::kStreetToHospital +
    screens::kHospitalToHealing + "8\r{Esc}";

std::string PlayPlain(Millis betweenKeys) {
    TestGameWith<PlainRecorder> t;
    QueueLongSwordBeatsChimaera(t.rolls);
    for (Key key : Keys(kGame)) t.terminal.Press(key, betweenKeys);
    const RunEnd end = t.Play();
    EXPECT_TRUE(end.exited);
    EXPECT_TRUE(t.rolls.AllUsed());
    t.console.Present(Wait::Ended(EndReason::Escape));
    return t.terminal.TakeOutput();
}

std::string GoldenFile() {
    std::ifstream file(std::string(ARENATOWN_SOURCE_DIR) + "/tests/transcripts/expected/typed_ahead.txt");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Played by a reader who types each key long after the screen came, every
// screen is written as it is shown. Typed all at once, or each key in the
// middle of the pause before it, the same lines come, once each and in the
// same order, though most screens never wait: what the screen showed is
// written before it is cleared or scrolled away.
TEST(TypedAhead, WritesEveryLineOnceInOrderAsASlowReaderGetsThem) {
    const std::string slow = PlayPlain(60'000);
    EXPECT_NE(
        slow.find(" You feel weak. But on the other hand, you have more gold now.\n You are in a street."),
        std::string::npos)
        << slow;
    EXPECT_EQ(PlayPlain(0), slow);
    EXPECT_EQ(PlayPlain(700), slow);
}

// ARENATOWN_UPDATE_TRANSCRIPTS=1 writes the file afresh instead.
TEST(TypedAhead, IsTheCheckedInTranscript) {
    const std::string typed = PlayPlain(0);
    if (const char* update = std::getenv("ARENATOWN_UPDATE_TRANSCRIPTS"); update != nullptr && *update == '1')
        std::ofstream(std::string(ARENATOWN_SOURCE_DIR) + "/tests/transcripts/expected/typed_ahead.txt")
            << typed;
    EXPECT_EQ(typed, GoldenFile());
}

}  // namespace
}  // namespace arenatown::testing
