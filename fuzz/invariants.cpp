/*
 * Tests, whenever a game presents a screen, that the player record keeps its rules and that cursor
 * and screen agree with it. GameWatch::Presented leads the way: cursor, record, item counts, then,
 * once StartUpOver has been called, health and status row. The record checks gather sentences in a
 * vector, and Presented throws the first of them as an InvariantBreach. A watch remembers the
 * counts of the screen before, so each game needs its own. StepBound works apart from this and
 * counts steps between calls of Progress.
 */
#include "invariants.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "equipment/item_catalogue.h"
#include "status_row.h"

namespace arenatown::fuzz {

namespace {

// Shield codes run from 1 to 3 with 3 for none, unlike armour, where 0 means none; a shield of 0
// is a breach.
constexpr float kNoShield = 3;
constexpr float kSpikedShield = 2;
constexpr float kShieldBonus = 2;
// The armour's base rating by armour code 0 (none) to 3 (plate).
constexpr std::array<float, 4> kArmorBase = {0, 1, 3, 7};
// The item each armour code 1 to 3 and shield code 1 to 2 names.
constexpr std::array<ItemId, 4> kArmorItem = {0, item::LeatherArmor, item::ChainArmor, item::PlateArmor};
// Indexed by the shield code itself, so element 0 is filler. Code 3 has no element and must be
// ruled out before indexing.
constexpr std::array<ItemId, 3> kShieldItem = {0, item::WoodenShield, item::SpikedShield};

// Compared with the whole row, leading blank included. If the game's wording changes, the menu is
// no longer recognised and a pending shield bonus is reported as a breach.
constexpr std::string_view kWeaponQuestion = " Choose your weapon.";
constexpr std::string_view kShieldQuestion = " Choose your shield";
constexpr int kStatusRow = 23;
constexpr std::string_view kDeathLine = " Alas, you have died.";

// Infinity equals its own floor, so the isfinite test is what turns it away.
bool IsWhole(float value) { return std::isfinite(value) && std::floor(value) == value; }

// A value that passes can be cast to an index without losing a fraction: 2.5 lies between 0 and 3
// but fails here.
bool IsCode(float value, int least, int most) { return IsWhole(value) && value >= least && value <= most; }

float Count(const Player& player, ItemId id) { return player.itemCount[static_cast<std::size_t>(id)]; }

std::string Text(float value) { return std::to_string(value); }

void CheckCounts(const Player& player, std::vector<std::string>& breaches) {
    for (ItemId id = item::First; id <= item::Last; ++id) {
        const float count = Count(player, id);
        if (!IsWhole(count) || count < 0)
            breaches.push_back("the count of item " + std::to_string(id) + " is " + Text(count));
    }
    // Element 0 stands for no item; anything there was meant for a real one.
    if (player.itemCount[0] != 0) breaches.push_back("the unused count 0 holds " + Text(player.itemCount[0]));
    // Written as !(x >= 1) instead of x < 1 because NaN compares false both ways and must count as
    // a breach. The ownership tests below do the same.
    if (!(Count(player, item::Dagger) >= 1)) breaches.push_back("the dagger's count is below 1");
}

void CheckEquipment(const Player& player, bool shieldBonusPending, std::vector<std::string>& breaches) {
    // The weapon code is itself an item id, so ownership is looked up without a table, and only
    // after the range check has passed.
    if (!IsCode(player.weapon, item::Dagger, item::Warhammer)) {
        breaches.push_back("weapon is " + Text(player.weapon));
    } else if (!(Count(player, static_cast<ItemId>(player.weapon)) >= 1)) {
        breaches.push_back("weapon " + Text(player.weapon) + " is not owned");
    }
    const bool armorValid = IsCode(player.armor, 0, 3);
    if (!armorValid) {
        breaches.push_back("armor is " + Text(player.armor));
    } else if (player.armor != 0 &&
               !(Count(player, kArmorItem[static_cast<std::size_t>(player.armor)]) >= 1)) {
        breaches.push_back("armor " + Text(player.armor) + " is not owned");
    }
    const bool shieldValid = IsCode(player.shield, 1, 3);
    if (!shieldValid) {
        breaches.push_back("shield is " + Text(player.shield));
    } else if (player.shield != kNoShield &&
               !(Count(player, kShieldItem[static_cast<std::size_t>(player.shield)]) >= 1)) {
        breaches.push_back("shield " + Text(player.shield) + " is not owned");
    }
    // Both codes must be valid, since the armour code indexes kArmorBase. Chain armour (2) with a
    // wooden shield (1) gives 3 + 2 = 5; while the bonus is pending, 3 is accepted as well.
    if (armorValid && shieldValid) {
        const float base = kArmorBase[static_cast<std::size_t>(player.armor)];
        const float rating = base + (player.shield == kNoShield ? 0 : kShieldBonus);
        if (player.armorRating != rating && !(shieldBonusPending && player.armorRating == base))
            breaches.push_back("armorRating is " + Text(player.armorRating) + " with armor " +
                               Text(player.armor) + " and shield " + Text(player.shield));
    }
    const float spikes = player.shield == kSpikedShield ? 1 : 0;
    if (player.shieldSpikes != spikes)
        breaches.push_back("shieldSpikes is " + Text(player.shieldSpikes) + " with shield " +
                           Text(player.shield));
}

}  // namespace

// The order of the checks decides which sentence Presented throws: gold comes before counts, and
// counts before equipment.
std::vector<std::string> PlayerRecordBreaches(const Player& player, bool shieldBonusPending) {
    std::vector<std::string> breaches;
    if (player.gold < 0) breaches.push_back("gold is " + std::to_string(player.gold));
    CheckCounts(player, breaches);
    CheckEquipment(player, shieldBonusPending, breaches);
    return breaches;
}

// Screen columns count from 1 and the text from 0. Past the end of the text each cell must be
// blank, so leftovers of an earlier, longer line make the row differ.
bool RowReads(const Screen& screen, int row, std::string_view text) {
    for (int column = 1; column <= kColumns; ++column) {
        const auto i = static_cast<std::size_t>(column - 1);
        if (screen.At(row, column).ch != (i < text.size() ? text[i] : ' ')) return false;
    }
    return true;
}

bool RowStartsWith(const Screen& screen, int row, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (screen.At(row, static_cast<int>(i) + 1).ch != text[i]) return false;
    return true;
}

bool ShowsWeaponOrShieldMenu(const Screen& screen) {
    return RowReads(screen, 1, kWeaponQuestion) || RowReads(screen, 1, kShieldQuestion);
}

// The test for a row above 1 keeps cursor.row - 1 on the screen when the cursor stands in the top
// row.
bool ShowsDeath(const Screen& screen, const Cursor& cursor) {
    return cursor.row > 1 && cursor.row <= kRows && RowReads(screen, cursor.row - 1, kDeathLine);
}

void GameWatch::Presented(const Screen& screen, const Cursor& cursor, Wait wait, const Player& player) {
    // Column 81 is the place right after a character written into column 80.
    if (cursor.row < 1 || cursor.row > kRows || cursor.column < 1 || cursor.column > kColumns + 1)
        throw InvariantBreach{"the cursor stands at row " + std::to_string(cursor.row) + ", column " +
                              std::to_string(cursor.column)};
    const auto breaches = PlayerRecordBreaches(player, ShowsWeaponOrShieldMenu(screen));
    if (!breaches.empty()) throw InvariantBreach{breaches.front()};
    // Runs during start-up too, so the counts set there become the floor for the first scene.
    CheckCountsKept(player);
    if (!scenesShown_) return;
    CheckHealth(screen, cursor, wait, player);
    CheckStatusLine(screen, wait, player);
}

void GameWatch::CheckHealth(const Screen& screen, const Cursor& cursor, Wait wait,
                            const Player& player) const {
    if (player.health >= 1 && player.health <= 100) return;
    // The one screen shown with the health below 1 is the last: the death.
    if (wait.kind == Wait::Kind::End && player.health < 1 && ShowsDeath(screen, cursor)) return;
    throw InvariantBreach{"health is " + std::to_string(player.health)};
}

void GameWatch::CheckStatusLine(const Screen& screen, Wait wait, const Player& player) {
    // During a pause an outcome line is read below the status line drawn before
    // the outcome changed the record; at a death the record holds the fatal blow.
    if (wait.kind == Wait::Kind::Pause) return;
    // CheckHealth has run before this and found the death line on the screen, so a health below 1
    // needs no second look.
    if (wait.kind == Wait::Kind::End && player.health < 1) return;
    // A row 23 without this label is taken for a screen that has no status line and passes.
    if (!RowStartsWith(screen, kStatusRow, " Gold:")) return;
    // Both remembered values start at -1. Presented has already thrown on negative gold, so the
    // first check here always builds the row.
    if (player.gold != statusGold_ || player.health != statusHealth_) {
        statusGold_ = player.gold;
        statusHealth_ = player.health;
        statusRow_ = testing::StatusRow(player.gold, player.health);
    }
    const std::string& expected = statusRow_;
    if (!RowReads(screen, kStatusRow, expected))
        throw InvariantBreach{"row 23 reads '" + screen.TrimmedRow(kStatusRow) + "', the record '" +
                              expected + "'"};
}

// Each accepted count becomes the new floor: 2 followed by 3 passes, and a later 2 then throws.
// Equal counts pass.
void GameWatch::CheckCountsKept(const Player& player) {
    for (std::size_t id = 0; id < counts_.size(); ++id) {
        if (player.itemCount[id] < counts_[id])
            throw InvariantBreach{"the count of item " + std::to_string(id) + " fell from " +
                                  Text(counts_[id]) + " to " + Text(player.itemCount[id])};
        counts_[id] = player.itemCount[id];
    }
}

// Counts before comparing, so 1000 steps after the last Progress pass and the 1001st throws.
void StepBound::Work(std::string_view what) {
    if (++steps_ > kLimit)
        throw InvariantBreach{"the game ran " + std::to_string(kLimit) + " steps (the last: " +
                              std::string(what) + ") without presenting a screen or taking a key"};
}

}  // namespace arenatown::fuzz
