/*
 * Turns the command line into options or a one-line error, and builds the texts of --help and
 * --version. One table feeds getopt, the help and the option names in messages; a new row also
 * needs an id and a case in the switch of ParseOptions. That function reads every option before it
 * judges how they go together, and passes each problem to KeepFirst, so a bad value or unknown
 * option is told before a stray argument, and that before a clash. getopt keeps its state in
 * globals such as optind and optarg, so two threads must not parse at once.
 */
#include "options.h"

#include <getopt.h>

#include <charconv>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "arenatown_version.h"
#include "console/quoted_text.h"

namespace arenatown {

namespace {

// Above every character code, so that getopt's '?' and ':' never clash.
enum OptionId : int {
    // Must stay the lowest id: GetoptProblem takes an optopt below it for the character of a short
    // option, and one from here up for an option of the table.
    kHelp = 256,
    kVersion,
    kPlain,
    kJson,
    kNoColors,
    kSeed,
    kRecord,
    kOverwrite,
    kReplay,
    kResume,
    kWatch,
    kSpeed,
    kAsciicast
};

struct OptionRow {
    const char* name;
    int argument;  // getopt's no_argument or required_argument
    OptionId id;
    // Shown behind "=" in the help; null in the rows that take no value.
    const char* valueName;
    const char* help;
};

// Every option of the program: the parser and --help both read this table.
constexpr OptionRow kOptionTable[] = {
    {"plain", no_argument, kPlain, nullptr, "play in plain lines of text, for screen readers and pipes"},
    {"json", no_argument, kJson, nullptr, "write one JSON object per line at each wait, for programs"},
    {"no-colors", no_argument, kNoColors, nullptr, "with --json: leave the colour runs out of the lines"},
    {"seed", required_argument, kSeed, "N", "repeat a game: the same N and keys give the same game"},
    {"record", required_argument, kRecord, "FILE", "keep the game's journal (its seed and keys) in FILE"},
    {"overwrite", no_argument, kOverwrite, nullptr, "with --record: replace FILE if it exists"},
    {"replay", required_argument, kReplay, "FILE", "play back the game of the journal FILE"},
    {"resume", required_argument, kResume, "FILE", "replay FILE to its end, then play on, recording on"},
    {"watch", required_argument, kWatch, "FILE", "show the game being recorded in FILE as it is played"},
    {"speed", required_argument, kSpeed, "X", "with --replay: X times the recorded pace"},
    {"asciicast", no_argument, kAsciicast, nullptr, "with --replay: write an asciicast v2 recording"},
    {"help", no_argument, kHelp, nullptr, "show this help and exit"},
    {"version", no_argument, kVersion, nullptr, "show the version and exit"},
};

// getopt_long finds the end of its table by a row of zeros, so that row must come last. The null
// flag in the other rows makes it return the row's id instead of storing it somewhere.
std::vector<option> GetoptTable() {
    std::vector<option> table;
    for (const OptionRow& row : kOptionTable) table.push_back({row.name, row.argument, nullptr, row.id});
    table.push_back({nullptr, 0, nullptr, 0});
    return table;
}

// Gives an option as it is typed: kSeed becomes "--seed", while an id that is not in the table is
// taken as a character, so 'x' becomes "-x".
std::string OptionName(int id) {
    std::string name = "-";
    for (const OptionRow& row : kOptionTable)
        if (row.id == id) return name.append("-").append(row.name);
    return name.append(1, static_cast<char>(id));
}

// Where the options' help starts: after the widest option and its value.
constexpr std::size_t kHelpColumn = 18;

// The seed, or why the text is not one.
std::optional<std::uint64_t> ParseSeed(std::string_view text, std::string& error) {
    constexpr auto kLargest = std::numeric_limits<std::uint64_t>::max();
    const std::string range = " from 0 to " + std::to_string(kLargest);
    std::uint64_t seed = 0;
    const char* end = text.data() + text.size();
    // For an unsigned type from_chars takes digits alone, with no sign or leading blank. It stops
    // quietly at the first other character, so "12x" would pass as 12 if stop were not compared
    // with the end.
    const auto [stop, code] = std::from_chars(text.data(), end, seed);
    if (code == std::errc() && stop == end) return seed;
    const std::string quoted = QuotedArgument(text);
    // On overflow from_chars still moves past all the digits. So 18446744073709551616, one above
    // the largest seed, is told as too large, while the same digits with an "x" behind them are
    // told as no whole number.
    if (code == std::errc::result_out_of_range && stop == end)
        error = "seed " + quoted + " is too large: it must be a whole number" + range;
    else if (text.size() > 1 && text.front() == '-' && text[1] >= '0' && text[1] <= '9')
        error = "seed " + quoted + " is negative: it must be a whole number" + range;
    else if (text.size() > 1 && text.front() == '-')
        // `--seed --plain`: the option took the next one as its value.
        error = "option '--seed' needs a value, not the option " + quoted;
    else
        error = "seed " + quoted + " is not a whole number" + range;
    return std::nullopt;
}

// The replay speed, or why the text is not one.
std::optional<double> ParseSpeed(std::string_view text, std::string& error) {
    // Digits with at most one point: no sign, exponent, blank or hex, as
    // strtod alone would take.
    const bool plainDecimal = !text.empty() &&
                              text.find_first_not_of("0123456789.") == std::string_view::npos &&
                              text.find('.') == text.rfind('.') && text != ".";
    // The copy gives strtod the closing null that a string_view need not have. Text that is no
    // plain decimal becomes 0 and is refused below together with a real "0"; a number too long for
    // a double becomes infinity and fails the upper limit.
    const double speed = plainDecimal ? std::strtod(std::string(text).c_str(), nullptr) : 0;
    if (speed > 0 && speed <= kFastestSpeed) return speed;
    // The limit is turned into an int because std::to_string would write a double with six
    // decimals.
    error = "speed " + QuotedArgument(text) + " is not a number above 0 and at most " +
            std::to_string(static_cast<int>(kFastestSpeed));
    return std::nullopt;
}

// The order of the calls is the order of importance: the first problem stays and later ones are
// dropped. An empty problem counts as none, so a check's result can be passed in without looking
// at it.
void KeepFirst(std::string& error, std::string problem) {
    if (error.empty() && !problem.empty()) error = std::move(problem);
}

// The options whose names start with what `element` ("--re=x") gives, when
// more than one does: ", "-separated, or "".
std::string Candidates(std::string_view element) {
    // The text between "--" and "=": "--re=x" gives "re". Without an "=" the length is npos less
    // 2, still longer than any argument, so substr takes the rest. The element must start with
    // "--", which GetoptProblem has made sure of.
    const std::string_view given = element.substr(2, element.find('=') - 2);
    std::string names;
    int count = 0;
    for (const OptionRow& row : kOptionTable) {
        if (!std::string_view(row.name).starts_with(given)) continue;
        names += (count++ == 0 ? "" : ", ") + std::string("'--") + row.name + "'";
    }
    // A single match is no ambiguity, as getopt accepts an unfinished name that fits one option.
    // "--re" fits three and gives "'--record', '--replay', '--resume'".
    return count > 1 ? names : "";
}

// What getopt reported for the element it just read, as one line.
std::string GetoptProblem(int result, const char* element) {
    const bool longForm = element != nullptr && std::string_view(element).starts_with("--");
    if (result == ':') return "option " + QuotedArgument(OptionName(optopt)) + " needs a value";
    // getopt leaves the cause in optopt. For "-x" it is the character; for "--plain=1" it is the
    // id of an option that was given a value it does not take; for a long name that is unknown or
    // ambiguous it is 0, and only then is the element itself looked at.
    if (optopt != 0 && optopt < kHelp) return "unknown option " + QuotedArgument(OptionName(optopt));
    if (optopt != 0) return "option " + QuotedArgument(OptionName(optopt)) + " takes no value";
    if (longForm) {
        const std::string_view text = element;
        if (const std::string names = Candidates(text); !names.empty())
            return "option " + QuotedArgument(text.substr(0, text.find('='))) +
                   " is ambiguous: it could be " + names;
    }
    return "unknown option " + QuotedArgument(longForm ? element : "");
}

// The file name an option was given, or why it is none: empty, or the next
// option taken as its value (`--record --plain`), as --seed refuses it.
std::optional<std::string> FileName(int id, std::string_view text, std::string& error) {
    if (text.empty()) {
        error = "option " + QuotedArgument(OptionName(id)) + " needs a file name";
        return std::nullopt;
    }
    // A lone "-" passes as a file name. For "-x" the message offers "./-x", which names the same
    // file and gets through this test.
    if (text.size() > 1 && text.front() == '-') {
        error = "option " + QuotedArgument(OptionName(id)) + " needs a file name, not the option " +
                QuotedArgument(text) + "; a file of that name is " + QuotedArgument("./" + std::string(text));
        return std::nullopt;
    }
    return std::string(text);
}

// What is wrong with the journal options given together, or "".
std::string JournalOptionsProblem(const Options& options) {
    const auto exclusive = [](const char* a, const char* b) {
        return std::string("options '--") + a + "' and '--" + b + "' exclude each other";
    };
    const auto needs = [](const char* a, const char* b) {
        return std::string("option '--") + a + "' needs '--" + b + "'";
    };
    // The order decides which clash is told when there are several: with --record, --replay and
    // --resume together it is replay against resume.
    if (options.replay && options.resume) return exclusive("replay", "resume");
    if (options.record && options.replay) return exclusive("record", "replay");
    if (options.record && options.resume) return exclusive("record", "resume");
    if (options.seed && options.replay) return exclusive("seed", "replay");
    if (options.seed && options.resume) return exclusive("seed", "resume");
    if (options.watch) {
        // Only the first entry spells out std::pair, and the type of the whole list is deduced
        // from it, so whichever entry stands first has to keep it.
        for (const auto& [given, name] : {std::pair{options.record.has_value(), "record"},
                                          {options.replay.has_value(), "replay"},
                                          {options.resume.has_value(), "resume"},
                                          {options.seed.has_value(), "seed"}})
            if (given) return exclusive(name, "watch");
    }
    // A missing partner is told only when nothing above clashes: --seed with --watch and --speed
    // is told as seed against watch, not as a speed without --replay.
    if (options.overwrite && !options.record) return needs("overwrite", "record");
    if (options.speed && !options.replay) return needs("speed", "replay");
    if (options.asciicast && !options.replay) return needs("asciicast", "replay");
    // The full screen and an asciicast have a pace; the line modes run at once.
    if (options.speed && options.plain) return exclusive("speed", "plain");
    if (options.speed && options.json) return exclusive("speed", "json");
    if (options.asciicast && options.plain) return exclusive("asciicast", "plain");
    if (options.asciicast && options.json) return exclusive("asciicast", "json");
    return {};
}

}  // namespace

ParsedOptions ParseOptions(int argc, const char* const argv[]) {
    // getopt reorders the array it reads; it works on a copy.
    std::vector<char*> arguments;
    // Only the pointers are copied. The characters stay the caller's, and optarg points into them,
    // which is why file names are kept as strings of their own.
    for (int i = 0; i < argc; ++i) arguments.push_back(const_cast<char*>(argv[i]));
    arguments.push_back(nullptr);
    const std::vector<option> table = GetoptTable();

    ParsedOptions parsed;
    Options& options = parsed.options;
    opterr = 0;  // our own messages, never getopt's
    optind = 0;  // start afresh on every call
    // "-": every argument in its turn, so that an option after a stray one is
    // still read, POSIXLY_CORRECT or not; the stray one is named after any
    // problem with the options.
    std::string stray;
    for (;;) {
        // The ":" after the "-" makes getopt report a missing value as ':' instead of '?', which
        // GetoptProblem needs to tell the two apart. No short options are listed, so "-x" ends up
        // there as unknown.
        const int result = getopt_long(argc, arguments.data(), "-:", table.data(), nullptr);
        if (result == -1) break;
        switch (result) {
            // Because of the leading "-", an argument that is no option comes back as the result
            // 1, with its text in optarg.
            case 1:
                KeepFirst(stray, "unexpected argument " + QuotedArgument(optarg));
                break;
            case kHelp:
            case kVersion:
                // The first of the two wins: after --version a later --help changes nothing, so at
                // most one of the flags is set.
                if (!options.help && !options.version)
                    (result == kHelp ? options.help : options.version) = true;
                break;
            case kPlain:
                options.plain = true;
                break;
            case kJson:
                options.json = true;
                break;
            case kNoColors:
                options.colorRuns = false;
                break;
            case kSeed: {
                std::string problem;
                // A bad value leaves the seed as it was and the loop goes on, so that a --help
                // further along is still seen. Of several good values the last one counts: "--seed
                // 1 --seed 2" gives 2.
                if (auto seed = ParseSeed(optarg, problem))
                    options.seed = seed;
                else
                    KeepFirst(parsed.error, problem);
                break;
            }
            case kRecord:
            case kReplay:
            case kResume:
            case kWatch: {
                std::string problem;
                // The four options share this body and differ only in the field they fill. Another
                // file option needs a branch of its own here, or its name would land in watch.
                std::optional<std::string>& file = result == kRecord   ? options.record
                                                   : result == kReplay ? options.replay
                                                   : result == kResume ? options.resume
                                                                       : options.watch;
                if (auto name = FileName(result, optarg, problem))
                    file = std::move(name);
                else
                    KeepFirst(parsed.error, problem);
                break;
            }
            case kOverwrite:
                options.overwrite = true;
                break;
            case kSpeed: {
                std::string problem;
                if (auto speed = ParseSpeed(optarg, problem))
                    options.speed = speed;
                else
                    KeepFirst(parsed.error, problem);
                break;
            }
            case kAsciicast:
                options.asciicast = true;
                break;
            default:
                // With a long option getopt has already moved optind past the element it failed
                // on, so that element is the one before. For a short option this may be another
                // argument, but GetoptProblem then goes by optopt alone.
                KeepFirst(parsed.error, GetoptProblem(result, arguments[optind - 1]));
                break;
        }
    }
    // After a "--" getopt stops and leaves the rest unread, so in "--plain -- x" the "x" is
    // noticed only here.
    if (optind < argc) KeepFirst(stray, "unexpected argument " + QuotedArgument(arguments[optind]));
    KeepFirst(parsed.error, stray);
    if (options.plain && options.json)
        KeepFirst(parsed.error, "options '--plain' and '--json' exclude each other");
    if (!options.colorRuns && !options.json) KeepFirst(parsed.error, "option '--no-colors' needs '--json'");
    KeepFirst(parsed.error, JournalOptionsProblem(options));
    // main looks at the error before it looks at these two flags, so an error left standing would
    // keep the help or the version from being shown.
    if (options.help || options.version) parsed.error.clear();
    return parsed;
}

// Builds the help from the option table, so its lines follow the order of the rows. An empty
// docFolder points the reader to the source instead of an installed folder.
std::string UsageText(const std::string& docFolder) {
    std::string text = std::string("Usage: ") + kProgramName + " [OPTION]...\n" +
                       "A text adventure for the terminal: arm yourself in a town, trade blood for gold\n"
                       "and fight for your life in an arena.\n\n";
    for (const OptionRow& row : kOptionTable) {
        std::string left =
            std::string("  --") + row.name + (row.valueName ? std::string("=") + row.valueName : "");
        // Pads to the help column: "  --seed=N" has 10 characters and gets 8 blanks. resize would
        // also cut a longer text, so an option wider than the column needs a larger kHelpColumn;
        // the widest now, such as "  --record=FILE", has 15.
        left.resize(kHelpColumn, ' ');
        text += left + row.help + "\n";
    }
    text +=
        "\nWith --plain at a terminal, Ctrl+R says the whole screen again and Ctrl+T the\n"
        "gold and health; neither reaches the game.\n"
        "\nKeys, terminals and exit statuses: man 6 arenatown\n";
    if (docFolder.empty()) {
        text +=
            "The guide and the file formats: README.md and docs/ in the source.\n"
            "Report bugs in the project's issue tracker; README.md says what to include.\n";
    } else {
        text += "The guide and the file formats: " + docFolder + "/\n" +
                "Report bugs in the project's issue tracker; " + docFolder +
                "/README.md says\nwhat to include.\n";
    }
    return text;
}

// Ends with its own line break, as main writes the text with fputs, which adds none.
std::string VersionText() {
    return std::string(kProgramName) + " " + ARENATOWN_VERSION +
           "\nCopyright (C) 2026 arenatown developers\n"
           "Free software under the MIT License: there is NO WARRANTY.\n";
}

}  // namespace arenatown
