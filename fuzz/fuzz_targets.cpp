#include "fuzz_targets.h"

#include "journal_target.h"
#include "key_decoder_target.h"
#include "line_editor_target.h"
#include "whole_game_target.h"

namespace arenatown::fuzz {

namespace {

std::optional<std::string> WholeGame(std::span<const std::uint8_t> input) {
    return PlayWholeGame(input).breach;
}

// A new target is one function of this shape and one row here.
constexpr FuzzTarget kTargets[] = {
    {"whole_game", WholeGame},
    {"line_editor", ReadTypedLines},
    {"key_decoder", DecodeTerminalBytes},
    {"journal", ResumeJournal},
};

}  // namespace

std::span<const FuzzTarget> FuzzTargets() { return kTargets; }

const FuzzTarget* FindFuzzTarget(std::string_view name) {
    for (const FuzzTarget& target : kTargets)
        if (target.name == name) return &target;
    return nullptr;
}

}  // namespace arenatown::fuzz
