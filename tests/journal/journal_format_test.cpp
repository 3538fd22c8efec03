/*
 * Checks the text form of a journal in both directions, from key names up to whole files. Keys go
 * to words and back through KeyName and KeyFromName; those words then stand in the timed lines
 * that KeyLine writes and ParseJournal reads. The parser either gives a journal or an error text,
 * so the good cases assert on the journal first and show the error when there is none. The bad
 * cases compare the entire message, line number included. The last test feeds a JournalReader
 * piece by piece, asking Wanted before each Feed under small limits, and calls Finish once at the
 * end for the result.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "journal/journal.h"
#include "journal/key_names.h"

namespace arenatown {
namespace {

// Every key the queue can hold comes back from its name, and no two keys
// share one: a journal keeps PC characters and extended keys apart.
TEST(KeyNames, EveryKeyComesBackFromItsNameAlone) {
    // Shared by characters and extended keys over the whole loop, so a name used once in each
    // group is caught as well as one used twice in the same group.
    std::set<std::string> names;
    // The counter is an int because an unsigned char would wrap from 255 back to 0 and the loop
    // would not end.
    for (int code = 1; code < 256; ++code) {
        for (const Key key :
             {Key::Char(static_cast<char>(code)), Key::Extended(static_cast<unsigned char>(code))}) {
            const std::string name = KeyName(key);
            // Comparing optionals lets a name that is not recognised fail the check instead of
            // reading an empty optional.
            EXPECT_EQ(KeyFromName(name), std::optional<Key>(key)) << name;
            EXPECT_TRUE(names.insert(name).second) << name << " names two keys";
            // A space inside a name would split the word on a key line. Bytes above 127 fail here
            // whether char is signed or not: as negative values they are not above a space, as
            // positive ones they are not below 127.
            for (char ch : name) EXPECT_TRUE(ch > ' ' && ch < 127) << name << " is not one printable word";
        }
    }
}

// Names that journals already hold keep meaning the same keys.
TEST(KeyNames, TheWrittenNamesStayTheSame) {
    struct Case {
        const char* name;
        Key key;
    };
    // The round trip above would still pass if a name were changed in both directions at once;
    // these literal spellings would not. Code130 is the byte 0x82 written in decimal, and Scan84
    // shows the numbered form for an extended key.
    const Case cases[] = {
        {"n", Key::Char('n')},          {"1", Key::Char('1')},
        {"Space", Key::Char(' ')},      {"Enter", Key::Char(13)},
        {"Esc", Key::Char(27)},         {"BS", Key::Char(8)},
        {"Tab", Key::Char(9)},          {"CtrlC", Key::Char(3)},
        {"Code130", Key::Char('\x82')}, {"Code127", Key::Char(127)},
        {"Up", Key::Extended(72)},      {"Ins", Key::Extended(82)},
        {"Del", Key::Extended(83)},     {"F1", Key::Extended(59)},
        {"F12", Key::Extended(134)},    {"CtrlLeft", Key::Extended(115)},
        {"AltQ", Key::Extended(16)},    {"AltM", Key::Extended(50)},
        {"Ctrl2", Key::Extended(3)},    {"Scan84", Key::Extended(84)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyName(c.key), c.name);
        EXPECT_EQ(KeyFromName(c.name), std::optional<Key>(c.key)) << c.name;
    }
}

// Each key without a character by its name and the scan code the PC keyboard
// gives it (the BIOS's table, not the program's).
TEST(KeyNames, EachNamedKeyHasItsScanCode) {
    // The scan code is kept as an int so that a failure prints it as a number; an unsigned char
    // would print as a character.
    struct Case {
        const char* name;
        int scan;
    };
    const Case cases[] = {
        {"Up", 72},        {"Down", 80},       {"Left", 75},      {"Right", 77},    {"Home", 71},
        {"End", 79},       {"PgUp", 73},       {"PgDn", 81},      {"Ins", 82},      {"Del", 83},
        {"CtrlLeft", 115}, {"CtrlRight", 116}, {"CtrlHome", 119}, {"CtrlEnd", 117}, {"CtrlPgDn", 118},
        {"Ctrl2", 3},      {"F1", 59},         {"F2", 60},        {"F3", 61},       {"F4", 62},
        {"F5", 63},        {"F6", 64},         {"F7", 65},        {"F8", 66},       {"F9", 67},
        {"F10", 68},       {"F11", 133},       {"F12", 134},      {"AltQ", 16},     {"AltW", 17},
        {"AltE", 18},      {"AltR", 19},       {"AltT", 20},      {"AltY", 21},     {"AltU", 22},
        {"AltI", 23},      {"AltO", 24},       {"AltP", 25},      {"AltA", 30},     {"AltS", 31},
        {"AltD", 32},      {"AltF", 33},       {"AltG", 34},      {"AltH", 35},     {"AltJ", 36},
        {"AltK", 37},      {"AltL", 38},       {"AltZ", 44},      {"AltX", 45},     {"AltC", 46},
        {"AltV", 47},      {"AltB", 48},       {"AltN", 49},      {"AltM", 50},
    };
    for (const Case& c : cases) {
        // The cast is needed because Extended takes a single byte; the largest code in the table
        // is 134, so nothing is lost.
        const Key key = Key::Extended(static_cast<unsigned char>(c.scan));
        EXPECT_EQ(KeyFromName(c.name), std::optional<Key>(key)) << c.name;
        EXPECT_EQ(KeyName(key), c.name) << c.scan;
    }
}

TEST(KeyNames, WordsThatNameNoKeyAreRefused) {
    // A key has one accepted spelling, so a numbered form is refused where the key has a name of
    // its own: Scan72 is Up, and Code65 is a plain letter. Case counts (esc, Alta), a leading zero
    // is not dropped (Code065), and a number must fit in a byte (Code256). The raw byte 0x82 is
    // refused too, since it is written Code130.
    for (const char* word : {"", " ", "Escape", "esc", "Code0", "Code065", "Code65", "Code256", "Scan72",
                             "Scan-1", "Scan", "AltAA", "Alta", "F13", "ab", "\x82"})
        EXPECT_EQ(KeyFromName(word), std::nullopt) << word;
}

constexpr const char* kStart = "arenatown journal 1\nwritten whole\nseed 19\n";

TEST(Journal, WhatIsWrittenReadsBack) {
    // The seed is the largest 64-bit value. The key after the signal has the same time as that
    // end, 900, which is allowed: times may stand still but not go back.
    const std::string text = JournalStart(18446744073709551615u) + KeyLine(0, Key::Char('n')) +
                             KeyLine(250, Key::Char(' ')) + EndLine(900, EndReason::Signal) +
                             KeyLine(900, Key::Extended(72)) + EndLine(1200, EndReason::Death);
    const ParsedJournal parsed = ParseJournal(text);
    ASSERT_TRUE(parsed.journal) << parsed.error;
    const Journal& journal = *parsed.journal;
    EXPECT_EQ(journal.seed, 18446744073709551615u);
    EXPECT_FALSE(journal.cutShort);
    ASSERT_EQ(journal.keys.size(), 3u);
    EXPECT_EQ(journal.keys[1].at, 250);
    EXPECT_EQ(journal.keys[1].key, Key::Char(' '));
    EXPECT_EQ(journal.keys[2].key, Key::Extended(72));
    ASSERT_EQ(journal.ends.size(), 2u);
    // Two keys came before the signal, so the key at index 2 is the first one of the next sitting.
    EXPECT_EQ(journal.ends[0].keysBefore, 2u);
    // The signal does not count as the game's end; the death after it does.
    EXPECT_EQ(journal.GameEnd(), std::optional(EndReason::Death));
    // The last time comes from the closing end line at 1200, not from the last key at 900.
    EXPECT_EQ(journal.LastTime(), 1200);
    EXPECT_EQ(journal.wholeLength, text.size());
    // Both offsets must point at the word itself, not at the start of its line. "whole" and
    // "short" are both five bytes long, so one can take the other's place without moving what
    // follows.
    EXPECT_EQ(text.substr(journal.writtenAt, 5), "whole");
    EXPECT_EQ(text.substr(WrittenFieldOffset(), 5), "whole");
}

// A sitting cut off by a signal or the end of its input can be played on;
// Escape, death and Ctrl+C end the game.
TEST(Journal, OnlyTheGamesOwnEndsEndIt) {
    struct Case {
        const char* word;
        bool endsTheGame;
    };
    const Case cases[] = {
        {"escape", true}, {"death", true}, {"break", true}, {"input", false}, {"signal", false},
    };
    for (const Case& c : cases) {
        const ParsedJournal parsed = ParseJournal(std::string(kStart) + "10 n\nend 20 " + c.word + "\n");
        ASSERT_TRUE(parsed.journal) << parsed.error;
        EXPECT_EQ(parsed.journal->GameEnd().has_value(), c.endsTheGame) << c.word;
        EXPECT_EQ(EndsTheGame(parsed.journal->ends.back().reason), c.endsTheGame) << c.word;
    }
    // With no end line at all the game also counts as not ended.
    EXPECT_EQ(ParseJournal(std::string(kStart) + "10 n\n").journal->GameEnd(), std::nullopt);
}

TEST(Journal, CommentsBlankLinesAndCarriageReturnsAreAllowed) {
    // The carriage return has to go before the key name is looked up, or the last line would ask
    // for a key called "y" plus that byte. Comments and blank lines may also stand between the
    // header lines without upsetting their order.
    const ParsedJournal parsed = ParseJournal(
        "arenatown journal 1\r\n# by hand\nwritten whole\r\n\nseed 7\n# the colour question\n5 y\r\n");
    ASSERT_TRUE(parsed.journal) << parsed.error;
    EXPECT_EQ(parsed.journal->seed, 7u);
    ASSERT_EQ(parsed.journal->keys.size(), 1u);
    EXPECT_EQ(parsed.journal->keys[0].key, Key::Char('y'));
}

// The full disk may leave half a line; the journal says so and ends before it.
TEST(Journal, ACutShortJournalEndsAtItsLastWholeLine) {
    // It is "written short" that makes the half line acceptable; the same kind of tail after
    // "written whole" is an error, as TruncatedMidLine below shows.
    const std::string text = "arenatown journal 1\nwritten short\nseed 3\n10 n\n20 Sp";
    const ParsedJournal parsed = ParseJournal(text);
    ASSERT_TRUE(parsed.journal) << parsed.error;
    EXPECT_TRUE(parsed.journal->cutShort);
    EXPECT_EQ(parsed.journal->keys.size(), 1u);
    // The tail "20 Sp" is 5 bytes, so the whole part ends just after the newline of "10 n".
    EXPECT_EQ(parsed.journal->wholeLength, text.size() - 5);
}

struct BadCase {
    const char* name;
    std::string text;
    std::string error;
};
// Googletest prints a failing parameter through this. Showing just the name keeps control bytes
// and a text of several megabytes out of the output.
std::ostream& operator<<(std::ostream& out, const BadCase& c) { return out << c.name; }

class BadJournal : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadJournal, IsRefusedWithTheLineAtFault) {
    const ParsedJournal parsed = ParseJournal(GetParam().text);
    EXPECT_FALSE(parsed.journal);
    EXPECT_EQ(parsed.error, GetParam().error);
}

// Stays under the 1024 bytes a line may hold, so the line is refused for its content and not its
// length; the message then quotes the first 40 bytes.
const std::string kMany(1000, 'x');

// Each text is built to reach the fault it names before another one. LineTooLong is "0 " plus 1023
// bytes, 1025 in all and one over the limit. TooLarge is padded with newlines because blank lines
// are allowed, which leaves size as the fault. Faults of the journal as a whole, such as a missing
// seed, carry no line number.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadJournal,
    ::testing::Values(BadCase{"Empty", "", "it is empty, not a journal"},
                      BadCase{"NotAJournal", "#!/bin/sh\n", "line 1: this is not an arenatown journal"},
                      BadCase{"UnknownVersion", "arenatown journal 2\nseed 1\n",
                              "line 1: the journal is of version 2, newer than the 1 this arenatown reads"},
                      BadCase{"VersionNotANumber", "arenatown journal one\n",
                              "line 1: the journal's version is not a whole number"},
                      BadCase{"TruncatedMidLine", std::string(kStart) + "10 n\n20 Spa",
                              "line 5: the line is cut off: the journal ends in the middle of it"},
                      BadCase{"TruncatedHeader", "arenatown jour",
                              "line 1: the line is cut off: the journal ends in the middle of it"},
                      BadCase{"NoSeed", "arenatown journal 1\nwritten whole\n", "it has no seed line"},
                      BadCase{"KeysBeforeTheSeed", "arenatown journal 1\n10 n\nseed 1\n",
                              "line 2: a seed line must come before the keys"},
                      BadCase{"SeedTooLarge", "arenatown journal 1\nseed 18446744073709551616\n",
                              "line 2: the seed is not a whole number from 0 to 18446744073709551615"},
                      BadCase{"UnknownKeyName", std::string(kStart) + "10 Escape\n",
                              "line 4: \"Escape\" is not the name of a key"},
                      BadCase{"HugeTime", std::string(kStart) + "99999999999999999999 n\n",
                              "line 4: \"99999999999999999999\" is not a time in milliseconds"},
                      BadCase{"TimeBeyondAnyGame", std::string(kStart) + "1000000000001 n\n",
                              "line 4: the time 1000000000001 is too large"},
                      BadCase{"NegativeTime", std::string(kStart) + "-5 n\n",
                              "line 4: \"-5\" is not a time in milliseconds"},
                      BadCase{"TimeGoingBack", std::string(kStart) + "20 n\n10 y\n",
                              "line 5: the time 10 is earlier than the line before"},
                      BadCase{"UnknownEnd", std::string(kStart) + "end 10 boredom\n",
                              "line 4: \"boredom\" is not a reason a game ends"},
                      BadCase{"KeysAfterDeath", std::string(kStart) + "end 10 death\n20 n\n",
                              "line 5: the game ended (death) before this line"},
                      BadCase{"BadWritten", "arenatown journal 1\nwritten maybe\n",
                              "line 2: \"written\" is followed by neither \"whole\" nor \"short\""},
                      BadCase{"LongJunk", std::string(kStart) + kMany + "\n",
                              "line 4: \"" + std::string(40, 'x') + "\"... is neither a key nor an end"},
                      BadCase{
                          "VersionZero", "arenatown journal 0\n",
                          "line 1: the journal is of version 0, which no arenatown writes: they start at 1"},
                      BadCase{"ControlBytesQuoted", std::string(kStart) + "0 \x1b]2;OWNED\x07\n",
                              "line 4: \"\\x1b]2;OWNED\\x07\" is not the name of a key"},
                      BadCase{"LineTooLong", std::string(kStart) + "0 " + std::string(1023, 'x') + "\n",
                              "line 4: the line is longer than the 1024 bytes a journal's line may hold"},
                      BadCase{"TooLarge", std::string(kStart) + std::string(kLargestJournal, '\n'),
                              "it is larger than the 4194304 bytes a journal may hold"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arenatown

namespace arenatown {
namespace {

// Fed as it is read, a byte at a time, the journal reads as it does whole;
// fed as much as it wants, the reader takes no more than its limit and one
// byte, and stops at the first fault without reading on.
TEST(JournalReader, ReadsAsItComesWithinItsLimit) {
    const std::string text = std::string("arenatown journal 1\r\nwritten short\nseed 7\n# a note\n") +
                             "5 y\n9 Space\nend 12 signal\n20 Sp";
    const ParsedJournal whole = ParseJournal(text);
    ASSERT_TRUE(whole.journal) << whole.error;
    JournalReader reader;
    // The view points at the loop's own character, which is gone after the step, so the reader has
    // to keep its own copy of an unfinished line.
    for (const char ch : text) ASSERT_TRUE(reader.Feed(std::string_view(&ch, 1)));
    const ParsedJournal piecewise = reader.Finish();
    ASSERT_TRUE(piecewise.journal) << piecewise.error;
    EXPECT_EQ(piecewise.journal->keys.size(), 2u);
    EXPECT_EQ(piecewise.journal->keys.back().at, whole.journal->keys.back().at);
    EXPECT_EQ(piecewise.journal->ends.size(), 1u);
    EXPECT_EQ(piecewise.journal->wholeLength, text.size() - 5);
    EXPECT_EQ(piecewise.journal->wholeLength, whole.journal->wholeLength);
    // The offset counts raw bytes, with the carriage return of the first line included: 21 for
    // that line and 8 for "written " make 29.
    EXPECT_EQ(piecewise.journal->writtenAt, text.find("short"));

    struct Case {
        const char* name;
        std::string input;
        std::string error;
    };
    // 100 bytes for the journal and 30 for a line: small enough to overrun quickly, yet roomy
    // enough for the 42 bytes of kStart.
    const JournalLimits limits{100, 30};
    // In the second case the line passes 30 bytes at 42 + 31 = 73, still under 100, so the line
    // limit is the one reported. In the third the fault is complete after 10 bytes.
    const Case cases[] = {
        {"too large", std::string(kStart) + std::string(200, '\n'),
         "it is larger than the 100 bytes a journal may hold"},
        {"a line too long", std::string(kStart) + std::string(200, 'x'),
         "line 4: the line is longer than the 30 bytes a journal's line may hold"},
        {"a bad first line", "#!/bin/sh\n" + std::string(200, 'x'),
         "line 1: this is not an arenatown journal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalReader bounded(limits);
        std::size_t taken = 0;
        // Wanted falling to 0 is the reader's sign to stop, for a fault or a full journal. Pieces
        // of 7 reach 98 after 14 rounds, so the next must shrink to 3 or fewer to stay within 101;
        // the minimum with Wanted does that.
        for (std::size_t piece = 7; bounded.Wanted() > 0 && taken < c.input.size();) {
            const std::size_t size = std::min({piece, bounded.Wanted(), c.input.size() - taken});
            bounded.Feed(std::string_view(c.input).substr(taken, size));
            taken += size;
        }
        // The one byte past the limit is what tells a journal that is too large from one that
        // exactly fills it.
        EXPECT_LE(taken, limits.bytes + 1);
        EXPECT_EQ(bounded.Finish().error, c.error);
    }
}

}  // namespace
}  // namespace arenatown
