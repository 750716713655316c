# Faults: the real velkaro binary without a display, a usable font or an
# audio device; with its standard streams closed or unread; its web link with
# stand-in openers; its window's properties and place (bare and under
# openbox); minimising and keys held elsewhere (under openbox); a display
# that goes away. All but the first in private Xvfb servers.
# The link test reads its screenshots with the game's own decoders; the window
# test compares the icon sizes on the window with the built-in ones.
velkaro_binary_check(faults.missing_pieces velkaro_faults SERIAL TIMEOUT 180
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/faults/faults_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/faults/standard_streams_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/faults/link_strip_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/faults/x11_window_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/faults/desktop_manners_test.cpp
  LIBS velkaro_media velkaro_assets)
target_include_directories(velkaro_faults PRIVATE ${PROJECT_SOURCE_DIR}/src)
