/*
 * Builds the text lines the armory and the inventory show from the rows of the item catalogue.
 * Lines for the list and the labels are padded with dots to a fixed column, while the equipped
 * lines look a row up by its kind and equip code and put its name into a sentence.
 */
#include "equipment/item_catalogue.h"

#include <cctype>

namespace arenatown {

namespace {

// The comparison guards an unsigned subtraction, which would wrap to a huge count if the text
// already reached the column.
std::string Dots(std::size_t from, std::size_t to) { return std::string(to > from ? to - from : 0, '.'); }

// "Short Sword" -> "Short sword": the sentences of the inventory write the
// name's later words in lower case.
std::string InSentence(std::string_view name, bool capitalFirst) {
    std::string text(name);
    for (std::size_t i = capitalFirst ? 1 : 0; i < text.size(); ++i)
        text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    return text;
}

// The kind must match too, because codes repeat between kinds: 1 is the Dagger, the Wooden Shield
// and the Leather Armor.
const ItemRow* RowOfCode(ItemKind kind, float code) {
    for (const ItemRow& row : ItemCatalogue)
        if (row.kind == kind && row.equipCode == code) return &row;
    return nullptr;
}

}  // namespace

std::string ListLine(ItemId id) {
    const ItemRow& row = CatalogueRow(id);
    const std::string start = " " + std::to_string(id) + ") " + std::string(row.name);
    const std::string price = std::to_string(row.price);
    // For item 1 the start is 10 characters and the price 2, so 29 - 2 - 10 = 17 dots put the last
    // digit in column 29.
    return start + Dots(start.size(), kListPriceEnd - price.size()) + price + " Gold";
}

std::string InventoryLabel(ItemId id) {
    const ItemRow& row = CatalogueRow(id);
    const std::string start = std::string(row.name) + "(s)";
    return start + Dots(start.size(), kLabelFiguresFrom - 1) + std::string(row.effect);
}

std::optional<std::string> WeaponEquippedLine(float weapon) {
    const ItemRow* row = RowOfCode(ItemKind::Weapon, weapon);
    if (row == nullptr) return std::nullopt;
    return " Your currently equipped weapon is a " + InSentence(row->name, true) + ".";
}

std::optional<std::string> ArmorEquippedLine(float armor) {
    if (armor == kNoArmor) return std::string(" You are not wearing any armor.");
    const ItemRow* row = RowOfCode(ItemKind::Armor, armor);
    if (row == nullptr) return std::nullopt;
    return " You are wearing " + InSentence(row->name, true) + ".";
}

std::optional<std::string> ShieldEquippedLine(float shield) {
    // No shield is code 3, not 0; a shield code of 0 matches no row and gives no line.
    if (shield == kNoShield) return std::string(" You do not have a shield equipped.");
    const ItemRow* row = RowOfCode(ItemKind::Shield, shield);
    if (row == nullptr) return std::nullopt;
    return " You have a " + InSentence(row->name, false) + " equipped.";
}

}  // namespace arenatown
