# End-to-end: the real velkaro binary in a private Xvfb server, driven by
# xdotool key presses and judged from screenshots.
add_executable(velkaro_e2e ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_test.cpp)
target_include_directories(velkaro_e2e PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(velkaro_e2e PRIVATE velkaro_media GTest::gtest GTest::gtest_main)
add_dependencies(velkaro_e2e velkaro)
add_test(NAME e2e.real_window COMMAND velkaro_e2e)
set_tests_properties(e2e.real_window PROPERTIES
  ENVIRONMENT "VELKARO_BINARY=$<TARGET_FILE:velkaro>" TIMEOUT 120 RUN_SERIAL TRUE)
