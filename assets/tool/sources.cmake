# The asset tool's sources, for the game's build and the fuzzers' seed build.
set(VELKARO_ASSET_TOOL_SOURCES "")
foreach(source main art_text asset_set image background explosion icon sound embed preview
    gif_encoder png_encoder jpeg_codec bmp_wav_writers)
  list(APPEND VELKARO_ASSET_TOOL_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
endforeach()
