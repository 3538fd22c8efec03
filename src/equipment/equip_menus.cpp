#include "equipment/equip_menus.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

#include "equipment/item_catalogue.h"
#include "game/scene_screen.h"

namespace arenatown {

namespace {

// What the armour menu adds to an armour of the catalogue: its key and the
// rating it gives.
struct ArmorChoice {
    ItemId item;
    char key;  // lower case; the upper case acts too
    float armorRating;
};

constexpr ArmorChoice kArmorChoices[] = {
    {item::LeatherArmor, 'l', 1},
    {item::ChainArmor, 'c', 3},
    {item::PlateArmor, 'p', 7},
};

struct ShieldChoice {
    ItemId item;
    char key;
    float shieldSpikes;
};

constexpr ShieldChoice kShieldChoices[] = {
    {item::WoodenShield, 'w', 0},
    {item::SpikedShield, 's', 1},
};
constexpr float kShieldBonus = 2;

// Each armour and each shield of the catalogue has its line, in the
// catalogue's order, with a key of its own, and gives what its label states.
template <typename Choice, std::size_t N>
constexpr bool EveryItemOfItsKind(const Choice (&choices)[N], ItemKind kind) {
    if (static_cast<int>(N) != CountOf(kind)) return false;
    ItemId previous = 0;
    for (const Choice& choice : choices) {
        if (!IsItemId(choice.item) || CatalogueRow(choice.item).kind != kind || choice.item <= previous)
            return false;
        if (choice.key < 'a' || choice.key > 'z' || choice.key == 'n') return false;
        for (const Choice& other : choices)
            if (&other != &choice && other.key == choice.key) return false;
        previous = choice.item;
    }
    return true;
}
static_assert(EveryItemOfItsKind(kArmorChoices, ItemKind::Armor), "an armour menu line for every armour");
static_assert(EveryItemOfItsKind(kShieldChoices, ItemKind::Shield), "a shield menu line for every shield");
static_assert(
    [] {
        for (const ArmorChoice& choice : kArmorChoices)
            if (FiguresOf(CatalogueRow(choice.item).effect).first != static_cast<int>(choice.armorRating))
                return false;
        for (const ShieldChoice& choice : kShieldChoices)
            if (FiguresOf(CatalogueRow(choice.item).effect).first != static_cast<int>(kShieldBonus))
                return false;
        return true;
    }(),
    "every armour and shield gives the rating its inventory label states");

constexpr std::string_view kArmorQuestion = " What armor do you want to wear?";
constexpr std::string_view kNoArmorLine = " n ) None";
constexpr std::string_view kWeaponQuestion = " Choose your weapon.";
constexpr char kWeaponDigits[] = "123456789";
// Takes off the armour or the shield, in either menu.
constexpr char kNoneKey = 'n';

// The keys of a menu go into one Accepts: its items' and "n".
static_assert(kArmorCount + 1 <= static_cast<int>(Accepts::kMostKeys) &&
                  CountOf(ItemKind::Shield) + 1 <= static_cast<int>(Accepts::kMostKeys),
              "an equip menu's keys fit the declaration");
static_assert(kWeaponCount <= 9, "the weapon menu numbers its weapons by one digit");

constexpr std::string_view kShieldQuestion = " Choose your shield";
constexpr std::string_view kNoShieldLine = " n ) none";

// " l ) Leather Armor"; the shields' menu writes the name in lower case:
// " w ) wooden shield".
std::string ChoiceLine(ItemId id, char key) {
    const ItemRow& row = CatalogueRow(id);
    std::string name(row.name);
    if (row.kind == ItemKind::Shield)
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return std::string(" ") + key + " ) " + name;
}

// " ) Dagger", after the weapon's menu number.
std::string WeaponText(ItemId weapon) { return " ) " + std::string(CatalogueRow(weapon).name); }

bool Owned(const Player& player, ItemId id) { return player.itemCount[static_cast<std::size_t>(id)] > 0; }

// Sets `armor` and a fresh `armorRating`, which the shield menu then adds to.
void ArmorMenu(Game& game) {
    Console& console = game.console;
    Player& player = game.player;
    auto& offered = game.equipMenus.armorOffered;

    console.ClearScreen();
    console.PrintLine(kArmorQuestion);
    for (std::size_t i = 0; i < std::size(kArmorChoices); ++i) {
        if (Owned(player, kArmorChoices[i].item)) {
            console.PrintLine(ChoiceLine(kArmorChoices[i].item, kArmorChoices[i].key));
            offered[i] = 1;
        }
    }
    console.PrintLine(kNoArmorLine);

    std::string keys;
    for (std::size_t i = 0; i < std::size(kArmorChoices); ++i)
        if (offered[i] == 1) keys += kArmorChoices[i].key;
    keys += kNoneKey;
    for (;;) {
        const std::string key = console.WaitKey(Accepts::Listed(keys));
        for (std::size_t i = 0; i < std::size(kArmorChoices); ++i) {
            if (offered[i] == 1 && IsLetterKey(key, kArmorChoices[i].key)) {
                player.armor = EquipCodeOf(kArmorChoices[i].item);
                player.armorRating = kArmorChoices[i].armorRating;
                return;
            }
        }
        if (IsLetterKey(key, kNoneKey)) {
            player.armor = kNoArmor;
            player.armorRating = 0;
            return;
        }
    }
}

// The owned weapons are numbered 1, 2, 3 ... afresh on every opening.
void WeaponMenu(Game& game) {
    Console& console = game.console;
    Player& player = game.player;
    EquipMenuState& state = game.equipMenus;

    console.ClearScreen();
    console.PrintLine(kWeaponQuestion);
    state.weaponMenuCounter = 0;
    for (ItemId weapon = item::First; weapon <= kWeaponCount; ++weapon) {
        state.weaponMenuCounter += 1;
        if (Owned(player, weapon)) {
            state.weaponMenuNumber[static_cast<std::size_t>(EquipCodeOf(weapon))] = state.weaponMenuCounter;
            console.PrintNumber(state.weaponMenuCounter);
            console.PrintLine(WeaponText(weapon));
        } else {
            state.weaponMenuCounter -= 1;
        }
    }

    // The digits of the listed weapons, which are numbered from 1.
    const std::string_view keys =
        std::string_view(kWeaponDigits).substr(0, static_cast<std::size_t>(state.weaponMenuCounter));
    for (;;) {
        const std::string key = console.WaitKey(Accepts::Listed(keys));
        if (key.size() != 1 || key[0] < '1' || key[0] > '0' + kWeaponCount) continue;
        const int digit = key[0] - '0';
        // A weapon's number never exceeds its code, so the k-th listed weapon
        // is found among the codes k to 8.
        for (int weapon = digit; weapon <= kWeaponCount; ++weapon) {
            if (state.weaponMenuNumber[static_cast<std::size_t>(weapon)] == static_cast<float>(digit)) {
                player.weapon = static_cast<float>(weapon);
                return;
            }
        }
    }
}

// Adds the shield's bonus to the rating the armour menu has just set.
void ShieldMenu(Game& game) {
    Console& console = game.console;
    Player& player = game.player;

    console.ClearScreen();
    console.PrintLine(kShieldQuestion);
    for (const ShieldChoice& choice : kShieldChoices) {
        if (Owned(player, choice.item)) console.PrintLine(ChoiceLine(choice.item, choice.key));
    }
    console.PrintLine(kNoShieldLine);

    std::string keys;
    for (const ShieldChoice& choice : kShieldChoices)
        if (Owned(player, choice.item)) keys += choice.key;
    keys += kNoneKey;
    for (;;) {
        const std::string key = console.WaitKey(Accepts::Listed(keys));
        for (const ShieldChoice& choice : kShieldChoices) {
            if (Owned(player, choice.item) && IsLetterKey(key, choice.key)) {
                player.shield = EquipCodeOf(choice.item);
                player.armorRating += kShieldBonus;
                player.shieldSpikes = choice.shieldSpikes;
                return;
            }
        }
        if (IsLetterKey(key, kNoneKey)) {
            player.shield = kNoShield;
            player.shieldSpikes = 0;
            return;
        }
    }
}

}  // namespace

void EquipMenus(Game& game) {
    // Always all three, in this order and with no way out between them: the
    // rating is built afresh from the armour and then the shield.
    ArmorMenu(game);
    WeaponMenu(game);
    ShieldMenu(game);
    game.console.ClearScreen();
}

}  // namespace arenatown
