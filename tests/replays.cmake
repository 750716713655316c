# Replays: each tests/replays/NAME.script runs headless and its end-of-run
# record must equal tests/replays/NAME.expected to the letter.
file(GLOB REPLAY_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/replays/*.script)
foreach(script ${REPLAY_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME replay.${name}
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/replays/run_replay.sh
      $<TARGET_FILE:velkaro-headless> ${script})
endforeach()
