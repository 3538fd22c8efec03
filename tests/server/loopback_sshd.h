#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "pty_session.h"

namespace arenatown::server {

// The server's own programs and sshd settings, run by a real sshd on a
// loopback port with a configuration, host key and journals' folder of its
// own. The accounts are the one running it: the play account's sshd and the
// watch account's are two, on two ports, each giving its role to that user.
class LoopbackSshd {
public:
    // Why no sshd can be run here (not root, OpenSSH missing), or "".
    static std::string Unusable();

    // Makes the folder under `preferred`, or under /run where `preferred` is
    // not root's alone all the way up (sshd runs key commands only from such
    // folders), and starts both sshds with
    // `sshdLines` added to their configuration. False and `error` on failure.
    bool Start(const std::string& preferred, const std::string& sshdLines, std::string& error);
    // Stops the sshds it started and removes the folder.
    ~LoopbackSshd();

    // Changes a setting of both accounts; the next login reads it.
    bool SetSetting(const std::string& name, const std::string& value);
    // A key of its own, made once by name.
    std::string Key(const std::string& name);
    // ssh into the play or the watch account with `key`, `extra` options and
    // a remote command given after the host.
    pty::Options Ssh(bool play, const std::string& key, const std::vector<std::string>& extra = {},
                     const std::vector<std::string>& command = {}) const;

    // The player's current journal, found as the login program names it.
    std::string JournalOf(const std::string& key) const;
    // The names of every journal of the player's folder, sorted.
    std::vector<std::string> JournalsOf(const std::string& key) const;
    std::string State() const { return folder_ + "/state"; }
    std::string Log() const;
    // The listening sshd of the play account.
    pid_t PlayPid() const { return sshds_.empty() ? -1 : sshds_.front(); }

    static std::string Read(const std::string& path);
    // The output of a shell command line, and whether it succeeded.
    static bool Shell(const std::string& command, std::string* output = nullptr);

private:
    pid_t StartSshd(const std::string& name, const std::string& playUser, const std::string& watchUser,
                    const std::string& sshdLines, int& port, std::string& error);

    std::string folder_;
    int playPort_ = 0;
    int watchPort_ = 0;
    std::vector<pid_t> sshds_;
};

}  // namespace arenatown::server
