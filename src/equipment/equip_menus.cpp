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

// The items of a kind, in the catalogue's order.
template <ItemKind Kind>
constexpr auto ItemsOf() {
    std::array<ItemId, CountOf(Kind)> items{};
    std::size_t n = 0;
    for (ItemId id = item::First; id <= item::Last; ++id)
        if (CatalogueRow(id).kind == Kind) items[n++] = id;
    return items;
}

constexpr auto kArmors = ItemsOf<ItemKind::Armor>();
constexpr auto kShields = ItemsOf<ItemKind::Shield>();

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
std::string ChoiceLine(ItemId id) {
    const ItemRow& row = CatalogueRow(id);
    std::string name(row.name);
    if (row.kind == ItemKind::Shield)
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return std::string(" ") + row.menuKey + " ) " + name;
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
    for (std::size_t i = 0; i < kArmors.size(); ++i) {
        if (Owned(player, kArmors[i])) {
            console.PrintLine(ChoiceLine(kArmors[i]));
            offered[i] = 1;
        }
    }
    console.PrintLine(kNoArmorLine);

    std::string keys;
    for (std::size_t i = 0; i < kArmors.size(); ++i)
        if (offered[i] == 1) keys += CatalogueRow(kArmors[i]).menuKey;
    keys += kNoneKey;
    for (;;) {
        const std::string key = console.WaitKey(Accepts::Listed(keys));
        for (std::size_t i = 0; i < kArmors.size(); ++i) {
            const ItemRow& row = CatalogueRow(kArmors[i]);
            if (offered[i] == 1 && IsLetterKey(key, row.menuKey)) {
                player.armor = row.equipCode;
                player.armorRating = row.armorRating;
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
    for (ItemId shield : kShields) {
        if (Owned(player, shield)) console.PrintLine(ChoiceLine(shield));
    }
    console.PrintLine(kNoShieldLine);

    std::string keys;
    for (ItemId shield : kShields)
        if (Owned(player, shield)) keys += CatalogueRow(shield).menuKey;
    keys += kNoneKey;
    for (;;) {
        const std::string key = console.WaitKey(Accepts::Listed(keys));
        for (ItemId shield : kShields) {
            const ItemRow& row = CatalogueRow(shield);
            if (Owned(player, shield) && IsLetterKey(key, row.menuKey)) {
                player.shield = row.equipCode;
                player.armorRating += row.armorRating;
                player.shieldSpikes = row.spikes;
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
