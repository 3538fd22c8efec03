#include "our_program.h"

#include <csignal>

#include "screen_timing.h"

namespace arenatown::bench {

Program Ours(const std::string& name, const std::string& path) {
    Program p;
    p.name = name;
    p.path = path;
    p.firstScreen = [](Session& s) {
        return s.Row(1) == " Do you want this game in color?" && s.Row(2) == " y/n";
    };
    p.toPrompt = [](Session& s) {
        s.Send("n");
        if (!WaitScreen(
                s, [&] { return s.Row(4) == " Press any key to continue."; }, 5s))
            return false;
        s.Send(" ");
        return WaitScreen(
            s, [&] { return s.Row(3) == " 1) armory  2) north"; }, 5s);
    };
    // The town draws itself again on a key that does not move the player on.
    p.unforcedKey = "x";
    // A change of size as the game hears of it: the whole screen painted again.
    p.forceRepaint = [](Session& s) { s.Signal(SIGWINCH); };
    p.newScreenKeys = {
        {"2", [](Session& s) { return s.Row(4) == " 1) Arena  2) Hospital  3) Blood Bank  4) South"; }},
        {"4", [](Session& s) { return s.Row(3) == " 1) armory  2) north" && s.Row(4).empty(); }}};
    return p;
}

}  // namespace arenatown::bench
