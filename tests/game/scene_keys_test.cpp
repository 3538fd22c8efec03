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
    void MarkGoldOf(Player& player) { player_ = &player; }
    void TakeKeys(KeyQueue& keys) override {
        const auto before = keys.Arrivals();
        ScriptedTerminal::TakeKeys(keys);
        player_->gold = static_cast<std::int16_t>(player_->gold + (keys.Arrivals() - before));
    }

private:
    Player* player_ = nullptr;
};

struct MarkedGame : TestGameWith<GoldMarkingTerminal> {
    MarkedGame() {
        terminal.MarkGoldOf(game.player);
        StartingPlayer();
    }
};

using SceneFunction = Scene (*)(Game&);

struct SceneUnderTest {
    const char* name;
    SceneFunction function;
    const char* firstRow;
};

const SceneUnderTest kTown{"Town", Town, screens::kTown.c_str()};
const SceneUnderTest kStoreFront{"StoreFront", StoreFront, screens::kStoreFront.c_str()};
const SceneUnderTest kStreet{"Street", Street, screens::kStreetRow1.c_str()};
const SceneUnderTest kBloodBank{"BloodBank", BloodBank, screens::kBloodBank.c_str()};
const SceneUnderTest kHospital{"Hospital", Hospital, screens::kHospital.c_str()};

enum class Outcome {
    MovesTo,      // the scene returns `next`
    Exits,        // the program ends
    DrawsAgain,   // the scene's screen, drawn after the last key
    KeepsScreen,  // the scene's screen as first drawn, untouched since
    StaysBlank,   // the cleared screen a subroutine left, still waiting
    InInventory,  // the inventory report, waiting for its closing key
};

struct KeyCase {
    const char* name;
    SceneUnderTest scene;
    std::vector<Key> keys;
    Outcome outcome;
    Scene next = Scene::Town;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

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

    std::optional<Scene> next;
    RunEnd end;
    try {
        next = c.scene.function(t.game);
    } catch (const ProgramExit& exit) {
        end = RunEnd{true, exit.status};
    } catch (const ScriptEnded&) {
    }

    const std::string keyCount = std::to_string(100 + c.keys.size());
    switch (c.outcome) {
        case Outcome::MovesTo:
            ASSERT_TRUE(next.has_value());
            EXPECT_EQ(*next, c.next);
            EXPECT_TRUE(t.terminal.ScriptUsedUp());
            break;
        case Outcome::Exits:
            EXPECT_TRUE(end.exited);
            EXPECT_EQ(end.status, 0);
            EXPECT_TRUE(t.terminal.ScriptUsedUp());
            break;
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
            EXPECT_EQ(t.Row(23).substr(0, 11), " Gold: 100 ");
            break;
        case Outcome::InInventory:
            EXPECT_FALSE(next.has_value());
            EXPECT_EQ(t.Row(1), " You have");
            break;
        case Outcome::StaysBlank:
            EXPECT_FALSE(next.has_value());
            EXPECT_FALSE(end.exited);
            for (int row = 1; row <= kRows; ++row) EXPECT_EQ(t.Row(row), "") << "row " << row;
            break;
    }
}

// Keys inside the subroutines: "1" closes the report (and would move the
// scene on if it leaked out), "n", "1", "n" answer the three equip menus.
const std::vector<KeyCase> kCases = {
    {"TownOne", kTown, Keys("1"), Outcome::MovesTo, Scene::StoreFront},
    {"TownTwo", kTown, Keys("2"), Outcome::MovesTo, Scene::Street},
    {"TownEscape", kTown, {kEscape}, Outcome::Exits},
    {"TownUnknownKeys",
     kTown,
     {Key::Char('x'), Key::Char('5'), Key::Char('0'), kF1, kUp},
     Outcome::DrawsAgain},
    {"TownOtherDigits", kTown, Keys("34"), Outcome::DrawsAgain},
    {"TownInventory", kTown, Keys("i1"), Outcome::DrawsAgain},
    {"TownInventoryUpper", kTown, Keys("I1"), Outcome::DrawsAgain},
    {"TownInventoryEscape", kTown, {Key::Char('i'), kEscape}, Outcome::Exits},
    {"TownEquip", kTown, Keys("en1n"), Outcome::DrawsAgain},
    {"TownEquipUpper", kTown, Keys("En1n"), Outcome::DrawsAgain},
    {"TownAfterInventoryMoves", kTown, Keys("i12"), Outcome::MovesTo, Scene::Street},

    {"StoreOne", kStoreFront, Keys("1"), Outcome::MovesTo, Scene::ArmoryList},
    {"StoreTwo", kStoreFront, Keys("2"), Outcome::MovesTo, Scene::Town},
    {"StoreEscape", kStoreFront, {kEscape}, Outcome::Exits},
    {"StoreUnknownKeys", kStoreFront, {Key::Char('x'), Key::Char('3'), kF1, kUp}, Outcome::DrawsAgain},
    {"StoreEquip", kStoreFront, Keys("en1n"), Outcome::DrawsAgain},
    {"StoreEquipUpper", kStoreFront, Keys("En1n"), Outcome::DrawsAgain},
    {"StoreInventory", kStoreFront, Keys("i2"), Outcome::DrawsAgain},
    {"StoreInventoryUpper", kStoreFront, Keys("I2"), Outcome::DrawsAgain},
    {"StoreInventoryEscape", kStoreFront, {Key::Char('I'), kEscape}, Outcome::Exits},

    {"StreetOne", kStreet, Keys("1"), Outcome::MovesTo, Scene::ArenaGate},
    {"StreetTwo", kStreet, Keys("2"), Outcome::MovesTo, Scene::Hospital},
    {"StreetThree", kStreet, Keys("3"), Outcome::MovesTo, Scene::BloodBank},
    {"StreetFour", kStreet, Keys("4"), Outcome::MovesTo, Scene::Town},
    {"StreetEscape", kStreet, {kEscape}, Outcome::Exits},
    {"StreetUnknownKeys",
     kStreet,
     {Key::Char('x'), Key::Char(screens::UnlistedDigit(kStreetMenu)), Key::Char('0'), kF1, kUp},
     Outcome::KeepsScreen},
    {"StreetInventory", kStreet, Keys("i1"), Outcome::StaysBlank},
    {"StreetInventoryUpper", kStreet, Keys("I1"), Outcome::StaysBlank},
    {"StreetInventoryEscape", kStreet, {Key::Char('i'), kEscape}, Outcome::Exits},
    {"StreetEquip", kStreet, Keys("en1n"), Outcome::StaysBlank},
    {"StreetEquipUpper", kStreet, Keys("En1n"), Outcome::StaysBlank},
    {"StreetBlankIgnoresUnknownKeys",
     kStreet,
     {Key::Char('i'), Key::Char('x'), Key::Char(screens::UnlistedDigit(kStreetMenu)), kF1},
     Outcome::StaysBlank},
    {"StreetBlankStillObeysThree", kStreet, Keys("ix3"), Outcome::MovesTo, Scene::BloodBank},
    {"StreetBlankStillObeysOne", kStreet, Keys("ix1"), Outcome::MovesTo, Scene::ArenaGate},
    {"StreetBlankStillObeysFour", kStreet, Keys("en1n4"), Outcome::MovesTo, Scene::Town},
    {"StreetBlankStillObeysEscape",
     kStreet,
     {Key::Char('e'), Key::Char('n'), Key::Char('1'), Key::Char('n'), kEscape},
     Outcome::Exits},
    {"StreetBlankOpensInventoryAgain", kStreet, Keys("ixi"), Outcome::InInventory},

    // No hotkeys but Escape here: "i" and "e" are as unknown as any other key.
    {"BloodBankTwo", kBloodBank, Keys("2"), Outcome::MovesTo, Scene::Street},
    {"BloodBankOne", kBloodBank, Keys("1"), Outcome::MovesTo, Scene::DonationPrompt},
    {"BloodBankEscape", kBloodBank, {kEscape}, Outcome::Exits},
    {"BloodBankUnknownKeys",
     kBloodBank,
     {Key::Char('i'), Key::Char('e'), Key::Char('I'), Key::Char('E'), Key::Char('3'), Key::Char('x'),
      Key::Char('\r'), kF1, kUp},
     Outcome::KeepsScreen},
    {"BloodBankUnknownKeysThenOne", kBloodBank, Keys("ieIE3x1"), Outcome::MovesTo, Scene::DonationPrompt},

    {"HospitalOne", kHospital, Keys("1"), Outcome::MovesTo, Scene::HealingPrompt},
    {"HospitalTwo", kHospital, Keys("2"), Outcome::MovesTo, Scene::Street},
    {"HospitalEscape", kHospital, {kEscape}, Outcome::Exits},
    {"HospitalUnknownKeys",
     kHospital,
     {Key::Char('i'), Key::Char('e'), Key::Char('I'), Key::Char('E'), Key::Char('3'), Key::Char('x'),
      Key::Char('\r'), kF1, kUp},
     Outcome::KeepsScreen},
    {"HospitalUnknownKeysThenTwo", kHospital, Keys("ieIE3x2"), Outcome::MovesTo, Scene::Street},
};

INSTANTIATE_TEST_SUITE_P(Table, SceneKeys, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arenatown::testing
