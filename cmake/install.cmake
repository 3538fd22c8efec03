# Installation, in Debian's layout for games: the binary in <prefix>/games,
# the manual page in section 6, a desktop entry and AppStream metadata.
# DESTDIR is honoured by every step.

set(ARENATOWN_METAINFO_ID org.arenatown.arenatown)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Manual pages are installed compressed, without a time stamp, as Debian wants.
set(ARENATOWN_MANUAL_PAGE ${CMAKE_BINARY_DIR}/arenatown.6.gz)
add_custom_command(
  OUTPUT ${ARENATOWN_MANUAL_PAGE}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/docs/arenatown.6 > ${ARENATOWN_MANUAL_PAGE}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/arenatown.6
  VERBATIM)
add_custom_target(arenatown_manual_page ALL DEPENDS ${ARENATOWN_MANUAL_PAGE})

set(ARENATOWN_METAINFO ${CMAKE_BINARY_DIR}/${ARENATOWN_METAINFO_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${ARENATOWN_METAINFO_ID}.metainfo.xml.in ${ARENATOWN_METAINFO} @ONLY)

install(TARGETS arenatown RUNTIME DESTINATION games)
# Stripped on every install, not only with `cmake --install --strip`.
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/arenatown\"
                              COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${ARENATOWN_MANUAL_PAGE} DESTINATION share/man/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/arenatown.desktop DESTINATION share/applications)
install(FILES ${ARENATOWN_METAINFO} DESTINATION share/metainfo)
