// A bot that plays --json through pipes, one key for every line it reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace arenatown::transcripts {
namespace {

using nlohmann::json;

constexpr int kGames = 200;
constexpr int kMostKeys = 300;
constexpr int kLineLimitMs = 10'000;

// The program with a pipe each way, as a bot runs it.
class PipedGame {
public:
    explicit PipedGame(const std::string& seed) {
        std::signal(SIGPIPE, SIG_IGN);
        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            execl(ARENATOWN_BINARY, ARENATOWN_BINARY, "--json", "--no-colors", "--seed", seed.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        keys_ = in[1];
        lines_ = out[0];
    }
    ~PipedGame() {
        if (keys_ >= 0) close(keys_);
        if (lines_ >= 0) close(lines_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // The next line, or nothing once the output has ended or none comes in time.
    std::optional<std::string> Line() {
        for (;;) {
            if (const std::size_t end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            pollfd ready{lines_, POLLIN, 0};
            if (poll(&ready, 1, kLineLimitMs) != 1) return std::nullopt;
            char chunk[65536];
            const ssize_t got = read(lines_, chunk, sizeof chunk);
            if (got <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }
    void Send(char key) { (void)!write(keys_, &key, 1); }
    void Signal(int signal) { kill(pid_, signal); }
    void CloseKeys() {
        if (keys_ >= 0) close(keys_);
        keys_ = -1;
    }

private:
    pid_t pid_ = -1;
    int keys_ = -1;
    int lines_ = -1;
    std::string buffer_;
};

// A key the line's screen acts on, never Escape; a digit or Enter for an
// amount, "1" at a pause (it will be kept for the next screen).
char Choose(const json& line, std::mt19937& random) {
    std::vector<char> keys;
    for (const json& name : line["accepts"]) {
        const std::string key = name;
        if (key == "number") {
            for (char ch : std::string("0123456789\r\r\r\r")) keys.push_back(ch);
        } else if (key == "any") {
            keys.push_back('1');
        } else if (key.size() == 1) {
            keys.push_back(key[0]);
        }
    }
    if (keys.empty()) return '1';
    return keys[std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(random)];
}

// Every line is answered, pauses included. A key or number line is followed
// by one with one key more taken, a pause by one with as many: so at every
// line the bot knows how many of its keys wait, one for each pause it
// answered, and which screen each key went to. The game ends by death, or at
// the bot's last key by the end of its input, and says which.
TEST(JsonBot, AnsweringEveryLinePlaysTwoHundredGamesInStep) {
    int deaths = 0;
    for (int game = 1; game <= kGames; ++game) {
        SCOPED_TRACE("seed " + std::to_string(game));
        PipedGame piped(std::to_string(game));
        std::mt19937 random(static_cast<unsigned>(game));
        int sent = 0;
        int pausesAnswered = 0;
        std::optional<json> previous;
        for (;;) {
            const std::optional<std::string> text = piped.Line();
            ASSERT_TRUE(text.has_value()) << "no line after " << sent << " keys";
            const json line = json::parse(*text);
            const std::uint64_t keys = line["keys"];
            if (previous) {
                // A line read when the keys had run out took none.
                const bool tookOne = (*previous)["wait"] != "pause" && line.value("end", "") != "input";
                ASSERT_EQ(keys, std::uint64_t{(*previous)["keys"]} + (tookOne ? 1 : 0))
                    << "after a " << (*previous)["wait"] << " line";
            }
            if (line["wait"] == "end") {
                const bool died = line["rows"].dump().find("Alas, you have died.") != std::string::npos;
                EXPECT_EQ(line["end"], died ? "death" : "input");
                if (!died) {
                    EXPECT_EQ(sent, kMostKeys);
                }
                deaths += died ? 1 : 0;
                break;
            }
            ASSERT_FALSE(line["accepts"].empty());
            if (sent == kMostKeys) {
                // The keys still waiting are taken, then the input's end ends the game.
                piped.CloseKeys();
            } else {
                ASSERT_EQ(static_cast<std::uint64_t>(sent - pausesAnswered), keys) << "keys waiting";
                piped.Send(Choose(line, random));
                ++sent;
                if (line["wait"] == "pause") ++pausesAnswered;
            }
            previous = line;
        }
    }
    // Enough of them die in the arena for that ending to be checked too.
    EXPECT_GE(deaths, kGames / 10);
}

// Ended from outside while it waits for a key, the game says so on its last line.
TEST(JsonBot, TheLastLineOfAGameEndedBySigtermSaysSignal) {
    PipedGame piped("1");
    const std::optional<std::string> first = piped.Line();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(json::parse(*first)["wait"], "key");
    piped.Signal(SIGTERM);
    const std::optional<std::string> last = piped.Line();
    ASSERT_TRUE(last.has_value());
    const json line = json::parse(*last);
    EXPECT_EQ(line["wait"], "end");
    EXPECT_EQ(line["end"], "signal");
    EXPECT_FALSE(piped.Line().has_value()) << "nothing after the last line";
}

}  // namespace
}  // namespace arenatown::transcripts
