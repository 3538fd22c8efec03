#include "journal/journal_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

#include "console/quoted_text.h"

namespace arenatown {

namespace {

std::string Problem(const std::string& path, const char* doing) {
    return "arenatown cannot " + std::string(doing) + " the journal " + QuotedPath(path) + ": " +
           std::strerror(errno) + ".";
}

// A file grown past the size limit fails its write instead of ending the game.
void KeepGoingPastTheSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

// Takes the journal's lock for this sitting, or says why not; on failure the
// descriptor is closed.
bool Lock(int fd, const std::string& path, std::string& error) {
    int result;
    do result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) return true;
    error = errno == EWOULDBLOCK ? JournalInUse(path) : Problem(path, "lock");
    close(fd);
    return false;
}

bool IsRegular(int fd) {
    struct stat status {};
    return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::string JournalInUse(const std::string& path) {
    return "arenatown: the journal " + QuotedPath(path) +
           " is in use by another game: try again once that game has ended.";
}

// lseek fails on a pipe, which settles here whether bytes can go to an offset or only follow one
// another.
JournalFile::JournalFile(int fd, std::size_t length, std::size_t writtenAt)
    : fd_(fd), length_(length), writtenAt_(writtenAt), seekable_(lseek(fd, 0, SEEK_CUR) >= 0) {}

JournalFile::~JournalFile() { close(fd_); }

std::unique_ptr<JournalFile> JournalFile::Create(const std::string& path, std::uint64_t seed, bool overwrite,
                                                 std::string& error) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const bool made = fd >= 0;
    if (fd < 0 && errno == EEXIST) {
        // A device or a pipe takes the lines as they come and loses nothing;
        // a file may hold a game its player means to resume.
        fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0 && IsRegular(fd) && !overwrite) {
            close(fd);
            error = "arenatown: the journal " + QuotedPath(path) +
                    " already exists: --resume plays on in it, --overwrite replaces it.";
            return nullptr;
        }
    }
    if (fd < 0) {
        error = Problem(path, "create");
        return nullptr;
    }
    if (!Lock(fd, path, error)) return nullptr;
    // Emptied only once no other game holds it.
    if (IsRegular(fd) && ftruncate(fd, 0) != 0) {
        error = Problem(path, "create");
        close(fd);
        return nullptr;
    }
    KeepGoingPastTheSizeLimit();
    std::unique_ptr<JournalFile> file(new JournalFile(fd, 0, WrittenFieldOffset()));
    if (made) file->madeAt_ = path;
    file->Append(JournalStart(seed));
    return file;
}

std::unique_ptr<JournalFile> JournalFile::OpenToResume(const std::string& path, std::string& error) {
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = Problem(path, errno == ENOENT ? "read" : "write on");
        return nullptr;
    }
    if (!IsRegular(fd)) {
        close(fd);
        error = "arenatown: the journal " + QuotedPath(path) +
                " cannot be resumed: it is not a file that the game can write on after its last line.";
        return nullptr;
    }
    if (!Lock(fd, path, error)) return nullptr;
    // Back to blocking, so that a write that must wait waits.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    KeepGoingPastTheSizeLimit();
    return std::unique_ptr<JournalFile>(new JournalFile(fd, 0, 0));
}

void JournalFile::Discard() {
    if (!madeAt_.empty()) unlink(madeAt_.c_str());
    madeAt_.clear();
}

void JournalFile::ContinueAfter(const Journal& journal) {
    length_ = journal.wholeLength;
    writtenAt_ = journal.writtenAt;
    cutShort_ = false;
    trimPending_ = true;
}

bool JournalFile::WriteAt(std::string_view bytes, std::size_t offset) {
    while (!bytes.empty()) {
        // A pipe or a terminal takes the lines in order and nothing back.
        const ssize_t written = seekable_
                                    ? pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset))
                                    : write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as a failure, as trying again could loop for ever.
        if (written <= 0) return false;
        // A write may take only part: after 8 of 12 bytes the loop goes on with the other 4, at an
        // offset 8 further.
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += static_cast<std::size_t>(written);
    }
    return true;
}

void JournalFile::Append(std::string_view line) {
    if (cutShort_) return;
    // A line the full disk left half written goes before the first new one.
    if (trimPending_) {
        trimPending_ = false;
        if (seekable_ && ftruncate(fd_, static_cast<off_t>(length_)) != 0) {
            cutShort_ = true;
            return;
        }
    }
    if (WriteAt(line, length_)) {
        length_ += line.size();
        return;
    }
    cutShort_ = true;
    // Taking bytes back and overwriting some needs no room on the disk.
    if (seekable_ && ftruncate(fd_, static_cast<off_t>(length_)) == 0 &&
        writtenAt_ + kWrittenShort.size() <= length_)
        WriteAt(kWrittenShort, writtenAt_);
}

std::optional<ParsedJournal> ReadJournal(int fd, const std::string& path, std::string& error,
                                         JournalLimits limits) {
    struct stat status {};
    if (fstat(fd, &status) == 0) {
        // Endless or a player's keys, and never a journal.
        if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
            return ParsedJournal{std::nullopt, "it is a device, not a journal"};
        if (S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) > limits.bytes)
            return ParsedJournal{std::nullopt, "it is larger than the " + std::to_string(limits.bytes) +
                                                   " bytes a journal may hold"};
    }
    JournalReader reader(limits);
    char buffer[65536];
    while (reader.Wanted() > 0) {
        const ssize_t got = read(fd, buffer, std::min(sizeof buffer, reader.Wanted()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = Problem(path, "read");
            return std::nullopt;
        }
        if (got == 0) break;
        if (!reader.Feed(std::string_view(buffer, static_cast<std::size_t>(got)))) break;
    }
    return reader.Finish();
}

std::optional<ParsedJournal> ReadJournal(const std::string& path, std::string& error, JournalLimits limits) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Problem(path, "read");
        return std::nullopt;
    }
    std::optional<ParsedJournal> parsed = ReadJournal(fd, path, error, limits);
    close(fd);
    return parsed;
}

}  // namespace arenatown
