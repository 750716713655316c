# The layers depend one way, game -> form -> stage -> media, and a host (the
# desktop in src/platform with src/main.cpp, the browser in src/browser, the
# headless runner in tools/headless) reaches the game only through the door.
# Fails, naming each include, when a core file includes a layer above its
# own or a host, when anything but a host includes SDL or emscripten, or
# when a host includes a core header other than the door's.
#
#   cmake -DTOP=<the project's top folder> -P tools/check/layers.cmake

if(NOT TOP)
  get_filename_component(TOP "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
endif()

set(rank_media 1)
set(rank_stage 2)
set(rank_form 3)
set(rank_game 4)
# The door, and the plain media types a host hands on to it.
set(door_headers game/door.h media/rect.h media/sound/sound_bytes.h media/sound/sound_mix.h)

file(GLOB_RECURSE files RELATIVE "${TOP}"
  "${TOP}/src/*.cpp" "${TOP}/src/*.h" "${TOP}/tools/headless/*.cpp" "${TOP}/tools/headless/*.h")
list(SORT files)

set(problems "")
foreach(file IN LISTS files)
  set(layer "")
  set(host OFF)
  if(file MATCHES "^src/(media|stage|form|game)/")
    set(layer ${CMAKE_MATCH_1})
  elseif(file MATCHES "^src/(platform|browser)/" OR file STREQUAL "src/main.cpp"
         OR file MATCHES "^tools/headless/")
    set(host ON)
  else()
    continue()
  endif()
  file(STRINGS "${TOP}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" path "${line}")
    if(path MATCHES "^(SDL|emscripten)" AND NOT host)
      list(APPEND problems "${file}: includes ${path}, which only a host may")
    endif()
    if(NOT path MATCHES "^(media|stage|form|game|platform|browser)/")
      continue()
    endif()
    set(target ${CMAKE_MATCH_1})
    if(layer)
      if(target STREQUAL "platform" OR target STREQUAL "browser")
        list(APPEND problems "${file}: the ${layer} layer includes the host's ${path}")
      elseif(rank_${target} GREATER rank_${layer})
        list(APPEND problems "${file}: the ${layer} layer includes ${path}, a layer above it")
      endif()
    elseif(host AND NOT target STREQUAL "platform" AND NOT target STREQUAL "browser")
      list(FIND door_headers "${path}" at)
      if(at EQUAL -1)
        list(APPEND problems "${file}: a host includes ${path}, past the door (game/door.h)")
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " lines)
  message(FATAL_ERROR "velkaro: the layers are crossed:\n  ${lines}")
endif()
list(LENGTH files count)
message(STATUS "layers: ${count} files keep game -> form -> stage -> media and the door")
