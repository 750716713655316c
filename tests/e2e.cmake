# End-to-end: the real velkaro binary in a private Xvfb server, driven by
# xdotool key presses and judged from screenshots.
add_executable(velkaro_e2e ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_test.cpp)
target_include_directories(velkaro_e2e PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(velkaro_e2e PRIVATE velkaro_media GTest::gtest GTest::gtest_main)
add_dependencies(velkaro_e2e velkaro)
add_test(NAME e2e.real_window COMMAND velkaro_e2e)
set_tests_properties(e2e.real_window PROPERTIES
  ENVIRONMENT "VELKARO_BINARY=$<TARGET_FILE:velkaro>" TIMEOUT 120 RUN_SERIAL TRUE)

# The real binary on a 3840 x 2160 desktop at 200 %: scaling, fullscreen, the
# scaled link strip.
add_executable(velkaro_desktop_e2e ${CMAKE_CURRENT_SOURCE_DIR}/e2e/desktop_e2e_test.cpp)
target_include_directories(velkaro_desktop_e2e PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(velkaro_desktop_e2e PRIVATE velkaro_media GTest::gtest GTest::gtest_main)
add_dependencies(velkaro_desktop_e2e velkaro)
add_test(NAME e2e.desktop_scale COMMAND velkaro_desktop_e2e)
set_tests_properties(e2e.desktop_scale PROPERTIES
  ENVIRONMENT "VELKARO_BINARY=$<TARGET_FILE:velkaro>" TIMEOUT 180 RUN_SERIAL TRUE)

# The real binary as a native Wayland client of Weston (inside Xvfb), no GPU.
add_executable(velkaro_wayland_e2e ${CMAKE_CURRENT_SOURCE_DIR}/e2e/wayland_e2e_test.cpp)
target_include_directories(velkaro_wayland_e2e PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(velkaro_wayland_e2e PRIVATE velkaro_media GTest::gtest GTest::gtest_main)
add_dependencies(velkaro_wayland_e2e velkaro)
add_test(NAME e2e.wayland COMMAND velkaro_wayland_e2e)
set_tests_properties(e2e.wayland PROPERTIES
  ENVIRONMENT "VELKARO_BINARY=$<TARGET_FILE:velkaro>" TIMEOUT 240 RUN_SERIAL TRUE)

# The real binary's command line (no display needed).
add_executable(velkaro_command_line_e2e ${CMAKE_CURRENT_SOURCE_DIR}/e2e/command_line_e2e_test.cpp)
target_link_libraries(velkaro_command_line_e2e PRIVATE GTest::gtest GTest::gtest_main)
add_dependencies(velkaro_command_line_e2e velkaro)
add_test(NAME e2e.command_line COMMAND velkaro_command_line_e2e)
set_tests_properties(e2e.command_line PROPERTIES
  ENVIRONMENT "VELKARO_BINARY=$<TARGET_FILE:velkaro>" TIMEOUT 60)
