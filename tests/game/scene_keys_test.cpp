/*
 * Calls the town scene functions directly with scripted keys and checks how each one reacts. A
 * case from the table is played in a fresh MarkedGame, and the scene then either returns the next
 * scene, ends the program, or runs out of keys while still waiting. In the last situation the
 * screen is examined, and the gold in its status line tells whether the scene was drawn again,
 * because the terminal raises the player's gold as keys arrive. Keys that move between scenes are
 * mostly looked up in the menu declarations, so the table seldom spells out a digit.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/key.h"
#include "screens.h"
#include "test_game.h"
#include "town/blood_bank.h"
#include "town/hospital.h"
#include "town/store_front.h"
#include "town/street.h"
#include "town/town.h"

namespace arenatown::testing {
namespace {

// Every key that reaches the game first adds one to the gold. A scene that
// draws itself again after a key therefore shows a higher gold in its status
// line than one that went on waiting without drawing.
class GoldMarkingTerminal : public ScriptedTerminal {
public:
    using ScriptedTerminal::ScriptedTerminal;
    // Keeps a pointer to the player without owning it. It has to be set before the first TakeKeys,
    // which uses it unconditionally.
    void MarkGoldOf(Player& player) { player_ = &player; }
    void TakeKeys(KeyQueue& keys) override {
        // The arrival count is read on both sides of the base call, so the gold grows by just the
        // keys this call brought in. A call that brings none leaves it alone, and two arriving
        // together add two.
        const auto before = keys.Arrivals();
        ScriptedTerminal::TakeKeys(keys);
        // The sum is computed in a wider type, hence the cast back to 16 bits.
        player_->gold = static_cast<std::int16_t>(player_->gold + (keys.Arrivals() - before));
    }

private:
    Player* player_ = nullptr;
};

// Connects the terminal to the player before any scene can ask for keys. The player then starts
// with 100 gold, the base from which the marks are counted.
struct MarkedGame : TestGameWith<GoldMarkingTerminal> {
    MarkedGame() {
        terminal.MarkGoldOf(game.player);
        StartingPlayer();
    }
};

using SceneFunction = Scene (*)(Game&);

// A scene function with the text its first row shows when drawn. The text is what tells a drawn
// scene from a blank screen or a report.
struct SceneUnderTest {
    const char* name;
    SceneFunction function;
    const char* firstRow;
};

// The row texts point into the strings of screens.h and are not copies, so those strings have to
// outlive these records.
const SceneUnderTest kTown{"Town", Town, screens::kTown.c_str()};
const SceneUnderTest kStoreFront{"StoreFront", StoreFront, screens::kStoreFront.c_str()};
const SceneUnderTest kStreet{"Street", Street, screens::kStreetRow1.c_str()};
const SceneUnderTest kBloodBank{"BloodBank", BloodBank, screens::kBloodBank.c_str()};
const SceneUnderTest kHospital{"Hospital", Hospital, screens::kHospital.c_str()};

// The first two outcomes end the scene. In the other four the scene is still waiting when the
// script runs out, and they are told apart by what is on the screen.
enum class Outcome {
    MovesTo,      // the scene returns `next`
    Exits,        // the program ends
    DrawsAgain,   // the scene's screen, drawn after the last key
    KeepsScreen,  // the scene's screen as first drawn, untouched since
    StaysBlank,   // the cleared screen a subroutine left, still waiting
    InInventory,  // the inventory report, waiting for its closing key
};

// The next scene is read only for MovesTo; in other cases its default has no meaning.
struct KeyCase {
    const char* name;
    SceneUnderTest scene;
    std::vector<Key> keys;
    Outcome outcome;
    Scene next = Scene::Town;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// One key for each character. Keys without a character, such as F1, are added through the overload
// that takes a second list.
std::vector<Key> Keys(std::string_view chars) {
    std::vector<Key> keys;
    for (char c : chars) keys.push_back(Key::Char(c));
    return keys;
}

const Key kEscape = Key::Char(code::Escape);
const Key kF1 = Key::Extended(scan::F1);
const Key kUp = Key::Extended(scan::Up);

class SceneKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SceneKeys, ActInTheSceneOrder) {
    const KeyCase& c = GetParam();
    MarkedGame t;
    // Each key arrives while the game waits, so the gold mark of a key is
    // visible in any status line drawn after it.
    for (const Key key : c.keys) t.terminal.Press(key, 10);

    // Stays empty unless the scene function returns, which is how the checks below tell moving on
    // from exiting or waiting.
    std::optional<Scene> next;
    RunEnd end;
    // There are three ways out of the call. A return fills in the next scene, ProgramExit is
    // recorded with its status, and ScriptEnded means that the scene wanted another key; that is
    // the expected end of the waiting cases, so it is caught and ignored.
    try {
        next = c.scene.function(t.game);
    } catch (const ProgramExit& exit) {
        end = RunEnd{true, exit.status};
    } catch (const ScriptEnded&) {
    }

    // Holds the gold expected once all keys of the case have arrived, not the number of keys: 100
    // plus one for each.
    const std::string keyCount = std::to_string(100 + c.keys.size());
    switch (c.outcome) {
        case Outcome::MovesTo:
            // Stops here when the scene did not return, since the next line reads the value.
            ASSERT_TRUE(next.has_value());
            EXPECT_EQ(*next, c.next);
            // The last key must be the one that moves on. In TownAfterInventoryMoves the first
            // menu key should only close the inventory; if it leaked out, the scene would leave
            // early with the second still unused.
            EXPECT_TRUE(t.terminal.ScriptUsedUp());
            break;
        case Outcome::Exits:
            EXPECT_TRUE(end.exited);
            EXPECT_EQ(end.status, 0);
            EXPECT_TRUE(t.terminal.ScriptUsedUp());
            break;
        // The status line must include the mark of the last key, so a redraw that came before it
        // is not enough. TownUnknownKeys sends five keys and expects 105. The 11 characters
        // compared end with the space after the number, so 1050 would not pass.
        case Outcome::DrawsAgain:
            EXPECT_FALSE(next.has_value());
            EXPECT_FALSE(end.exited);
            EXPECT_EQ(t.Row(1), c.scene.firstRow);
            EXPECT_EQ(t.Row(23).substr(0, 11), " Gold: " + keyCount + " ");
            break;
        case Outcome::KeepsScreen:
            EXPECT_FALSE(next.has_value());
            EXPECT_FALSE(end.exited);
            EXPECT_EQ(t.Row(1), c.scene.firstRow);
            // Still 100 although keys have arrived, so the status line dates from before the first
            // of them and the scene has not drawn itself since.
            EXPECT_EQ(t.Row(23).substr(0, 11), " Gold: 100 ");
            break;
        case Outcome::InInventory:
            EXPECT_FALSE(next.has_value());
            // The heading of the inventory report, in place of the scene's own first row.
            EXPECT_EQ(t.Row(1), " You have");
            break;
        case Outcome::StaysBlank:
            EXPECT_FALSE(next.has_value());
            EXPECT_FALSE(end.exited);
            // The status row is included, so a scene that drew anything after the subroutine
            // cleared the screen fails.
            for (int row = 1; row <= kRows; ++row) EXPECT_EQ(t.Row(row), "") << "row " << row;
            break;
    }
}

// Takes the first list by value, so the caller's keys stay as they were and the joined copy is
// returned.
std::vector<Key> Then(std::vector<Key> keys, const std::vector<Key>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}
// Characters first, then the keys that cannot be written as text, in the order they will be
// pressed.
std::vector<Key> Keys(const std::string& chars, const std::vector<Key>& more) {
    return Then(Keys(chars), more);
}
// A digit the menu does not declare, as a string so that it can be joined to other keys. Asking
// for it by menu keeps the unknown-key cases valid when a choice is added.
std::string Unlisted(const MenuScreen& menu) { return std::string(1, screens::UnlistedDigit(menu)); }

using screens::KeyTo;
// This only opens the inventory. A case that goes on must add the closing key itself, as
// TownInventory does with the key to the store front.
const std::string kI = screens::kInventory;
const std::string kE = screens::kEquipAsAtStart;
// The equip menus opened by the upper-case hotkey.
const std::string kUpperE = "E" + screens::kEquipAnswersAsAtStart;

// The key that closes the inventory is one that would move the scene on if
// it leaked out; the equip menus keep what start-up gives.
const std::vector<KeyCase> kCases = {
    {"TownToStoreFront", kTown, Keys(KeyTo(kTownMenu, Scene::StoreFront)), Outcome::MovesTo,
     Scene::StoreFront},
    {"TownToStreet", kTown, Keys(KeyTo(kTownMenu, Scene::Street)), Outcome::MovesTo, Scene::Street},
    {"TownEscape", kTown, {kEscape}, Outcome::Exits},
    {"TownUnknownKeys", kTown, Keys("x" + Unlisted(kTownMenu) + "0", {kF1, kUp}), Outcome::DrawsAgain},
    {"TownOtherDigits", kTown, Keys(screens::UnlistedDigits(kTownMenu)), Outcome::DrawsAgain},
    {"TownInventory", kTown, Keys(kI + screens::kTownToStoreFront), Outcome::DrawsAgain},
    {"TownInventoryUpper", kTown, Keys("I" + screens::kTownToStoreFront), Outcome::DrawsAgain},
    {"TownInventoryEscape", kTown, Keys(kI, {kEscape}), Outcome::Exits},
    {"TownEquip", kTown, Keys(kE), Outcome::DrawsAgain},
    {"TownEquipUpper", kTown, Keys(kUpperE), Outcome::DrawsAgain},
    {"TownAfterInventoryMoves", kTown, Keys(kI + screens::kTownToStoreFront + screens::kTownToStreet),
     Outcome::MovesTo, Scene::Street},

    {"StoreToArmoryList", kStoreFront, Keys(KeyTo(kStoreFrontMenu, Scene::ArmoryList)), Outcome::MovesTo,
     Scene::ArmoryList},
    {"StoreToTown", kStoreFront, Keys(KeyTo(kStoreFrontMenu, Scene::Town)), Outcome::MovesTo, Scene::Town},
    {"StoreEscape", kStoreFront, {kEscape}, Outcome::Exits},
    {"StoreUnknownKeys", kStoreFront, Keys("x" + Unlisted(kStoreFrontMenu), {kF1, kUp}), Outcome::DrawsAgain},
    {"StoreEquip", kStoreFront, Keys(kE), Outcome::DrawsAgain},
    {"StoreEquipUpper", kStoreFront, Keys(kUpperE), Outcome::DrawsAgain},
    {"StoreInventory", kStoreFront, Keys(kI + screens::kStoreFrontToTown), Outcome::DrawsAgain},
    {"StoreInventoryUpper", kStoreFront, Keys("I" + screens::kStoreFrontToTown), Outcome::DrawsAgain},
    {"StoreInventoryEscape", kStoreFront, {Key::Char('I'), kEscape}, Outcome::Exits},

    {"StreetToArenaGate", kStreet, Keys(KeyTo(kStreetMenu, Scene::ArenaGate)), Outcome::MovesTo,
     Scene::ArenaGate},
    {"StreetToHospital", kStreet, Keys(KeyTo(kStreetMenu, Scene::Hospital)), Outcome::MovesTo,
     Scene::Hospital},
    {"StreetToBloodBank", kStreet, Keys(KeyTo(kStreetMenu, Scene::BloodBank)), Outcome::MovesTo,
     Scene::BloodBank},
    {"StreetToTown", kStreet, Keys(KeyTo(kStreetMenu, Scene::Town)), Outcome::MovesTo, Scene::Town},
    {"StreetEscape", kStreet, {kEscape}, Outcome::Exits},
    {"StreetUnknownKeys", kStreet, Keys("x" + Unlisted(kStreetMenu) + "0", {kF1, kUp}), Outcome::KeepsScreen},
    {"StreetInventory", kStreet, Keys(kI + screens::kStreetToArenaGate), Outcome::StaysBlank},
    {"StreetInventoryUpper", kStreet, Keys("I" + screens::kStreetToArenaGate), Outcome::StaysBlank},
    {"StreetInventoryEscape", kStreet, Keys(kI, {kEscape}), Outcome::Exits},
    {"StreetEquip", kStreet, Keys(kE), Outcome::StaysBlank},
    {"StreetEquipUpper", kStreet, Keys(kUpperE), Outcome::StaysBlank},
    {"StreetBlankIgnoresUnknownKeys", kStreet, Keys(kI + "x" + Unlisted(kStreetMenu), {kF1}),
     Outcome::StaysBlank},
    {"StreetBlankStillObeysBloodBank", kStreet, Keys(kI + "x" + screens::kStreetToBloodBank),
     Outcome::MovesTo, Scene::BloodBank},
    {"StreetBlankStillObeysArena", kStreet, Keys(kI + "x" + screens::kStreetToArenaGate), Outcome::MovesTo,
     Scene::ArenaGate},
    {"StreetBlankStillObeysSouth", kStreet, Keys(kE + screens::kStreetToTown), Outcome::MovesTo, Scene::Town},
    {"StreetBlankStillObeysEscape", kStreet, Keys(kE, {kEscape}), Outcome::Exits},
    {"StreetBlankOpensInventoryAgain", kStreet, Keys(kI + "x" + kI), Outcome::InInventory},

    // No hotkeys but Escape here: "i" and "e" are as unknown as any other key.
    {"BloodBankToStreet", kBloodBank, Keys(KeyTo(kBloodBankMenu, Scene::Street)), Outcome::MovesTo,
     Scene::Street},
    {"BloodBankToDonation", kBloodBank, Keys(KeyTo(kBloodBankMenu, Scene::DonationPrompt)), Outcome::MovesTo,
     Scene::DonationPrompt},
    {"BloodBankEscape", kBloodBank, {kEscape}, Outcome::Exits},
    {"BloodBankUnknownKeys", kBloodBank, Keys("ieIE" + Unlisted(kBloodBankMenu) + "x\r", {kF1, kUp}),
     Outcome::KeepsScreen},
    {"BloodBankUnknownKeysThenDonation", kBloodBank,
     Keys("ieIE" + Unlisted(kBloodBankMenu) + "x" + screens::kBloodBankToDonation), Outcome::MovesTo,
     Scene::DonationPrompt},

    {"HospitalToHealing", kHospital, Keys(KeyTo(kHospitalMenu, Scene::HealingPrompt)), Outcome::MovesTo,
     Scene::HealingPrompt},
    {"HospitalToStreet", kHospital, Keys(KeyTo(kHospitalMenu, Scene::Street)), Outcome::MovesTo,
     Scene::Street},
    {"HospitalEscape", kHospital, {kEscape}, Outcome::Exits},
    {"HospitalUnknownKeys", kHospital, Keys("ieIE" + Unlisted(kHospitalMenu) + "x\r", {kF1, kUp}),
     Outcome::KeepsScreen},
    {"HospitalUnknownKeysThenStreet", kHospital,
     Keys("ieIE" + Unlisted(kHospitalMenu) + "x" + screens::kHospitalToStreet), Outcome::MovesTo,
     Scene::Street},
};

// The name of a case becomes part of the test name, so it must be unique in the table and contain
// no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Table, SceneKeys, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arenatown::testing
