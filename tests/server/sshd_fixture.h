#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "pty_session.h"

namespace arenatown::server {

// The server's own programs and sshd settings, run by a real sshd on a
// loopback port with a configuration, host key and journals' folder of its
// own. The accounts are the one running the tests: the play account's sshd
// and the watch account's sshd are two, on two ports, each given its role.
class SshdTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A key of the test's, made once by name.
    std::string Key(const std::string& name);
    // ssh into the play or the watch account with `key` in a terminal of its
    // own, `extra` options and a remote command given after the host.
    pty::Options Ssh(bool play, const std::string& key, const std::vector<std::string>& extra = {},
                     const std::vector<std::string>& command = {}) const;
    std::unique_ptr<pty::Session> Play(const std::string& key, const std::vector<std::string>& extra = {},
                                       const std::vector<std::string>& command = {}) const;
    std::unique_ptr<pty::Session> Watch(const std::string& key) const;

    // Changes a setting of both accounts; the next login reads it.
    void SetSetting(const std::string& name, const std::string& value);

    // The player's current journal, found as the login program names it.
    std::string JournalOf(const std::string& key) const;
    // Every journal of the player's folder.
    std::vector<std::string> JournalsOf(const std::string& key) const;
    std::string State() const { return folder_ + "/state"; }
    std::string SshdLog() const;

    static std::string Read(const std::string& path);

private:
    pid_t StartSshd(const std::string& name, const std::string& playUser, const std::string& watchUser,
                    int& port);
    std::string folder_;
    int playPort_ = 0;
    int watchPort_ = 0;
    std::vector<pid_t> sshds_;
};

}  // namespace arenatown::server
