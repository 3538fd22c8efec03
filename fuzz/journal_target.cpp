#include "journal_target.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "console/console.h"
#include "game/game.h"
#include "journal/journal.h"
#include "journal/journal_file.h"
#include "journal/journalled_play.h"
#include "play_game.h"
#include "scripted_rolls.h"
#include "scripted_terminal.h"
#include "virtual_clock.h"

namespace arenatown::fuzz {

namespace {

// Small, so that inputs of a few kilobytes reach both.
constexpr JournalLimits kLimits{2048, 96};
// The statuses of a resume: played on, or a journal that cannot be played as asked.
constexpr int kPlayedOn = 0;
constexpr int kRefused = 3;

std::optional<std::string> Unprintable(std::string_view message) {
    for (const char ch : message)
        if (ch < 0x20 || ch > 0x7e)
            return "a message holds the byte " + std::to_string(ch & 0xff) + ": " +
                   std::string(message.substr(0, 80));
    return std::nullopt;
}

// Whether two readings of one text agree: the same journal, or the same
// refusal. A text both too large and wrong before its limit may be refused
// for either, by which reading meets which first: a file by its size before
// any line, a stream by the first wrong line within the limit.
bool Agree(const ParsedJournal& one, const ParsedJournal& other) {
    if (one.journal.has_value() != other.journal.has_value()) return false;
    if (one.error == other.error) return true;
    const auto tooLarge = [](const ParsedJournal& parsed) {
        return parsed.error.find("bytes a journal may hold") != std::string::npos;
    };
    return !one.journal && (tooLarge(one) || tooLarge(other));
}

// The parsed journal, read in pieces of every size from 1 to 7 as the reader
// asks for them; a breach if the pieces read differently or too far.
std::optional<std::string> ReadInPieces(std::string_view text, const ParsedJournal& whole) {
    for (std::size_t piece = 1; piece <= 7; ++piece) {
        JournalReader reader(kLimits);
        std::size_t taken = 0;
        while (reader.Wanted() > 0 && taken < text.size()) {
            const std::size_t size = std::min({piece, reader.Wanted(), text.size() - taken});
            reader.Feed(text.substr(taken, size));
            taken += size;
        }
        if (taken > kLimits.bytes + 1) return "the reader took " + std::to_string(taken) + " bytes";
        const ParsedJournal parsed = reader.Finish();
        if (!Agree(parsed, whole))
            return "read in pieces of " + std::to_string(piece) + ": \"" + parsed.error + "\", whole: \"" +
                   whole.error + "\"";
        if (parsed.journal && (parsed.journal->keys.size() != whole.journal->keys.size() ||
                               parsed.journal->wholeLength != whole.journal->wholeLength))
            return "read in pieces of " + std::to_string(piece) + ", the journal differs";
    }
    return std::nullopt;
}

// The whole text of the file behind `fd`.
std::string Contents(int fd) {
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t got = pread(fd, buffer, sizeof buffer, at);
        if (got <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

// A regular file in memory, closed with its owner.
struct MemoryFile {
    int fd = memfd_create("journal", MFD_CLOEXEC);
    ~MemoryFile() {
        if (fd >= 0) close(fd);
    }
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd); }
};

// Replays `journal` to its end without showing it and plays on with Escape,
// as --resume does, recording on into `file`.
int PlayOn(const Journal& journal, JournalFile& file) {
    testing::VirtualClock live;
    testing::ScriptedTerminal terminal(live);
    terminal.Type("\x1b");
    JournalledPlay journalled(live, &journal);
    Terminal& played = journalled.Wrap(terminal, &file, ReplayTerminal::Mode::Resume);
    testing::ScriptedRolls rolls;
    int status = kPlayedOn;
    try {
        Console console(played, journalled.clock(), rolls);
        Game game(console);
        status = PlayToTheEnd(game);
    } catch (const testing::ScriptEnded&) {
    }
    // The game ended on the journal's own keys: nothing to resume.
    return journalled.replay()->outcome() == ReplayTerminal::Outcome::GameEnded ? kRefused : status;
}

}  // namespace

std::optional<std::string> ResumeJournal(std::span<const std::uint8_t> input) {
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    const ParsedJournal whole = ParseJournal(text, kLimits);
    if (auto breach = Unprintable(whole.error)) return breach;
    if (auto breach = ReadInPieces(text, whole)) return breach;

    MemoryFile memory;
    if (memory.fd < 0 || write(memory.fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return std::nullopt;  // no room to try: nothing to say of the journal
    std::string error;
    const std::unique_ptr<JournalFile> file = JournalFile::OpenToResume(memory.Path(), error);
    if (!file) return "the file was not opened to resume: " + error;
    const std::optional<ParsedJournal> read = ReadJournal(file->Descriptor(), memory.Path(), error, kLimits);
    if (!read) return "the file was not read: " + error;
    const off_t readTo = lseek(file->Descriptor(), 0, SEEK_CUR);
    if (readTo < 0 || static_cast<std::size_t>(readTo) > kLimits.bytes + 1)
        return "the file was read to byte " + std::to_string(readTo);
    if (!Agree(*read, whole))
        return "the file reads as \"" + read->error + "\", the text as \"" + whole.error + "\"";

    int status = kRefused;
    if (read->journal && !read->journal->GameEnd()) {
        file->ContinueAfter(*read->journal);
        status = PlayOn(*read->journal, *file);
    }
    if (status != kPlayedOn && status != kRefused)
        return "the resume ended with status " + std::to_string(status);
    const std::string after = Contents(memory.fd);
    if (status == kRefused) {
        if (after != text) return "a refused resume changed the file";
        return std::nullopt;
    }
    const std::size_t kept = read->journal->wholeLength;
    if (after.compare(0, kept, text, 0, kept) != 0) return "the resume changed the journal's old lines";
    const ParsedJournal again = ParseJournal(after, {kLimits.bytes * 2, kLimits.line});
    if (!again.journal) return "the resumed journal no longer reads: " + again.error;
    if (again.journal->keys.size() < read->journal->keys.size()) return "the resumed journal lost keys";
    return std::nullopt;
}

}  // namespace arenatown::fuzz
