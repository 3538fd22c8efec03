#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "run_game.h"
#include "screens.h"

namespace arenatown::transcripts {
namespace {

// Past the instructions into the armory, then an amount typed, out of the
// armory and quit.
std::string Keys(const std::string& amount) {
    return screens::kStartInMonochrome + screens::kTownToArmory + amount + screens::kLeaveArmory + "\x1b";
}

GameRun Play(const std::string& mode, const std::string& keys) {
    return RunGame({"--" + mode, "--seed", "1"}, keys);
}

// Key sequences the game does not know, in the town and in an amount, leave
// no trace: the game goes as if they had not been sent.
TEST(ScriptKeys, UnknownSequencesAreIgnoredWhole) {
    const std::string sent = screens::kStartInMonochrome + "\x1b[1;9Z\x1b[2^" + screens::kTownToArmory +
                             std::to_string(item::LongSword) + "\x1b[25~\x1b[97;5u\r" +
                             screens::kLeaveArmory + "\x1b";
    for (const char* mode : {"plain", "json"}) {
        const GameRun run = Play(mode, sent);
        EXPECT_EQ(run.status, 0) << mode;
        EXPECT_EQ(run.out, Play(mode, Keys(screens::Buy(item::LongSword))).out) << mode;
    }
}

// é in UTF-8 is the PC's character 130: not a digit, and no ASCII either.
TEST(ScriptKeys, APcCharacterInAnAmountIsRedoFromStartAndPlainShowsItAsAQuestionMark) {
    const GameRun plain = Play("plain", Keys("3\xc3\xa9\r"));
    EXPECT_EQ(plain.status, 0);
    EXPECT_NE(plain.out.find(" Choose a number? 3?\nRedo from start\n Choose a number? " +
                             std::to_string(kExitStoreChoice) + "\n"),
              std::string::npos)
        << plain.out;
    for (char ch : plain.out) EXPECT_LT(static_cast<unsigned char>(ch), 128) << "byte above 127";

    const GameRun json = Play("json", Keys("3\xc3\xa9\r"));
    bool shown = false;
    std::istringstream lines(json.out);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json frame = nlohmann::json::parse(line);
        for (const auto& row : frame["rows"])
            shown = shown || row.get<std::string>() == " Choose a number? 3\xc3\xa9";
    }
    EXPECT_TRUE(shown) << json.out;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// A script far longer than what the game has taken so far stays in the pipe:
// 3,000 visits to the inventory, Escape, then 32 MB that are never read. The
// keys come from a shell, so that no large buffer of this process is counted
// in the children's memory.
TEST(ScriptKeys, ALongScriptIsReadNoFasterThanTheGameTakesIt) {
    if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer's own memory hides the game's";
    const std::string command =
        "{ printf 'n '; head -c 6000 /dev/zero | tr '\\0' i; printf '\\033'; head -c 33554432 /dev/zero "
        "2>/dev/null; } "
        "| " +
        std::string(ARENATOWN_BINARY) + " --plain --seed 1 > /dev/null";
    FILE* pipeline = popen(command.c_str(), "w");
    ASSERT_NE(pipeline, nullptr);
    const int status = pclose(pipeline);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss, 16 * 1024) << "kilobytes at most, of the largest child";
}

// An endless script keeps the game from ever waiting for input; SIGTERM still
// ends it, through the same way out as at a wait. Without that, only the KILL
// sent 20 seconds later would.
TEST(ScriptKeys, SigtermEndsAnEndlessScript) {
    const std::string command = "yes 1 2>/dev/null | timeout --preserve-status -k 20 0.2 " +
                                std::string(ARENATOWN_BINARY) + " --plain --seed 1 > /dev/null";
    FILE* pipeline = popen(command.c_str(), "w");
    ASSERT_NE(pipeline, nullptr);
    const int status = pclose(pipeline);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

}  // namespace
}  // namespace arenatown::transcripts
