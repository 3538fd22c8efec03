#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "console/clock.h"
#include "console/key.h"
#include "terminals/shared/key_decoder.h"

namespace arenatown {

// Standard input's bytes as keys, for the Unix terminals: one read when input
// has come, through the decoder, with the escape wait that ESCDELAY and the
// session ask for. The keys wait here until the terminal hands them over.
class KeyReader {
public:
    // Where the bytes come from: a terminal's arrive apart when a person
    // types, so what is held is decided once the escape wait has passed; a
    // pipe's or a file's are decided by the next byte or the end of the
    // input alone, so that the same bytes give the same keys however they
    // are split in time.
    enum class Source { Terminal, Script };
    explicit KeyReader(KeyDecoder decoder, Source source = Source::Terminal);

    // For binding the terminal's own key strings.
    KeyDecoder& Decoder() { return decoder_; }

    // How a wait for input ended.
    enum class Woke { Input, Signal, Timeout, HangUp };
    // Waits up to `timeout` ms (-1: as long as it takes) for standard input
    // (unless `reading` is false), the signals' wake pipe `wakeFd`, and with
    // `watchOutput` a hang-up of standard output. Input found here is read by
    // the next Read without asking again.
    Woke Wait(int timeout, int wakeFd, bool reading, bool watchOutput);

    // One read of at most `most` bytes if some have come, never waiting; then
    // what the decoder holds is decided if its wait is over and no byte that
    // had come was left unread, or at once at the end of the input.
    void Read(std::size_t most, Millis now);
    // When the held sequence is to be decided; none while nothing is held, or
    // while bytes that may finish it wait unread.
    std::optional<Millis> Deadline() const;
    // The input has ended (end of file, a hang-up, an error): nothing more comes.
    bool Ended() const { return ended_; }

    // Keys decoded and not handed over yet, oldest first.
    std::deque<Key>& Keys() { return keys_; }
    const std::deque<Key>& Keys() const { return keys_; }

private:
    void Decide(Millis now);

    KeyDecoder decoder_;
    std::deque<Key> keys_;
    std::vector<Key> decoded_;
    // A wait saw input ready.
    bool readable_ = false;
    // The last read took all that had come.
    bool drained_ = true;
    bool ended_ = false;
    Source source_;
};

// Milliseconds from now to `until` as a poll timeout: 0 once it has passed,
// -1 for no limit.
int PollTimeout(std::optional<Millis> until, Millis now);

}  // namespace arenatown
