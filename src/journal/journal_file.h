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
//
// A game that writes a journal holds an advisory lock on it (flock) from
// opening to the end of the sitting, so that a second game never weaves its
// lines into the same file; readers take no lock.
class JournalFile : public JournalOutput {
public:
    // Creates the file and writes the start of a journal for `seed`. An
    // existing regular file is refused unless `overwrite`, and then emptied
    // only once it is locked. On failure returns null and puts one sentence
    // in `error`.
    static std::unique_ptr<JournalFile> Create(const std::string& path, std::uint64_t seed, bool overwrite,
                                               std::string& error);
    // Opens the journal at `path` to be resumed: a regular file, for reading
    // and writing, locked. Nothing is written until ContinueAfter and a line.
    static std::unique_ptr<JournalFile> OpenToResume(const std::string& path, std::string& error);
    ~JournalFile() override;
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // The descriptor, for reading the journal from its start.
    int Descriptor() const { return fd_; }
    // Writes on after the last whole line of `journal`, which was read from
    // this file. A line the full disk left half written goes with the first
    // line added, so that a resume that never plays leaves the file as it was.
    void ContinueAfter(const Journal& journal);
    void Append(std::string_view line) override;
    // A write failed and the journal stops where it was.
    bool CutShort() const { return cutShort_; }
    // The game could not start: a file that Create made is removed again,
    // so that it stands in the way of no second try.
    void Discard();

private:
    JournalFile(int fd, std::size_t length, std::size_t writtenAt);
    bool WriteAt(std::string_view bytes, std::size_t offset);

    int fd_;
    std::size_t length_;     // the bytes of whole lines in the file
    std::size_t writtenAt_;  // where the "written" field's text stands
    bool seekable_;
    bool cutShort_ = false;
    bool trimPending_ = false;  // bytes after length_ go before the next line
    std::string madeAt_;        // the path of a file Create made, until Discard
};

// The sentence said when another game holds the journal's lock.
std::string JournalInUse(const std::string& path);

// The journal in the file at `path`, parsed as it is read, within `limits`:
// a device, a file larger than the limit, a line too long are refused
// without reading on. None, and one sentence in `error`, when the file
// cannot be opened or read.
std::optional<ParsedJournal> ReadJournal(const std::string& path, std::string& error,
                                         JournalLimits limits = {});
// The same from an open descriptor, from where it stands.
std::optional<ParsedJournal> ReadJournal(int fd, const std::string& path, std::string& error,
                                         JournalLimits limits = {});

}  // namespace arenatown
