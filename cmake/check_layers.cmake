cmake_minimum_required(VERSION 3.25)
# Fails when a source folder includes a header from a folder above it. The layers, lowest first:
#   platform <- model <- collection, play, shell <- app
# Run as a build step (see src/CMakeLists.txt): cmake -DSOURCE_DIR=<repo>/src -P check_layers.cmake
set(allowed_platform platform)
set(allowed_model platform model)
set(allowed_collection platform model collection)
set(allowed_play platform model play)
set(allowed_shell platform model shell)
set(allowed_app platform model collection play shell app)

set(faults "")
foreach(folder platform model collection play shell app)
  file(GLOB sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^#include \"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" used "${line}")
      if(NOT used IN_LIST allowed_${folder})
        file(RELATIVE_PATH where "${SOURCE_DIR}" "${source}")
        string(APPEND faults "  ${where}: ${line} (${folder}/ may use only: ${allowed_${folder}})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "A folder includes from a layer above it:\n${faults}")
endif()
