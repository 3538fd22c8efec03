#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "journal/journal.h"
#include "journal/journal_output.h"

namespace arenatown {

// A journal on disk, written a line at a time with one write each, so that
// the game ending any way at all (a hang-up, a signal, a crash) leaves every
// key taken so far. When a write fails (the disk is full, the file too large)
// the partial line is taken back, the "written" field says "short", and
// nothing more is written: a journal with a gap would replay another game.
class JournalFile : public JournalOutput {
public:
    // Creates the file, or empties it, and writes the start of a journal for
    // `seed`. On failure returns null and puts one sentence in `error`.
    static std::unique_ptr<JournalFile> Create(const std::string& path, std::uint64_t seed,
                                               std::string& error);
    // Opens the file that `journal` was read from to write on after its last
    // whole line; the game it holds is whole again, so "written" says so.
    static std::unique_ptr<JournalFile> Continue(const std::string& path, const Journal& journal,
                                                 std::string& error);
    ~JournalFile() override;
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    void Append(std::string_view line) override;
    // A write failed and the journal stops where it was.
    bool CutShort() const { return cutShort_; }

private:
    JournalFile(int fd, std::size_t length, std::size_t writtenAt);
    bool WriteAt(std::string_view bytes, std::size_t offset);

    int fd_;
    std::size_t length_;     // the bytes of whole lines in the file
    std::size_t writtenAt_;  // where the "written" field's text stands
    bool seekable_;
    bool cutShort_ = false;
};

// The whole text of the file at `path`, or none and one sentence in `error`.
std::optional<std::string> ReadJournalText(const std::string& path, std::string& error);

}  // namespace arenatown
