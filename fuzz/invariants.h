#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "console/terminal.h"
#include "game/player.h"

namespace arenatown::fuzz {

// Something that must hold whenever the game waits did not; thrown where it
// was seen, so that the game stops at the screen that shows it.
struct InvariantBreach {
    std::string what;
};

// The rules every writer of the player record keeps, one sentence for each
// one broken. Between the armour menu and the shield menu the rating holds
// the armour's base alone: `shieldBonusPending` allows that.
std::vector<std::string> PlayerRecordBreaches(const Player& player, bool shieldBonusPending = false);

// Checks each screen a whole game presents: the player record, the status
// line, the cursor, and that no count ever falls.
class GameWatch {
public:
    // Start-up has given the record its starting values; scenes follow.
    void StartUpOver() { scenesShown_ = true; }
    // Throws InvariantBreach on the first breach it finds.
    void Presented(const Screen& screen, const Cursor& cursor, Wait wait, const Player& player);

private:
    void CheckHealth(const Screen& screen, const Cursor& cursor, Wait wait, const Player& player) const;
    void CheckStatusLine(const Screen& screen, Wait wait, const Player& player);
    void CheckCountsKept(const Player& player);

    bool scenesShown_ = false;
    std::array<float, 14> counts_{};
    // The status row of the record as last checked, made again only when it changes.
    int statusGold_ = -1;
    int statusHealth_ = -1;
    std::string statusRow_;
};

// True when the row holds `text` and blanks after it.
bool RowReads(const Screen& screen, int row, std::string_view text);
bool RowStartsWith(const Screen& screen, int row, std::string_view text);

// True when the screen is the weapon or the shield menu, the two screens on
// which the rating waits for the shield's bonus.
bool ShowsWeaponOrShieldMenu(const Screen& screen);

// True when the line above the cursor tells of the player's death.
bool ShowsDeath(const Screen& screen, const Cursor& cursor);

// Bounds the work the game does between two signs of progress (a screen
// presented, a key taken): a game that goes on past the bound without waiting
// runs in a loop that no key can end.
class StepBound {
public:
    static constexpr int kLimit = 1000;

    // Throws InvariantBreach past the bound.
    void Work(std::string_view what);
    void Progress() { steps_ = 0; }

private:
    int steps_ = 0;
};

}  // namespace arenatown::fuzz
