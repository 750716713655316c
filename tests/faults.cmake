# Faults: the real velkaro binary without a display, a usable font or an
# audio device; with its standard streams closed or unread; its web link with
# stand-in openers; its window's properties and place (bare and under
# openbox); a display that goes away. All but the first in private Xvfb servers.
add_executable(velkaro_faults ${CMAKE_CURRENT_SOURCE_DIR}/faults/faults_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/faults/standard_streams_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/faults/link_strip_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/faults/x11_window_test.cpp)
target_include_directories(velkaro_faults PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
# The link test reads its screenshots with the game's own decoders; the window
# test compares the icon sizes on the window with the built-in ones.
target_link_libraries(velkaro_faults PRIVATE velkaro_media velkaro_assets GTest::gtest
  GTest::gtest_main)
add_dependencies(velkaro_faults velkaro)
add_test(NAME faults.missing_pieces COMMAND velkaro_faults)
set_tests_properties(faults.missing_pieces PROPERTIES
  ENVIRONMENT "VELKARO_BINARY=$<TARGET_FILE:velkaro>" TIMEOUT 120 RUN_SERIAL TRUE)
