# How the game's binary is linked. Start-up time and memory are mostly the
# loader's: every shared library costs a file open, its relocations and its
# own data pages in each running game.
#
# ARENATOWN_FULLY_STATIC=ON (the default) links everything, the C library and
# curses included, into a static position-independent executable: no loader,
# one file mapped. OFF is the link distribution packages want (lintian
# rejects a static C library and an embedded curses): the C++ runtime is
# linked in, curses, terminfo and the C library stay shared. The sanitizer
# build keeps the shared libraries, which its runtime needs.
option(ARENATOWN_FULLY_STATIC "Link the game fully static (a static PIE), C library included" ON)

# For the fully static link, replaces CURSES_LIBRARIES with the static wide
# curses and terminfo archives; the game needs nothing else of curses.
macro(arenatown_static_curses)
  if(ARENATOWN_FULLY_STATIC AND NOT ARENATOWN_SANITIZE)
    find_library(ARENATOWN_NCURSESW_ARCHIVE NAMES libncursesw.a)
    find_library(ARENATOWN_TINFO_ARCHIVE NAMES libtinfo.a)
    if(ARENATOWN_NCURSESW_ARCHIVE AND ARENATOWN_TINFO_ARCHIVE)
      set(CURSES_LIBRARIES ${ARENATOWN_NCURSESW_ARCHIVE} ${ARENATOWN_TINFO_ARCHIVE})
    else()
      message(FATAL_ERROR "No static ncursesw or tinfo archive: configure with -DARENATOWN_FULLY_STATIC=OFF")
    endif()
  endif()
endmacro()

function(arenatown_game_link target)
  if(ARENATOWN_SANITIZE)
    return()
  endif()
  # Unused sections go; relative relocations are packed (a static PIE applies
  # them itself at start, and their table is 46 KiB unpacked). An uncaught
  # exception aborts without the runtime's message, whose demangler would be
  # 40 KiB more to map in every game; the crash path still restores the terminal.
  target_link_options(${target} PRIVATE -Wl,--gc-sections -Wl,-z,pack-relative-relocs
                      -Wl,--defsym=_ZN9__gnu_cxx27__verbose_terminate_handlerEv=abort)
  if(ARENATOWN_FULLY_STATIC)
    target_link_options(${target} PRIVATE -static-pie)
  else()
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--as-needed)
  endif()
endfunction()
