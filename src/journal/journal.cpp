/*
 * Reads a journal of timed keys and game ends from text into a Journal, and writes the lines of
 * that same format. Feed takes bytes in pieces of any size and gathers them into lines; Line then
 * checks each one against what came before it: a header, an optional written line, a seed, then
 * keys and ends in order of time. The first fault is kept and stops the reading, and Finish
 * returns either its message or the Journal. A reader serves for one journal, since Finish hands
 * the contents over.
 */
#include "journal/journal.h"

#include <algorithm>
#include <charconv>

#include "console/quoted_text.h"
#include "journal/key_names.h"

namespace arenatown {

namespace {

constexpr std::string_view kMagic = "arenatown journal";
constexpr std::string_view kWrittenWord = "written";
constexpr std::string_view kSeedWord = "seed";
constexpr std::string_view kEndWord = "end";

// The reasons an end line is matched against; one left out here would be refused when read.
constexpr EndReason kReasons[] = {EndReason::Escape, EndReason::Death, EndReason::Break, EndReason::Input,
                                  EndReason::Signal};

// The words of a line, split at single blanks.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    // Two blanks in a row give an empty word between them, while a single blank at the end adds
    // none. The words point into the line's own storage.
    while (!line.empty()) {
        const std::size_t blank = line.find(' ');
        words.push_back(line.substr(0, blank));
        if (blank == std::string_view::npos) break;
        line.remove_prefix(blank + 1);
    }
    return words;
}

// Accepts digits alone. The sign is tested first because from_chars takes a minus for signed
// types; a number too large comes back as an error, and "12x" fails because the parse stops before
// the end.
template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
    Number value{};
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Quoted as a message shows a journal's bytes.
std::string Shown(std::string_view text) { return QuotedText(text); }

}  // namespace

// The lines of a journal in order; the first fault stops them.
class JournalReader::Lines {
public:
    explicit Lines(JournalLimits limits) : limits_(limits) {}
    bool Feed(std::string_view bytes);
    // One byte more than the limit leaves room for, so that an oversized journal shows itself:
    // with a limit of 100 and 40 taken, it asks for 61.
    std::size_t Wanted() const { return failed_ ? 0 : limits_.bytes + 1 - taken_; }
    ParsedJournal Finish();

private:
    bool Line(std::string_view line, std::size_t start);
    bool Header(std::string_view line);
    bool Time(std::string_view word, Millis& at);
    // Returns false so that a check can fail and return in one statement. number_ must already
    // count the faulty line.
    bool Fail(std::string message) {
        error_ = "line " + std::to_string(number_) + ": " + std::move(message);
        failed_ = true;
        return false;
    }

    JournalLimits limits_;
    // Kept between calls of Feed, as a piece may stop in the middle of a line.
    std::string partial_;     // the line so far, without its newline
    std::size_t taken_ = 0;   // the bytes fed
    std::size_t lineAt_ = 0;  // where the partial line starts
    bool failed_ = false;
    Journal journal_;
    std::size_t number_ = 0;
    bool sawWritten_ = false;
    bool sawSeed_ = false;
    Millis last_ = 0;
    std::string error_;
};

bool JournalReader::Lines::Feed(std::string_view bytes) {
    if (failed_) return false;
    // Compared with the room left rather than by adding, so the sum cannot overflow. An oversized
    // piece is refused before any of its lines are read.
    if (bytes.size() > limits_.bytes - std::min(taken_, limits_.bytes)) {
        error_ = "it is larger than the " + std::to_string(limits_.bytes) + " bytes a journal may hold";
        failed_ = true;
        return false;
    }
    taken_ += bytes.size();
    while (!bytes.empty()) {
        const std::size_t newline = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, newline);
        // Tested before appending, so partial_ stays within the limit even if no newline comes.
        // The line is not counted yet, hence the step in number_.
        if (partial_.size() + piece.size() > limits_.line) {
            number_ += 1;
            return Fail("the line is longer than the " + std::to_string(limits_.line) +
                        " bytes a journal's line may hold");
        }
        partial_.append(piece);
        if (newline == std::string_view::npos) break;
        bytes.remove_prefix(newline + 1);
        ++number_;
        std::string_view line = partial_;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!Line(line, lineAt_)) return false;
        // Uses partial_, which still has its carriage return, so offsets match the bytes fed:
        // "seed 5\r\n" moves on by 8.
        lineAt_ += partial_.size() + 1;
        journal_.wholeLength = lineAt_;
        partial_.clear();
    }
    return true;
}

ParsedJournal JournalReader::Lines::Finish() {
    if (failed_) return {std::nullopt, error_};
    if (taken_ == 0) return {std::nullopt, "it is empty, not a journal"};
    // A line the full disk cut off is lost with what followed it.
    if (!partial_.empty() && !journal_.cutShort) {
        ++number_;
        Fail("the line is cut off: the journal ends in the middle of it");
        return {std::nullopt, error_};
    }
    if (!sawSeed_) return {std::nullopt, "it has no seed line"};
    failed_ = true;  // what it held is handed over
    return {std::move(journal_), {}};
}

bool JournalReader::Lines::Header(std::string_view line) {
    // The size test comes before the index and asks for a blank and at least one character after
    // the name.
    if (!line.starts_with(kMagic) || line.size() < kMagic.size() + 2 || line[kMagic.size()] != ' ')
        return Fail("this is not an arenatown journal");
    const auto version = WholeNumber<int>(line.substr(kMagic.size() + 1));
    if (!version) return Fail("the journal's version is not a whole number");
    if (*version < 1) return Fail("the journal is of version 0, which no arenatown writes: they start at 1");
    if (*version > kJournalVersion)
        return Fail("the journal is of version " + std::to_string(*version) + ", newer than the " +
                    std::to_string(kJournalVersion) + " this arenatown reads");
    return true;
}

bool JournalReader::Lines::Time(std::string_view word, Millis& at) {
    const auto value = WholeNumber<Millis>(word);
    if (!value) return Fail(Shown(word) + " is not a time in milliseconds");
    // Digits alone from here on: nothing to quote.
    if (*value > kLatestJournalTime) return Fail("the time " + std::string(word) + " is too large");
    // Keys and ends share last_, so time may stand still but not run back across both.
    if (*value < last_) return Fail("the time " + std::string(word) + " is earlier than the line before");
    at = last_ = *value;
    return true;
}

bool JournalReader::Lines::Line(std::string_view line, std::size_t start) {
    if (number_ == 1) return Header(line);
    if (line.empty() || line.front() == '#') return true;
    const std::vector<std::string_view> words = Words(line);
    // Comes after the test for blank lines and comments, which are therefore still allowed once
    // the game has ended.
    if (const auto end = journal_.GameEnd())
        return Fail("the game ended (" + std::string(EndReasonName(*end)) + ") before this line");
    // A second written line, or one after the seed, falls through to the tests below and is
    // refused there.
    if (words[0] == kWrittenWord && words.size() == 2 && !sawWritten_ && !sawSeed_) {
        if (words[1] != kWrittenWhole && words[1] != kWrittenShort)
            return Fail("\"written\" is followed by neither \"whole\" nor \"short\"");
        sawWritten_ = true;
        journal_.cutShort = words[1] == kWrittenShort;
        // The offset of the word after "written", counted from the start of the journal.
        journal_.writtenAt = start + kWrittenWord.size() + 1;
        return true;
    }
    if (words[0] == kSeedWord && words.size() == 2 && !sawSeed_) {
        const auto seed = WholeNumber<std::uint64_t>(words[1]);
        if (!seed) return Fail("the seed is not a whole number from 0 to 18446744073709551615");
        sawSeed_ = true;
        journal_.seed = *seed;
        return true;
    }
    if (!sawSeed_) return Fail("a seed line must come before the keys");
    if (words[0] == kEndWord && words.size() == 3) {
        JournalEnd end;
        if (!Time(words[1], end.at)) return false;
        for (EndReason reason : kReasons)
            if (EndReasonName(reason) == words[2]) {
                end.reason = reason;
                // Places the end among the keys: 3 means it came after the third key.
                end.keysBefore = journal_.keys.size();
                journal_.ends.push_back(end);
                return true;
            }
        return Fail(Shown(words[2]) + " is not a reason a game ends");
    }
    if (words.size() == 2) {
        JournalKey entry;
        if (!Time(words[0], entry.at)) return false;
        const auto key = KeyFromName(words[1]);
        if (!key) return Fail(Shown(words[1]) + " is not the name of a key");
        entry.key = *key;
        journal_.keys.push_back(entry);
        return true;
    }
    return Fail(Shown(line) + " is neither a key nor an end");
}

// The game is over only if no key follows the last end and its reason is a final one.
std::optional<EndReason> Journal::GameEnd() const {
    if (ends.empty() || ends.back().keysBefore != keys.size() || !EndsTheGame(ends.back().reason))
        return std::nullopt;
    return ends.back().reason;
}

// The later of the last key and the last end, or 0 with neither; it relies on both lists being in
// order of time.
Millis Journal::LastTime() const {
    Millis last = keys.empty() ? 0 : keys.back().at;
    if (!ends.empty() && ends.back().at > last) last = ends.back().at;
    return last;
}

// Input and Signal are not final, so a journal may go on with more keys after them.
bool EndsTheGame(EndReason reason) {
    return reason == EndReason::Escape || reason == EndReason::Death || reason == EndReason::Break;
}

// Writes the lines in the order Line demands: header first, then written, then seed.
std::string JournalStart(std::uint64_t seed) {
    return std::string(kMagic) + " " + std::to_string(kJournalVersion) + "\n" + std::string(kWrittenWord) +
           " " + std::string(kWrittenWhole) + "\n" + std::string(kSeedWord) + " " + std::to_string(seed) +
           "\n";
}

// With a one-digit version this is 17 + 1 + 1 + 1 + 7 + 1 = 28. It must follow any change to the
// first two lines of JournalStart.
std::size_t WrittenFieldOffset() {
    return kMagic.size() + 1 + std::to_string(kJournalVersion).size() + 1 + kWrittenWord.size() + 1;
}

std::string KeyLine(Millis at, Key key) { return std::to_string(at) + " " + KeyName(key) + "\n"; }

std::string EndLine(Millis at, EndReason reason) {
    return std::string(kEndWord) + " " + std::to_string(at) + " " + std::string(EndReasonName(reason)) + "\n";
}

JournalReader::JournalReader(JournalLimits limits) : lines_(std::make_unique<Lines>(limits)) {}
// Defined here because destroying Lines needs its complete type.
JournalReader::~JournalReader() = default;
bool JournalReader::Feed(std::string_view bytes) { return lines_->Feed(bytes); }
std::size_t JournalReader::Wanted() const { return lines_->Wanted(); }
ParsedJournal JournalReader::Finish() { return lines_->Finish(); }

ParsedJournal ParseJournal(std::string_view text, JournalLimits limits) {
    JournalReader reader(limits);
    // The result can be ignored, as Finish reports a failure that Feed has stored.
    reader.Feed(text);
    return reader.Finish();
}

}  // namespace arenatown
