# The concurrency test is a program of its own: the bad-input sweep runs the
# setters, and the threads must see the constant families at rest.
add_executable(test_concurrency
  ${CMAKE_CURRENT_LIST_DIR}/concurrency/test_concurrency.cpp
  ${CMAKE_CURRENT_LIST_DIR}/call_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_catalog.cpp)
target_link_libraries(test_concurrency PRIVATE tintora_static GTest::gtest GTest::gtest_main Threads::Threads)
tintora_discover_gtests(test_concurrency reliability)

# The fuzz corpus replayed through the fuzz target's decoder with an ordinary
# main, in every build (FuzzedDataProvider is a header that clang ships).
file(GLOB _tintora_fdp_candidates /usr/lib/clang/*/include /usr/lib/llvm-*/lib/clang/*/include)
find_path(TINTORA_FDP_INCLUDE fuzzer/FuzzedDataProvider.h PATHS ${_tintora_fdp_candidates})
if(TINTORA_FDP_INCLUDE)
  add_executable(test_fuzz_replay
    ${PROJECT_SOURCE_DIR}/tests/fuzz/fuzz_exports.cpp
    ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/export_catalog.cpp)
  # After the compiler's own headers: clang's resource folder also holds a
  # stddef.h that gcc must not pick up.
  target_compile_options(test_fuzz_replay PRIVATE -idirafter ${TINTORA_FDP_INCLUDE})
  target_link_libraries(test_fuzz_replay PRIVATE tintora_static)
  file(GLOB _tintora_corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/*)
  add_test(NAME fuzz_corpus_replay COMMAND test_fuzz_replay ${_tintora_corpus})
else()
  message(STATUS "FuzzedDataProvider.h not found: the fuzz corpus replay is not built")
endif()

# Every export inside the floating-point environments of real hosts (unmasked
# exceptions, rounding modes, FTZ/DAZ), against the default environment.
add_executable(test_fp_environment
  ${CMAKE_CURRENT_LIST_DIR}/environment/test_fp_environment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/call_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_catalog.cpp)
target_link_libraries(test_fp_environment PRIVATE tintora_static GTest::gtest GTest::gtest_main m)
tintora_discover_gtests(test_fp_environment reliability)
