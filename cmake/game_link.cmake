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
# With ARENATOWN_FULLY_STATIC=OFF, ARENATOWN_SHARED_LIBSTDCXX=ON links the C++
# runtime shared too, as distributions that share it between programs want.
option(ARENATOWN_SHARED_LIBSTDCXX "Link the C++ runtime shared (with ARENATOWN_FULLY_STATIC=OFF)" OFF)

# The fully static link leaves out the functions and data nothing uses
# (--gc-sections in arenatown_game_link): that takes a section for each.
if(ARENATOWN_FULLY_STATIC AND NOT ARENATOWN_SANITIZE AND NOT EMSCRIPTEN)
  add_compile_options(-ffunction-sections -fdata-sections)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld ARENATOWN_HAVE_LLD)
endif()

# The full-screen terminal reads the terminal database (tinfo) and draws by
# itself: tinfo is all it links, its static archive for the fully static link.
function(arenatown_find_tinfo)
  if(ARENATOWN_FULLY_STATIC AND NOT ARENATOWN_SANITIZE)
    find_library(ARENATOWN_TINFO_LIBRARY NAMES libtinfo.a)
  else()
    find_library(ARENATOWN_TINFO_LIBRARY NAMES tinfo)
  endif()
  find_path(ARENATOWN_TERM_INCLUDE_DIR term.h)
  if(NOT ARENATOWN_TINFO_LIBRARY OR NOT ARENATOWN_TERM_INCLUDE_DIR)
    message(FATAL_ERROR "No tinfo library and term.h (with -DARENATOWN_FULLY_STATIC=ON: no static archive of it); "
                        "install libncurses-dev")
  endif()
endfunction()

function(arenatown_game_link target)
  if(ARENATOWN_SANITIZE)
    return()
  endif()
  # Unused sections go; relative relocations are packed (a static PIE applies
  # them itself at start, and their table is 46 KiB unpacked).
  target_link_options(${target} PRIVATE -Wl,--gc-sections)
  if(ARENATOWN_FULLY_STATIC AND ARENATOWN_HAVE_LLD)
    target_link_options(${target} PRIVATE -Wl,--pack-dyn-relocs=relr)
  else()
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
  if(ARENATOWN_SHARED_LIBSTDCXX AND NOT ARENATOWN_FULLY_STATIC)
    target_link_options(${target} PRIVATE -Wl,--as-needed)
    return()
  endif()
  # With the C++ runtime linked in, an uncaught exception aborts without the
  # runtime's message, whose demangler would be 40 KiB more to map in every
  # game; the crash path still restores the terminal.
  target_link_options(${target} PRIVATE -Wl,--defsym=_ZN9__gnu_cxx27__verbose_terminate_handlerEv=abort)
  if(ARENATOWN_FULLY_STATIC)
    # Segments aligned to 64 KiB, which the kernel then keeps at load: the
    # windows it maps around a touched page fall on the same code at every
    # start, whatever the random load address (peak resident 768-772 KiB
    # instead of 728-864 in one measure).
    target_link_options(${target} PRIVATE -static-pie -Wl,-z,max-page-size=65536)
    # lld packs the relative relocations (above). The link once placed the
    # functions of a start first by a list of mangled names; measured at
    # 1000 games it saved no memory per game (132 KiB private either way),
    # only clean shared pages of one start, and the list went stale
    # silently as the code changed.
    if(ARENATOWN_HAVE_LLD)
      target_link_options(${target} PRIVATE -fuse-ld=lld)
    endif()
  else()
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--as-needed)
  endif()
endfunction()
