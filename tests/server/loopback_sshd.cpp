/*
 * Gives tests two real OpenSSH servers on loopback ports, one for playing and one for watching,
 * with the settings, keys, journals and log in a single temporary folder. Start has to succeed
 * first: it makes the folder, installs the server's programs in it and launches both sshds, and
 * the other members build their paths and ports from what it stored. Settings can then be changed
 * in place, keys made by name, ssh command lines built for a pseudo-terminal session, and a
 * player's journals found from the key alone. The destructor stops the sshds before it removes the
 * folder they write to.
 */
#include "loopback_sshd.h"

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

// The temporary stream is closed at the end of the statement, so the text is on file before a
// program started next reads it.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A port on the loopback that nothing listens on now.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which makes bind choose a free one; getsockname then reads back which. The
    // socket is closed so that sshd can bind the port itself. 0 means that none was found.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(fd);
    return bound ? ntohs(address.sin_port) : 0;
}

bool Listening(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Connecting is the test: a port without a listener refuses at once on the loopback.
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// The first folder from `path` up that another user than root may change.
std::string UnsafeFolderAbove(std::string path) {
    // Climbs one folder at a time: /run/a, then /run, then /, and "" if all three pass. The path
    // has to be absolute, since the climb ends only at "/".
    for (;;) {
        struct stat status {};
        // 022 is the write bits of group and others. A folder that cannot be examined, a missing
        // one included, counts as failing.
        if (stat(path.c_str(), &status) != 0 || status.st_uid != 0 || (status.st_mode & 022) != 0)
            return path;
        if (path == "/") return {};
        const std::size_t slash = path.rfind('/');
        // For "/run" the slash is at 0, and cutting there would leave an empty path instead of the
        // root.
        path = slash == 0 ? "/" : path.substr(0, slash);
    }
}

std::string UserName() {
    const passwd* entry = getpwuid(geteuid());
    return entry != nullptr ? entry->pw_name : "";
}

}  // namespace

bool LoopbackSshd::Shell(const std::string& command, std::string* output) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return false;
    std::string out;
    char buffer[4096];
    // Reads to the end of the output before pclose, so a command with much to say is not left
    // blocked on a full pipe.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
    const int status = pclose(pipe);
    if (output != nullptr) *output = out;
    // The output is handed over on failure too, as callers use it for their error text. A command
    // ended by a signal counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string LoopbackSshd::Unusable() {
    if (geteuid() != 0) return "sshd runs as root here (as in CI): it needs root to start sessions";
    if (access("/usr/sbin/sshd", X_OK) != 0 || access("/usr/bin/ssh", X_OK) != 0)
        return "openssh-server and openssh-client are not installed (make deps installs them)";
    return {};
}

bool LoopbackSshd::Start(const std::string& preferred, const std::string& sshdLines, std::string& error) {
    // Made before the check below, which would turn down a folder that does not exist yet. A
    // failure here needs no handling, as that check then picks /run.
    Shell("mkdir -p '" + preferred + "' && chmod 755 '" + preferred + "'");
    // A checkout under /tmp or a home folder is not root's alone all the way
    // up; /run, where the system's services keep their own, always is.
    const std::string parent =
        UnsafeFolderAbove(preferred).empty() ? preferred : std::string("/run/arenatown-server-tests");
    Shell("mkdir -p '" + parent + "' && chmod 755 '" + parent + "'");
    std::string pattern = parent + "/sshd-XXXXXX";
    // mkdtemp writes the name it chose over the X's in pattern. folder_ is set only once that has
    // worked, so the destructor removes nothing that was not made here.
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a folder in " + parent;
        return false;
    }
    folder_ = pattern;
    if (const std::string unsafe = UnsafeFolderAbove(folder_); !unsafe.empty()) {
        error = "sshd refuses key commands under " + unsafe + ", which is not root's alone";
        return false;
    }
    // sshd's privilege separation folder, which the system's sshd service makes.
    mkdir("/run/sshd", 0755);
    // The server's programs, as setup installs them.
    const std::string lib = folder_ + "/lib";
    std::string output;
    if (!Shell("install -d -m 0755 '" + lib + "' '" + State() +
                   "' && cd '" ARENATOWN_SERVER_SOURCE
                   "' && install -m 0755 login authorized-keys sshd-config '" +
                   lib + "/' && install -m 0644 read-config '" + lib + "/'",
               &output) ||
        !Shell("ssh-keygen -q -t ed25519 -N '' -f '" + folder_ + "/host_key'", &output)) {
        error = output;
        return false;
    }
    // Both roles belong to the same user, so one sshd could not tell them apart; each gets a
    // made-up name for the role it does not serve. The play sshd is stored first because PlayPid
    // takes the front.
    const pid_t play = StartSshd("play", UserName(), "no-such-watcher", sshdLines, playPort_, error);
    if (play > 0) sshds_.push_back(play);
    const pid_t watch =
        play > 0 ? StartSshd("watch", "no-such-player", UserName(), sshdLines, watchPort_, error) : -1;
    // Each pid is stored as soon as its sshd is up, so the destructor also stops the play sshd
    // when the watch one fails.
    if (watch > 0) sshds_.push_back(watch);
    return play > 0 && watch > 0;
}

pid_t LoopbackSshd::StartSshd(const std::string& name, const std::string& playUser,
                              const std::string& watchUser, const std::string& sshdLines, int& port,
                              std::string& error) {
    const std::string settings = folder_ + "/" + name + ".conf";
    WriteFile(settings, "ARENATOWN_GAME=" ARENATOWN_BINARY "\nARENATOWN_STATE=" + State() +
                            "\nARENATOWN_PLAY_USER=" + playUser + "\nARENATOWN_WATCH_USER=" + watchUser +
                            "\nARENATOWN_LOGIN=" + folder_ + "/lib/login" +
                            "\nARENATOWN_LARGEST_JOURNAL=1048576\nARENATOWN_MOST_GAMES=5000\n");
    std::string fragment;
    // The script's output is the part of the sshd configuration that it generates, or its
    // complaint if it fails.
    if (!Shell("'" + folder_ + "/lib/sshd-config' '" + settings + "' '" + folder_ + "/lib/authorized-keys' " +
                   UserName() + " " + playUser + " " + watchUser,
               &fragment)) {
        error = fragment;
        return -1;
    }
    port = FreePort();
    const std::string config = folder_ + "/sshd_" + name + "_config";
    // sshd keeps the first value it meets for a single-valued keyword, so the lines here win over
    // sshdLines, and those over the fragment.
    WriteFile(config, "Port " + std::to_string(port) + "\nListenAddress 127.0.0.1\nHostKey " + folder_ +
                          "/host_key\nPidFile " + folder_ + "/sshd_" + name +
                          ".pid\nUsePAM no\nPermitRootLogin prohibit-password\nLogLevel VERBOSE\n" +
                          sshdLines + fragment);
    const std::string log = folder_ + "/sshd.log";
    const pid_t pid = fork();
    // With -D sshd stays in the foreground, so the forked pid is the listener itself and can be
    // signalled and waited for. Both sshds log to the same file.
    if (pid == 0) {
        // sshd re-executes itself by the path it was started with.
        execl("/usr/sbin/sshd", "/usr/sbin/sshd", "-D", "-f", config.c_str(), "-E", log.c_str(), nullptr);
        // _exit skips the exit handlers and buffered output copied from the test process.
        _exit(127);
    }
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!Listening(port)) {
        // A child that has already exited, from a bad configuration say, ends the wait at once
        // rather than after the five seconds.
        if (waitpid(pid, nullptr, WNOHANG) == pid || std::chrono::steady_clock::now() > limit) {
            error = "sshd did not start:\n" + Log();
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pid;
}

LoopbackSshd::~LoopbackSshd() {
    for (const pid_t pid : sshds_) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    if (!folder_.empty()) Shell("rm -rf '" + folder_ + "'");
}

bool LoopbackSshd::SetSetting(const std::string& name, const std::string& value) {
    bool changed = true;
    // Shell comes before "&& changed", so the watch file is edited even if the play file failed.
    // sed only rewrites a line that exists, so the name must be one StartSshd wrote:
    // MOST_GAMES=5000 becomes MOST_GAMES=1. The value may hold slashes but no "|".
    for (const char* account : {"play", "watch"})
        changed = Shell("sed -i 's|^" + name + "=.*|" + name + "=" + value + "|' '" + folder_ + "/" +
                        account + ".conf'") &&
                  changed;
    return changed;
}

std::string LoopbackSshd::Key(const std::string& name) {
    const std::string path = folder_ + "/" + name + "_key";
    // An existing key is reused, so the same name stays the same player within a test. The path is
    // the private key's, with the public one beside it as .pub.
    if (access(path.c_str(), R_OK) != 0)
        Shell("ssh-keygen -q -t ed25519 -N '' -C " + name + " -f '" + path + "'");
    return path;
}

pty::Options LoopbackSshd::Ssh(bool play, const std::string& key, const std::vector<std::string>& extra,
                               const std::vector<std::string>& command) const {
    pty::Options options;
    options.program = "/usr/bin/ssh";
    // Keeps the user's own ssh configuration, agent keys and known hosts out of the test, and
    // accepts the new host key without a prompt.
    options.arguments = {"-F", "/dev/null",
                         "-i", key,
                         "-o", "IdentitiesOnly=yes",
                         "-o", "UserKnownHostsFile=" + folder_ + "/known_hosts",
                         "-o", "StrictHostKeyChecking=accept-new",
                         "-o", "LogLevel=ERROR",
                         "-p", std::to_string(play ? playPort_ : watchPort_)};
    // The extra options go before the host, because ssh takes what follows the host as the remote
    // command.
    options.arguments.insert(options.arguments.end(), extra.begin(), extra.end());
    options.arguments.push_back(UserName() + "@127.0.0.1");
    options.arguments.insert(options.arguments.end(), command.begin(), command.end());
    return options;
}

std::string LoopbackSshd::JournalOf(const std::string& key) const {
    std::string output;
    Shell("ssh-keygen -l -E sha256 -f '" + key + ".pub'", &output);
    std::istringstream fields(output);
    std::string bits, fingerprint;
    fields >> bits >> fingerprint;
    // ssh-keygen prints the bits, then the fingerprint. "SHA256:ab+c/d" loses its 7-character
    // prefix and becomes "ab-c_d", so a "/" cannot split the folder name. The min keeps substr in
    // range when the output is empty.
    std::string player = fingerprint.substr(std::min(fingerprint.size(), std::string("SHA256:").size()));
    std::replace(player.begin(), player.end(), '+', '-');
    std::replace(player.begin(), player.end(), '/', '_');
    return State() + "/" + player + "/current.journal";
}

std::vector<std::string> LoopbackSshd::JournalsOf(const std::string& key) const {
    const std::string current = JournalOf(key);
    const std::string folder = current.substr(0, current.rfind('/'));
    std::vector<std::string> names;
    // A player without a folder yet has an empty list.
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (std::string(entry->d_name).ends_with(".journal")) names.push_back(entry->d_name);
        closedir(dir);
    }
    // readdir gives no set order. Names that begin with a digit sort before current.journal.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened reads as "", so a test can poll for a journal before it exists.
std::string LoopbackSshd::Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string LoopbackSshd::Log() const { return Read(folder_ + "/sshd.log"); }

}  // namespace arenatown::server
