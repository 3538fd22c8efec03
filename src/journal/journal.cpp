#include "journal/journal.h"

#include <charconv>

#include "journal/key_names.h"

namespace arenatown {

namespace {

constexpr std::string_view kMagic = "arenatown journal";
constexpr std::string_view kWrittenWord = "written";
constexpr std::string_view kSeedWord = "seed";
constexpr std::string_view kEndWord = "end";

constexpr EndReason kReasons[] = {EndReason::Escape, EndReason::Death, EndReason::Break, EndReason::Input,
                                  EndReason::Signal};

// The text in double quotes, appended rather than joined after a literal,
// which GCC 12 at -O3 warns of falsely (-Wrestrict).
std::string InQuotes(std::string_view text) { return std::string("\"").append(text) += '"'; }

// The words of a line, split at single blanks.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const std::size_t blank = line.find(' ');
        words.push_back(line.substr(0, blank));
        if (blank == std::string_view::npos) break;
        line.remove_prefix(blank + 1);
    }
    return words;
}

template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
    Number value{};
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads the lines of a journal in order; the first fault stops it.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    ParsedJournal Read();

private:
    bool Line(std::string_view line, std::size_t start);
    bool Header(std::string_view line);
    bool Time(std::string_view word, Millis& at);
    bool Fail(std::string message) {
        error_ = "line " + std::to_string(number_) + ": " + std::move(message);
        return false;
    }

    std::string_view text_;
    Journal journal_;
    std::size_t number_ = 0;
    bool sawWritten_ = false;
    bool sawSeed_ = false;
    Millis last_ = 0;
    std::string error_;
};

ParsedJournal Reader::Read() {
    if (text_.empty()) return {std::nullopt, "it is empty, not a journal"};
    std::size_t start = 0;
    while (start < text_.size()) {
        ++number_;
        const std::size_t newline = text_.find('\n', start);
        if (newline == std::string_view::npos) {
            // A line the full disk cut off is lost with what followed it.
            if (journal_.cutShort) break;
            Fail("the line is cut off: the journal ends in the middle of it");
            return {std::nullopt, error_};
        }
        std::string_view line = text_.substr(start, newline - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!Line(line, start)) return {std::nullopt, error_};
        start = newline + 1;
        journal_.wholeLength = start;
    }
    if (!sawSeed_) {
        number_ = 0;
        return {std::nullopt, "it has no seed line"};
    }
    return {std::move(journal_), {}};
}

bool Reader::Header(std::string_view line) {
    if (!line.starts_with(kMagic) || line.size() < kMagic.size() + 2 || line[kMagic.size()] != ' ')
        return Fail("this is not an arenatown journal");
    const auto version = WholeNumber<int>(line.substr(kMagic.size() + 1));
    if (!version || *version < 1) return Fail("the journal's version is not a whole number");
    if (*version > kJournalVersion)
        return Fail("the journal is of version " + std::to_string(*version) + ", newer than the " +
                    std::to_string(kJournalVersion) + " this arenatown reads");
    return true;
}

bool Reader::Time(std::string_view word, Millis& at) {
    const auto value = WholeNumber<Millis>(word);
    if (!value) return Fail(InQuotes(word) + " is not a time in milliseconds");
    if (*value > kLatestJournalTime) return Fail("the time " + std::string(word) + " is too large");
    if (*value < last_) return Fail("the time " + std::string(word) + " is earlier than the line before");
    at = last_ = *value;
    return true;
}

bool Reader::Line(std::string_view line, std::size_t start) {
    if (number_ == 1) return Header(line);
    if (line.empty() || line.front() == '#') return true;
    const std::vector<std::string_view> words = Words(line);
    if (const auto end = journal_.GameEnd())
        return Fail("the game ended (" + std::string(EndReasonName(*end)) + ") before this line");
    if (words[0] == kWrittenWord && words.size() == 2 && !sawWritten_ && !sawSeed_) {
        if (words[1] != kWrittenWhole && words[1] != kWrittenShort)
            return Fail("\"written\" is followed by neither \"whole\" nor \"short\"");
        sawWritten_ = true;
        journal_.cutShort = words[1] == kWrittenShort;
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
                end.keysBefore = journal_.keys.size();
                journal_.ends.push_back(end);
                return true;
            }
        return Fail(InQuotes(words[2]) + " is not a reason a game ends");
    }
    if (words.size() == 2) {
        JournalKey entry;
        if (!Time(words[0], entry.at)) return false;
        const auto key = KeyFromName(words[1]);
        if (!key) return Fail(InQuotes(words[1]) + " is not the name of a key");
        entry.key = *key;
        journal_.keys.push_back(entry);
        return true;
    }
    return Fail(InQuotes(line.substr(0, 40)) + " is neither a key nor an end");
}

}  // namespace

std::optional<EndReason> Journal::GameEnd() const {
    if (ends.empty() || ends.back().keysBefore != keys.size() || !EndsTheGame(ends.back().reason))
        return std::nullopt;
    return ends.back().reason;
}

Millis Journal::LastTime() const {
    Millis last = keys.empty() ? 0 : keys.back().at;
    if (!ends.empty() && ends.back().at > last) last = ends.back().at;
    return last;
}

bool EndsTheGame(EndReason reason) {
    return reason == EndReason::Escape || reason == EndReason::Death || reason == EndReason::Break;
}

std::string JournalStart(std::uint64_t seed) {
    return std::string(kMagic) + " " + std::to_string(kJournalVersion) + "\n" + std::string(kWrittenWord) +
           " " + std::string(kWrittenWhole) + "\n" + std::string(kSeedWord) + " " + std::to_string(seed) +
           "\n";
}

std::size_t WrittenFieldOffset() {
    return kMagic.size() + 1 + std::to_string(kJournalVersion).size() + 1 + kWrittenWord.size() + 1;
}

std::string KeyLine(Millis at, Key key) { return std::to_string(at) + " " + KeyName(key) + "\n"; }

std::string EndLine(Millis at, EndReason reason) {
    return std::string(kEndWord) + " " + std::to_string(at) + " " + std::string(EndReasonName(reason)) + "\n";
}

ParsedJournal ParseJournal(std::string_view text) { return Reader(text).Read(); }

}  // namespace arenatown
