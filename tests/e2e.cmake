# Checks of the real velkaro binary: each a test program that starts the game
# (named by VELKARO_BINARY) and judges it from outside. Those with a private
# X server run one at a time and are labelled `display`, the others `unit`.
function(velkaro_binary_check test program)
  cmake_parse_arguments(ARG "SERIAL" "TIMEOUT;LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL display)
  endif()
  add_executable(${program} ${ARG_SOURCES})
  target_include_directories(${program} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${program} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  add_dependencies(${program} velkaro)
  add_test(NAME ${test} COMMAND ${program})
  set_tests_properties(${test} PROPERTIES
    ENVIRONMENT "VELKARO_BINARY=$<TARGET_FILE:velkaro>" TIMEOUT ${ARG_TIMEOUT}
    LABELS ${ARG_LABEL})
  if(ARG_SERIAL)
    set_tests_properties(${test} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# In a private Xvfb server, driven by xdotool key presses and judged from
# screenshots (read with the game's own decoders).
velkaro_binary_check(e2e.real_window velkaro_e2e SERIAL TIMEOUT 120
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_test.cpp LIBS velkaro_media)

# On a 3840 x 2160 desktop at 200 %: scaling, fullscreen, the scaled link strip.
velkaro_binary_check(e2e.desktop_scale velkaro_desktop_e2e SERIAL TIMEOUT 180
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/e2e/desktop_e2e_test.cpp LIBS velkaro_media)

# As a native Wayland client of Weston (inside Xvfb), no GPU.
velkaro_binary_check(e2e.wayland velkaro_wayland_e2e SERIAL TIMEOUT 240
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/e2e/wayland_e2e_test.cpp LIBS velkaro_media)

# The command line (no display needed).
velkaro_binary_check(e2e.command_line velkaro_command_line_e2e TIMEOUT 60 LABEL unit
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/e2e/command_line_e2e_test.cpp)
