/*
 * Carries bytes from standard input through the decoder into a queue of keys. Wait polls and
 * remembers whether input is ready, Read takes one chunk and feeds it, and Decide settles a held
 * sequence and queues the finished keys. Deadline and PollTimeout give a caller the limit for its
 * next Wait.
 */
#include "terminals/shared/key_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "terminals/shared/escape_wait.h"

namespace arenatown {

KeyReader::KeyReader(KeyDecoder decoder, Source source) : decoder_(std::move(decoder)), source_(source) {
    decoder_.SetEscapeWait(
        EscapeWait(std::getenv("ESCDELAY"), std::getenv("SSH_CONNECTION"), std::getenv("SSH_TTY")));
}

KeyReader::Woke KeyReader::Wait(int timeout, int wakeFd, bool reading, bool watchOutput) {
    // Even with no events asked for, poll reports hang-ups and errors, so an input that is not
    // being read can still end the wait.
    pollfd fds[3] = {{wakeFd, POLLIN, 0},
                     {STDIN_FILENO, static_cast<short>(reading ? POLLIN : 0), 0},
                     {STDOUT_FILENO, 0, 0}};
    const int ready = poll(fds, watchOutput ? 3 : 2, timeout);
    if (ready < 0) return errno == EINTR || errno == EAGAIN ? Woke::Signal : Woke::HangUp;
    if (ready == 0) return Woke::Timeout;
    // Input that came together with a signal is not noted here; Read finds it with its own poll.
    if (fds[0].revents != 0) return Woke::Signal;
    if ((fds[1].revents | fds[2].revents) & (POLLHUP | POLLERR | POLLNVAL)) return Woke::HangUp;
    readable_ = (fds[1].revents & POLLIN) != 0;
    return Woke::Input;
}

void KeyReader::Read(std::size_t most, Millis now) {
    if (ended_ || most == 0) return;
    if (!readable_) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        // A hang-up counts as readable too, so that the read below meets the end of the input.
        readable_ = poll(&input, 1, 0) > 0 && input.revents != 0;
    }
    if (readable_) {
        readable_ = false;
        char buffer[4096];
        const std::size_t want = std::min(most, sizeof buffer);
        const ssize_t got = read(STDIN_FILENO, buffer, want);
        if (got > 0) {
            decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)), now, decoded_);
            // A full read may have left bytes behind: with 10 wanted, getting 10 puts off the
            // escape decision, getting 9 allows it.
            drained_ = static_cast<std::size_t>(got) < want;
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
            // Readable and nothing there: the end of a pipe or file, or a terminal hung up.
            ended_ = true;
        }
    }
    Decide(now);
}

void KeyReader::Decide(Millis now) {
    if (ended_) {
        decoder_.WaitPassed(decoded_);
    } else if (drained_ && source_ == Source::Terminal) {
        decoder_.Expire(now, decoded_);
    }
    keys_.insert(keys_.end(), decoded_.begin(), decoded_.end());
    decoded_.clear();
}

std::optional<Millis> KeyReader::Deadline() const {
    return drained_ && source_ == Source::Terminal ? decoder_.Deadline() : std::nullopt;
}

int PollTimeout(std::optional<Millis> until, Millis now) {
    if (!until) return -1;
    const Millis left = *until - now;
    if (left <= 0) return 0;
    // The cap keeps the value within an int; a longer wait times out early and has to be asked for
    // again.
    return left > 1'000'000 ? 1'000'000 : static_cast<int>(left);
}

}  // namespace arenatown
