#include "terminals/lines/lines_terminal.h"

#include <algorithm>
#include <csignal>
#include <utility>

#include "console/program_exit.h"
#include "terminals/shared/exit_status.h"
#include "terminals/shared/write_all.h"

namespace arenatown {

namespace {

// A byte makes at most one key, give or take the few the decoder adds, so
// reading no more bytes than this less the keys not yet taken keeps them
// within bounds.
constexpr std::size_t kKeysAhead = KeyQueue::kCapacity;

// Text gathered up to this much is written at once, so that a long game
// that never waits holds no more; its room is taken once, at the start.
constexpr std::size_t kGatherAtMost = 4096;

}  // namespace

LinesTerminal::LinesTerminal(std::unique_ptr<LineInput> input, SkippingClock& clock)
    : input_(std::move(input)),
      clock_(clock),
      source_(input_->FromTerminal() ? KeySource::Person : KeySource::Script),
      reader_(LineKeyDecoder(source_),
              source_ == KeySource::Person ? KeyReader::Source::Terminal : KeyReader::Source::Script) {
    unwritten_.reserve(kGatherAtMost);
}

void LinesTerminal::Waiting(Wait wait) {
    mayHandOver_ = wait.kind == Wait::Kind::Key || wait.kind == Wait::Kind::Number;
    if (wait.keys == handedOver_) caughtUp_ = true;
}

LinesTerminal::~LinesTerminal() { Flush(); }

void LinesTerminal::Write(std::string_view bytes) {
    if (outputGone_) return;
    if (unwritten_.size() + bytes.size() > kGatherAtMost) Flush();
    unwritten_.append(bytes);
}

void LinesTerminal::Flush() {
    if (!outputGone_ && !unwritten_.empty() && !WriteAll(unwritten_)) outputGone_ = true;
    unwritten_.clear();
}

void LinesTerminal::Pump() {
    const std::size_t held = reader_.Keys().size();
    reader_.Read(held < kKeysAhead ? kKeysAhead - held : 0, MonotonicNow());
}

void LinesTerminal::HandOver(KeyQueue& keys) {
    const Key key = reader_.Keys().front();
    reader_.Keys().pop_front();
    ++handedOver_;
    caughtUp_ = false;
    keys.Push(key);
}

void LinesTerminal::TakeKeys(KeyQueue& keys) {
    Pump();
    const auto& held = reader_.Keys();
    if (source_ == KeySource::Person) {
        while (!held.empty() && !keys.Full()) {
            if (!IsReviewKey(held.front())) {
                HandOver(keys);
                continue;
            }
            // In its place among the keys: once the game has shown what those before it did.
            if (!caughtUp_) break;
            const Key key = held.front();
            reader_.Keys().pop_front();
            Review(key);
        }
        // Typed ahead beyond the queue: a pause ends as it would for the key.
        if (!held.empty() && keys.Full()) keys.NoteHeldBack();
    } else if (mayHandOver_ && !held.empty()) {
        HandOver(keys);
        mayHandOver_ = false;
    }
}

void LinesTerminal::WaitForInput(std::optional<Millis> deadline) {
    for (;;) {
        if (outputGone_) EndProgram(ProgramExit{kOutputGoneStatus});
        input_->HandleSignals();
        Pump();
        // Typed ahead by a script, or a script's pause that need not wait: over at once.
        if (deadline && source_ == KeySource::Script && (!reader_.Keys().empty() || pausesOnGameClock_)) {
            clock_.SkipTo(*deadline);
            return;
        }
        const bool reviewWaits = source_ == KeySource::Person && !reader_.Keys().empty() &&
                                 IsReviewKey(reader_.Keys().front()) && !caughtUp_;
        if (!reader_.Keys().empty() && !reviewWaits) return;
        // From here the game may wait, or end: what it said goes out first.
        Flush();
        if (outputGone_) EndProgram(ProgramExit{kOutputGoneStatus});
        if (reader_.Ended())
            EndProgram(ProgramExit{source_ == KeySource::Person ? kInputGoneStatus : 0, EndReason::Input});
        // The pause runs on the game's clock, the rest of a sequence on one no pause moves.
        int timeout = deadline ? PollTimeout(*deadline, clock_.Now()) : -1;
        if (deadline && timeout == 0) return;
        const int rest = PollTimeout(reader_.Deadline(), MonotonicNow());
        if (rest >= 0 && (timeout < 0 || rest < timeout)) timeout = rest;
        if (reader_.Wait(timeout, input_->WakeFd(), true, false) == KeyReader::Woke::Signal)
            input_->DrainWake();
    }
}

}  // namespace arenatown
