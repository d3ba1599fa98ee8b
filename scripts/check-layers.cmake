# Fails the build when an include crosses the layers the wrong way (see the layer section of
# CMakeLists.txt). Run as: cmake -DSOURCE_DIR=<repo> -DBACKEND_LIST=<file> -P check-layers.cmake
#
# The include roots already hide the headers of layers a target does not link; this catches what
# they cannot: native headers, which sit in /usr/include and are found by default; a quoted include
# the compiler resolves next to the including file (the files at the top of src/ sit next to every
# layer); and paths that climb out with "../".

cmake_minimum_required(VERSION 3.25)

file(STRINGS ${BACKEND_LIST} backend)

# The layers each layer may include, lowest first.
set(sees_core core)
set(sees_backend core backend)
set(sees_library core library)
set(sees_game core library game)
set(sees_tools core library game tools)

set(native_regex "^(SDL[A-Za-z0-9_]*\\.h|SDL2/|box2d/|sqlite3[a-z]*\\.h|curl/|nlohmann/|png\\.h|pngconf\\.h|zlib\\.h|libdeflate\\.h)")

function(layer_of_file path out)
  if(path IN_LIST backend)
    set(${out} backend PARENT_SCOPE)
  elseif(path MATCHES "^src/platform/")
    set(${out} core PARENT_SCOPE)
  elseif(path MATCHES "^src/vxlibrary/")
    set(${out} library PARENT_SCOPE)
  elseif(path MATCHES "^src/")
    set(${out} game PARENT_SCOPE)
  else()
    set(${out} tools PARENT_SCOPE)
  endif()
endfunction()

# The layer a quoted include names, or nothing for a header of no layer (the tests' own).
function(layer_of_include name out)
  string(REGEX REPLACE "/.*" "" first "${name}")
  set(layer "")
  if(first STREQUAL "platform")
    if("src/${name}" IN_LIST backend)
      set(layer backend)
    else()
      set(layer core)
    endif()
  elseif(first STREQUAL "vxlibrary")
    set(layer library)
  elseif(EXISTS ${SOURCE_DIR}/src/${first})
    set(layer game)
  elseif(EXISTS ${SOURCE_DIR}/tools/${first})
    set(layer tools)
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.hpp
     ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/tools/*.hpp)
set(faults "")
foreach(path IN LISTS files)
  layer_of_file(${path} layer)
  file(STRINGS ${SOURCE_DIR}/${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" name "${line}")
    if(name MATCHES "${native_regex}")
      # Build-time tools (manifests, PNG writing, font rasterising) run outside the game.
      if(NOT layer STREQUAL "backend" AND NOT layer STREQUAL "tools")
        list(APPEND faults "${path}: ${line}: only the back end (ZUU_BACKEND_FILES) and the tools may include a native library header")
      endif()
      continue()
    endif()
    if(line MATCHES "\"")
      if(name MATCHES "(^|/)\\.\\.(/|$)")
        list(APPEND faults "${path}: ${line}: include by its layer path, never with \"../\"")
        continue()
      endif()
      layer_of_include("${name}" target)
      if(target AND NOT target IN_LIST sees_${layer})
        list(APPEND faults "${path}: ${line}: the ${layer} layer may not include the ${target} layer")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes across layers:\n  ${text}")
endif()
