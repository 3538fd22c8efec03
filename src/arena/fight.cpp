/*
 * Plays an arena fight as scenes that pass control on by the scene they return. The entrance picks
 * the adversary and its health, and the menu then leads to an attack or an escape. An attack the
 * enemy survives is answered by CounterAttack, which goes back to the menu while both live. The
 * scenes share game.adversary, whose hit must hold a fresh, unreduced blow before CounterAttack
 * runs.
 */
#include "arena/fight.h"

#include <cstdint>
#include <string_view>

#include "arena/adversary_table.h"
#include "arena/roll.h"
#include "arena/weapon_damage.h"
#include "equipment/equip_menus.h"
#include "equipment/item_catalogue.h"
#include "game/scene_screen.h"
#include "game/status_line.h"

namespace arenatown {

namespace {

constexpr std::string_view kEntrance = " You walk in the arena and the crowd cheers deafeningly.";
constexpr std::string_view kSwing = " You swing your weapon at your enemy and inflict ";
constexpr std::string_view kDamage = " damage.";
constexpr std::string_view kKilled =
    " The crowd roars, as you have killed your enemy. Now you recieve your gold.";
constexpr std::string_view kAttacked = " You are attacked by your adversary for ";
constexpr std::string_view kDeflected = " Your adversary's attack is deflected by your armor.";
constexpr std::string_view kBlocked = " You blocked the attack with your shield.";
constexpr std::string_view kDied = " Alas, you have died.";
constexpr std::string_view kSpikedKill = " Using your spiked shield, you killed your adversary.";

}  // namespace

Scene Fight(Game& game) {
    Console& console = game.console;
    Adversary& adversary = game.adversary;
    console.ClearScreen();
    console.PrintLine(kEntrance);
    StatusLine(game);
    // Row 1 holds the entrance line, so the adversary's line goes below it.
    console.MoveCursor(2, 1);
    console.SeedRandom();
    // Gives 1 to 4: a random 0.6 makes floor(2.4) + 1 = 3, the victorious man.
    adversary.kind = Roll(console, kAdversaryKinds, 1);
    const AdversaryRow& row = AdversaryRowOf(adversary.kind);
    console.PrintLine(row.entryLine);
    adversary.health = row.startingHealth;
    return Scene::FightMenu;
}

Scene FightMenu(Game& game) { return RunMenu(game, kFightMenu); }

Scene PlayerAttack(Game& game) {
    Console& console = game.console;
    Adversary& adversary = game.adversary;
    const AdversaryRow& row = AdversaryRowOf(adversary.kind);
    console.ClearScreen();
    StatusLine(game);
    console.MoveCursor(1, 1);
    console.SeedRandom();
    const WeaponDamage& weapon = WeaponDamageOf(game.player.weapon);
    const float playerHit = Roll(console, weapon.range, weapon.least);
    // Rolled before the player's hit is applied, and left in Adversary.hit for CounterAttack to
    // reduce and deal.
    adversary.hit = RollAdversaryBlow(console, row);
    console.PrintText(kSwing);
    console.PrintNumber(playerHit);
    console.PrintLine(kDamage);
    console.Pause(2);
    adversary.health -= playerHit;
    // A killing hit returns before the counter-attack, so the blow already rolled is never dealt.
    if (adversary.health < 1) {
        console.PrintLine(kKilled);
        console.Pause(2);
        AddGold(game.player, row.reward);
        return Scene::Street;
    }
    return Scene::CounterAttack;
}

Scene CounterAttack(Game& game) {
    Console& console = game.console;
    Player& player = game.player;
    Adversary& adversary = game.adversary;
    const AdversaryRow& row = AdversaryRowOf(adversary.kind);
    console.SeedRandom();
    float spikeDamage = 0;
    // The spikes deal 2 to 9.
    if (player.shieldSpikes == 1) spikeDamage = Roll(console, 8, 2);
    // The reduced blow overwrites the rolled one, so running this again without a new roll would
    // take the armour off twice.
    adversary.hit -= player.armorRating;
    // A rating above the blow would otherwise leave a negative hit and add health below: 3 - 5
    // counts as 0, not -2.
    if (adversary.hit < 0) adversary.hit = 0;
    if (adversary.hit > 0) {
        console.PrintText(kAttacked);
        console.PrintNumber(adversary.hit);
        console.PrintLine(kDamage);
        console.Pause(2);
    }
    if (adversary.hit == 0 && player.armor != kNoArmor) {
        console.PrintLine(kDeflected);
        console.Pause(2);
    }
    // Not an alternative to the armour line: a player with both armour and shield sees both.
    if (adversary.hit == 0 && player.shield != kNoShield) {
        console.PrintLine(kBlocked);
        console.Pause(2);
    }
    // Worked out as a float and stored rounded half to even; both values are
    // whole, so the result is exact and at least 1 - 39, and converting it
    // keeps it as it is (without the maths library's rounding call).
    const float remaining = static_cast<float>(player.health) - adversary.hit;
    player.health = static_cast<std::int16_t>(remaining);
    // Spikes wound even when the blow was fully absorbed.
    adversary.health -= spikeDamage;
    // The player's death comes first: when both fall, no reward is paid.
    if (player.health < 1) {
        console.PrintLine(kDied);
        console.ExitProgram(EndReason::Death);
    }
    if (adversary.health < 1) {
        console.PrintLine(kSpikedKill);
        console.Pause(1);
        AddGold(player, row.reward);
        return Scene::Street;
    }
    // The line lands on row 1 and leaves the cursor on row 2, where the fight menu prints its
    // question.
    console.ClearScreen();
    StatusLine(game);
    console.MoveCursor(1, 1);
    console.PrintLine(row.afterExchangeLine);
    return Scene::FightMenu;
}

}  // namespace arenatown
