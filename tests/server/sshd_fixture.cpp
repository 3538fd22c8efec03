/*
 * Runs real sshd processes on loopback ports for each test and builds the ssh command lines that
 * reach them. SetUp fills a scratch folder with the server's programs and a host key, then
 * StartSshd adds settings and a config for each of two servers: in one the current user is the
 * play account, in the other the watch account, so the port picks the role. Key makes a client key
 * in the same folder, and its path is what Ssh, Play, Watch and JournalOf take. TearDown stops the
 * servers before it deletes the folder.
 */
#include "sshd_fixture.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace arenatown::server {

namespace {

// The output of a shell command line, and whether it succeeded.
bool Shell(const std::string& command, std::string* output = nullptr) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return false;
    std::string out;
    char buffer[4096];
    // Reads to the end before pclose, so that a command with much output neither blocks on a full
    // pipe nor dies writing to a closed one.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
    const int status = pclose(pipe);
    if (output != nullptr) *output = out;
    // WEXITSTATUS means something only after a normal exit, so a shell killed by a signal counts
    // as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The temporary stream closes at the end of the statement, so the text is on file before a program
// started next reads it.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A port on the loopback that nothing listens on now.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0, left by the empty initialiser, has the kernel choose a free port; getsockname then
    // reads back which one.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return 0;
    }
    close(fd);
    return ntohs(address.sin_port);
}

bool Listening(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// sshd runs a key command only from a path that only root may change, every
// folder up to the root included.
std::string UnsafeFolderAbove(std::string path) {
    // Climbs from `path` to the root and returns the first folder that is missing, not root's, or
    // writable by group or others (022); empty means none is. "/a/b" leads to "/a", then "/",
    // which the slash == 0 case spells out because substr would give "". The path must be
    // absolute: one without a slash would never get shorter.
    for (;;) {
        struct stat status {};
        if (stat(path.c_str(), &status) != 0 || status.st_uid != 0 || (status.st_mode & 022) != 0)
            return path;
        if (path == "/") return {};
        const std::size_t slash = path.rfind('/');
        path = slash == 0 ? "/" : path.substr(0, slash);
    }
}

std::string UserName() {
    const passwd* entry = getpwuid(geteuid());
    return entry != nullptr ? entry->pw_name : "";
}

}  // namespace

void SshdTest::SetUp() {
    // A skip or a failed ASSERT leaves SetUp at once, but TearDown still runs, so it has to cope
    // with an empty folder_ and no servers.
    if (geteuid() != 0)
        GTEST_SKIP() << "the sshd tests run as root (as in CI): sshd needs it to start sessions";
    if (access("/usr/sbin/sshd", X_OK) != 0 || access("/usr/bin/ssh", X_OK) != 0)
        GTEST_SKIP() << "openssh-server and openssh-client are not installed (make deps installs them)";
    std::string pattern = std::string(ARENATOWN_SERVER_SCRATCH) + "/sshd-XXXXXX";
    // mkdir -p leaves the mode of an existing folder alone, and the folder check below turns down
    // one that others may write, hence the chmod.
    Shell("mkdir -p '" ARENATOWN_SERVER_SCRATCH "' && chmod 755 '" ARENATOWN_SERVER_SCRATCH "'");
    // mkdtemp writes the folder's real name over the X's in place; folder_ is set only once that
    // worked, so TearDown removes nothing else.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    if (const std::string unsafe = UnsafeFolderAbove(folder_); !unsafe.empty())
        GTEST_SKIP() << "sshd refuses key commands under " << unsafe
                     << ", which is not root's alone; build in a folder that is";
    // sshd's privilege separation folder, which the system's sshd service makes.
    mkdir("/run/sshd", 0755);

    // The server's programs, as setup installs them.
    const std::string lib = folder_ + "/lib";
    ASSERT_TRUE(Shell("install -d -m 0755 '" + lib + "' '" + State() +
                      "' && cd '" ARENATOWN_SERVER_SOURCE
                      "' && install -m 0755 login authorized-keys sshd-config '" +
                      lib + "/' && install -m 0644 read-config '" + lib + "/'"));
    std::string output;
    ASSERT_TRUE(Shell("ssh-keygen -q -t ed25519 -N '' -f '" + folder_ + "/host_key'", &output)) << output;
    sshds_.push_back(StartSshd("play", UserName(), "no-such-watcher", playPort_));
    sshds_.push_back(StartSshd("watch", "no-such-player", UserName(), watchPort_));
    // StartSshd returns a value and so can't use ASSERT; it reports an sshd that exited early by
    // setting its port to 0, and the test ends here.
    ASSERT_GT(playPort_, 0);
    ASSERT_GT(watchPort_, 0);
}

pid_t SshdTest::StartSshd(const std::string& name, const std::string& playUser, const std::string& watchUser,
                          int& port) {
    const std::string settings = folder_ + "/" + name + ".conf";
    WriteFile(settings, "ARENATOWN_GAME=" ARENATOWN_BINARY "\nARENATOWN_STATE=" + State() +
                            "\nARENATOWN_PLAY_USER=" + playUser + "\nARENATOWN_WATCH_USER=" + watchUser +
                            "\nARENATOWN_LOGIN=" + folder_ + "/lib/login" +
                            "\nARENATOWN_LARGEST_JOURNAL=1048576\nARENATOWN_MOST_GAMES=50\n");
    std::string fragment;
    // The fragment is what sshd-config prints. Shell mixes in its error text, so the same string
    // explains a failure.
    EXPECT_TRUE(Shell("'" + folder_ + "/lib/sshd-config' '" + settings + "' '" + folder_ +
                          "/lib/authorized-keys' " + UserName() + " " + playUser + " " + watchUser,
                      &fragment))
        << fragment;
    port = FreePort();
    const std::string config = folder_ + "/sshd_" + name + "_config";
    // For most keywords sshd keeps the first value it reads, so these lines win over the same ones
    // in the fragment after them.
    WriteFile(config, "Port " + std::to_string(port) + "\nListenAddress 127.0.0.1\nHostKey " + folder_ +
                          "/host_key\nPidFile " + folder_ + "/sshd_" + name +
                          ".pid\nUsePAM no\nPermitRootLogin prohibit-password\nLogLevel VERBOSE\n" +
                          fragment);
    const std::string log = folder_ + "/sshd.log";
    const pid_t pid = fork();
    if (pid == 0) {
        // With -D sshd stays in the foreground, so the pid from fork is the server's own, the one
        // TearDown signals and waits for.
        execl("/usr/sbin/sshd", "/usr/sbin/sshd", "-D", "-f", config.c_str(), "-E", log.c_str(), nullptr);
        // Reached only if execl fails. _exit keeps the child from running the test program's exit
        // handlers or flushing its copied buffers.
        _exit(127);
    }
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!Listening(port) && std::chrono::steady_clock::now() < limit) {
        // An sshd that has already exited, say over a bad config, ends the wait at once instead of
        // after five seconds. It is reaped here, and -1 tells TearDown to leave it out.
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            ADD_FAILURE() << "sshd did not start:\n" << SshdLog();
            port = 0;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!Listening(port)) ADD_FAILURE() << "sshd does not listen on " << port << ":\n" << SshdLog();
    return pid;
}

void SshdTest::TearDown() {
    for (const pid_t pid : sshds_) {
        // kill with -1 would signal every process this user may signal, not one server.
        if (pid <= 0) continue;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    if (!folder_.empty()) Shell("rm -rf '" + folder_ + "'");
}

// Rewrites the line in both accounts' settings: ARENATOWN_MOST_GAMES with "2" turns "=50" into
// "=2". The | delimiter lets values hold slashes, but not | itself. sed succeeds without a match
// too, so a name that isn't in the file changes nothing and reports nothing.
void SshdTest::SetSetting(const std::string& name, const std::string& value) {
    for (const char* account : {"play", "watch"}) {
        std::string output;
        EXPECT_TRUE(Shell(
            "sed -i 's|^" + name + "=.*|" + name + "=" + value + "|' '" + folder_ + "/" + account + ".conf'",
            &output))
            << output;
    }
}

// Makes the key pair on first use and returns the same private key path after that, so one name
// stays one player within a test. The name goes into the shell command unquoted and must be a
// plain word.
std::string SshdTest::Key(const std::string& name) {
    const std::string path = folder_ + "/" + name + "_key";
    if (access(path.c_str(), R_OK) != 0) {
        std::string output;
        EXPECT_TRUE(Shell("ssh-keygen -q -t ed25519 -N '' -C " + name + " -f '" + path + "'", &output))
            << output;
    }
    return path;
}

pty::Options SshdTest::Ssh(bool play, const std::string& key, const std::vector<std::string>& extra,
                           const std::vector<std::string>& command) const {
    pty::Options options;
    options.program = "/usr/bin/ssh";
    // Leaves out the user's own ssh config, agent keys and known hosts, so the result depends on
    // `key` alone; accept-new takes the fresh host key without asking.
    options.arguments = {"-F", "/dev/null",
                         "-i", key,
                         "-o", "IdentitiesOnly=yes",
                         "-o", "UserKnownHostsFile=" + folder_ + "/known_hosts",
                         "-o", "StrictHostKeyChecking=accept-new",
                         "-o", "LogLevel=ERROR",
                         "-p", std::to_string(play ? playPort_ : watchPort_)};
    options.arguments.insert(options.arguments.end(), extra.begin(), extra.end());
    // ssh takes what follows the destination as the remote command, so `extra` goes before it and
    // `command` after.
    options.arguments.push_back(UserName() + "@127.0.0.1");
    options.arguments.insert(options.arguments.end(), command.begin(), command.end());
    return options;
}

std::unique_ptr<pty::Session> SshdTest::Play(const std::string& key, const std::vector<std::string>& extra,
                                             const std::vector<std::string>& command) const {
    std::vector<std::string> options = {"-t"};
    options.insert(options.end(), extra.begin(), extra.end());
    return std::make_unique<pty::Session>(Ssh(true, key, options, command));
}

std::unique_ptr<pty::Session> SshdTest::Watch(const std::string& key) const {
    return std::make_unique<pty::Session>(Ssh(false, key, {"-t"}));
}

// Works out the folder from the key's fingerprint: "256 SHA256:ab+c/d ..." gives the second field,
// then "ab+c/d", then "ab-c_d". The slash has to go, as it would split the folder name in two.
std::string SshdTest::JournalOf(const std::string& key) const {
    std::string output;
    EXPECT_TRUE(Shell("ssh-keygen -l -E sha256 -f '" + key + ".pub'", &output)) << output;
    std::istringstream fields(output);
    std::string bits, fingerprint;
    fields >> bits >> fingerprint;
    std::string player = fingerprint.substr(std::string("SHA256:").size());
    std::replace(player.begin(), player.end(), '+', '-');
    std::replace(player.begin(), player.end(), '/', '_');
    return State() + "/" + player + "/current.journal";
}

std::vector<std::string> SshdTest::JournalsOf(const std::string& key) const {
    const std::string current = JournalOf(key);
    const std::string folder = current.substr(0, current.rfind('/'));
    std::vector<std::string> names;
    // A player without a folder yet gets an empty list, not a failure.
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (std::string(entry->d_name).ends_with(".journal")) names.push_back(entry->d_name);
        closedir(dir);
    }
    // readdir gives no fixed order; sorting lets tests compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that can't be opened reads as empty text.
std::string SshdTest::Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string SshdTest::SshdLog() const { return Read(folder_ + "/sshd.log"); }

}  // namespace arenatown::server
