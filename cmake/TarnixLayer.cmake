# The standard headers nearly every file includes, compiled once per target.
function(tarnix_precompile_common_headers target)
  target_precompile_headers(${target} PRIVATE
    <algorithm> <cstdint> <functional> <map> <memory> <string> <string_view> <unordered_map> <vector>)
endfunction()

# tarnix_layer(name [DEPS libraries...] [PROGRAM program entry.cpp])
#
# One static library per layer, built from every source file below the layer's folder, except the
# subfolders that have a CMakeLists.txt of their own: those build their own targets. With PROGRAM,
# `entry.cpp` is the program's main and is built into the program, linked with the library, instead
# of into the library. Include paths are the project root, so code includes "engine/nodes/Node.h" and
# the like.
function(tarnix_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS;PROGRAM" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB_RECURSE own_builds CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(own_build ${own_builds})
    cmake_path(GET own_build PARENT_PATH folder)
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
  endforeach()
  if(ARG_PROGRAM)
    list(GET ARG_PROGRAM 0 program)
    list(GET ARG_PROGRAM 1 entry)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${entry})
  endif()
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    tarnix_precompile_common_headers(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(ARG_PROGRAM)
    add_executable(${program} ${entry})
    target_link_libraries(${program} PRIVATE ${name})
  endif()
endfunction()
