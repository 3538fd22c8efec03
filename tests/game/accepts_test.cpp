#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "describe_key.h"
#include "key_script.h"
#include "test_game.h"

namespace arenatown::testing {
namespace {

// Games that pass every kind of waiting screen: the colour question, the
// instructions, the town, the store front and its list, the equip menus with
// something in each, the street, the booth, fight menus (after an exchange
// and after equipping), the hospital, the inventory, the blood bank.
struct Walk {
    const char* name;
    const char* keys;
};

constexpr Walk kWalks[] = {
    // Buys a long sword, a dagger again (the inventory from its question)
    // and a shield, equips them, visits the hospital and the blood bank,
    // looks at the inventory, equips at the booth, fights, equips and runs.
    {"TypicalPassAndAFight", "y 113\r1\ri 29\r14\ren2w2210\r315\ri 1en2w112n2w3"},
    // Opens the equip menus in the middle of a fight, then tries to run.
    {"EquipInAFightAndRun", "y 2112n1n13"},
};

struct Outcome {
    bool exited = false;
    Screen screen;
    Wait wait;
    Player player;
    Adversary adversary;
};

bool SamePlayer(const Player& a, const Player& b) {
    return std::tie(a.gold, a.health, a.itemCount, a.weapon, a.armor, a.armorRating, a.shield,
                    a.shieldSpikes) == std::tie(b.gold, b.health, b.itemCount, b.weapon, b.armor,
                                                b.armorRating, b.shield, b.shieldSpikes);
}

bool SameAdversary(const Adversary& a, const Adversary& b) {
    return std::tie(a.kind, a.health, a.hit) == std::tie(b.kind, b.health, b.hit);
}

// Plays `keys` from start-up, typed ahead, until the game waits with no key left.
Outcome PlayUntilWaiting(const std::vector<Key>& keys) {
    TestGame t;
    for (Key key : keys) t.terminal.Press(key);
    Outcome outcome;
    outcome.exited = t.Play().exited;
    outcome.screen = t.terminal.Presented();
    outcome.wait = t.terminal.PresentedWait();
    outcome.player = t.player();
    outcome.adversary = t.game.adversary;
    return outcome;
}

// Every character code, and keys without one.
std::vector<Key> EveryKey() {
    std::vector<Key> keys;
    for (int code = 1; code < 128; ++code) keys.push_back(Key::Char(static_cast<char>(code)));
    for (const char* named : {"{F1}", "{Up}", "{Del}", "{AltA}", "{Ctrl2}"}) keys.push_back(Keys(named)[0]);
    return keys;
}

bool ShowsTheFightMenu(const Screen& screen) {
    for (int row = 1; row < kWindowRows; ++row)
        if (screen.TrimmedRow(row) == " What do you want to do?" &&
            screen.TrimmedRow(row + 1) == " 1) Attack  2) Equip  3) Run")
            return true;
    return false;
}

class AcceptsOfEveryScreen : public ::testing::TestWithParam<Walk> {};

// At each screen of the walk that lists the keys acting on it, every other key
// leaves the record, the fight and the screen as they were and waits for the
// same keys again; every listed key does something. The fight menu is the one
// screen that shows itself again below for a key it does not know.
TEST_P(AcceptsOfEveryScreen, KeysOutsideTheDeclarationChangeNothing) {
    const std::vector<Key> walk = Keys(GetParam().keys);
    int listedScreens = 0;
    for (std::size_t typed = 0; typed <= walk.size(); ++typed) {
        const std::vector<Key> prefix(walk.begin(), walk.begin() + static_cast<std::ptrdiff_t>(typed));
        const Outcome before = PlayUntilWaiting(prefix);
        ASSERT_FALSE(before.exited) << "after " << typed << " keys";
        if (before.wait.kind != Wait::Kind::Key) continue;
        if (before.wait.accepts.kind == Accepts::Kind::AnyKey) continue;
        ASSERT_EQ(before.wait.accepts.kind, Accepts::Kind::Keys) << "after " << typed << " keys";
        ++listedScreens;
        const bool fightMenu = ShowsTheFightMenu(before.screen);
        for (Key key : EveryKey()) {
            std::vector<Key> keys = prefix;
            keys.push_back(key);
            const Outcome after = PlayUntilWaiting(keys);
            const bool unchanged =
                !after.exited && SamePlayer(after.player, before.player) &&
                SameAdversary(after.adversary, before.adversary) &&
                after.wait.accepts == before.wait.accepts &&
                (fightMenu ? ShowsTheFightMenu(after.screen) : after.screen == before.screen);
            const bool listed = before.wait.accepts.Includes(key);
            EXPECT_NE(unchanged, listed) << (listed ? "listed " : "unlisted ") << Describe(key) << " after "
                                         << typed << " keys, at \"" << before.screen.TrimmedRow(1) << "\"";
        }
    }
    EXPECT_GE(listedScreens, 8);
}

INSTANTIATE_TEST_SUITE_P(Walks, AcceptsOfEveryScreen, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arenatown::testing
