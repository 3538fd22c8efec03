/*
 * Gives each test its own LoopbackSshd and passes the helpers on to it. SetUp creates and starts
 * the server; the non-static helpers dereference it, so they may be called only once SetUp has got
 * that far. Ssh just builds a command line, while Play and Watch open a pty session with it, on
 * the play or the watch side.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "loopback_sshd.h"
#include "pty_session.h"

namespace arenatown::server {

// A test with a loopback sshd of its own (see LoopbackSshd), skipped with
// the reason where none can run.
class SshdTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Asked before anything is created: a machine that can't run sshd skips the test, whereas
        // a failed Start below fails it.
        if (const std::string reason = LoopbackSshd::Unusable(); !reason.empty()) GTEST_SKIP() << reason;
        std::string error;
        sshd_ = std::make_unique<LoopbackSshd>();
        ASSERT_TRUE(sshd_->Start(ARENATOWN_SERVER_SCRATCH, "", error)) << error;
    }

    LoopbackSshd& Sshd() { return *sshd_; }
    std::string Key(const std::string& name) { return sshd_->Key(name); }
    pty::Options Ssh(bool play, const std::string& key, const std::vector<std::string>& extra = {},
                     const std::vector<std::string>& command = {}) const {
        return sshd_->Ssh(play, key, extra, command);
    }
    // With a terminal, as a player's ssh has.
    std::unique_ptr<pty::Session> Play(const std::string& key,
                                       const std::vector<std::string>& command = {}) const {
        return std::make_unique<pty::Session>(Ssh(true, key, {"-t"}, command));
    }
    std::unique_ptr<pty::Session> Watch(const std::string& key) const {
        return std::make_unique<pty::Session>(Ssh(false, key, {"-t"}));
    }
    std::string JournalOf(const std::string& key) const { return sshd_->JournalOf(key); }
    std::vector<std::string> JournalsOf(const std::string& key) const { return sshd_->JournalsOf(key); }
    std::string State() const { return sshd_->State(); }
    static std::string Read(const std::string& path) { return LoopbackSshd::Read(path); }

private:
    // Null until SetUp gets past its skip. gtest builds a new fixture for each test, so no server
    // is shared between tests.
    std::unique_ptr<LoopbackSshd> sshd_;
};

}  // namespace arenatown::server
