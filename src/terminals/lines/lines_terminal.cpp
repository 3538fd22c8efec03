#include "terminals/lines/lines_terminal.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "terminals/shared/key_decoding.h"

namespace arenatown {

namespace {

// A byte makes at most one key, give or take the few the decoder adds, so
// reading no more bytes than this less the keys not yet taken keeps them
// within bounds.
constexpr std::size_t kKeysAhead = KeyQueue::kCapacity;

}  // namespace

LinesTerminal::LinesTerminal(std::unique_ptr<LineInput> input, SkippingClock& clock)
    : input_(std::move(input)),
      clock_(clock),
      source_(input_->FromTerminal() ? KeySource::Person : KeySource::Script),
      // As long as the full-screen terminal waits.
      escapeDelay_(
          EscapeWait(std::getenv("ESCDELAY"), std::getenv("SSH_CONNECTION"), std::getenv("SSH_TTY"))),
      decoder_(LineKeyDecoder(source_)) {}

void LinesTerminal::Waiting(Wait wait) {
    mayHandOver_ = wait.kind == Wait::Kind::Key || wait.kind == Wait::Kind::Number;
}

bool LinesTerminal::TakeLineEnded() { return std::exchange(lineEnded_, false); }

void LinesTerminal::Write(std::string_view bytes) {
    while (!bytes.empty() && !outputGone_) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            outputGone_ = true;
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void LinesTerminal::Pump() {
    if (!ended_ && keys_.size() < kKeysAhead) {
        std::string bytes;
        const LineInput::Got got = input_->Read(bytes, kKeysAhead - keys_.size());
        ended_ = got == LineInput::Got::End;
        drained_ = got != LineInput::Got::Limit;
        if (!bytes.empty()) {
            lastByteAt_ = realTime_.Now();
            Decode(bytes);
        }
    }
    // While bytes wait unread, the rest of a sequence may be among them.
    const bool waitedEnough = drained_ && realTime_.Now() - lastByteAt_ >= escapeDelay_;
    if (decoder_.Waiting() && (ended_ || waitedEnough)) {
        std::vector<Key> decided;
        decoder_.WaitPassed(decided);
        keys_.insert(keys_.end(), decided.begin(), decided.end());
    }
}

void LinesTerminal::Decode(std::string_view bytes) {
    std::vector<Key> decoded;
    decoder_.Feed(bytes, decoded);
    keys_.insert(keys_.end(), decoded.begin(), decoded.end());
}

void LinesTerminal::HandOver(KeyQueue& keys) {
    const Key key = keys_.front();
    keys_.pop_front();
    if (key == Key::Char(code::Enter) || key == Key::Char(code::CtrlC)) lineEnded_ = true;
    keys.Push(key);
}

void LinesTerminal::TakeKeys(KeyQueue& keys) {
    Pump();
    if (source_ == KeySource::Person) {
        while (!keys_.empty() && !keys.Full()) HandOver(keys);
        // Typed ahead beyond the queue: a pause ends as it would for the key.
        if (!keys_.empty()) keys.NoteHeldBack();
    } else if (mayHandOver_ && !keys_.empty()) {
        HandOver(keys);
        mayHandOver_ = false;
    }
}

void LinesTerminal::WaitForInput(std::optional<Millis> deadline) {
    for (;;) {
        if (outputGone_) throw ProgramExit{128 + SIGPIPE};
        input_->ThrowOnSignal();
        Pump();
        // Typed ahead by a script, or a script's pause that need not wait: over at once.
        if (deadline && source_ == KeySource::Script && (!keys_.empty() || pausesOnGameClock_)) {
            clock_.SkipTo(*deadline);
            return;
        }
        if (!keys_.empty()) return;
        if (ended_) throw ProgramExit{source_ == KeySource::Person ? 128 + SIGHUP : 0, EndReason::Input};
        std::optional<Millis> timeout;
        if (deadline) {
            const Millis left = *deadline - clock_.Now();
            if (left <= 0) return;
            timeout = left;
        }
        if (decoder_.Waiting()) {
            const Millis rest = std::max<Millis>(0, lastByteAt_ + escapeDelay_ - realTime_.Now());
            timeout = timeout ? std::min(*timeout, rest) : rest;
        }
        input_->Wait(timeout);
    }
}

}  // namespace arenatown
