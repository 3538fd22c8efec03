# Installation: the binary, the manual page in section 6, a desktop entry,
# the icon and AppStream metadata. DESTDIR is honoured by every step, and
# nothing is stripped here: that is the package's step.

set(ARENATOWN_METAINFO_ID org.arenatown.arenatown)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(${PROJECT_SOURCE_DIR}/cmake/release_date.cmake)

# Manual pages are installed compressed, without a time stamp, as Debian
# wants, and otherwise as written: the page's date is the release's (a test
# holds it to the changelog's).
set(ARENATOWN_MANUAL_PAGE ${CMAKE_BINARY_DIR}/arenatown.6.gz)
add_custom_command(
  OUTPUT ${ARENATOWN_MANUAL_PAGE}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/docs/arenatown.6 > ${ARENATOWN_MANUAL_PAGE}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/arenatown.6
  VERBATIM)
add_custom_target(arenatown_manual_page ALL DEPENDS ${ARENATOWN_MANUAL_PAGE})
# Building the game builds what installing it needs.
add_dependencies(arenatown arenatown_manual_page)

# AppStream wants a screenshot by its web address: that of docs/town.png
# where the project is published, which only its publisher knows.
set(ARENATOWN_SCREENSHOT_URL "" CACHE STRING "The https address of the published docs/town.png, for the metadata")
set(ARENATOWN_SCREENSHOTS "")
if(ARENATOWN_SCREENSHOT_URL)
  set(ARENATOWN_SCREENSHOTS "  <screenshots>
    <screenshot type=\"default\">
      <caption>The town, in colour, in a terminal of 80 by 25</caption>
      <image type=\"source\">${ARENATOWN_SCREENSHOT_URL}</image>
    </screenshot>
  </screenshots>
")
endif()
set(ARENATOWN_METAINFO ${CMAKE_BINARY_DIR}/${ARENATOWN_METAINFO_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${ARENATOWN_METAINFO_ID}.metainfo.xml.in ${ARENATOWN_METAINFO} @ONLY)

# The binary's folder is chosen when installing, since `cmake --install
# --prefix` may name another prefix than the one configured: under the
# installing user's home it is bin/, which that user's PATH has (Debian's
# profile adds ~/.local/bin); anywhere else games/, as Debian's policy has it.
install(CODE [[
  set(ARENATOWN_BIN_DIR games)
  set(home_folder "$ENV{HOME}")
  if(NOT home_folder MATCHES "^/*$")
    cmake_path(IS_PREFIX home_folder "${CMAKE_INSTALL_PREFIX}" NORMALIZE under_home)
    if(under_home)
      set(ARENATOWN_BIN_DIR bin)
    endif()
  endif()
]])
install(TARGETS arenatown RUNTIME DESTINATION \${ARENATOWN_BIN_DIR})
install(FILES ${ARENATOWN_MANUAL_PAGE} DESTINATION share/man/man6)
install(FILES ${ARENATOWN_METAINFO} DESTINATION share/metainfo)
# The icon: its source, and the PNGs packaging/make-icons makes from it.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/arenatown.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${size}x${size}/arenatown.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# The server recipe on OpenSSH: its setup, login program and key command
# (see packaging/server/setup).
set(arenatown_server ${PROJECT_SOURCE_DIR}/packaging/server)
install(PROGRAMS ${arenatown_server}/setup ${arenatown_server}/login ${arenatown_server}/authorized-keys
                 ${arenatown_server}/sshd-config DESTINATION lib/arenatown/server)
install(FILES ${arenatown_server}/read-config ${arenatown_server}/server.conf DESTINATION lib/arenatown/server)

# The desktop entry names the binary by its full path: a desktop hides an
# entry whose command is not on the session's PATH, which seldom has
# /usr/games or ~/.local/bin. It is written when installing, for the prefix
# installed to, in a scratch folder of its own so the build tree stays as the
# build left it.
install(CODE "set(arenatown_desktop_template \"${PROJECT_SOURCE_DIR}/packaging/arenatown.desktop.in\")")
install(CODE [[
  string(RANDOM LENGTH 12 scratch_name)
  if(DEFINED ENV{TMPDIR})
    set(scratch "$ENV{TMPDIR}")
  else()
    set(scratch /tmp)
  endif()
  set(scratch "${scratch}/arenatown-install-${scratch_name}")
  set(ARENATOWN_EXEC "${CMAKE_INSTALL_PREFIX}/${ARENATOWN_BIN_DIR}/arenatown")
  configure_file("${arenatown_desktop_template}" "${scratch}/arenatown.desktop" @ONLY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
       PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES "${scratch}/arenatown.desktop")
  file(REMOVE_RECURSE "${scratch}")
]])
