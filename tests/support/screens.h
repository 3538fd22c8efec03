#pragma once

#include <string>
#include <string_view>

#include "arena/arena_gate.h"
#include "arena/fight.h"
#include "equipment/armory.h"
#include "equipment/item_catalogue.h"
#include "town/blood_bank.h"
#include "town/hospital.h"
#include "town/store_front.h"
#include "town/street.h"
#include "town/town.h"

// The screens as tests find their way by them, each named once: a menu by
// the text its declaration gives it, the armory by the catalogue's facts.
// A test of a screen's own layout writes its text out instead, and the
// golden transcripts hold every screen as a player sees it.
namespace arenatown::screens {

namespace detail {
// The first row of a text that runs on past it, trailing blanks dropped.
constexpr std::string_view FirstRow(std::string_view text) {
    text = text.substr(0, 80);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}
}  // namespace detail

// The first digit a menu does not list: a key that means nothing there.
constexpr char UnlistedDigit(const MenuScreen& menu) {
    for (char digit = '1'; digit <= '9'; ++digit)
        if (menu.Find(std::string_view(&digit, 1)) == nullptr) return digit;
    return '0';
}

inline const std::string kColourQuestion = " Do you want this game in color?";
inline const std::string kInstructionsFirst =
    " This is an adventure game.  Press escape at almost any time to exit.";
inline const std::string kInstructionsLast = " Press any key to continue.";
inline const std::string kTown{kTownMenu.description};
inline const std::string kTownChoices{kTownMenu.choicesLine};
inline const std::string kStoreFront{kStoreFrontMenu.description};
inline const std::string kStreetRow1{detail::FirstRow(kStreetMenu.description)};
inline const std::string kStreetChoices{kStreetMenu.choicesLine};
inline const std::string kStreetUnlistedDigit(1, UnlistedDigit(kStreetMenu));
inline const std::string kBloodBank{kBloodBankMenu.description};
inline const std::string kHospital{kHospitalMenu.description};
inline const std::string kArenaGate{kArenaGateMenu.description};
inline const std::string kFightQuestion{kFightMenu.question};
inline const std::string kFightChoices{kFightMenu.choicesLine};

// The armory: its list's first line, the row of its prompt under the list
// and the keys that leave it.
inline const std::string kListFirst = ListLine(item::First);
inline constexpr int kArmoryPromptRow = arenatown::kArmoryPromptRow;
inline const std::string kChooseNumber = " Choose a number? ";
inline const std::string kLeaveArmory = std::to_string(kExitStoreChoice) + "\r";

}  // namespace arenatown::screens
