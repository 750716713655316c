# Replays: each tests/replays/NAME.script runs headless and its end-of-run
# record must equal tests/replays/NAME.expected to the letter.
foreach(name sink_submarines lose_and_restart edges_and_burst autoplay_ten_minutes)
  add_test(NAME replay.${name}
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/replays/run_replay.sh
      $<TARGET_FILE:velkaro-headless> ${CMAKE_CURRENT_SOURCE_DIR}/replays/${name}.script)
  set_tests_properties(replay.${name} PROPERTIES LABELS unit)
endforeach()
