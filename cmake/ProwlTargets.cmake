# Shared compile settings and helpers for the project's own targets.

add_library(prowl_options INTERFACE)
target_compile_options(prowl_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
# GCC 12 reports a false -Wrestrict overlap in `"text" + std::string` at -O2
# (GCC bug 105651, fixed in 13); the warning stays on for other compilers.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(prowl_options INTERFACE -Wno-restrict)
endif()
if(PROWL_WERROR)
  target_compile_options(prowl_options INTERFACE -Werror)
endif()
target_include_directories(prowl_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(prowl_options INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL
  PROWL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
if(PROWL_SANITIZE)
  target_compile_options(prowl_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(prowl_options INTERFACE -fsanitize=address,undefined)
endif()
# The fuzzing build (clang): every library carries libFuzzer's coverage
# hooks and the address and undefined-behaviour sanitizers; only the fuzz
# targets (tests/fuzz) link the fuzzer's own main.
if(PROWL_FUZZ)
  target_compile_options(prowl_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(prowl_options INTERFACE -fsanitize=address,undefined)
endif()
# The race-detector build: the threaded parts and their tests (make test-tsan).
if(PROWL_TSAN)
  target_compile_options(prowl_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(prowl_options INTERFACE -fsanitize=thread)
endif()

# The layer of a project library: its index in the game's library order
# (PROWL_GAME_PARTS in src/CMakeLists.txt, lowest first), -1 for an engine
# library, "" for anything else.
function(prowl_library_layer library out)
  set(layer "")
  string(REGEX REPLACE "^prowl_" "" part "${library}")
  if(part IN_LIST PROWL_GAME_PARTS)
    list(FIND PROWL_GAME_PARTS ${part} layer)
  elseif(part IN_LIST PROWL_PLATFORM_PARTS)
    set(layer -1)
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# A game library links only engine libraries and game libraries below it; an
# engine library links no game library (docs/engine-model.md, "The game layer").
function(prowl_check_layers name)
  prowl_library_layer(${name} own)
  if(own STREQUAL "")
    return()
  endif()
  foreach(dep ${ARGN})
    prowl_library_layer(${dep} theirs)
    if(NOT theirs STREQUAL "" AND theirs GREATER_EQUAL 0 AND theirs GREATER_EQUAL own)
      message(FATAL_ERROR "${name} may not link ${dep}: a library links only the libraries below it "
        "(engine first, then PROWL_GAME_PARTS in src/CMakeLists.txt, lowest first). Move the shared part into "
        "a lower library or an interface in src/game.")
    endif()
  endforeach()
endfunction()

# prowl_library(NAME SOURCES... DEPS ...): a static library of the project.
# Components register themselves from static initialisers, so dependants link
# these libraries whole (see prowl_link_whole).
function(prowl_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  prowl_check_layers(${name} ${ARG_DEPS})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC prowl_options)
  foreach(dep ${ARG_DEPS})
    if(dep MATCHES "^prowl_")
      # Every use of a project library links it whole (CMake refuses mixed features).
      target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
endfunction()

# Links project libraries whole, so that self-registering types are kept.
function(prowl_link_whole target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# prowl_test(NAME SOURCES... LIBS ... [DEPS ...] [LABELS ...] [TSAN]): a
# GoogleTest program whose cases CTest runs one by one (label "unit" unless
# given). TSAN marks tests of threaded code: make test-tsan runs them under
# the race detector too (its build has only those). LIBS
# are project libraries (linked whole), DEPS outside ones.
function(prowl_test name)
  cmake_parse_arguments(ARG "TSAN" "" "SOURCES;LIBS;DEPS;LABELS" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  if("unit" IN_LIST ARG_LABELS AND NOT PROWL_UNIT_TESTS)
    return()
  endif()
  # The race-detector build has only the tests of the threaded parts.
  if(PROWL_TSAN AND NOT ARG_TSAN)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE prowl_options GTest::gtest GTest::gmock GTest::gtest_main ${ARG_DEPS})
  # Shared test helpers: #include "support/TempFolder.h".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  prowl_link_whole(${name} ${ARG_LIBS})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${ARG_LABELS}"
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizer-suppressions.txt;UBSAN_OPTIONS=print_stacktrace=1;ASAN_OPTIONS=detect_leaks=1")
endfunction()

# prowl_bench(NAME SOURCES... LIBS ...): a Google Benchmark program; it exits
# non-zero when a benchmark fails to set up (bench/BenchMain.cpp).
function(prowl_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/bench/BenchMain.cpp)
  target_link_libraries(${name} PRIVATE prowl_options benchmark::benchmark)
  prowl_link_whole(${name} ${ARG_LIBS})
endfunction()

include(GoogleTest)
