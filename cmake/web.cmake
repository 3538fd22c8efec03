# The browser build: the game compiled with emscripten into a page of static
# files (`emcmake cmake -S . -B build-web`). The curses backend and the
# pseudo-terminal tests are left out; the unit suites run under node and the
# page is tested in headless Chromium.
if(EMSCRIPTEN)
  set(arenatown_web_default ON)
else()
  set(arenatown_web_default OFF)
endif()
option(ARENATOWN_WEB "Build the game as a web page (needs emscripten)" ${arenatown_web_default})

if(ARENATOWN_WEB)
  if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "ARENATOWN_WEB needs the emscripten toolchain: emcmake cmake -S . -B build-web")
  endif()
  # The host compiler's flags, which a distribution's build exports as CXXFLAGS
  # and LDFLAGS, are not emscripten's (-fstack-protector-strong does not link).
  if(DEFINED ENV{CXXFLAGS} AND CMAKE_CXX_FLAGS STREQUAL "$ENV{CXXFLAGS}")
    set(CMAKE_CXX_FLAGS "" CACHE STRING "Flags of the C++ compiler" FORCE)
  endif()
  if(DEFINED ENV{LDFLAGS} AND CMAKE_EXE_LINKER_FLAGS STREQUAL "$ENV{LDFLAGS}")
    set(CMAKE_EXE_LINKER_FLAGS "" CACHE STRING "Flags of the linker" FORCE)
  endif()
  set(ARENATOWN_VGA_FONT /usr/share/fonts/pc/Px_IBM_VGA9.ttf CACHE FILEPATH "The page's 9x16 font")
  set(ARENATOWN_VGA_FONT_LICENCE /usr/share/doc/fonts-pc/copyright CACHE FILEPATH "The font's licence")
  set(ARENATOWN_CHROMIUM /usr/lib/chromium/chromium CACHE FILEPATH "Chromium for the page's tests")
  find_program(ARENATOWN_WOFF2 woff2_compress REQUIRED)
  # The native game, which the page's tests hand journals to and take them from
  # (`make web-test` builds it first).
  set(ARENATOWN_NATIVE ${PROJECT_SOURCE_DIR}/build/arenatown CACHE FILEPATH "The native build of the game")

  # The libraries are built without catching exceptions: asyncify's waits do
  # not combine with native wasm exceptions here, and the JavaScript-based
  # ones wrap every call that may throw. The page leaves a game through
  # terminals/web/page_exit.cpp instead, and is built from twins of the
  # libraries compiled with -fno-exceptions (arenatown_page_twin), so that a
  # direct throw anywhere but EndProgram does not compile for the web. The
  # unit suites, GoogleTest and the exceptions' own exit
  # (src/console/program_exit.cpp) still throw and catch them: they link the
  # libraries themselves, since code built without exceptions is taken not
  # to unwind, and across the link-time optimiser a catch around it is lost.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/src/console/program_exit.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)
  # The assertions' file names without the checkout's place, the same size anywhere.
  add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
  set(CMAKE_CXX_FLAGS_RELEASE "-Oz -flto -DNDEBUG")

  # emcc's optimiser passes run on node and need Debian's node modules.
  if(EXISTS /usr/share/nodejs AND NOT DEFINED ENV{NODE_PATH})
    set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
  endif()
  find_program(ARENATOWN_NODE NAMES node nodejs REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  # 3.1.6 fetches the wasm file with fetch() when node has it, which fails for
  # a path on disk.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ARENATOWN_NODE} --no-experimental-fetch)

  if(ARENATOWN_TESTS AND EXISTS /usr/src/googletest/CMakeLists.txt)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    target_compile_options(gtest PRIVATE -w -fexceptions)
    target_compile_options(gtest_main PRIVATE -w -fexceptions)
    add_link_options(-sALLOW_MEMORY_GROWTH=1)
  endif()

  set(arenatown_web_dir ${PROJECT_SOURCE_DIR}/src/terminals/web)
  set(arenatown_site ${CMAKE_BINARY_DIR}/site)
  # The page's terminal and journal, one library as every folder is. The
  # page's exit is a source of the program itself, so that it, not the
  # exception's exit in the console's library, is the one linked.
  add_library(arenatown_web_terminal STATIC ${arenatown_web_dir}/web_terminal.cpp ${arenatown_web_dir}/page_journal.cpp)
  target_compile_options(arenatown_web_terminal PRIVATE -fno-exceptions)
  target_link_libraries(arenatown_web_terminal PUBLIC arenatown_terminals_shared_page arenatown_journal_page)
  set(arenatown_web_sources ${PROJECT_SOURCE_DIR}/src/web_main.cpp ${PROJECT_SOURCE_DIR}/src/page_play.cpp
                            ${arenatown_web_dir}/page_exit.cpp)
  set(arenatown_page_links
      -Oz -flto -sMALLOC=emmalloc -sMODULARIZE=1
      -sENVIRONMENT=web -sFILESYSTEM=0 -sTEXTDECODER=2 -sSUPPORT_LONGJMP=0 -sSUPPORT_ERRNO=0 -sDYNAMIC_EXECUTION=0 -sINCOMING_MODULE_JS_API=[page,arguments]
      -sEXPORTED_FUNCTIONS=[_main,stackSave,stackRestore])
  # The game waits for keys and time through asyncify.
  set(arenatown_web_links ${arenatown_page_links} -sEXPORT_NAME=createArenatown
      -sASYNCIFY -sASYNCIFY_IMPORTS=[arenatown_run_until_exit] -sASYNCIFY_STACK_SIZE=16384)
  # The asciicast maker, which the page loads only when a player asks for an
  # asciicast. It never waits, so it needs no asyncify: a smaller download.
  set(arenatown_cast_sources ${PROJECT_SOURCE_DIR}/src/web_cast_main.cpp ${PROJECT_SOURCE_DIR}/src/page_play.cpp
                             ${arenatown_web_dir}/page_exit.cpp)
  set(arenatown_cast_links ${arenatown_page_links} -sEXPORT_NAME=createArenatownCast)

  # A program of the page, `target`: on the site as NAME.js and NAME.wasm,
  # its script's local names made short (a quarter of its download), and as
  # `target`_inline, NAME-inline.js with the wasm inside the script, for the
  # one-file page.
  function(arenatown_page_program target)
    cmake_parse_arguments(PARSE_ARGV 1 program "" "NAME" "SOURCES;LIBRARIES;LINKS")
    foreach(each ${target} ${target}_inline)
      add_executable(${each} ${program_SOURCES})
      target_compile_options(${each} PRIVATE -fno-exceptions)
      target_include_directories(${each} PRIVATE ${CMAKE_SOURCE_DIR}/src)
      target_link_libraries(${each} PRIVATE ${program_LIBRARIES})
      target_link_options(${each} PRIVATE ${program_LINKS})
    endforeach()
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${program_NAME} RUNTIME_OUTPUT_DIRECTORY ${arenatown_site})
    add_custom_command(TARGET ${target} POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${ARENATOWN_NODE}
                               ${arenatown_web_dir}/page/minify.js --names ${EMSCRIPTEN_ROOT_PATH} $<TARGET_FILE:${target}>)
    target_link_options(${target}_inline PRIVATE -sSINGLE_FILE=1)
    set_target_properties(${target}_inline PROPERTIES OUTPUT_NAME ${program_NAME}-inline
                                                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/inline)
  endfunction()
  # The game: arenatown.js and arenatown.wasm.
  arenatown_page_program(arenatown_web NAME arenatown SOURCES ${arenatown_web_sources}
                         LIBRARIES arenatown_play_page arenatown_web_terminal LINKS ${arenatown_web_links})
  # The asciicast maker: arenatown-cast.js and arenatown-cast.wasm.
  arenatown_page_program(arenatown_cast NAME arenatown-cast SOURCES ${arenatown_cast_sources}
                         LIBRARIES arenatown_play_page arenatown_web_terminal arenatown_asciicast_page
                         LINKS ${arenatown_cast_links})

  # The page's scripts go out as one, page.js, minified, in this order; the
  # one-file page is built from the site's files.
  set(arenatown_page_scripts keys.js touch_keys.js screen_fit.js journal.js page.js)
  list(TRANSFORM arenatown_page_scripts PREPEND ${arenatown_web_dir}/page/)
  add_custom_command(OUTPUT ${arenatown_site}/index.html
                     COMMAND ${ARENATOWN_NODE} ${arenatown_web_dir}/page/minify.js --page
                             ${arenatown_web_dir}/page/index.html ${arenatown_site}/index.html
                     DEPENDS ${arenatown_web_dir}/page/index.html ${arenatown_web_dir}/page/minify.js)
  add_custom_command(OUTPUT ${arenatown_site}/page.js
                     COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${ARENATOWN_NODE}
                             ${arenatown_web_dir}/page/minify.js ${EMSCRIPTEN_ROOT_PATH} ${arenatown_site}/page.js
                             ${arenatown_page_scripts}
                     DEPENDS ${arenatown_page_scripts} ${arenatown_web_dir}/page/minify.js)
  set(arenatown_site_outputs ${arenatown_site}/index.html ${arenatown_site}/page.js)
  # The font as WOFF2: two thirds of its download as a gzipped TTF.
  set(arenatown_font_dir ${CMAKE_BINARY_DIR}/font)
  set(arenatown_woff2 ${arenatown_site}/Px_IBM_VGA9.woff2)
  add_custom_command(OUTPUT ${arenatown_woff2} ${arenatown_site}/Px_IBM_VGA9-LICENCE.txt
                     COMMAND ${CMAKE_COMMAND} -E copy ${ARENATOWN_VGA_FONT} ${arenatown_font_dir}/Px_IBM_VGA9.ttf
                     COMMAND ${ARENATOWN_WOFF2} ${arenatown_font_dir}/Px_IBM_VGA9.ttf
                     COMMAND ${CMAKE_COMMAND} -E copy ${arenatown_font_dir}/Px_IBM_VGA9.woff2 ${arenatown_woff2}
                     COMMAND ${CMAKE_COMMAND} -E copy ${ARENATOWN_VGA_FONT_LICENCE}
                             ${arenatown_site}/Px_IBM_VGA9-LICENCE.txt
                     DEPENDS ${ARENATOWN_VGA_FONT} ${ARENATOWN_VGA_FONT_LICENCE})
  list(APPEND arenatown_site_outputs ${arenatown_woff2} ${arenatown_site}/Px_IBM_VGA9-LICENCE.txt)
  # The icons, and the manifest that installs the page with them.
  set(arenatown_icons ${PROJECT_SOURCE_DIR}/packaging/icons)
  add_custom_command(OUTPUT ${arenatown_site}/arenatown.svg ${arenatown_site}/arenatown-256.png
                            ${arenatown_site}/manifest.webmanifest
                     COMMAND ${CMAKE_COMMAND} -E copy ${arenatown_icons}/arenatown.svg ${arenatown_site}
                     COMMAND ${CMAKE_COMMAND} -E copy ${arenatown_icons}/256x256/arenatown.png
                             ${arenatown_site}/arenatown-256.png
                     COMMAND ${CMAKE_COMMAND} -E copy ${arenatown_web_dir}/page/manifest.webmanifest ${arenatown_site}
                     DEPENDS ${arenatown_icons}/arenatown.svg ${arenatown_icons}/256x256/arenatown.png
                             ${arenatown_web_dir}/page/manifest.webmanifest)
  list(APPEND arenatown_site_outputs ${arenatown_site}/arenatown.svg ${arenatown_site}/arenatown-256.png
       ${arenatown_site}/manifest.webmanifest)
  # The service worker, made last: it lists the site's files and a version made of them.
  set(arenatown_site_files)
  foreach(output ${arenatown_site_outputs})
    get_filename_component(name ${output} NAME)
    list(APPEND arenatown_site_files ${name})
  endforeach()
  list(APPEND arenatown_site_files arenatown.js arenatown.wasm arenatown-cast.js arenatown-cast.wasm)
  add_custom_command(OUTPUT ${arenatown_site}/service_worker.js
                     COMMAND ${ARENATOWN_NODE} ${arenatown_web_dir}/page/site_worker.js
                             ${arenatown_web_dir}/page/service_worker.js ${arenatown_site} ${arenatown_site_files}
                     DEPENDS ${arenatown_web_dir}/page/site_worker.js ${arenatown_web_dir}/page/service_worker.js
                             ${arenatown_site_outputs} arenatown_web $<TARGET_FILE:arenatown_web> arenatown_cast
                             $<TARGET_FILE:arenatown_cast>)

  set(arenatown_one_file ${CMAKE_BINARY_DIR}/arenatown.html)
  add_custom_command(OUTPUT ${arenatown_one_file}
                     COMMAND ${ARENATOWN_NODE} ${arenatown_web_dir}/page/one_file.js ${arenatown_site}
                             $<TARGET_FILE:arenatown_web_inline> $<TARGET_FILE:arenatown_cast_inline> ${arenatown_one_file}
                     DEPENDS ${arenatown_web_dir}/page/one_file.js arenatown_web_inline arenatown_cast_inline
                             ${arenatown_site_outputs})
  add_custom_target(arenatown_site ALL DEPENDS ${arenatown_site_outputs} ${arenatown_site}/service_worker.js
                                               ${arenatown_one_file} arenatown_web arenatown_cast)

  if(ARENATOWN_TESTS)
    enable_testing()
    add_test(NAME web_keys COMMAND ${ARENATOWN_NODE} ${CMAKE_SOURCE_DIR}/tests/web/keys_test.js)
    add_test(NAME web_key_table COMMAND ${ARENATOWN_NODE} ${CMAKE_SOURCE_DIR}/tests/web/key_table_test.js)
    add_test(NAME web_shared_facts COMMAND ${ARENATOWN_NODE} ${CMAKE_SOURCE_DIR}/tests/web/shared_facts_test.js)
    add_test(NAME web_screen_fit COMMAND ${ARENATOWN_NODE} ${CMAKE_SOURCE_DIR}/tests/web/screen_fit_test.js)
    set_tests_properties(web_key_table web_shared_facts web_screen_fit PROPERTIES LABELS web)
    set_tests_properties(web_keys PROPERTIES LABELS web)
    # Each case of the page's test is a test of its own, in a browser of its
    # own, so that a failure is reported by its name and the cases run side
    # by side. Their names are read from the test file itself.
    set(arenatown_page_test ${CMAKE_SOURCE_DIR}/tests/web/page_test.js)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${arenatown_page_test})
    file(STRINGS ${arenatown_page_test} arenatown_page_cases REGEX "^  async [A-Za-z0-9_]+\\(browser\\)")
    foreach(line ${arenatown_page_cases})
      string(REGEX REPLACE "^  async ([A-Za-z0-9_]+).*" "\\1" case ${line})
      add_test(NAME web_page.${case}
               COMMAND ${ARENATOWN_NODE} ${arenatown_page_test} ${arenatown_site} ${ARENATOWN_CHROMIUM}
                       ${CMAKE_BINARY_DIR}/artefacts ${case})
      set_tests_properties(web_page.${case} PROPERTIES LABELS web TIMEOUT 120
                                                    ENVIRONMENT ARENATOWN_NATIVE=${ARENATOWN_NATIVE})
      # A case that times the page on a throttled network runs alone, so that
      # the other browsers' work does not stand in the first screen's way.
      if(case MATCHES "SlowNetwork")
        set_tests_properties(web_page.${case} PROPERTIES RUN_SERIAL TRUE)
      endif()
    endforeach()
  endif()
endif()

# The page's twin of library `name` (web build only): the same sources built
# without exceptions, linked to the twins of its links (the arguments after
# the name), so the page keeps the arrows of one library a folder. Every twin
# is built, the line modes' too, so that no library throws directly. The
# console's twin leaves out the exceptions' exit, which the page replaces.
function(arenatown_page_twin name)
  if(NOT ARENATOWN_WEB)
    return()
  endif()
  get_target_property(sources ${name} SOURCES)
  list(FILTER sources EXCLUDE REGEX "console/program_exit\\.cpp$")
  set(links ${ARGN})
  list(TRANSFORM links APPEND _page)
  add_library(${name}_page STATIC ${sources})
  get_target_property(includes ${name} INCLUDE_DIRECTORIES)
  if(includes)
    target_include_directories(${name}_page PUBLIC ${includes})
  endif()
  target_compile_options(${name}_page PRIVATE -fno-exceptions)
  target_link_libraries(${name}_page PUBLIC ${links})
endfunction()
