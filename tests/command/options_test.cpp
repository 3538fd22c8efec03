/*
 * Checks the command line parser from the outside: argument lists go in, and the options or the
 * error message that come back are compared with what is expected. Two tables carry most of the
 * cases, one for lines that are accepted and one for lines that are refused, and each row runs as
 * a test of its own through a shared parameterised body. Plain tests after them cover the file and
 * replay options, the state left between calls, argv itself and the environment. The last tests
 * look for fixed pieces of the usage and version texts, so rewording those texts or a message
 * means changing the expectations here too.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "arenatown_version.h"

namespace arenatown {
namespace {

// Puts a program name in front, since argument 0 is not an option: {"--seed", "42"} reaches
// ParseOptions as three entries, with the count to match. The vector is taken by value, so the
// insertion never alters the table row it came from.
ParsedOptions Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "arenatown");
    return ParseOptions(static_cast<int>(arguments.size()), arguments.data());
}

// One command line and the options it must produce. The name also becomes the last part of the
// test's name, so it has to be unique within the table and made of letters and digits only.
struct AcceptedCase {
    const char* name;
    std::vector<const char*> arguments;
    Options expected;
};

// GoogleTest prints a parameter through this operator when a test fails. Without it the report
// would show the raw bytes of the struct instead of the case's name.
std::ostream& operator<<(std::ostream& out, const AcceptedCase& c) { return out << c.name; }

class AcceptedOptions : public ::testing::TestWithParam<AcceptedCase> {};

// Uses expectations that do not stop the test, so a row that fails shows all the fields that
// differ in one run. The options for recording, replaying, resuming and speed are not compared
// here; a row using them would pass without proving anything about them.
TEST_P(AcceptedOptions, GiveTheirOptions) {
    const ParsedOptions parsed = Parse(GetParam().arguments);
    EXPECT_EQ(parsed.error, "");
    const Options& got = parsed.options;
    const Options& want = GetParam().expected;
    EXPECT_EQ(got.help, want.help);
    EXPECT_EQ(got.version, want.version);
    EXPECT_EQ(got.plain, want.plain);
    EXPECT_EQ(got.json, want.json);
    // Compares optionals, so no seed and seed 0 are different results: the row "Nothing" wants an
    // empty optional, while "SeedZero" wants one that holds 0.
    EXPECT_EQ(got.seed, want.seed);
    EXPECT_EQ(got.colorRuns, want.colorRuns);
}

// Builds the expected options from the defaults, so a field without a parameter here, such as
// colorRuns, is expected to keep its default. The four flags are all bool and the compiler cannot
// catch a swap: the order is help, version, plain, json. A seed left out stays an empty optional.
Options With(bool help, bool version, bool plain, bool json, std::optional<std::uint64_t> seed = {}) {
    Options options;
    options.help = help;
    options.version = version;
    options.plain = plain;
    options.json = json;
    options.seed = seed;
    return options;
}

// Kept apart from With because only one row needs colorRuns changed; the other rows check that it
// keeps its default.
Options JsonWithoutColors() {
    Options options = With(false, false, false, true);
    options.colorRuns = false;
    return options;
}

// Rows worth knowing before changing the parser: a repeated seed takes the later value, so 1 then
// 2 gives 2, whereas of --help and --version the earlier one wins and the other stays false.
// Unique abbreviations count: --se can only be --seed, but one letter less would also fit --speed
// and is refused in the other table. The largest seed is 2^64 - 1, the top of the 64-bit type. The
// lambda at the end names the tests, as in Table/AcceptedOptions.GiveTheirOptions/SeedZero.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedOptions,
    ::testing::Values(
        AcceptedCase{"Nothing", {}, With(false, false, false, false)},
        AcceptedCase{"Plain", {"--plain"}, With(false, false, true, false)},
        AcceptedCase{"Json", {"--json"}, With(false, false, false, true)},
        AcceptedCase{"JsonWithoutColors", {"--no-colors", "--json"}, JsonWithoutColors()},
        AcceptedCase{"SeedSeparate", {"--seed", "42"}, With(false, false, false, false, 42)},
        AcceptedCase{"SeedJoined", {"--seed=7"}, With(false, false, false, false, 7)},
        AcceptedCase{"SeedZero", {"--seed=0"}, With(false, false, false, false, 0)},
        AcceptedCase{"SeedLeadingZeros", {"--seed=007"}, With(false, false, false, false, 7)},
        AcceptedCase{"SeedLargest",
                     {"--seed=18446744073709551615"},
                     With(false, false, false, false, 18446744073709551615ull)},
        AcceptedCase{"SeedLastWins", {"--seed=1", "--seed=2"}, With(false, false, false, false, 2)},
        AcceptedCase{"SeedWithPlain", {"--seed", "3", "--plain"}, With(false, false, true, false, 3)},
        AcceptedCase{"Abbreviated", {"--pl", "--se=5"}, With(false, false, true, false, 5)},
        AcceptedCase{"Help", {"--help"}, With(true, false, false, false)},
        AcceptedCase{"Version", {"--version"}, With(false, true, false, false)},
        AcceptedCase{"FirstOfHelpAndVersion", {"--version", "--help"}, With(false, true, false, false)},
        // --help and --version ignore everything else on the line, even errors.
        AcceptedCase{"HelpIgnoresUnknown", {"--bogus", "--help"}, With(true, false, false, false)},
        AcceptedCase{"HelpIgnoresStray", {"stray", "--help"}, With(true, false, false, false)},
        AcceptedCase{"VersionIgnoresBadSeed", {"--seed=x", "--version"}, With(false, true, false, false)},
        AcceptedCase{"HelpIgnoresMissingValue", {"--help", "--seed"}, With(true, false, false, false)}),
    [](const auto& info) { return std::string(info.param.name); });

// One command line that must be refused. The error is the complete message, not a fragment, so
// punctuation and quoting are pinned as well.
struct RejectedCase {
    const char* name;
    std::vector<const char*> arguments;
    const char* error;
};

std::ostream& operator<<(std::ostream& out, const RejectedCase& c) { return out << c.name; }

class RejectedOptions : public ::testing::TestWithParam<RejectedCase> {};

// Looks at the message alone. What the options hold after a refusal is left open, so no caller
// should take these rows as a promise about them.
TEST_P(RejectedOptions, NameTheProblem) { EXPECT_EQ(Parse(GetParam().arguments).error, GetParam().error); }

// An option problem is named before a stray argument, and after "--" even --help is a stray
// argument. A separate value that looks like an option is refused as missing, but "-1" is taken as
// a value and reported as negative. 18446744073709551616 is one past the largest seed and so too
// large, not malformed. For options that exclude each other the message need not follow the line:
// --replay=a --record=b names --record first. Control bytes in a quoted value come out as visible
// text, the escape byte as the four characters \x1b.
INSTANTIATE_TEST_SUITE_P(
    Table, RejectedOptions,
    ::testing::Values(
        RejectedCase{"UnknownLong", {"--bogus"}, "unknown option '--bogus'"},
        RejectedCase{"UnknownLongWithValue", {"--bogus=1"}, "unknown option '--bogus=1'"},
        RejectedCase{"UnknownShort", {"-x"}, "unknown option '-x'"},
        RejectedCase{"UnknownAfterGood", {"--plain", "--bogus"}, "unknown option '--bogus'"},
        RejectedCase{"FirstProblemIsNamed", {"--bogus", "extra"}, "unknown option '--bogus'"},
        RejectedCase{"SeedMissing", {"--seed"}, "option '--seed' needs a value"},
        RejectedCase{"ValueOnFlag", {"--plain=yes"}, "option '--plain' takes no value"},
        RejectedCase{"ValueOnHelp", {"--help=x"}, "option '--help' takes no value"},
        RejectedCase{"Stray", {"town"}, "unexpected argument 'town'"},
        RejectedCase{"StrayAfterOptions", {"--plain", "town"}, "unexpected argument 'town'"},
        RejectedCase{"StrayAfterDoubleDash", {"--", "--help"}, "unexpected argument '--help'"},
        RejectedCase{"LoneDash", {"-"}, "unexpected argument '-'"},
        RejectedCase{
            "NoColorsWithoutJson", {"--plain", "--no-colors"}, "option '--no-colors' needs '--json'"},
        RejectedCase{
            "PlainWithJson", {"--plain", "--json"}, "options '--plain' and '--json' exclude each other"},
        RejectedCase{
            "SeedEmpty", {"--seed="}, "seed '' is not a whole number from 0 to 18446744073709551615"},
        RejectedCase{"SeedNegative",
                     {"--seed", "-1"},
                     "seed '-1' is negative: it must be a whole number from 0 to 18446744073709551615"},
        RejectedCase{"SeedTakesTheNextOption",
                     {"--seed", "--plain"},
                     "option '--seed' needs a value, not the option '--plain'"},
        RejectedCase{
            "SeedTakesAShortOption", {"--seed", "-x"}, "option '--seed' needs a value, not the option '-x'"},
        RejectedCase{"SeedNotANumber",
                     {"--seed=abc"},
                     "seed 'abc' is not a whole number from 0 to 18446744073709551615"},
        RejectedCase{"SeedTrailing",
                     {"--seed=12x"},
                     "seed '12x' is not a whole number from 0 to 18446744073709551615"},
        // Digits past the largest seed and then a letter: not a number, rather than too large.
        RejectedCase{"SeedOfTwentyDigitsAndALetter",
                     {"--seed=99999999999999999999a"},
                     "seed '99999999999999999999a' is not a whole number from 0 to 18446744073709551615"},
        RejectedCase{
            "SeedPlusSign", {"--seed=+3"}, "seed '+3' is not a whole number from 0 to 18446744073709551615"},
        RejectedCase{
            "SeedBlank", {"--seed= 3"}, "seed ' 3' is not a whole number from 0 to 18446744073709551615"},
        RejectedCase{
            "SeedHex", {"--seed=0x10"}, "seed '0x10' is not a whole number from 0 to 18446744073709551615"},
        RejectedCase{"SeedTooLarge",
                     {"--seed=18446744073709551616"},
                     "seed '18446744073709551616' is too large: it must be a whole number from 0 to "
                     "18446744073709551615"},
        RejectedCase{"SeedControlBytesEscaped",
                     {"--seed=\x1b[2J"},
                     "seed '\\x1b[2J' is not a whole number from 0 to 18446744073709551615"},
        RejectedCase{"RecordMissing", {"--record"}, "option '--record' needs a value"},
        RejectedCase{"RecordEmpty", {"--record="}, "option '--record' needs a file name"},
        RejectedCase{"ReplayEmpty", {"--replay="}, "option '--replay' needs a file name"},
        RejectedCase{"ResumeEmpty", {"--resume", ""}, "option '--resume' needs a file name"},
        RejectedCase{"RecordTakesTheNextOption",
                     {"--record", "--plain"},
                     "option '--record' needs a file name, not the option '--plain'; a file of that name is "
                     "'./--plain'"},
        RejectedCase{
            "ReplayTakesAShortOption",
            {"--replay", "-x"},
            "option '--replay' needs a file name, not the option '-x'; a file of that name is './-x'"},
        RejectedCase{"AmbiguousAbbreviation",
                     {"--re=a"},
                     "option '--re' is ambiguous: it could be '--record', '--replay', '--resume'"},
        RejectedCase{
            "AmbiguousWithoutValue", {"--s"}, "option '--s' is ambiguous: it could be '--seed', '--speed'"},
        RejectedCase{"SpeedInPlain",
                     {"--replay=a", "--plain", "--speed=2"},
                     "options '--speed' and '--plain' exclude each other"},
        RejectedCase{"SpeedInJson",
                     {"--replay=a", "--json", "--speed=2"},
                     "options '--speed' and '--json' exclude each other"},
        RejectedCase{"ReplayWithResume",
                     {"--replay=a", "--resume=b"},
                     "options '--replay' and '--resume' exclude each other"},
        RejectedCase{"RecordAReplay",
                     {"--replay=a", "--record=b"},
                     "options '--record' and '--replay' exclude each other"},
        RejectedCase{"RecordAResume",
                     {"--resume=a", "--record=b"},
                     "options '--record' and '--resume' exclude each other"},
        RejectedCase{"SeedOfAReplay",
                     {"--replay=a", "--seed=1"},
                     "options '--seed' and '--replay' exclude each other"},
        RejectedCase{"SeedOfAResume",
                     {"--resume=a", "--seed=1"},
                     "options '--seed' and '--resume' exclude each other"},
        RejectedCase{"WatchAResume",
                     {"--watch=a", "--resume=b"},
                     "options '--resume' and '--watch' exclude each other"},
        RejectedCase{"RecordAWatch",
                     {"--record=b", "--watch=a"},
                     "options '--record' and '--watch' exclude each other"},
        RejectedCase{
            "SeedOfAWatch", {"--watch=a", "--seed=1"}, "options '--seed' and '--watch' exclude each other"},
        RejectedCase{"SpeedOfAWatch", {"--watch=a", "--speed=2"}, "option '--speed' needs '--replay'"},
        RejectedCase{"OverwriteAlone", {"--overwrite"}, "option '--overwrite' needs '--record'"},
        RejectedCase{
            "OverwriteAResume", {"--resume=a", "--overwrite"}, "option '--overwrite' needs '--record'"},
        RejectedCase{"SpeedAlone", {"--speed=2"}, "option '--speed' needs '--replay'"},
        RejectedCase{"SpeedOfAResume", {"--resume=a", "--speed=2"}, "option '--speed' needs '--replay'"},
        RejectedCase{"AsciicastAlone", {"--asciicast"}, "option '--asciicast' needs '--replay'"},
        RejectedCase{"AsciicastInPlain",
                     {"--replay=a", "--asciicast", "--plain"},
                     "options '--asciicast' and '--plain' exclude each other"},
        RejectedCase{"AsciicastInJson",
                     {"--replay=a", "--asciicast", "--json"},
                     "options '--asciicast' and '--json' exclude each other"},
        RejectedCase{
            "SpeedZero", {"--replay=a", "--speed=0"}, "speed '0' is not a number above 0 and at most 1000"},
        RejectedCase{"SpeedNegative",
                     {"--replay=a", "--speed=-2"},
                     "speed '-2' is not a number above 0 and at most 1000"},
        RejectedCase{"SpeedTooFast",
                     {"--replay=a", "--speed=1000.5"},
                     "speed '1000.5' is not a number above 0 and at most 1000"},
        RejectedCase{"SpeedNotANumber",
                     {"--replay=a", "--speed=fast"},
                     "speed 'fast' is not a number above 0 and at most 1000"},
        RejectedCase{"SpeedExponent",
                     {"--replay=a", "--speed=1e3"},
                     "speed '1e3' is not a number above 0 and at most 1000"},
        RejectedCase{"SpeedNotFinite",
                     {"--replay=a", "--speed=inf"},
                     "speed 'inf' is not a number above 0 and at most 1000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the fields that the table of accepted lines does not compare, mixing the joined form with
// "=" and the form with a separate value.
TEST(ParseOptions, TakesTheJournalOptions) {
    const Options recorded = Parse({"--plain", "--record", "game.journal", "--seed=4"}).options;
    EXPECT_EQ(recorded.record, std::optional<std::string>("game.journal"));
    EXPECT_EQ(recorded.seed, std::optional<std::uint64_t>(4));
    // Overwriting must be asked for: --record alone leaves it off, and the next line turns it on.
    EXPECT_FALSE(recorded.overwrite);
    EXPECT_TRUE(Parse({"--record=g", "--overwrite"}).options.overwrite);
    // The file name holds a blank, which must survive because it arrives inside a single argument.
    // The speed 2.5 has an exact binary form, so comparing it for equality further down is sound.
    const ParsedOptions replayed = Parse({"--replay=a journal", "--speed", "2.5", "--asciicast"});
    EXPECT_EQ(replayed.error, "");
    EXPECT_EQ(replayed.options.replay, std::optional<std::string>("a journal"));
    EXPECT_EQ(replayed.options.speed, std::optional<double>(2.5));
    EXPECT_TRUE(replayed.options.asciicast);
    EXPECT_EQ(Parse({"--resume=j", "--json"}).options.resume, std::optional<std::string>("j"));
    // The upper limit itself is allowed; the refused table has 1000.5 just beyond it.
    EXPECT_EQ(Parse({"--replay=j", "--speed=1000"}).error, "");
}

// GNU getopt may move arguments that are not options behind the options while it scans. Here
// "stray" stands before "--plain", the order that would be swapped, and the caller's array must
// still show it afterwards.
TEST(ParseOptions, LeavesArgvInItsOrder) {
    const char* argv[] = {"arenatown", "stray", "--plain", nullptr};
    Parse({});
    // The count of 3 leaves out the closing null pointer, as for main. The result is dropped
    // because only the array's order is of interest.
    ParseOptions(3, argv);
    EXPECT_STREQ(argv[1], "stray");
    EXPECT_STREQ(argv[2], "--plain");
}

// Where the environment asks getopt to stop at the first argument that is no
// option, the options after it still count: --help still wins, and the stray
// argument is still named after a problem with an option.
TEST(ParseOptions, ReadsOptionsAfterAStrayOneUnderPosixlyCorrect) {
    // The variable belongs to the whole process, so all three lines are parsed first and it is
    // removed before the results are checked. Later tests then run without it.
    setenv("POSIXLY_CORRECT", "1", 1);
    const ParsedOptions help = Parse({"stray", "--help"});
    const ParsedOptions bogus = Parse({"stray", "--bogus"});
    const ParsedOptions plain = Parse({"--plain", "stray", "--json"});
    unsetenv("POSIXLY_CORRECT");
    EXPECT_TRUE(help.options.help);
    EXPECT_EQ(help.error, "");
    EXPECT_EQ(bogus.error, "unknown option '--bogus'");
    // The line also holds --plain and --json, which exclude each other, yet the stray argument is
    // what the message must name.
    EXPECT_EQ(plain.error, "unexpected argument 'stray'");
}

// getopt keeps its position in global variables. The first call ends in an error on purpose, so
// that leftovers from a refused line would spoil the good ones that follow.
TEST(ParseOptions, StartsAfreshOnEveryCall) {
    EXPECT_NE(Parse({"--bogus"}).error, "");
    EXPECT_EQ(Parse({"--plain"}).error, "");
    EXPECT_TRUE(Parse({"--plain"}).options.plain);
}

TEST(UsageText, ListsEveryOptionOnItsOwnLine) {
    const std::string usage = UsageText("");
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(usage.rfind("Usage: arenatown [OPTION]...\n", 0), 0u);
    // The leading line break and two blanks tie each option to the start of its own line; a
    // mention in the middle of another line does not count. The blanks after the option also pin
    // the column where its description begins.
    for (const char* line :
         {"\n  --plain         play", "\n  --json          write", "\n  --seed=N        repeat",
          "\n  --record=FILE   keep", "\n  --replay=FILE   play back", "\n  --resume=FILE   replay FILE",
          "\n  --speed=X       with --replay", "\n  --asciicast     with --replay",
          "\n  --help          show this help", "\n  --version       show the version"})
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    EXPECT_NE(usage.find("man 6 arenatown"), std::string::npos);
}

// A directory passed in must appear twice, once by itself with a closing slash and once joined to
// README.md. The blank before the bare README.md in the first check matters: with a directory in
// front, a slash would stand there and the search would fail.
TEST(UsageText, NamesTheInstalledDocumentsWhereThereAreSome) {
    EXPECT_NE(UsageText("").find(" README.md says"), std::string::npos);
    const std::string installed = UsageText("/opt/arena/share/doc/arenatown");
    EXPECT_NE(installed.find(" /opt/arena/share/doc/arenatown/\n"), std::string::npos);
    EXPECT_NE(installed.find(" /opt/arena/share/doc/arenatown/README.md says"), std::string::npos);
}

TEST(VersionText, StartsWithTheNameAndTheVersion) {
    // Including the line break means the version must end the first line, so extra text after it
    // would fail the test.
    EXPECT_EQ(VersionText().rfind(std::string("arenatown ") + ARENATOWN_VERSION + "\n", 0), 0u);
}

}  // namespace
}  // namespace arenatown
