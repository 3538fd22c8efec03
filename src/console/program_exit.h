#pragma once

#include "console/terminal.h"

namespace arenatown {

// How the game leaves from deep inside: EndProgram gives up every frame back
// to the nearest RunUntilExit, which returns the exit. Here it is a C++
// exception, so destructors restore the terminal on the way out; the web
// page, built without exceptions, links its own pair instead (see
// terminals/web/page_exit.cpp).
[[noreturn]] void EndProgram(ProgramExit exit);

// Calls body(context) until it ends the program; a body that returns ends
// it with status 0.
ProgramExit RunUntilExit(void (*body)(void*), void* context);

template <typename Body>
ProgramExit RunUntilExit(Body& body) {
    return RunUntilExit([](void* context) { (*static_cast<Body*>(context))(); }, &body);
}

}  // namespace arenatown
