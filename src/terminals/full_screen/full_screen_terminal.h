#pragma once

#include <memory>
#include <string>

#include "console/terminal.h"

namespace arenatown {

// The real terminal, drawn with the terminal database's strings. Only the
// files of this folder include the database's header, and none through this one.
class FullScreenTerminal : public Terminal {
public:
    // Opens the terminal on standard input and output; without `colours` it is
    // drawn as on a terminal that has none. On failure returns null and puts
    // one sentence for the player in `error`.
    static std::unique_ptr<FullScreenTerminal> Open(bool colours, std::string& error);
    // Restores the terminal and leaves the last presented screen readable.
    ~FullScreenTerminal() override;

    void Present(const Screen& screen, const Cursor& cursor, Wait wait) override;
    void TakeKeys(KeyQueue& keys) override;
    void WaitForInput(std::optional<Millis> deadline) override;
    void Beep() override;

private:
    FullScreenTerminal() = default;
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace arenatown
