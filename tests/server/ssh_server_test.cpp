#include <arpa/inet.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "real_game.h"
#include "sshd_fixture.h"

namespace arenatown::server {
namespace {

using namespace pty;
// The pseudo-terminal's clock, not the game's (which the screens' declarations bring in).
using pty::Clock;

// What the login program says, as the tests look for it.
constexpr const char* kPlayedElsewhere = "Your game is being played on another connection now";
constexpr const char* kGamesNow = "Games being played now:";

std::vector<std::string> Rows(const Session& session) {
    std::vector<std::string> rows;
    for (int row = 1; row <= session.size().rows; ++row) rows.push_back(session.Row(row));
    return rows;
}

::testing::AssertionResult Contains(Session& session, const std::string& text,
                                    Clock::duration limit = kLimit) {
    if (session.WaitUntil([&] { return session.Transcript().find(text) != std::string::npos; }, limit))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "never said \"" << text << "\"\n" << session.Transcript();
}

// The environment of a game that runs with `home` as its HOME and has
// `entry`, as NAME=value entries; empty when there is none.
std::vector<std::string> GameEnvironment(const std::string& home, const std::string& entry) {
    DIR* proc = opendir("/proc");
    std::vector<std::string> found;
    while (const dirent* process = proc ? readdir(proc) : nullptr) {
        const std::string folder = std::string("/proc/") + process->d_name;
        char exe[4096] = {};
        if (readlink((folder + "/exe").c_str(), exe, sizeof exe - 1) <= 0 ||
            std::string(exe) != ARENATOWN_BINARY)
            continue;
        std::ifstream file(folder + "/environ", std::ios::binary);
        std::vector<std::string> entries;
        for (std::string variable; std::getline(file, variable, '\0');) entries.push_back(variable);
        const auto has = [&](const std::string& e) {
            return std::find(entries.begin(), entries.end(), e) != entries.end();
        };
        if (has("HOME=" + home) && has(entry)) found = entries;
    }
    if (proc) closedir(proc);
    return found;
}

class Server : public SshdTest {
protected:
    // Waits until the journal holds `text`, written by the game on the server.
    ::testing::AssertionResult JournalHolds(const std::string& journal, const std::string& text) {
        const auto limit = Clock::now() + kLimit;
        while (Clock::now() < limit)
            if (Read(journal).find(text) != std::string::npos) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << journal << " never held \"" << text << "\":\n"
                                             << Read(journal);
    }
};

// A new key plays a game of its own; the connection killed in the middle of
// a typed amount, the same key logs in to the same screen; a second login
// while that game plays is told so and changes nothing; another key has a
// game of its own.
TEST_F(Server, AKeysGameResumesAfterADroppedConnectionAndIsPlayedOnceAtATime) {
    const std::string key = Key("player");
    const std::string journal = JournalOf(key);
    auto first = Play(key);
    ASSERT_TRUE(ToTown(*first));
    ASSERT_TRUE(TownToArmoryList(*first));
    first->Send("1");
    ASSERT_TRUE(JournalHolds(journal, " 1\n"));
    ASSERT_TRUE(first->WaitUntil([&] {
        for (int row = 1; row <= first->size().rows; ++row)
            if (first->Row(row).starts_with(text::kChooseNumber) &&
                TypedAfter(*first, row, text::kChooseNumber) == "1")
                return true;
        return false;
    })) << first->Dump();
    const std::vector<std::string> before = Rows(*first);
    first->Signal(SIGKILL);
    first->WaitExit();
    // The server's sshd hangs the game up, which notes the end of its sitting.
    ASSERT_TRUE(JournalHolds(journal, " signal\n"));

    auto again = Play(key);
    ASSERT_TRUE(ShowsSomewhere(*again, text::kListFirst));
    EXPECT_TRUE(again->WaitUntil([&] { return Rows(*again) == before; })) << again->Dump();

    const std::string held = Read(journal);
    auto second = Play(key);
    EXPECT_TRUE(EndsWith(*second, 1));
    EXPECT_TRUE(Contains(*second, kPlayedElsewhere));
    EXPECT_EQ(Read(journal), held);
    EXPECT_TRUE(again->Running());

    auto other = Play(Key("other"));
    EXPECT_TRUE(ShowsRow(*other, 1, text::kColourQuestion));
    EXPECT_NE(JournalOf(Key("other")), journal);
}

// A game that ended is kept under a dated name, and the next login begins anew.
TEST_F(Server, AGameThatEndedStartsAnewOnTheNextLogin) {
    const std::string key = Key("player");
    auto game = Play(key);
    ASSERT_TRUE(ToTown(*game));
    game->Send(keys::kEscape);
    ASSERT_TRUE(EndsWith(*game, 0));
    EXPECT_EQ(JournalsOf(key), std::vector<std::string>{"current.journal"});

    auto next = Play(key);
    ASSERT_TRUE(ShowsRow(*next, 1, text::kColourQuestion));
    const std::vector<std::string> journals = JournalsOf(key);
    ASSERT_EQ(journals.size(), 2U);
    EXPECT_EQ(journals.back(), "current.journal");
    EXPECT_NE(Read(State() + "/" + JournalOf(key).substr(State().size() + 1, 43) + "/" + journals.front())
                  .find(" escape\n"),
              std::string::npos);
}

// A host's limits, each said when it is reached: the most games at once,
// and the largest journal, past which the game goes on unrecorded and the
// next login keeps it and begins anew.
TEST_F(Server, TheLimitsOfAHostAreSaidWhenReached) {
    Sshd().SetSetting("ARENATOWN_MOST_GAMES", "1");
    auto first = Play(Key("first"));
    ASSERT_TRUE(ShowsRow(*first, 1, text::kColourQuestion));
    auto second = Play(Key("second"));
    EXPECT_TRUE(EndsWith(*second, 1));
    EXPECT_TRUE(Contains(*second, "The server is full"));
    first.reset();

    Sshd().SetSetting("ARENATOWN_MOST_GAMES", "50");
    Sshd().SetSetting("ARENATOWN_LARGEST_JOURNAL", "1024");
    const std::string key = Key("third");
    auto full = Play(key);
    ASSERT_TRUE(ToTown(*full));
    // Back and forth between the town and the armory's door until the journal is full.
    for (int i = 0; i < 150; ++i) full->Send(text::kTownToStoreFront + text::kStoreFrontToTown);
    ASSERT_TRUE(JournalHolds(JournalOf(key), "written short"));
    full->Send(keys::kEscape);
    EXPECT_TRUE(EndsWith(*full, 0));
    EXPECT_LE(Read(JournalOf(key)).size(), 1024U);

    auto next = Play(key);
    ASSERT_TRUE(Contains(*next, "has reached the largest size"));
    next->Send("\r");
    EXPECT_TRUE(ShowsRow(*next, 1, text::kColourQuestion));
    EXPECT_EQ(JournalsOf(key).size(), 2U);
}

// A command of the client's, forwarding either way and logins without a
// key get nothing but the game.
TEST_F(Server, NothingButTheGameGetsThrough) {
    const std::string key = Key("player");
    auto shell = Play(key, {"/bin/sh", "-c", "'echo sh''ell ran'"});
    EXPECT_TRUE(ShowsRow(*shell, 1, text::kColourQuestion));
    EXPECT_EQ(shell->Transcript().find("shell ran"), std::string::npos);
    shell.reset();

    // Of the client's environment the game sees the terminal's type and the locale.
    auto sent =
        std::make_unique<Session>(Ssh(true, key, {"-t", "-o", "SetEnv=LC_ALL=C.UTF-8 ARENATOWN_EVIL=1"}));
    ASSERT_TRUE(ShowsRow(*sent, 1, text::kColourQuestion));
    std::vector<std::string> environment;
    ASSERT_TRUE(
        sent->WaitUntil([&] { return !(environment = GameEnvironment(State(), "LC_ALL=C.UTF-8")).empty(); }));
    std::sort(environment.begin(), environment.end());
    EXPECT_EQ(environment,
              (std::vector<std::string>{"HOME=" + State(), "LC_ALL=C.UTF-8",
                                        "PATH=/usr/local/bin:/usr/bin:/bin", "TERM=xterm-256color"}));
    sent.reset();

    // Without a terminal the game plays in lines, still the game.
    auto piped = std::make_unique<Session>(Ssh(true, key, {"-T"}, {"/bin/sh"}));
    EXPECT_TRUE(Contains(*piped, text::kColourQuestion));
    piped.reset();

    auto remote = std::make_unique<Session>(
        Ssh(true, key, {"-N", "-o", "ExitOnForwardFailure=yes", "-R", "0:127.0.0.1:9"}));
    EXPECT_TRUE(EndsWith(*remote, 255));
    EXPECT_TRUE(Contains(*remote, "forwarding failed"));

    auto through = std::make_unique<Session>(Ssh(true, key, {"-W", "127.0.0.1:9"}));
    EXPECT_TRUE(EndsWith(*through, 255));
    EXPECT_TRUE(Contains(*through, "stdio forwarding failed"));

    // -L: the client listens, but the server opens nothing for it.
    const int local = 20000 + getpid() % 20000;
    auto forward =
        std::make_unique<Session>(Ssh(true, key, {"-N", "-L", std::to_string(local) + ":127.0.0.1:9"}));
    const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(local));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_TRUE(forward->WaitUntil(
        [&] { return connect(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0; }));
    // The connection is closed without a byte from the port behind it.
    pollfd ready{socketFd, POLLIN, 0};
    char byte = 0;
    EXPECT_EQ(poll(&ready, 1, 5000), 1);
    EXPECT_EQ(read(socketFd, &byte, 1), 0);
    close(socketFd);
    forward.reset();

    auto password = std::make_unique<Session>(
        Ssh(true, key,
            {"-o", "PubkeyAuthentication=no", "-o", "PreferredAuthentications=password,keyboard-interactive",
             "-o", "BatchMode=yes"}));
    EXPECT_TRUE(EndsWith(*password, 255));
    EXPECT_TRUE(Contains(*password, "Permission denied (publickey)"));
}

// The watcher's list names the game being played; the chosen game's screens
// follow the player's, each within a second; the watcher's keys never reach
// the game, Escape goes back to the list and q leaves.
TEST_F(Server, AWatcherSeesThePlayersScreensAndItsKeysStayWithIt) {
    const std::string key = Key("player");
    const std::string journal = JournalOf(key);
    auto player = Play(key);
    ASSERT_TRUE(ToInstructions(*player));

    auto watcher = Watch(Key("watcher"));
    const std::string player8 = journal.substr(State().size() + 1, 8);
    ASSERT_TRUE(Contains(*watcher, "1) player " + player8 + ", last key"));
    watcher->Send("1\r");
    ASSERT_TRUE(ShowsRow(*watcher, 1, text::kInstructionsFirst));

    player->Send(" ");
    ASSERT_TRUE(ShowsRow(*player, 1, text::kTown));
    EXPECT_TRUE(ShowsRow(*watcher, 1, text::kTown, 1s));

    // The watcher's key would take the game to the street.
    const std::string held = Read(journal);
    watcher->Send(text::kTownToStreet);
    watcher->WaitQuiet(200ms);
    EXPECT_EQ(Read(journal), held);
    player->Send(text::kTownToStoreFront);
    ASSERT_TRUE(ShowsRow(*player, 1, text::kStoreFront));
    EXPECT_TRUE(ShowsRow(*watcher, 1, text::kStoreFront, 1s));

    watcher->Send(keys::kEscape);
    EXPECT_TRUE(watcher->WaitUntil([&] {
        const std::string& said = watcher->Transcript();
        return said.find(kGamesNow) != said.rfind(kGamesNow);
    })) << watcher->Transcript();
    watcher->Send("q\r");
    EXPECT_TRUE(EndsWith(*watcher, 0));
    EXPECT_TRUE(player->Running());
    EXPECT_TRUE(ShowsRow(*player, 1, text::kStoreFront));
}

}  // namespace
}  // namespace arenatown::server
