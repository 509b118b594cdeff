# What keeps a cold build short on a small machine: the heavy library headers precompiled once
# per target (clang builds), and ccache (when installed) in front of the compiler.
option(HOLLYFEN_PCH "Precompile the heavy library headers" ON)

# Precompiled headers change what ccache must hash: it needs to be told that the header's
# macros and timestamps are accounted for, or it compiles every file uncached.
find_program(HOLLYFEN_CCACHE ccache)
if(HOLLYFEN_CCACHE)
  foreach(lang C CXX)
    if(NOT CMAKE_${lang}_COMPILER_LAUNCHER OR CMAKE_${lang}_COMPILER_LAUNCHER MATCHES "ccache$")
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
          "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
          ${HOLLYFEN_CCACHE})
    endif()
  endforeach()
endif()

# The library headers nearly every file of the tree includes, directly or through ours.
set(HOLLYFEN_PCH_HEADERS
  <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <unordered_map>
  <vector> <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <fmt/format.h>)

# hollyfen_precompile(target [TESTS] [CLI]): TESTS adds GoogleTest and GoogleMock, CLI the
# command-line parser.
function(hollyfen_precompile target)
  # Clang only: GCC 12 miscompiled a test through the precompiled header (it crashed at run
  # time, and at -O2 the compiler itself crashed on the same file).
  if(NOT HOLLYFEN_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  set(headers ${HOLLYFEN_PCH_HEADERS})
  if("TESTS" IN_LIST ARGN)
    list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  if("CLI" IN_LIST ARGN)
    list(APPEND headers <CLI/CLI.hpp>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Unity builds (the ci and asan presets turn them on): each folder of sources is compiled as one
# translation unit, so the heavy headers are parsed once per folder instead of once per file; a
# cold build on a small machine takes a fraction of the time. The files of one folder then share
# their anonymous namespaces, so a helper name there must not repeat within the folder. Folders,
# not batches of a fixed size: a new file changes only its own folder's unit, never which files
# elsewhere meet.
function(hollyfen_unity_by_folder)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  foreach(target ${ARGN})
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source ${sources})
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE file)
      cmake_path(GET file PARENT_PATH folder)
      cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
      string(MAKE_C_IDENTIFIER "${folder}" group)
      set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                                  PROPERTIES UNITY_GROUP ${group})
    endforeach()
  endforeach()
endfunction()

if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC takes a coroutine frame or lambda that holds an anonymous-namespace type, in a source
  # file that the unit includes, for a type declared in a header.
  add_compile_options(-Wno-subobject-linkage)
endif()
