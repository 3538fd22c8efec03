#include "scripted_terminal.h"

namespace arenatown::testing {

ScriptedTerminal& ScriptedTerminal::Type(std::string_view keys, Millis delay) {
    for (char ch : keys) {
        script_.push_back(Event{Key::Char(ch), delay});
        delay = 0;
    }
    return *this;
}

ScriptedTerminal& ScriptedTerminal::Press(Key key, Millis delay) {
    script_.push_back(Event{key, delay});
    return *this;
}

void ScriptedTerminal::Present(const Screen& screen, const Cursor& cursor, Wait wait) {
    ++presents_;
    presentedWait_ = wait;
    presented_ = screen;
    presentedCursor_ = cursor;
}

std::optional<Millis> ScriptedTerminal::NextArrival() {
    if (script_.empty()) return std::nullopt;
    if (!headArrival_) headArrival_ = lastDelivery_ + script_.front().delay;
    return headArrival_;
}

void ScriptedTerminal::TakeKeys(KeyQueue& keys) {
    for (auto arrival = NextArrival(); arrival && *arrival <= clock_.Now(); arrival = NextArrival()) {
        if (keys.Full()) {
            // As a real terminal's keys do, it waits for room, and it has arrived.
            if (!headHeldBack_) keys.NoteHeldBack();
            headHeldBack_ = true;
            return;
        }
        headHeldBack_ = false;
        keys.Push(script_.front().key);
        script_.pop_front();
        lastDelivery_ = *arrival;
        headArrival_.reset();
    }
}

void ScriptedTerminal::WaitForInput(std::optional<Millis> deadline) {
    // A key held back for room has arrived already: nothing more comes until the game takes keys.
    const auto arrival = headHeldBack_ ? std::nullopt : NextArrival();
    if (!arrival && !deadline) throw ScriptEnded{};
    if (arrival && (!deadline || *arrival <= *deadline)) {
        clock_.AdvanceTo(*arrival);
    } else {
        clock_.AdvanceTo(*deadline);
    }
}

}  // namespace arenatown::testing
