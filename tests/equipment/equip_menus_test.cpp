/*
 * Plays the armour, weapon and shield menus with typed keys and checks the screen they leave and
 * the player record they write. One Equip call passes through the menus in that order, and when
 * its keys run out the run stops at the menu then waiting, so a short script is how a test looks
 * at a later menu. The player record lives on in the fixture between calls, which lets tests
 * reopen the menus and see what carries over. Choices are stored as float codes: no armour is 0,
 * but no shield is 3.
 */
#include "equipment/equip_menus.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "console/key.h"
#include "equipment/item_catalogue.h"
#include "test_game.h"

namespace arenatown::testing {
namespace {

// A game at its start, owning `items` besides the dagger. Each Equip is a
// whole call of the menus, from the armour menu on.
struct MenuGame : TestGame {
    explicit MenuGame(std::initializer_list<ItemId> items = {}) {
        StartingPlayer();
        for (ItemId id : items) player().itemCount[id] = 1;
    }
    // The keys are typed before the run starts, as nothing can be typed while EquipMenus holds
    // control. The run ends when the menus return or when they wait with no key left.
    RunEnd Equip(std::string_view keys) {
        terminal.Type(keys);
        return Run([&] { EquipMenus(game); });
    }
    // Rows are numbered from 1 and the vector from 0. The rows after the expected ones must be
    // empty down to kRows, so text left over from an earlier menu fails the check too.
    void ExpectScreen(const std::vector<std::string>& rows) const {
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(Row(static_cast<int>(i) + 1), rows[i]) << "row " << i + 1;
        for (int row = static_cast<int>(rows.size()) + 1; row <= kRows; ++row)
            EXPECT_EQ(Row(row), "") << "row " << row;
    }
    void ExpectBlankScreen() const { ExpectScreen({}); }
};

const std::string kEscape(1, code::Escape);

TEST(EquipMenus, AtTheStartOnlyNoneDaggerAndNoneAreAccepted) {
    MenuGame t;
    // Unlisted armour, the hotkeys and an extended key are all ignored.
    t.Equip("lcpwsie" + kEscape);
    t.terminal.Press(Key::Extended(scan::Up));
    t.Run([&] { EquipMenus(t.game); });
    t.ExpectScreen({" What armor do you want to wear?", " n ) None"});

    t.Equip("n");
    t.ExpectScreen({" Choose your weapon.", " 1  ) Dagger"});

    // The n passes the armour menu. With the dagger alone at position 1, the digits 0 and 2 to 8
    // choose nothing, so the weapon menu is still waiting at the end.
    t.Equip("n02345678ie" + kEscape);
    t.ExpectScreen({" Choose your weapon.", " 1  ) Dagger"});
}

TEST(EquipMenus, MenusShowOnlyWhatIsOwnedAndReturnOnABlankScreen) {
    MenuGame t;
    t.Equip("n1");
    t.ExpectScreen({" Choose your shield", " n ) none"});
    // After n and 1 the shield menu gets w and s for shields not owned, then a second 1, which has
    // no meaning there. None of them may close it.
    t.Equip("n1ws1ie" + kEscape);
    t.ExpectScreen({" Choose your shield", " n ) none"});

    MenuGame all(
        {item::LeatherArmor, item::ChainArmor, item::PlateArmor, item::WoodenShield, item::SpikedShield});
    all.Equip("");
    all.ExpectScreen({" What armor do you want to wear?", " l ) Leather Armor", " c ) Chain Armor",
                      " p ) Plate Armor", " n ) None"});
    all.Equip("N1");
    all.ExpectScreen({" Choose your shield", " w ) wooden shield", " s ) spiked shield", " n ) none"});

    // Capital N works like n. This script answers all three menus, so EquipMenus returns by
    // itself, and the codes for bare hands and no armour must be in the record, with the dagger as
    // weapon 1.
    MenuGame done;
    const RunEnd end = done.Equip("N1N");
    EXPECT_FALSE(end.exited);
    EXPECT_TRUE(done.terminal.ScriptUsedUp());
    done.ExpectBlankScreen();
    EXPECT_EQ(done.player().armor, 0.0f);
    EXPECT_EQ(done.player().armorRating, 0.0f);
    EXPECT_EQ(done.player().weapon, 1.0f);
    EXPECT_EQ(done.player().shield, 3.0f);
    EXPECT_EQ(done.player().shieldSpikes, 0.0f);
}

TEST(EquipMenus, KeysTypedAheadPassAllThreeMenusAndNoMore) {
    MenuGame t({item::Mace});
    // Three keys answer three menus, and the x must stay in the input for whoever reads next. The
    // 2 picks the second listed weapon, the mace, whose code is 4: position and code are different
    // numbers.
    t.Equip("n2nx");
    EXPECT_EQ(t.player().weapon, 4.0f);
    t.ExpectBlankScreen();
    EXPECT_EQ(t.console.PollKey(), "x");
}

TEST(EquipMenus, WeaponDigitSelectsTheListedPositionAndIgnoresDigitsBeyondIt) {
    MenuGame t({item::LongSword, item::Warhammer});
    t.Equip("n");
    t.ExpectScreen({" Choose your weapon.", " 1  ) Dagger", " 2  ) Long Sword", " 3  ) Warhammer"});
    // Three weapons are listed, so 4 to 8 are out of range although they are valid weapon codes.
    // The record keeps weapon 1.
    t.Equip("n45678");
    EXPECT_EQ(t.Row(1), " Choose your weapon.");
    EXPECT_EQ(t.player().weapon, 1.0f);
    // Position 3 is the warhammer, stored as code 8. The weapon is already in the record while the
    // shield menu still waits.
    t.Equip("n3");
    EXPECT_EQ(t.Row(1), " Choose your shield");
    EXPECT_EQ(t.player().weapon, 8.0f);
}

TEST(EquipMenus, AllEightWeaponsAreListedInCatalogueOrder) {
    MenuGame t({item::ShortSword, item::LongSword, item::Mace, item::Morningstar, item::GreatSword,
                item::BattleAxe, item::Warhammer});
    t.Equip("n");
    t.ExpectScreen({" Choose your weapon.", " 1  ) Dagger", " 2  ) Short Sword", " 3  ) Long Sword",
                    " 4  ) Mace", " 5  ) Morningstar", " 6  ) Great Sword", " 7  ) Battle Axe",
                    " 8  ) Warhammer"});
    // With all eight owned, positions and codes coincide, so 7 gives code 7. The tests with gaps
    // in the list are the ones that tell the two apart.
    t.Equip("n7n");
    EXPECT_EQ(t.player().weapon, 7.0f);
}

TEST(EquipMenus, WeaponsAreNumberedAfreshOnEveryOpening) {
    MenuGame t({item::Mace});
    t.Equip("n");
    EXPECT_EQ(t.Row(3), " 2  ) Mace");
    t.Equip("n2n");
    EXPECT_EQ(t.player().weapon, 4.0f);

    // The short sword comes before the mace in the catalogue, so owning it moves the mace from
    // position 2 to 3. Key 2 now means the short sword, and a numbering kept from the last opening
    // would equip the wrong weapon.
    t.player().itemCount[item::ShortSword] = 1;
    t.Equip("n");
    t.ExpectScreen({" Choose your weapon.", " 1  ) Dagger", " 2  ) Short Sword", " 3  ) Mace"});
    t.Equip("n3n");
    EXPECT_EQ(t.player().weapon, 4.0f);
    t.Equip("n2n");
    EXPECT_EQ(t.player().weapon, 2.0f);
    // The table is indexed by weapon code and holds the position on the list: the mace, code 4,
    // stands at 3.
    EXPECT_EQ(t.game.equipMenus.weaponMenuNumber[4], 3.0f);
    EXPECT_EQ(t.game.equipMenus.weaponMenuNumber[3], 0.0f);  // never owned, never listed
}

// One pair of keys and the record it must leave. The rating is 0, 1, 3 or 7 for the armour plus 2
// for either shield, so chain with wooden gives 3 + 2 = 5. Spikes are kept apart and add nothing
// to it.
struct RatingCase {
    const char* armorKey;
    const char* shieldKey;
    float armor, shield, armorRating, shieldSpikes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RatingCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const RatingCase& c, std::ostream* os) { *os << c.armorKey << " then " << c.shieldKey; }

class EquipRating : public ::testing::TestWithParam<RatingCase> {};

TEST_P(EquipRating, IsTheArmourValuePlusTheShieldBonus) {
    const RatingCase& c = GetParam();
    MenuGame t(
        {item::LeatherArmor, item::ChainArmor, item::PlateArmor, item::WoodenShield, item::SpikedShield});
    // A previous pass with the heaviest choice must not leak into this one.
    t.Equip("p1s");
    // The 1 between the two keys takes the dagger, which has no part in the rating.
    t.Equip(std::string(c.armorKey) + "1" + c.shieldKey);
    const Player& p = t.player();
    EXPECT_EQ(p.armor, c.armor);
    EXPECT_EQ(p.shield, c.shield);
    EXPECT_EQ(p.armorRating, c.armorRating);
    EXPECT_EQ(p.shieldSpikes, c.shieldSpikes);
}

// All twelve pairs of four armour and three shield choices, with capitals mixed in so that both
// cases of each letter are tried.
INSTANTIATE_TEST_SUITE_P(Combinations, EquipRating,
                         ::testing::Values(RatingCase{"n", "n", 0, 3, 0, 0}, RatingCase{"n", "w", 0, 1, 2, 0},
                                           RatingCase{"N", "s", 0, 2, 2, 1}, RatingCase{"l", "n", 1, 3, 1, 0},
                                           RatingCase{"L", "W", 1, 1, 3, 0}, RatingCase{"l", "s", 1, 2, 3, 1},
                                           RatingCase{"c", "N", 2, 3, 3, 0}, RatingCase{"c", "w", 2, 1, 5, 0},
                                           RatingCase{"C", "S", 2, 2, 5, 1}, RatingCase{"p", "n", 3, 3, 7, 0},
                                           RatingCase{"P", "w", 3, 1, 9, 0},
                                           RatingCase{"p", "s", 3, 2, 9, 1}),
                         [](const auto& info) {
                             return std::string(info.param.armorKey) + "_" + info.param.shieldKey + "_" +
                                    std::to_string(info.index);
                         });

// The rating must be worked out anew on each pass. Adding to the old value would give 10 the
// second time.
TEST(EquipMenus, SameChoicesAgainGiveTheSameRating) {
    MenuGame t({item::ChainArmor, item::WoodenShield});
    t.Equip("c1w");
    EXPECT_EQ(t.player().armorRating, 5.0f);
    t.Equip("c1w");
    EXPECT_EQ(t.player().armorRating, 5.0f);
}

TEST(EquipMenus, SwitchingFromSpikedToWoodenDropsTheSpikesButKeepsTheBonus) {
    MenuGame t({item::WoodenShield, item::SpikedShield});
    t.Equip("n1s");
    EXPECT_EQ(t.player().shieldSpikes, 1.0f);
    t.Equip("n1w");
    EXPECT_EQ(t.player().shield, 1.0f);
    EXPECT_EQ(t.player().shieldSpikes, 0.0f);
    EXPECT_EQ(t.player().armorRating, 2.0f);
}

TEST(EquipMenus, KeysOfItemsNotOwnedAreIgnored) {
    MenuGame t({item::ChainArmor, item::WoodenShield});
    // l, L, p and P fall away until c takes the chain armour, then 1 takes the dagger, and s and S
    // fall away until w. The rating is 3 + 2.
    t.Equip("lLpPc1sSw");
    EXPECT_EQ(t.player().armor, 2.0f);
    EXPECT_EQ(t.player().shield, 1.0f);
    EXPECT_EQ(t.player().armorRating, 5.0f);
    t.ExpectBlankScreen();
}

}  // namespace
}  // namespace arenatown::testing
