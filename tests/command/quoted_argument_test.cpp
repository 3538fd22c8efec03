/*
 * Checks that QuotedArgument escapes quotes, backslashes and bytes outside printable ASCII as
 * two-digit hex, and cuts long text.
 */
#include "quoted_argument.h"

#include <gtest/gtest.h>

namespace arenatown {
namespace {

TEST(QuotedArgument, KeepsPrintableTextAndEscapesTheRest) {
    EXPECT_EQ(QuotedArgument("town"), "'town'");
    EXPECT_EQ(QuotedArgument(""), "''");
    EXPECT_EQ(QuotedArgument("\x1b]0;x\x07"), "'\\x1b]0;x\\x07'");
    EXPECT_EQ(QuotedArgument("it's a\\b"), "'it\\x27s a\\x5cb'");
    EXPECT_EQ(QuotedArgument("\xc3\xa9\x7f\n"), "'\\xc3\\xa9\\x7f\\x0a'");
    EXPECT_EQ(QuotedArgument(std::string_view("a\0b", 3)), "'a\\x00b'");
}

TEST(QuotedArgument, CutsLongTextAtTheLimit) {
    EXPECT_EQ(QuotedArgument("abcdef", 6), "'abcdef'");
    EXPECT_EQ(QuotedArgument("abcdefg", 6), "'abcdef...'");
    // Without a limit of its own the call keeps 40 characters; two quotes and three dots make up
    // the other 5.
    EXPECT_EQ(QuotedArgument(std::string(1000, 'x')).size(), 40u + 5u);
}

}  // namespace
}  // namespace arenatown
