#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "describe_key.h"
#include "equipment/item_catalogue.h"
#include "key_script.h"
#include "test_game.h"

namespace arenatown::testing {
namespace {

// Each waiting screen's declaration is checked against what the game does
// there with every key. The screens are found by following the declarations
// themselves from start-up: every key a screen lists, "x" where any key acts,
// and at an amount the numbers below, so that a new screen or choice is
// walked into without a script naming it.

struct Outcome {
    bool exited = false;
    Screen screen;
    Cursor cursor;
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
    outcome.cursor = t.console.cursor();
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

// Typed at every amount: leaving (0 leaves the bank and the hospital, the
// list's last number the armory), the owned dagger (its confirmation), and
// the cheapest other weapon, shield and armour the starting gold buys, so
// that the equip menus have something of each kind to number.
std::vector<std::string> Amounts() {
    std::vector<std::string> amounts{"0", std::to_string(kExitStoreChoice), std::to_string(item::Dagger)};
    for (ItemKind kind : {ItemKind::Weapon, ItemKind::Shield, ItemKind::Armor}) {
        ItemId cheapest = 0;
        for (ItemId id = item::First; id <= item::Last; ++id) {
            const ItemRow& row = CatalogueRow(id);
            if (id == item::Dagger || row.kind != kind) continue;
            if (cheapest == 0 || row.price < CatalogueRow(cheapest).price) cheapest = id;
        }
        amounts.push_back(std::to_string(cheapest));
    }
    return amounts;
}

// The screen's text but the status line, which the gold of a donation or a
// purchase changes.
std::string TextOf(const Outcome& o) {
    std::string text;
    for (int row = 1; row <= kRows; ++row)
        if (!o.screen.TrimmedRow(row).starts_with(" Gold:")) text += o.screen.TrimmedRow(row) + "\n";
    return text;
}

std::string AcceptsOf(const Wait& wait) {
    return std::to_string(static_cast<int>(wait.accepts.kind)) + std::string(wait.accepts.keys()) +
           std::to_string(static_cast<int>(wait.accepts.others));
}

// A place in the game worth walking on from: the screen and what the player owns and wears.
std::string PlaceOf(const Outcome& o) {
    std::string place = TextOf(o) + AcceptsOf(o.wait);
    for (float count : o.player.itemCount) place += std::to_string(count > 0);
    return place + std::to_string(o.player.weapon) + std::to_string(o.player.armor) +
           std::to_string(o.player.shield);
}

// The keys that walk on from a screen.
std::vector<std::vector<Key>> WaysOn(const Wait& wait) {
    std::vector<std::vector<Key>> ways;
    if (wait.kind == Wait::Kind::Number) {
        for (const std::string& amount : Amounts()) ways.push_back(Keys(amount + "\r"));
    } else if (wait.accepts.kind == Accepts::Kind::AnyKey) {
        ways.push_back(Keys("x"));
    } else {
        for (char key : wait.accepts.keys())
            if (key != code::Escape) ways.push_back({Key::Char(key)});
    }
    return ways;
}

// The two lines a menu printed below the cursor: the rows just above it.
std::pair<std::string, std::string> LinesAboveCursor(const Outcome& o) {
    return {o.screen.TrimmedRow(o.cursor.row - 2), o.screen.TrimmedRow(o.cursor.row - 1)};
}

// What every key does at the screen `keys` lead to, against its declaration.
void CheckEveryKey(const std::vector<Key>& keys, const Outcome& before) {
    const Accepts& accepts = before.wait.accepts;
    for (Key key : EveryKey()) {
        std::vector<Key> more = keys;
        more.push_back(key);
        const Outcome after = PlayUntilWaiting(more);
        const bool sameRecord = !after.exited && SamePlayer(after.player, before.player) &&
                                SameAdversary(after.adversary, before.adversary) &&
                                after.wait.accepts == accepts;
        const std::string where = Describe(key) + " at \"" + before.screen.TrimmedRow(1) + "\" after " +
                                  std::to_string(keys.size()) + " keys";
        if (accepts.kind != Accepts::Kind::Keys || accepts.Lists(key)) {
            // A key the screen takes does something: it moves on, changes the
            // record or ends the game.
            EXPECT_FALSE(sameRecord && after.screen == before.screen) << "listed " << where;
        } else if (accepts.others == Accepts::Others::Nothing) {
            EXPECT_TRUE(sameRecord && after.screen == before.screen) << "unlisted " << where;
        } else {
            // Printed again below what was shown.
            EXPECT_TRUE(sameRecord) << "unlisted " << where;
            EXPECT_NE(after.cursor.row, before.cursor.row) << where;
            EXPECT_EQ(LinesAboveCursor(after), LinesAboveCursor(before)) << where;
        }
    }
}

TEST(AcceptsOfEveryScreen, SayWhatEveryKeyDoes) {
    // Breadth first, so that every screen is checked where it is first met.
    std::deque<std::vector<Key>> toWalk{{}};
    std::set<std::string> walked;
    std::set<std::string> checked;
    std::set<std::string> firstRows;
    bool fightMenuShownAgain = false;
    constexpr std::size_t kMostKeys = 40;
    while (!toWalk.empty()) {
        const std::vector<Key> keys = toWalk.front();
        toWalk.pop_front();
        const Outcome here = PlayUntilWaiting(keys);
        if (here.exited || !walked.insert(PlaceOf(here)).second) continue;
        if (here.wait.kind == Wait::Kind::Key && checked.insert(TextOf(here) + AcceptsOf(here.wait)).second) {
            CheckEveryKey(keys, here);
            firstRows.insert(here.screen.TrimmedRow(1));
            if (here.wait.accepts.others == Accepts::Others::ShowsAgain) fightMenuShownAgain = true;
        }
        if (keys.size() >= kMostKeys) continue;
        for (const std::vector<Key>& way : WaysOn(here.wait)) {
            std::vector<Key> next = keys;
            next.insert(next.end(), way.begin(), way.end());
            toWalk.push_back(next);
        }
    }
    // The walk reached the equip menus with more than one thing in them, the
    // armory's confirmation and a fight menu that prints itself again.
    EXPECT_TRUE(fightMenuShownAgain);
    EXPECT_TRUE(firstRows.contains(" What armor do you want to wear?"));
    EXPECT_GE(checked.size(), 20u);
    // The equip menus were met with something bought in each, numbered
    // among what is owned: a second weapon listed as 2.
    const auto met = [&](const std::string& part) {
        for (const std::string& text : checked)
            if (text.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(met(" 2  ) " + std::string(CatalogueRow(item::ShortSword).name)));
    EXPECT_TRUE(met(" ) " + std::string(CatalogueRow(item::LeatherArmor).name)));
    EXPECT_TRUE(met(" ) wooden shield"));
    RecordProperty("checked", static_cast<int>(checked.size()));
    std::string seen;
    for (const std::string& row : firstRows) seen += row + "\n";
    RecordProperty("screens", seen);
}

}  // namespace
}  // namespace arenatown::testing
