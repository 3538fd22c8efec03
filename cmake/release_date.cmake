# The release's date, from the newest entry of packaging/changelog.in, the one
# place it is written: the manual page, the metadata and the package's file
# times all take it, so that a build made later or elsewhere is the same.
#   ARENATOWN_RELEASE_EPOCH  seconds since 1970, SOURCE_DATE_EPOCH's form
#   ARENATOWN_RELEASE_DATE   YYYY-MM-DD
set(ARENATOWN_CHANGELOG_SOURCE ${PROJECT_SOURCE_DIR}/packaging/changelog.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARENATOWN_CHANGELOG_SOURCE})
file(STRINGS ${ARENATOWN_CHANGELOG_SOURCE} arenatown_trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" arenatown_trailer_date "${arenatown_trailer}")
execute_process(COMMAND date -u -d "${arenatown_trailer_date}" +%s
                OUTPUT_VARIABLE ARENATOWN_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed OR NOT ARENATOWN_RELEASE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "packaging/changelog.in: no date in its newest entry's trailer line")
endif()
# string(TIMESTAMP) reads SOURCE_DATE_EPOCH: for this date it is the changelog's.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(arenatown_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${ARENATOWN_RELEASE_EPOCH})
string(TIMESTAMP ARENATOWN_RELEASE_DATE "%Y-%m-%d" UTC)
if(DEFINED arenatown_saved_epoch)
  set(ENV{SOURCE_DATE_EPOCH} "${arenatown_saved_epoch}")
else()
  unset(ENV{SOURCE_DATE_EPOCH})
endif()
