/*
 * Keeps a copy of a growing journal's bytes and parses its whole lines again when another newline
 * has arrived. Update drives it: ReadNew appends what is new to text_, the last newline sets
 * whole_, and Parse builds journal_ from that prefix. The first failure fills error_, and from
 * then on Update answers Broken without touching the file.
 */
#include "journal/journal_follower.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "console/quoted_text.h"

namespace arenatown {

std::unique_ptr<JournalFollower> JournalFollower::Open(const std::string& path, std::string& error) {
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here; this way ReadNew gets
    // to refuse it.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "arenatown cannot read the journal " + QuotedPath(path) + ": " + std::strerror(errno) + ".";
        return nullptr;
    }
    std::unique_ptr<JournalFollower> follower(new JournalFollower(fd, path));
    follower->Update();
    return follower;
}

JournalFollower::~JournalFollower() { close(fd_); }

JournalFollower::Change JournalFollower::Update() {
    if (!error_.empty()) return Change::Broken;
    const std::size_t before = whole_;
    if (!ReadNew()) return Change::Broken;
    const std::size_t end = text_.rfind('\n');
    whole_ = end == std::string::npos ? 0 : end + 1;
    // While there is no whole line, even the empty text goes to the parser, so None is answered
    // only once a whole line was there before.
    if (whole_ == before && before != 0) return Change::None;
    return Parse() ? Change::Grew : Change::Broken;
}

bool JournalFollower::ReadNew() {
    struct stat status {};
    if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        error_ = "the journal " + QuotedPath(path_) + " is not a file that can be watched.";
        return false;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    // With 100 bytes of whole lines and 110 read, a size of 104 loses only the unfinished tail,
    // which is read again from 100; a size of 90 has lost lines already counted.
    if (size < whole_) {
        error_ = "the journal " + QuotedPath(path_) + " was cut back while it was watched.";
        return false;
    }
    if (size > kLargestJournal) {
        error_ = "the journal " + QuotedPath(path_) + " grew larger than a journal can be.";
        return false;
    }
    // A resumed game takes back a line that a full disk left half written.
    if (size < text_.size()) text_.resize(whole_);
    char buffer[65536];
    for (;;) {
        const ssize_t got = pread(fd_, buffer, sizeof buffer, static_cast<off_t>(text_.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error_ =
                "arenatown cannot read the journal " + QuotedPath(path_) + ": " + std::strerror(errno) + ".";
            return false;
        }
        if (got == 0) return true;
        text_.append(buffer, static_cast<std::size_t>(got));
    }
}

bool JournalFollower::Parse() {
    // Starts from the first line each time; a refusal leaves the last good journal_ in place.
    ParsedJournal parsed = ParseJournal(std::string_view(text_).substr(0, whole_));
    if (!parsed.journal) {
        error_ = "the journal " + QuotedPath(path_) + " cannot be watched: " + parsed.error + ".";
        return false;
    }
    journal_ = std::move(*parsed.journal);
    return true;
}

Millis JournalFollower::SinceLastWrite() const {
    struct stat status {};
    timespec now{};
    if (fstat(fd_, &status) != 0 || clock_gettime(CLOCK_REALTIME, &now) != 0) return 0;
    // From 10.900 s to 12.100 s is 2 * 1000 - 800 = 1200 ms; a file time ahead of the clock gives
    // 0.
    const Millis since =
        (now.tv_sec - status.st_mtim.tv_sec) * 1000 + (now.tv_nsec - status.st_mtim.tv_nsec) / 1'000'000;
    return since > 0 ? since : 0;
}

}  // namespace arenatown
