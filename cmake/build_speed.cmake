# What keeps a cold build short on a small machine: the heavy library headers precompiled once
# per target, and ccache (when installed) in front of the compiler.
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
  if(NOT HOLLYFEN_PCH)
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
  # Through a precompiled header GCC 12 no longer knows that std::string's inlined copies come
  # from a system header, and reports its known false out-of-bounds on them.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow -Wno-restrict)
  endif()
endfunction()
