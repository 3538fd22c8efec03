#include "terminals/full_screen/key_input.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "terminals/full_screen/capability_keys.h"
#include "terminals/full_screen/terminfo.h"

namespace arenatown {

namespace {

KeyDecoder BoundDecoder(InputEncoding encoding) {
    KeyDecoder decoder(encoding);
    for (const CapabilityKey& named : CapabilityKeys()) decoder.Bind(Capability(named.capability), named.key);
    return decoder;
}

}  // namespace

KeyInput::KeyInput(InputEncoding encoding) : reader_(BoundDecoder(encoding)) {}

void KeyInput::HandOver(KeyQueue& keys) {
    auto& decoded = reader_.Keys();
    while (!decoded.empty() && !keys.Full()) {
        keys.Push(decoded.front());
        decoded.pop_front();
    }
}

void KeyInput::NoteArrivalsBehind(KeyQueue& keys) {
    int waiting = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &waiting) != 0) waiting = 0;
    if (waiting > heldBackBytes_) keys.NoteHeldBack();
    heldBackBytes_ = waiting;
}

void KeyInput::Read(KeyQueue& keys, Millis now) {
    HandOver(keys);
    // A byte makes at most one key (give or take the few the decoder may
    // add), so reading no more bytes than the queue has room for keeps both
    // the queue and what waits here within bounds.
    reader_.Read(keys.Room(), now);
    HandOver(keys);
    if (keys.Full()) {
        NoteArrivalsBehind(keys);
    } else {
        heldBackBytes_ = 0;
    }
}

}  // namespace arenatown
