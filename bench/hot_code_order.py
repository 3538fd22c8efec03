#!/usr/bin/env python3
"""Writes cmake/hot_code_order.txt: the functions a game runs, in the order
the fully static link is to place them (see cmake/game_link.cmake).

    bench/hot_code_order.py build/arenatown > cmake/hot_code_order.txt

The binary must be the fully static one, with its symbols (`make build`).
Needs valgrind (callgrind), readelf and nm. The game runs in a
pseudo-terminal twice under callgrind: once to its first screen and its end
by SIGTERM, once through the bench's first keys (the colour question, the
town, a move there and back, a repaint). The string functions are those the
C library picked on this machine (read from the running game), then the
AVX2 ones valgrind's CPU gets, for machines without AVX-512.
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
# The functions the game runs from its start to the first screen, then
# through a game's first keys (the colour question, the town, a move there
# and back, a repaint) and its end, for the fully static link to place first
# and together (cmake/game_link.cmake). Made by bench/hot_code_order.py from
# runs under valgrind's callgrind, the string functions as the C library
# chose them on the machine that made it first and the AVX2 ones after.
# Names are symbols, mangled; a name the linker no longer finds is skipped.
"""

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


def called(binary, keys):
    """The functions callgrind saw run, in the order its profile names them."""
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "callgrind.out")
        pid, master = spawn(["valgrind", "-q", "--tool=callgrind", "--demangle=no",
                             "--callgrind-out-file=" + out, binary])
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
        with open(out) as profile:
            names = re.findall(r"^c?fn=\(\d+\) (.*)$", profile.read(), re.M)
    return [n for n in dict.fromkeys(names) if not re.search(r"[()' ]|^0x", n)]


def chosen_string_functions(binary):
    """What the C library's resolvers picked, read from the running game's table."""
    relocations = subprocess.run(["readelf", "-rW", binary], capture_output=True, text=True).stdout
    offsets = [int(line.split()[0], 16) for line in relocations.splitlines() if "IRELATIV" in line]
    symbols = {}
    for line in subprocess.run(["nm", "--defined-only", binary], capture_output=True, text=True).stdout.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "tTwW":
            symbols.setdefault(int(parts[0], 16), parts[2])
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
    to_first_screen = called(binary, "")
    through_keys = called(binary, "n x2424x")
    native = chosen_string_functions(binary)
    order, later = [], []
    # The start itself, which callgrind does not name, and the lock the
    # native run takes where valgrind's takes another path.
    for name in ["_start", "___pthread_mutex_lock", "___pthread_mutex_unlock"] + to_first_screen + native + through_keys:
        if VARIANT.search(name) and name not in native:
            later.append(name)
        else:
            order.append(name)
    sys.stdout.write(HEADER + "".join(n + "\n" for n in dict.fromkeys(order + later)))


if __name__ == "__main__":
    main()
