#include "terminals/full_screen/key_input.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "terminals/full_screen/terminfo.h"
#include "terminals/shared/key_sequences.h"

namespace arenatown {

namespace {

int BytesWaiting() {
    int waiting = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &waiting) != 0) return 0;
    return waiting;
}

}  // namespace

void KeyInput::Bind(InputEncoding encoding, int escapeWait) {
    decoder_ = KeyDecoder(encoding);
    escapeWait_ = escapeWait;
    for (const NamedKey& named : NamedKeys()) decoder_.Bind(Capability(named.capability), named.key);
}

void KeyInput::HandOver(KeyQueue& keys) {
    while (handed_ < decoded_.size() && !keys.Full()) keys.Push(decoded_[handed_++]);
    if (handed_ == decoded_.size()) {
        decoded_.clear();
        handed_ = 0;
    }
}

void KeyInput::Read(KeyQueue& keys, Millis now) {
    HandOver(keys);
    int waiting = BytesWaiting();
    // A byte makes at most one key (give or take the few the decoder may
    // add), so reading no more bytes than the queue has room for keeps both
    // the queue and what waits here within bounds.
    while (waiting > 0 && !keys.Full()) {
        char buffer[4096];
        const std::size_t want = std::min({static_cast<std::size_t>(waiting), keys.Room(), sizeof buffer});
        const ssize_t got = read(STDIN_FILENO, buffer, want);
        if (got <= 0) break;
        decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)), decoded_);
        lastByteAt_ = now;
        HandOver(keys);
        waiting = BytesWaiting();
    }
    if (waiting > 0) {
        if (keys.Full() && waiting > heldBackBytes_) keys.NoteHeldBack();
        heldBackBytes_ = keys.Full() ? waiting : 0;
        return;
    }
    heldBackBytes_ = 0;
    if (decoder_.Waiting() && now >= lastByteAt_ + escapeWait_) {
        decoder_.WaitPassed(decoded_);
        HandOver(keys);
    }
}

std::optional<Millis> KeyInput::SequenceDeadline() const {
    if (!decoder_.Waiting()) return std::nullopt;
    return lastByteAt_ + escapeWait_;
}

}  // namespace arenatown
