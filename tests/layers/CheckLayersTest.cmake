# Runs the layer check over a small tree whose files cross the layers, and checks that it refuses
# each crossing and lets each allowed include through.
# Run as: cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch> -P CheckLayersTest.cmake

set(tree ${SOURCE_DIR}/tests/layers/crossing)
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/backend-files.txt "src/platform/Native.hpp\n")
# The screens of the tree hold three look-ups by name, one above their ceiling; the core holds none.
file(WRITE ${WORK_DIR}/lookups.txt "# layer ceiling\ngame-core 0\ngame-interface 0\ngame-screens 2\ngame-app 0\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DBACKEND_LIST=${WORK_DIR}/backend-files.txt
          -DLOOKUP_CEILINGS=${WORK_DIR}/lookups.txt -P ${SOURCE_DIR}/scripts/check-layers.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(text "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "the check let the crossings through:\n${text}")
endif()

set(refused
  "src/vxlibrary/Bad.hpp: #include <SDL2/SDL.h>: only the back end"
  "src/vxlibrary/Bad.hpp: #include \"../Game/Thing.hpp\": include by its layer path"
  "src/vxlibrary/Bad.hpp: #include \"Game/Thing.hpp\": the library layer may not include the game layer"
  "src/platform/Core.hpp: #include \"platform/Native.hpp\": the core layer may not include the backend layer"
  "src/platform/Core.hpp: #include \"vxlibrary/Bad.hpp\": the core layer may not include the library layer"
  "src/Game/Thing.hpp: #include <box2d/box2d.h>: only the back end"
  "src/platform/Core.hpp: #include <SDL2/SDL_ttf.h>: only the back end"
  "src/Character/Pet.hpp: #include \"Screens/Room.hpp\": the game-core layer may not include the game-screens layer"
  "src/Character/Pet.hpp: #include \"Hud/Bar.hpp\": the game-core layer may not include the game-interface layer"
  "src/Character/Pet.hpp: #include \"Application/App.hpp\": the game-core layer may not include the game-app layer"
  "src/Hud/Bar.hpp: #include \"Screens/Room.hpp\": the game-interface layer may not include the game-screens layer"
  "src/Screens/Room.hpp: #include \"Application/App.hpp\": the game-screens layer may not include the game-app layer"
  "src/Unplaced/Thing.hpp: src/Unplaced belongs to no game layer"
  "the game-screens layer holds 3 look-ups by name (current(), shared(), global(\"...\")), above its ceiling of 2")
set(allowed
  "Bad.hpp: #include \"platform/Core.hpp\""
  "Native.hpp: #include <SDL.h>"
  "Native.hpp: #include <sqlite3.h>"
  "Native.hpp: #include \"platform/Core.hpp\""
  "Thing.hpp: #include \"platform/Core.hpp\""
  "Thing.hpp: #include \"vxlibrary/Bad.hpp\""
  "Tool.hpp: #include <curl/curl.h>"
  "Tool.hpp: #include <nlohmann/json.hpp>"
  "Tool.hpp: #include <png.h>"
  "Tool.hpp: #include \"Game/Thing.hpp\""
  "Pet.hpp: #include \"Game/Thing.hpp\""
  "Bar.hpp: #include \"Character/Pet.hpp\""
  "Room.hpp: #include \"Character/Pet.hpp\""
  "Room.hpp: #include \"Hud/Bar.hpp\""
  "App.hpp: #include"
  "the game-core layer holds")
foreach(line IN LISTS refused)
  string(FIND "${text}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not refused: ${line}\n${text}")
  endif()
endforeach()
foreach(line IN LISTS allowed)
  string(FIND "${text}" "${line}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "refused though allowed: ${line}\n${text}")
  endif()
endforeach()
