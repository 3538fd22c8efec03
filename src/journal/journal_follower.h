#pragma once

#include <memory>
#include <string>

#include "console/clock.h"
#include "journal/journal.h"

namespace arenatown {

// A journal that another game is writing, read as it grows: only ever
// opened to read and never locked, so that watching cannot change the game
// or hold it up. A line still being written counts once its newline is there.
class JournalFollower {
public:
    // Opens the file and reads the journal it holds so far (what is no
    // journal leaves the follower broken, its Error said). When the file
    // cannot be opened returns null and puts one sentence in `error`.
    static std::unique_ptr<JournalFollower> Open(const std::string& path, std::string& error);
    ~JournalFollower();
    JournalFollower(const JournalFollower&) = delete;
    JournalFollower& operator=(const JournalFollower&) = delete;

    enum class Change { None, Grew, Broken };
    // Reads what was added since the last look. Broken: the file was cut
    // back, or what was added is no journal; `Error` says which.
    Change Update();

    const Journal& Current() const { return journal_; }
    const std::string& Error() const { return error_; }
    const std::string& Path() const { return path_; }
    // How long ago, in milliseconds of the time of day, the file was last written.
    Millis SinceLastWrite() const;

private:
    JournalFollower(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    bool ReadNew();
    bool Parse();

    int fd_;
    std::string path_;
    std::string text_;       // every byte read so far
    std::size_t whole_ = 0;  // of which whole lines
    Journal journal_;
    std::string error_;
};

}  // namespace arenatown
