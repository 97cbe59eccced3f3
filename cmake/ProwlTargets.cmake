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

# prowl_library(NAME SOURCES... DEPS ...): a static library of the project.
# Components register themselves from static initialisers, so dependants link
# these libraries whole (see prowl_link_whole).
function(prowl_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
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
  prowl_link_whole(${name} ${ARG_LIBS})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${ARG_LABELS}"
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizer-suppressions.txt;UBSAN_OPTIONS=print_stacktrace=1;ASAN_OPTIONS=detect_leaks=1")
endfunction()

# prowl_bench(NAME SOURCES... LIBS ...): a Google Benchmark program.
function(prowl_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE prowl_options benchmark::benchmark benchmark::benchmark_main)
  prowl_link_whole(${name} ${ARG_LIBS})
endfunction()

include(GoogleTest)
