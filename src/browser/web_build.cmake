# The browser's build, configured with emcmake by make web: the unchanged core
# (media, stage, form, game), the browser host and the headless runner for
# node. No emscripten port is used (they download, and the build is offline):
# the built-in pictures' bytes and the media tables come from the native
# build in VELKARO_NATIVE_BUILD (make web makes them there first).
set(VELKARO_NATIVE_BUILD "" CACHE PATH "the native build that made the asset bytes and media tables")
set(VELKARO_WEB_OUT "${PROJECT_BINARY_DIR}/site" CACHE PATH "where the page and its files go")
if(NOT VELKARO_NATIVE_BUILD)
  message(FATAL_ERROR "the browser's build needs VELKARO_NATIVE_BUILD (use make web)")
endif()
# Lean and quick to build: -O2, as every C++ file of the game is compiled once.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(VELKARO_MEDIA_TABLES ${VELKARO_NATIVE_BUILD}/web/media_tables_data.cpp)
foreach(made ${VELKARO_MEDIA_TABLES} ${VELKARO_NATIVE_BUILD}/assets/generated/builtin_assets_data.cpp)
  if(NOT EXISTS ${made})
    message(FATAL_ERROR "${made} is missing: build the target web_tables in ${VELKARO_NATIVE_BUILD}")
  endif()
endforeach()

add_library(velkaro_assets STATIC ${VELKARO_NATIVE_BUILD}/assets/generated/builtin_assets_data.cpp)
target_include_directories(velkaro_assets PUBLIC ${PROJECT_SOURCE_DIR}/src)

add_subdirectory(src/media)
add_subdirectory(src/stage)
add_subdirectory(src/form)
add_subdirectory(src/game)
add_subdirectory(src/browser)
add_subdirectory(tools/headless)

# make test-web: every replay under node, to the letter of its expected record.
enable_testing()
find_program(NODE node REQUIRED)
set(HEADLESS_UNDER_NODE ${PROJECT_BINARY_DIR}/velkaro-headless-node)
file(WRITE ${HEADLESS_UNDER_NODE} "#!/bin/sh\nexec ${NODE} --no-experimental-fetch \
${PROJECT_BINARY_DIR}/tools/headless/velkaro-headless.js \"\$@\"\n")
file(CHMOD ${HEADLESS_UNDER_NODE} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(GLOB replay_scripts ${PROJECT_SOURCE_DIR}/tests/replays/*.script)
foreach(script ${replay_scripts})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME web.replay.${name}
    COMMAND sh ${PROJECT_SOURCE_DIR}/tests/replays/run_replay.sh ${HEADLESS_UNDER_NODE} ${script})
endforeach()

# The page in Debian's chromium, driven by puppeteer-core (npm ci in
# tools/web): keys, touch, sound, offline play and closing.
find_program(CHROMIUM chromium)
if(CHROMIUM AND EXISTS ${PROJECT_SOURCE_DIR}/tools/web/node_modules/puppeteer-core)
  add_test(NAME web.browser
    COMMAND ${NODE} ${PROJECT_SOURCE_DIR}/tools/web/browser_test.mjs ${VELKARO_WEB_OUT}
      ${HEADLESS_UNDER_NODE} ${CHROMIUM})
  set_tests_properties(web.browser PROPERTIES TIMEOUT 120)
endif()
