/*
 * Runs byte strings through QuotedText and QuotedArgument and compares the output character for
 * character. Both keep a limited prefix, escape bytes outside printable ASCII, and put three dots
 * after the closing quote when something was cut. They differ in which quote character surrounds
 * the text and therefore needs a backslash.
 */
#include "console/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace arenatown {
namespace {

TEST(QuotedText, ShowsAShortPrefixWithEveryUnprintableByteEscaped) {
    struct Case {
        std::string text;
        // Limits the bytes taken from the input, not the length of the output: three escape bytes
        // with a limit of 2 give two four-character escapes, then the dots.
        std::size_t maxBytes;
        std::string expected;
    };
    const Case cases[] = {
        {"xterm-256color", kQuotedBytes, "\"xterm-256color\""},
        {"my term", kQuotedBytes, "\"my term\""},
        {"", kQuotedBytes, "\"\""},
        {"x\x1b[31mRED", kQuotedBytes, "\"x\\x1b[31mRED\""},
        {std::string("a\0b", 3), kQuotedBytes, "\"a\\x00b\""},
        {"tab\there\r\n", kQuotedBytes, "\"tab\\x09here\\x0d\\x0a\""},
        {"\x7f\x80\xc3\xa9\xff", kQuotedBytes, "\"\\x7f\\x80\\xc3\\xa9\\xff\""},
        // The escaping itself cannot be faked by the value.
        {"a\\x1bb\"c", kQuotedBytes, "\"a\\\\x1bb\\\"c\""},
        {"abcdef", 6, "\"abcdef\""},
        {"abcdefg", 6, "\"abcdef\"..."},
        {"\x1b\x1b\x1b", 2, "\"\\x1b\\x1b\"..."},
        {std::string(5000, 'x'), kQuotedBytes, "\"" + std::string(kQuotedBytes, 'x') + "\"..."},
    };
    for (const Case& c : cases) {
        const std::string quoted = QuotedText(c.text, c.maxBytes);
        EXPECT_EQ(quoted, c.expected) << "of " << c.text.size() << " bytes";
        // Holds whether char is signed or not: a raw byte of 0x80 or more would be negative or
        // above 0x7e, and fails either way.
        for (const char ch : quoted) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << quoted;
    }
}

// The command line's form: single quotes, the single quote escaped instead.
TEST(QuotedText, BetweenSingleQuotesEscapesTheSingleQuote) {
    EXPECT_EQ(QuotedArgument("town"), "'town'");
    EXPECT_EQ(QuotedArgument("it's \\ \"x\""), "'it\\'s \\\\ \"x\"'");
    EXPECT_EQ(QuotedArgument("\x1b]0;x\x07"), "'\\x1b]0;x\\x07'");
    EXPECT_EQ(QuotedArgument(std::string(1000, 'x')), "'" + std::string(kQuotedBytes, 'x') + "'...");
}

}  // namespace
}  // namespace arenatown
