// The floor for the start-up time: a static program that does the least a
// game can do before its first screen. It puts the terminal in key-at-a-time
// mode, writes the bytes of the game's first screen (given in the environment
// by the benchmark) in one write, and waits for a key.

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

int main() {
    termios settings{};
    if (tcgetattr(STDIN_FILENO, &settings) == 0) {
        termios keys = settings;
        keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &keys);
    }
    const char* screen = std::getenv("ARENATOWN_FLOOR_SCREEN");
    if (screen != nullptr && write(STDOUT_FILENO, screen, std::strlen(screen)) < 0) return 1;
    char key = 0;
    const bool gotKey = read(STDIN_FILENO, &key, 1) == 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &settings);
    return gotKey ? 0 : 1;
}
