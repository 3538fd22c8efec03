/*
 * Keeps a journal in a file through a POSIX descriptor. Create starts a new one and Continue takes
 * up one already parsed; either way the JournalFile owns the descriptor and closes it. Append
 * writes at length_, which grows only when a whole line got through, and the first failure sets
 * cutShort_, after which Append does nothing.
 */
#include "journal/journal_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace arenatown {

namespace {

// Reads errno, so it must be called before any other call that could change it.
std::string Problem(const std::string& path, const char* doing) {
    return "arenatown cannot " + std::string(doing) + " the journal " + path + ": " + std::strerror(errno) +
           ".";
}

// A file grown past the size limit fails its write instead of ending the game.
void KeepGoingPastTheSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace

// lseek fails on a pipe, which settles here whether bytes can go to an offset or only follow one
// another.
JournalFile::JournalFile(int fd, std::size_t length, std::size_t writtenAt)
    : fd_(fd), length_(length), writtenAt_(writtenAt), seekable_(lseek(fd, 0, SEEK_CUR) >= 0) {}

JournalFile::~JournalFile() { close(fd_); }

std::unique_ptr<JournalFile> JournalFile::Create(const std::string& path, std::uint64_t seed,
                                                 std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Problem(path, "create");
        return nullptr;
    }
    KeepGoingPastTheSizeLimit();
    std::unique_ptr<JournalFile> file(new JournalFile(fd, 0, WrittenFieldOffset()));
    // A failure of this first write does not make Create fail; the caller gets the file, and
    // CutShort tells of it.
    file->Append(JournalStart(seed));
    return file;
}

std::unique_ptr<JournalFile> JournalFile::Continue(const std::string& path, const Journal& journal,
                                                   std::string& error) {
    // Neither creates nor empties: the file must exist, and its whole lines are kept.
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Problem(path, "write on");
        return nullptr;
    }
    KeepGoingPastTheSizeLimit();
    // The object owns the descriptor from here on, so the early return below closes it.
    std::unique_ptr<JournalFile> file(new JournalFile(fd, journal.wholeLength, journal.writtenAt));
    // A line the full disk left half written goes.
    if (file->seekable_ && ftruncate(fd, static_cast<off_t>(journal.wholeLength)) != 0) {
        error = Problem(path, "write on");
        return nullptr;
    }
    // An offset of 0 means the journal has no "written" field, and writing there would overwrite
    // the header.
    if (journal.cutShort && file->seekable_ && journal.writtenAt != 0)
        file->WriteAt(kWrittenWhole, journal.writtenAt);
    return file;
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
    if (WriteAt(line, length_)) {
        length_ += line.size();
        return;
    }
    // The last size check matters when the very first write fails: length_ is still 0, and as 28 +
    // 5 is more than 0, no word is written into the emptied file. Otherwise "short" replaces
    // "whole" in place, both being 5 bytes long.
    cutShort_ = true;
    // Taking bytes back and overwriting some needs no room on the disk.
    if (seekable_ && ftruncate(fd_, static_cast<off_t>(length_)) == 0 &&
        writtenAt_ + kWrittenShort.size() <= length_)
        WriteAt(kWrittenShort, writtenAt_);
}

std::optional<std::string> ReadJournalText(const std::string& path, std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Problem(path, "read");
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // The message is made before close, which could change errno.
            error = Problem(path, "read");
            close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

}  // namespace arenatown
