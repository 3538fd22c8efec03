#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <string_view>

namespace arenatown {

// Held in Adversary.kind as a float, like the game's other codes.
enum class AdversaryKind { Chimaera = 1, UndeadHuman = 2, VictoriousMan = 3, TwoHeadedDragon = 4 };

inline constexpr int kAdversaryKinds = 4;

struct AdversaryRow {
    AdversaryKind kind;
    std::string_view entryLine;
    float startingHealth;
    // Its blow deals floor(Random * blowRange) + 1 before the armour rating is taken off.
    int blowRange;
    int reward;
    // Printed after every exchange that leaves both alive, a failed escape's included.
    std::string_view afterExchangeLine;
};

inline constexpr std::array<AdversaryRow, kAdversaryKinds> AdversaryTable = {{
    {AdversaryKind::Chimaera, " A chimaera enters the ring and it's roar stirs up the crowd.", 13, 13, 20,
     " The chimaera growls, angry from the sudden attack."},
    {AdversaryKind::UndeadHuman, " An undead human from a previous fight stumbles towards you.", 42, 18, 60,
     " The undead staggers backwards from your blow."},
    {AdversaryKind::VictoriousMan, " The victorious man that fought before you has been pitted against you.",
     75, 26, 150, " The man regains his strength and charges with a yell."},
    {AdversaryKind::TwoHeadedDragon,
     " A two-headed dragon is released from a cage. The crowd is silent in awe.", 115, 39, 300,
     " The dragon's shriek reverberates throughout the arena."},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < AdversaryTable.size(); ++i)
            if (static_cast<std::size_t>(AdversaryTable[i].kind) != i + 1) return false;
        return true;
    }(),
    "AdversaryRowOf looks a kind up by its position");

// The row of Adversary.kind, which the fight only ever sets to 1 to 4.
constexpr const AdversaryRow& AdversaryRowOf(float kind) {
    assert(kind >= 1 && kind <= static_cast<float>(kAdversaryKinds));
    return AdversaryTable[static_cast<std::size_t>(kind) - 1];
}

}  // namespace arenatown
