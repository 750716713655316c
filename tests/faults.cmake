# Faults: the real velkaro binary without a display, a usable font or an
# audio device, and its web link (the last two in a private Xvfb server).
add_executable(velkaro_faults ${CMAKE_CURRENT_SOURCE_DIR}/faults/faults_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/faults/standard_streams_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/faults/link_strip_test.cpp)
target_include_directories(velkaro_faults PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
# The link test reads its screenshots with the game's own decoders.
target_link_libraries(velkaro_faults PRIVATE velkaro_media GTest::gtest GTest::gtest_main)
add_dependencies(velkaro_faults velkaro)
add_test(NAME faults.missing_pieces COMMAND velkaro_faults)
set_tests_properties(faults.missing_pieces PROPERTIES
  ENVIRONMENT "VELKARO_BINARY=$<TARGET_FILE:velkaro>" TIMEOUT 120 RUN_SERIAL TRUE)
