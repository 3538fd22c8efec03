/*
 * Plays the armory's price list and its buy-again question with scripted keys, then checks the
 * grid, the gold, the item counts, the clock and the scene that follows. A first purchase is
 * settled at the list, while an item already owned leads from the list to the confirmation, which
 * charges a separate repeat price. Some tests call the scene functions directly to see what they
 * return; others use PlayFrom, which carries on from scene to scene until the keys run out, and
 * look at the screen left there. Each case builds its own TestGame, so gold and counts do not
 * carry over.
 */
#include "equipment/armory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "console/key.h"
#include "screens.h"
#include "test_game.h"

namespace arenatown::testing {
namespace {

// Messages and the confirmation are expected on the rows just below this one, so the checks use
// kPrompt + 1 and kPrompt + 2.
constexpr int kPrompt = screens::kArmoryPromptRow;

constexpr const char* kNoGold = " You don't have enough gold.";
constexpr const char* kAlreadyOwned = " You already have this item.  Buy anyway?";
constexpr const char* kYesNo = " 1( Yes  2( No";

// Buying owns an item; only the equip menus wear it.
void ExpectStartingEquipment(const Player& p, const std::string& what) {
    // These are fixed starting values, not a copy taken before the purchase, so the helper only
    // suits a player set up by StartingPlayer whose equipment the test has not changed.
    EXPECT_EQ(p.weapon, 1.0f) << what;
    EXPECT_EQ(p.armor, 0.0f) << what;
    EXPECT_EQ(p.shield, 3.0f) << what;
    EXPECT_EQ(p.armorRating, 0.0f) << what;
    EXPECT_EQ(p.shieldSpikes, 0.0f) << what;
}

TEST(ArmoryList, ShowsThePriceListTheStatusLineAndThePrompt) {
    TestGame t;
    t.StartingPlayer();
    // No key is typed, so the run stops while the list waits for a number, and the grid holds its
    // finished first drawing.
    const RunEnd end = t.PlayFrom(Scene::ArmoryList);
    ASSERT_FALSE(end.exited);
    const char* expected[] = {
        " 1) Dagger.................20 Gold", " 2) Short Sword............40 Gold",
        " 3) Long Sword.............70 Gold", " 4) Mace...................95 Gold",
        " 5) Morningstar...........125 Gold", " 6) Great Sword...........250 Gold",
        " 7) Battle Axe............155 Gold", " 8) Warhammer.............190 Gold",
        " 9) Wooden Shield..........20 Gold", " 10) Spiked Shield.........30 Gold",
        " 11) Leather Armor.........50 Gold", " 12) Chain Armor..........125 Gold",
        " 13) Plate Armor..........300 Gold",
    };
    // Item numbers and rows both start at 1 but the array starts at 0, hence row - 1: row 13 is
    // compared with expected[12], the Plate Armor.
    for (int row = 1; row <= 13; ++row) EXPECT_EQ(t.Row(row), expected[row - 1]) << "row " << row;
    EXPECT_EQ(t.Row(kExitStoreChoice), " " + std::to_string(kExitStoreChoice) + ") Exit Store");
    EXPECT_EQ(t.Row(kPrompt - 1), "");
    EXPECT_EQ(t.Row(kPrompt), " Choose a number?");
    EXPECT_EQ(t.Row(23), StatusRow(100, 100));
    EXPECT_EQ(t.console.cursor().row, kPrompt);
    // The prompt with its "? " fills columns 1 to 18, so typing starts in column 19.
    EXPECT_EQ(t.console.cursor().column, 19);
}

// One entry typed at the list and everything it may change. A refused purchase has to leave gold
// and count as they were, so those cases repeat the starting figures in goldAfter and countAfter.
struct ChoiceCase {
    const char* name;
    std::int16_t gold;
    int owned;          // an item owned besides the Dagger, 0 for none
    std::string typed;  // Enter follows
    const char* line;   // below the prompt, "" for none
    std::int16_t goldAfter;
    int item;  // whose count is checked, 0 for none
    float countAfter;
    Scene next;
    // Clock reading when the scene returns: 1000 after the not-enough-gold message, 0 for the
    // outcomes that do not pause.
    Millis paused;
};

class Choice : public ::testing::TestWithParam<ChoiceCase> {};

// An item's number at the list, typed without Enter.
std::string Number(ItemId id) { return std::to_string(id); }

TEST_P(Choice, LeadsToOneOutcome) {
    const ChoiceCase& c = GetParam();
    TestGame t;
    t.StartingPlayer();
    // Has to come after StartingPlayer, which gives the player 100 gold.
    t.player().gold = c.gold;
    if (c.owned != 0) t.player().itemCount[c.owned] = 1;
    t.terminal.Type(c.typed + "\r");
    bool returned = false;
    Scene next{};
    // The scene function is called once, not through PlayFrom, so its message is still on the grid
    // and its return value can be checked before another scene draws. The returned flag tells a
    // finished call from one still waiting for a key, which would leave next at its zero value.
    const RunEnd end = t.Run([&] {
        next = ArmoryList(t.game);
        returned = true;
    });
    ASSERT_FALSE(end.exited);
    ASSERT_TRUE(returned);
    EXPECT_EQ(next, c.next);
    EXPECT_EQ(t.Row(kPrompt + 1), c.line);
    EXPECT_EQ(t.player().gold, c.goldAfter);
    if (c.item != 0) {
        EXPECT_EQ(t.player().itemCount[c.item], c.countAfter);
    }
    EXPECT_EQ(t.clock.Now(), c.paused);
    ExpectStartingEquipment(t.player(), c.name);
}

// The list price is the bound in both directions: with 70 gold the Long Sword is bought and 0 is
// left, with 69 nothing changes but the message and the pause. Numbers that are neither an item
// nor the exit, such as 0, -1 or 32767, lead back to the list with no message and no pause.
INSTANTIATE_TEST_SUITE_P(
    Choices, Choice,
    ::testing::Values(ChoiceCase{"ExactlyTheListPrice", 70, 0, Number(item::LongSword), "", 0,
                                 item::LongSword, 1, Scene::ArmoryList, 0},
                      ChoiceCase{"OneGoldShort", 69, 0, Number(item::LongSword), kNoGold, 69, item::LongSword,
                                 0, Scene::ArmoryList, 1000},
                      ChoiceCase{"PlateArmorAtItsPrice", 300, 0, Number(item::PlateArmor), "", 0,
                                 item::PlateArmor, 1, Scene::ArmoryList, 0},
                      ChoiceCase{"PlateArmorOneShort", 299, 0, Number(item::PlateArmor), kNoGold, 299,
                                 item::PlateArmor, 0, Scene::ArmoryList, 1000},
                      // The Battle Axe follows the dearer Great Sword: each item has its own bound.
                      ChoiceCase{"BattleAxeOneShort", 154, 0, Number(item::BattleAxe), kNoGold, 154,
                                 item::BattleAxe, 0, Scene::ArmoryList, 1000},
                      ChoiceCase{"OwnedAtItsListPrice", 20, 0, Number(item::Dagger), "", 20, item::Dagger, 1,
                                 Scene::ArmoryConfirm, 0},
                      // 19 gold would pay the Dagger's repeat price, but the list price is the bound.
                      ChoiceCase{"OwnedBelowItsListPrice", 19, 0, Number(item::Dagger), kNoGold, 19,
                                 item::Dagger, 1, Scene::ArmoryList, 1000},
                      ChoiceCase{"OwnedGreatSword", 250, item::GreatSword, Number(item::GreatSword), "", 250,
                                 item::GreatSword, 1, Scene::ArmoryConfirm, 0},
                      ChoiceCase{"ExitStore", 100, 0, std::to_string(kExitStoreChoice), "", 100, 0, 0,
                                 Scene::Town, 0},
                      ChoiceCase{"Zero", 100, 0, "0", "", 100, 0, 0, Scene::ArmoryList, 0},
                      ChoiceCase{"EmptyEntry", 100, 0, "", "", 100, 0, 0, Scene::ArmoryList, 0},
                      ChoiceCase{"PastExitStore", 100, 0, std::to_string(kExitStoreChoice + 1), "", 100, 0, 0,
                                 Scene::ArmoryList, 0},
                      ChoiceCase{"MinusOne", 100, 0, "-1", "", 100, 0, 0, Scene::ArmoryList, 0},
                      ChoiceCase{"Largest", 32767, 0, "32767", "", 32767, 0, 0, Scene::ArmoryList, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArmoryList, EachItemIsBoundByItsOwnListPrice) {
    for (int item = item::First; item <= item::Last; ++item) {
        const std::int16_t price = static_cast<std::int16_t>(CatalogueRow(item).price);
        // Tries both sides of the bound for each item: the Dagger with 20 gold is bought, with 19
        // it is refused.
        for (const std::int16_t gold : {price, static_cast<std::int16_t>(price - 1)}) {
            const std::string what =
                "item " + std::to_string(item) + " with " + std::to_string(gold) + " gold";
            TestGame t;
            t.StartingPlayer();
            // The starting player already owns item 1. Without this its purchase would lead to the
            // confirmation instead of being settled at the list.
            t.player().itemCount[1] = 0;
            t.player().gold = gold;
            t.terminal.Type(screens::Buy(item));
            Scene next{};
            t.Run([&] { next = ArmoryList(t.game); });
            EXPECT_EQ(next, Scene::ArmoryList) << what;
            const bool buys = gold == price;
            EXPECT_EQ(t.player().gold, buys ? 0 : gold) << what;
            EXPECT_EQ(t.player().itemCount[item], buys ? 1.0f : 0.0f) << what;
            EXPECT_EQ(t.Row(kPrompt + 1), buys ? "" : kNoGold) << what;
        }
    }
}

TEST(ArmoryList, IsDrawnAgainWithTheGoldLeftAfterAPurchase) {
    TestGame t;
    t.StartingPlayer();
    t.terminal.Type(screens::Buy(item::LongSword));
    // PlayFrom goes on to the scene the purchase leads to, so the rows checked below belong to the
    // second drawing: the typed number is gone and 100 - 70 = 30 gold is shown.
    const RunEnd end = t.PlayFrom(Scene::ArmoryList);
    ASSERT_FALSE(end.exited);
    EXPECT_EQ(t.Row(kPrompt), " Choose a number?");
    EXPECT_EQ(t.Row(kPrompt + 1), "");
    EXPECT_EQ(t.Row(23), StatusRow(30, 100));
    EXPECT_EQ(t.player().itemCount[item::LongSword], 1.0f);
}

TEST(ArmoryList, IsDrawnAgainAfterTheNotEnoughGoldPause) {
    TestGame t;
    t.StartingPlayer();
    // The Great Sword costs 250 and the player has 100, so the entry is refused. The message must
    // be gone once the list is back, and the clock shows that exactly one pause was taken.
    t.terminal.Type(screens::Buy(item::GreatSword));
    const RunEnd end = t.PlayFrom(Scene::ArmoryList);
    ASSERT_FALSE(end.exited);
    EXPECT_EQ(t.Row(1), " 1) Dagger.................20 Gold");
    EXPECT_EQ(t.Row(kPrompt), " Choose a number?");
    EXPECT_EQ(t.Row(kPrompt + 1), "");
    EXPECT_EQ(t.clock.Now(), 1000);
}

TEST(ArmoryList, AnItemBoughtInThisVisitLeadsToTheConfirmation) {
    TestGame t;
    t.StartingPlayer();
    // Twice the list price of 70. The first purchase leaves 70, which still meets the list price,
    // so the second entry reaches the question instead of the not-enough-gold message.
    t.player().gold = 140;
    t.terminal.Type(screens::Buy(item::LongSword) + screens::Buy(item::LongSword));
    const RunEnd end = t.PlayFrom(Scene::ArmoryList);
    ASSERT_FALSE(end.exited);
    EXPECT_EQ(t.Row(kPrompt), screens::kChooseNumber + Number(item::LongSword));
    EXPECT_EQ(t.Row(kPrompt + 1), kAlreadyOwned);
    EXPECT_EQ(t.Row(kPrompt + 2), kYesNo);
    EXPECT_EQ(t.Row(23), StatusRow(70, 100));
    EXPECT_EQ(t.player().itemCount[item::LongSword], 1.0f);
}

struct ConfirmCase {
    const char* name;
    // Must be at least the item's list price, even where the repeat price is lower, or the list
    // refuses the entry and the confirmation is not reached.
    std::int16_t gold;
    int item;          // owned, and typed at the list
    std::string keys;  // at the confirmation
    bool exits;
    std::int16_t goldAfter;
    float countAfter;
};

class Confirm : public ::testing::TestWithParam<ConfirmCase> {};

const std::string kYes = screens::kBuyAnyway;
const std::string kNo = screens::kDontBuy;
// The inventory, closed by a key it takes as any key.
const std::string kReport = screens::kInventory + "x";

TEST_P(Confirm, AnswersWithItsKeys) {
    const ConfirmCase& c = GetParam();
    TestGame t;
    t.StartingPlayer();
    t.player().gold = c.gold;
    t.player().itemCount[c.item] = 1;
    t.terminal.Type(screens::Buy(c.item)).Type(c.keys);
    Scene list{}, next{};
    bool returned = false;
    // Both scenes run in one call, as the confirmation depends on the choice made at the list.
    // When Escape ends the program, ArmoryConfirm does not return, so next is checked only in the
    // cases that do not exit.
    const RunEnd end = t.Run([&] {
        list = ArmoryList(t.game);
        next = ArmoryConfirm(t.game);
        returned = true;
    });
    EXPECT_EQ(list, Scene::ArmoryConfirm);
    EXPECT_EQ(end.exited, c.exits);
    if (!c.exits) {
        ASSERT_TRUE(returned);
        EXPECT_EQ(next, Scene::ArmoryList);
    }
    // Catches a scene that returned early and left keys unread, for example one that took an
    // ignored key as an answer.
    EXPECT_TRUE(t.terminal.ScriptUsedUp());
    EXPECT_EQ(t.player().gold, c.goldAfter);
    EXPECT_EQ(t.player().itemCount[c.item], c.countAfter);
    ExpectStartingEquipment(t.player(), c.name);
}

// Gold falls by the repeat price, not the list price: the second Great Sword takes 250 to 200. The
// Wooden Shield costs 20 both times, so 20 gold ends at 0. No and Escape leave gold and count
// alone, also after the inventory was opened.
INSTANTIATE_TEST_SUITE_P(
    Answers, Confirm,
    ::testing::Values(
        ConfirmCase{"AnotherDagger", 100, item::Dagger, kYes, false, 95, 2},
        ConfirmCase{"AnotherGreatSword", 250, item::GreatSword, kYes, false, 200, 2},
        ConfirmCase{"AnotherPlateArmor", 300, item::PlateArmor, kYes, false, 240, 2},
        ConfirmCase{"AnotherWoodenShield", 20, item::WoodenShield, kYes, false, 0, 2},
        ConfirmCase{"No", 100, item::Dagger, kNo, false, 100, 1},
        ConfirmCase{"Escape", 100, item::Dagger, "\x1b", true, 100, 1},
        ConfirmCase{"IgnoredKeysThenYes", 250, item::GreatSword,
                    "eEx" + std::string(1, screens::UnlistedDigit(kArmoryConfirmMenu)) + "\r" + kYes, false,
                    200, 2},
        // The report closes on the "x"; the choice survives it.
        ConfirmCase{"YesAfterTheInventory", 250, item::GreatSword, kReport + kYes, false, 200, 2},
        ConfirmCase{"NoAfterTheInventory", 250, item::GreatSword, "Ix" + kNo, false, 250, 1},
        ConfirmCase{"EscapeAfterTheInventory", 250, item::GreatSword, kReport + "\x1b", true, 250, 1},
        ConfirmCase{"InventoryTwiceThenYes", 250, item::GreatSword, kReport + kReport + kYes, false, 200, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Repeat prices are shown nowhere, so only a purchase can tell them.
TEST(ArmoryConfirm, AFurtherCopyCostsTheItemsRepeatPrice) {
    // Written out here instead of being read from the catalogue, so a changed repeat price makes
    // the test fail. The two shields cost their list price again; the other items cost less, such
    // as the Plate Armor at 300 and then 60.
    constexpr std::pair<ItemId, int> kRepeatPrices[] = {
        {item::Dagger, 5},        {item::ShortSword, 15},   {item::LongSword, 30},    {item::Mace, 20},
        {item::Morningstar, 25},  {item::GreatSword, 50},   {item::BattleAxe, 35},    {item::Warhammer, 40},
        {item::WoodenShield, 20}, {item::SpikedShield, 30}, {item::LeatherArmor, 10}, {item::ChainArmor, 25},
        {item::PlateArmor, 60},
    };
    for (const auto& [item, repeatPrice] : kRepeatPrices) {
        TestGame t;
        t.StartingPlayer();
        // Exactly the list price: the confirmation is reached with no gold to spare.
        const auto gold = static_cast<std::int16_t>(CatalogueRow(item).price);
        t.player().gold = gold;
        t.player().itemCount[static_cast<std::size_t>(item)] = 1;
        t.terminal.Type(screens::Buy(item)).Type(kYes);
        // Passes through the list, the confirmation and the list again, so the status line checked
        // below is drawn after the payment: a Dagger bought with 20 gold leaves 15.
        const RunEnd end = t.PlayFrom(Scene::ArmoryList);
        ASSERT_FALSE(end.exited) << item;
        EXPECT_EQ(t.player().gold, gold - repeatPrice) << item;
        EXPECT_EQ(t.player().itemCount[static_cast<std::size_t>(item)], 2.0f) << item;
        EXPECT_EQ(t.Row(23), StatusRow(gold - repeatPrice, 100)) << item;
    }
}

TEST(ArmoryConfirm, AsksBelowTheTypedChoice) {
    TestGame t;
    t.StartingPlayer();
    t.terminal.Type(screens::Buy(item::Dagger));
    const RunEnd end = t.PlayFrom(Scene::ArmoryList);
    ASSERT_FALSE(end.exited);
    EXPECT_EQ(t.Row(kPrompt - 1), "");
    // The typed number is still on its row, so the question is added to the list's screen and does
    // not replace it. The status line still shows the full 100 gold, as nothing is paid before the
    // answer.
    EXPECT_EQ(t.Row(kPrompt), screens::kChooseNumber + Number(item::Dagger));
    EXPECT_EQ(t.Row(kPrompt + 1), kAlreadyOwned);
    EXPECT_EQ(t.Row(kPrompt + 2), kYesNo);
    EXPECT_EQ(t.Row(23), StatusRow(100, 100));
}

TEST(ArmoryConfirm, ShowsTheInventoryThenWaitsOnABlankScreen) {
    for (const char* key : {"i", "I"}) {
        TestGame shown;
        shown.StartingPlayer();
        shown.terminal.Type(screens::Buy(item::Dagger)).Type(key);
        shown.PlayFrom(Scene::ArmoryList);
        EXPECT_EQ(shown.Row(1), " You have") << key;

        // A second game is needed because the grid can only be looked at where the keys run out:
        // the first stops inside the inventory, this one after "x" has closed it.
        TestGame closed;
        closed.StartingPlayer();
        closed.terminal.Type(screens::Buy(item::Dagger)).Type(key).Type("x");
        const RunEnd end = closed.PlayFrom(Scene::ArmoryList);
        ASSERT_FALSE(end.exited) << key;
        // All 25 rows are blank, the status line included: the question is not drawn again,
        // although the confirmation still waits for its answer.
        for (int row = 1; row <= 25; ++row) EXPECT_EQ(closed.Row(row), "") << key << " row " << row;
        EXPECT_EQ(closed.player().gold, 100) << key;
    }
}

}  // namespace
}  // namespace arenatown::testing
