# `cpack -G DEB`: a Debian package of the installed files. packaging/build-package
# builds it with Debian's compiler flags in a build tree of its own.

set(ARENATOWN_MAINTAINER "arenatown developers <arenatown@example.org>")
set(ARENATOWN_DOC_DIR share/doc/arenatown)

# The changelog carries the project's version; both doc files are Debian's.
set(ARENATOWN_CHANGELOG ${CMAKE_BINARY_DIR}/changelog)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${ARENATOWN_CHANGELOG} @ONLY)
add_custom_command(
  OUTPUT ${ARENATOWN_CHANGELOG}.gz
  COMMAND gzip -9n -c ${ARENATOWN_CHANGELOG} > ${ARENATOWN_CHANGELOG}.gz
  DEPENDS ${ARENATOWN_CHANGELOG}
  VERBATIM)
add_custom_target(arenatown_changelog ALL DEPENDS ${ARENATOWN_CHANGELOG}.gz)
add_dependencies(arenatown arenatown_changelog)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${ARENATOWN_CHANGELOG}.gz DESTINATION ${ARENATOWN_DOC_DIR})
# The documents --help and the manual page name, under the names they give.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/journal.md ${PROJECT_SOURCE_DIR}/docs/json-lines.md
        DESTINATION ${ARENATOWN_DOC_DIR})
option(ARENATOWN_PACKAGE "Also install what only the Debian package holds" OFF)
if(ARENATOWN_PACKAGE)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
          DESTINATION share/lintian/overrides RENAME arenatown)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME arenatown)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ARENATOWN_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text adventure of a town, its blood bank and its arena")
set(CPACK_PACKAGE_DESCRIPTION
    "arenatown is a small single-player text adventure for the terminal, played
on a screen of 80 columns by 25 rows entirely from the keyboard.

You start in a town with 100 gold, 100 health and a dagger. Buy weapons,
shields and armour at the armory, sell your blood for gold, buy your health
back at the hospital, and fight one of four adversaries in the arena for a
reward. There is no winning end: the goal is to stay alive.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ARENATOWN_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
configure_file(${PROJECT_SOURCE_DIR}/cmake/package_run.cmake.in ${CMAKE_BINARY_DIR}/package_run.cmake @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/package_strip.cmake.in ${CMAKE_BINARY_DIR}/package_strip.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/package_run.cmake)
include(CPack)
