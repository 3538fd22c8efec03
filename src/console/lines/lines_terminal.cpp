/*
 * Feeds a line-mode game with keys and writes its output. Pump moves bytes from input_ through
 * pending_ and DecodeKeys into keys_, and TakeKeys passes them on to the game's queue. A person's
 * keys go over at once, a script's one at a time, each after a Waiting for a key or a number.
 * WaitForInput pumps until there is a key or the deadline is reached, and it is also where lost
 * output or ended input ends the program.
 */
#include "console/lines/lines_terminal.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

#include "console/key_decoding.h"

namespace arenatown {

namespace {

// As long as the full-screen terminal waits: ESCDELAY's milliseconds when the
// user has set it.
int EscapeWait() {
    const char* user = std::getenv("ESCDELAY");
    if (const auto delay = EscapeDelay(user, std::getenv("SSH_CONNECTION"), std::getenv("SSH_TTY")))
        return *delay;
    return std::max(0, std::atoi(user));
}

}  // namespace

LinesTerminal::LinesTerminal(std::unique_ptr<LineInput> input, SkippingClock& clock)
    : input_(std::move(input)),
      clock_(clock),
      source_(input_->FromTerminal() ? KeySource::Person : KeySource::Script),
      escapeDelay_(EscapeWait()) {}

void LinesTerminal::Waiting(Wait wait) {
    mayHandOver_ = wait.kind == Wait::Kind::Key || wait.kind == Wait::Kind::Number;
}

bool LinesTerminal::TakeLineEnded() { return std::exchange(lineEnded_, false); }

void LinesTerminal::Write(std::string_view bytes) {
    while (!bytes.empty() && !outputGone_) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // Only noted here: later writes do nothing, and the next WaitForInput throws.
            outputGone_ = true;
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void LinesTerminal::Pump() {
    if (!ended_ && !input_->Read(pending_)) ended_ = true;
    // Once a held sequence has waited escapeDelay_, `more` is false and DecodeKeys takes all the
    // bytes, so a lone Escape gets through.
    const bool waitedEnough = heldSince_ && realTime_.Now() - *heldSince_ >= escapeDelay_;
    const DecodedKeys decoded = DecodeKeys(pending_, source_, !ended_ && !waitedEnough);
    keys_.insert(keys_.end(), decoded.keys.begin(), decoded.keys.end());
    pending_.erase(0, decoded.used);
    if (pending_.empty()) {
        heldSince_.reset();
    } else if (!heldSince_) {
        // Set only when holding begins; bytes that arrive later do not extend the wait.
        heldSince_ = realTime_.Now();
    }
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
        while (!keys_.empty()) HandOver(keys);
    } else if (mayHandOver_ && !keys_.empty()) {
        HandOver(keys);
        // The next key of a script stays in keys_ until another Waiting allows it.
        mayHandOver_ = false;
    }
}

void LinesTerminal::WaitForInput(std::optional<Millis> deadline) {
    for (;;) {
        if (outputGone_) throw ProgramExit{128 + SIGPIPE};
        Pump();
        if (!keys_.empty()) {
            // Typed ahead by a script: the pause is over at once.
            if (deadline && source_ == KeySource::Script) clock_.SkipTo(*deadline);
            return;
        }
        // Comes after the check of keys_, so keys read before the end are still delivered. A
        // person's hangup gives 128 + 1 = 129, a script that has run out gives 0.
        if (ended_) throw ProgramExit{source_ == KeySource::Person ? 128 + SIGHUP : 0};
        std::optional<Millis> timeout;
        if (deadline) {
            const Millis left = *deadline - clock_.Now();
            if (left <= 0) return;
            timeout = left;
        }
        if (heldSince_) {
            // Measured on realTime_, as heldSince_ is, since SkipTo moves clock_. Held at 1000
            // with a delay of 25, at 1010 there are 15 left, and the shorter of this and the
            // deadline's timeout wins.
            const Millis rest = std::max<Millis>(0, *heldSince_ + escapeDelay_ - realTime_.Now());
            timeout = timeout ? std::min(*timeout, rest) : rest;
        }
        input_->Wait(timeout);
    }
}

}  // namespace arenatown
