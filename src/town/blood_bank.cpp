#include "town/blood_bank.h"

namespace arenatown {

Scene BloodBank(Game& game) { game.console.ExitProgram(); }

Scene DonationPrompt(Game& game) { game.console.ExitProgram(); }

}  // namespace arenatown
