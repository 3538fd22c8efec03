#!/usr/bin/env python3
"""Writes cmake/hot_code_order.txt: the functions a game runs, in the order
the fully static link is to place them (see cmake/game_link.cmake).

    bench/hot_code_order.py build/arenatown > cmake/hot_code_order.txt

The binary must be the fully static one, with its symbols (`make build`).
Needs valgrind (callgrind), readelf and nm. The game runs in a
pseudo-terminal twice under callgrind: once to its first screen and its end
by SIGTERM, once through the bench's first keys (the colour question, the
town, a move there and back, a repaint). The functions that run before the
first screen come first, by themselves: the code of every start is then a
few contiguous windows of the kernel's fault-around, not spread among the
code of keys and of a game's end. The string functions are those the C
library picked on this machine (read from the running game), placed with
the first screen's, then the AVX2 ones valgrind's CPU gets, for machines
without AVX-512.
"""

import fcntl
import os
import re
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios

HEADER = """\
# The functions the game runs from its start to the first screen, with the
# string functions the C library chose, then those of its end and of a
# game's first keys (the colour question, the town, a move there and back, a
# repaint), for the fully static link to place first and together
# (cmake/game_link.cmake). Made by bench/hot_code_order.py from
# runs under valgrind's callgrind, the string functions as the C library
# chose them on the machine that made it first and the AVX2 ones after.
# Names are symbols, mangled; a name the linker no longer finds is skipped.
"""

# Where the first screen has been written: callgrind dumps its profile when
# the first call of this returns.
FIRST_PRESENT = "_ZN9arenatown18FullScreenTerminal7PresentERKNS_6ScreenERKNS_6CursorENS_4WaitE"

# Implementations the C library picks among by the CPU's features.
VARIANT = re.compile(r"_(avx2|avx|sse2|sse4_2|sse42|sse41|ssse3|evex|avx512|erms|unaligned|movbe|rtm)(_|$)")


def spawn(argv):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
    name = os.ttyname(slave)
    os.close(slave)
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
    actions = [(os.POSIX_SPAWN_OPEN, 0, name, os.O_RDWR, 0), (os.POSIX_SPAWN_DUP2, 0, 1),
               (os.POSIX_SPAWN_DUP2, 0, 2), (os.POSIX_SPAWN_CLOSE, master)]
    return os.posix_spawnp(argv[0], argv, env, file_actions=actions, setsid=True), master


def settle(master, quiet, first):
    """Reads until `quiet` seconds pass with no output (`first` for the first byte)."""
    got = False
    while select.select([master], [], [], quiet if got else first)[0]:
        try:
            os.read(master, 65536)
        except OSError:
            return
        got = True


def function_names(path):
    """The functions a callgrind profile names, in the order it names them."""
    with open(path) as profile:
        names = re.findall(r"^c?fn=\(\d+\) (.*)$", profile.read(), re.M)
    return [n for n in dict.fromkeys(names) if not re.search(r"[()' ]|^0x", n)]


def called(binary, keys):
    """The functions callgrind saw run: those before the first screen was
    written, then all that ran (a profile is dumped after every present, the
    first of them holding the start up to the first screen)."""
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "callgrind.out")
        pid, master = spawn(["valgrind", "-q", "--tool=callgrind", "--demangle=no",
                             "--dump-after=" + FIRST_PRESENT, "--callgrind-out-file=" + out, binary])
        settle(master, 1.0, 30)
        for key in keys:
            os.write(master, key.encode())
            settle(master, 0.3, 1)
        if keys:
            os.kill(pid, signal.SIGWINCH)
            settle(master, 0.3, 1)
        os.kill(pid, signal.SIGTERM)
        settle(master, 0.5, 5)
        os.waitpid(pid, 0)
        os.close(master)
        parts = sorted((p for p in os.listdir(scratch) if p.startswith("callgrind.out.")),
                       key=lambda p: int(p.rsplit(".", 1)[1]))
        if not parts:
            sys.exit("callgrind made no profile at the first screen: is " + FIRST_PRESENT + " still the present?")
        first = function_names(os.path.join(scratch, parts[0]))
        everything = [n for p in parts + ["callgrind.out"] for n in function_names(os.path.join(scratch, p))]
    return first, list(dict.fromkeys(everything))


def text_symbols(binary):
    """The binary's functions by address (the first name of each)."""
    symbols = {}
    for line in subprocess.run(["nm", "--defined-only", binary], capture_output=True, text=True).stdout.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "tTwW":
            symbols.setdefault(int(parts[0], 16), parts[2])
    return symbols


def irelative_relocations(binary):
    """(offset, resolver address) of each IRELATIVE relocation."""
    relocations = subprocess.run(["readelf", "-rW", binary], capture_output=True, text=True).stdout
    return [(int(line.split()[0], 16), int(line.split()[-1], 16))
            for line in relocations.splitlines() if "IRELATIV" in line]


def resolvers(binary):
    """The functions that pick the C library's implementations: the start
    calls every one of them, before anything callgrind names."""
    symbols = text_symbols(binary)
    return sorted({symbols[address] for _, address in irelative_relocations(binary) if address in symbols})


def chosen_string_functions(binary):
    """What the C library's resolvers picked, read from the running game's table."""
    offsets = [offset for offset, _ in irelative_relocations(binary)]
    symbols = text_symbols(binary)
    pid, master = spawn([binary])
    settle(master, 0.05, 10)
    with open(f"/proc/{pid}/maps") as maps:
        base = min(int(line.split("-")[0], 16) for line in maps if line.rstrip().endswith(os.path.basename(binary)))
    chosen = []
    with open(f"/proc/{pid}/mem", "rb") as memory:
        for offset in offsets:
            memory.seek(base + offset)
            target = struct.unpack("<Q", memory.read(8))[0] - base
            if target in symbols:
                chosen.append(symbols[target])
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(master)
    return sorted(set(chosen))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: bench/hot_code_order.py BINARY > cmake/hot_code_order.txt")
    binary = os.path.abspath(sys.argv[1])
    to_first_screen, to_end = called(binary, "")
    _, through_keys = called(binary, "n x2424x")
    native = chosen_string_functions(binary)
    order, later = [], []
    # The start itself, which callgrind does not name or does not see (the
    # C library's start, the resolvers its relocation calls, the static
    # initialisers' frame registration, the plain strcmp of the tunables and
    # the main map), and the lock the native run takes where valgrind's takes
    # another path.
    start = ["_start", "__libc_start_main_impl", "_dl_relocate_static_pie"] + resolvers(binary) + [
        "frame_dummy", "_dl_new_object", "_dl_setup_hash", "_dl_lookup_symbol_x", "strcmp", "___pthread_mutex_lock", "___pthread_mutex_unlock"]
    for name in start + to_first_screen + native + to_end + through_keys:
        if VARIANT.search(name) and name not in native:
            later.append(name)
        else:
            order.append(name)
    sys.stdout.write(HEADER + "".join(n + "\n" for n in dict.fromkeys(order + later)))


if __name__ == "__main__":
    main()
