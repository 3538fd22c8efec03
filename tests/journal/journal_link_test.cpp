#include "journal/journal_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arenatown {
namespace {

// The short form carries the seed and the keys in order, by the journal's
// key names, each key after the one before by the gap.
TEST(JournalLink, TheSeedAndTheKeysReadBack) {
    struct Case {
        const char* text;
        std::uint64_t seed;
        std::vector<Key> keys;
    };
    const Case cases[] = {
        {"7", 7, {}},
        {"18446744073709551615 y", 18446744073709551615u, {Key::Char('y')}},
        {"7 y Space 1 Enter Esc",
         7,
         {Key::Char('y'), Key::Char(' '), Key::Char('1'), Key::Char(13), Key::Char(27)}},
        {"0 Code130 F1 Up + .",
         0,
         {Key::Char('\x82'), Key::Extended(59), Key::Extended(72), Key::Char('+'), Key::Char('.')}},
    };
    for (const Case& c : cases) {
        const auto journal = ParseLinkText(c.text);
        ASSERT_TRUE(journal) << c.text;
        EXPECT_EQ(journal->seed, c.seed) << c.text;
        ASSERT_EQ(journal->keys.size(), c.keys.size()) << c.text;
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            EXPECT_EQ(journal->keys[i].key, c.keys[i]) << c.text << " key " << i;
            EXPECT_EQ(journal->keys[i].at, static_cast<Millis>(i + 1) * kLinkKeyGap)
                << c.text << " key " << i;
        }
        EXPECT_TRUE(journal->ends.empty()) << c.text;
    }
}

// A key's time, in tenths of a second after the key before, where the link
// carries it; a key without one comes by the gap. A key named "~" keeps its name.
TEST(JournalLink, TheKeysTimesReadBack) {
    struct Case {
        const char* text;
        std::vector<Key> keys;
        std::vector<Millis> times;
    };
    const Case cases[] = {
        {"7 y~12 Space~0 1~5", {Key::Char('y'), Key::Char(' '), Key::Char('1')}, {1200, 1200, 1700}},
        {"7 y~3 n", {Key::Char('y'), Key::Char('n')}, {300, 300 + kLinkKeyGap}},
        {"7 ~~5 ~ ~~0",
         {Key::Char('~'), Key::Char('~'), Key::Char('~')},
         {500, 500 + kLinkKeyGap, 500 + kLinkKeyGap}},
    };
    for (const Case& c : cases) {
        const auto journal = ParseLinkText(c.text);
        ASSERT_TRUE(journal) << c.text;
        ASSERT_EQ(journal->keys.size(), c.keys.size()) << c.text;
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            EXPECT_EQ(journal->keys[i].key, c.keys[i]) << c.text << " key " << i;
            EXPECT_EQ(journal->keys[i].at, c.times[i]) << c.text << " key " << i;
        }
    }
}

// A link that was cut, typed in by hand or made by something else holds no game.
TEST(JournalLink, TextThatIsNoJournalIsRefused) {
    for (const char* text : {"", " ", "seven y", "-1 y", "+7 y", "18446744073709551616", "7 NoSuchKey",
                             "7 Code65", "7  y", "7 y ", "7\ny", "7 y~", "7 y~-1", "7 y~1x", "7 y~+1",
                             "7 y~99999999999999999999", "7 y~10000000001", "7 ~x~1"}) {
        EXPECT_FALSE(ParseLinkText(text)) << '"' << text << '"';
    }
}

// Keys past the latest time a journal holds are more than a game takes.
TEST(JournalLink, MoreKeysThanTheTimesHoldAreRefused) {
    const std::size_t most = static_cast<std::size_t>(kLatestJournalTime / kLinkKeyGap);
    std::string text = "1";
    for (std::size_t i = 0; i < most; ++i) text += " n";
    EXPECT_TRUE(ParseLinkText(text));
    EXPECT_FALSE(ParseLinkText(text + " n"));
}

}  // namespace
}  // namespace arenatown
