#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "console/accepts.h"
#include "console/key.h"
#include "game/game.h"
#include "game/scene.h"

namespace arenatown {

// A part of the game that a choice runs, returning to the menu after it.
using Subroutine = void (*)(Game&);

// One key of a menu and what it does.
struct MenuChoice {
    enum class Does {
        GoTo,   // runs `first` if any, then moves on to `next`
        Runs,   // runs `first`, then stays on the menu
        Quits,  // ends the game
    };
    char key;  // a digit, a lower-case letter (acting in either case), or Escape
    Does does;
    Scene next = Scene::Town;
    Subroutine first = nullptr;
};

constexpr MenuChoice GoTo(char key, Scene next, Subroutine first = nullptr) {
    return {key, MenuChoice::Does::GoTo, next, first};
}
constexpr MenuChoice Runs(char key, Subroutine subroutine) {
    return {key, MenuChoice::Does::Runs, Scene::Town, subroutine};
}
inline constexpr MenuChoice kEscapeQuits{code::Escape, MenuChoice::Does::Quits};

// Called only while a MenuScreen is built with more keys than an Accepts
// holds, with one key twice, or with a choices line whose numbers are not its
// digit keys; never defined, so such a menu does not build.
void MenuDeclaredWrong();

// A screen of numbered choices, declared once: the key loop dispatches from
// it and its Accepts, which every terminal is given, is made from it.
struct MenuScreen {
    enum class Layout {
        Cleared,      // a cleared screen: description, question and choices from row 1, then the status line
        BelowCursor,  // the question and the choices printed where the cursor stands
    };
    // After a key that leaves the player on this menu (a subroutine's or one
    // it does not list).
    enum class Again {
        Draws,  // the menu is drawn again
        Waits,  // it waits on, on whatever is shown (a subroutine leaves a blank screen)
    };

    Layout layout;
    std::string_view description;  // Cleared only
    std::string_view question;
    std::string_view choicesLine;
    Again again;
    std::array<MenuChoice, Accepts::kMostKeys> choices{};
    std::size_t count = 0;

    constexpr MenuScreen(Layout l, std::string_view d, std::string_view q, std::string_view c, Again a,
                         std::initializer_list<MenuChoice> list)
        : layout(l), description(d), question(q), choicesLine(c), again(a) {
        for (const MenuChoice& choice : list) {
            // Not constant when the declaration is wrong, so that it fails to compile.
            if (count == choices.size() || Find(std::string_view(&choice.key, 1)) != nullptr)
                MenuDeclaredWrong();
            choices[count++] = choice;
        }
        if (!ChoicesLineShowsTheDigitKeys()) MenuDeclaredWrong();
    }

    // Whether the numbers the choices line shows (" 1) Arena", " 1( Yes") are
    // the declared digit keys, in their order: the line is the menu's text as
    // the rules give it, the keys what the loop acts on, and they must agree.
    constexpr bool ChoicesLineShowsTheDigitKeys() const {
        std::size_t next = 0;
        const auto nextDigitKey = [&]() -> char {
            while (next < count && (choices[next].key < '0' || choices[next].key > '9')) ++next;
            return next < count ? choices[next++].key : '\0';
        };
        const std::string_view line = choicesLine;
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const bool shown = line[i] >= '0' && line[i] <= '9' &&
                               (line[i + 1] == ')' || line[i + 1] == '(') && (i == 0 || line[i - 1] == ' ');
            if (shown && nextDigitKey() != line[i]) return false;
        }
        return nextDigitKey() == '\0';
    }

    // The choice a key picks, or none; `key` as the console's WaitKey gives it.
    constexpr const MenuChoice* Find(std::string_view key) const {
        if (key.size() != 1) return nullptr;
        for (std::size_t i = 0; i < count; ++i)
            if (Accepts::Listed(std::string_view(&choices[i].key, 1)).Lists(Key::Char(key[0])))
                return &choices[i];
        return nullptr;
    }

    // The keys in the order declared. A cleared screen drawn again shows what
    // it showed, so there an unlisted key changes nothing; printed below the
    // cursor, the menu's lines come again under what was there.
    constexpr Accepts accepts() const {
        std::array<char, Accepts::kMostKeys> keys{};
        for (std::size_t i = 0; i < count; ++i) keys[i] = choices[i].key;
        Accepts accepts = Accepts::Listed(std::string_view(keys.data(), count));
        if (again == Again::Draws && layout == Layout::BelowCursor)
            accepts.others = Accepts::Others::ShowsAgain;
        return accepts;
    }
};

// Draws the menu, then takes keys until one moves the player on.
Scene RunMenu(Game& game, const MenuScreen& menu);

}  // namespace arenatown
