# The batch path against the exports, linked to the shared libraries as a
# host links them (the unit-test archive would bring a second copy of the
# library's state). The form table and the export catalogue drive the
# identity test over every entry point, and the forms' roles are checked
# against the catalogue's argument shapes.
add_executable(test_batch
  ${CMAKE_CURRENT_LIST_DIR}/test_batch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_batch_forms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_item_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_lab_lanes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_parallel.cpp
  ${PROJECT_SOURCE_DIR}/tests/reliability/call_frame.cpp
  ${PROJECT_SOURCE_DIR}/tests/reliability/export_catalog.cpp
  # The first stages of log and exp and the white points, with which the
  # L*a*b* lane test searches for the arguments that reach the fallbacks.
  ${PROJECT_SOURCE_DIR}/src/frame/crmath/exp_log_tables.cpp
  ${PROJECT_SOURCE_DIR}/src/colorimetry/white_points.cpp)
target_link_libraries(test_batch PRIVATE tintora_batch tintora GTest::gtest GTest::gtest_main)
target_include_directories(test_batch PRIVATE
  ${PROJECT_SOURCE_DIR}/batch/src ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(test_batch PRIVATE TINTORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
tintora_discover_gtests(test_batch batch)
# The pair kernels once more with the SSE2 path forced.
add_test(NAME batch_forced_sse2 COMMAND test_batch --gtest_filter=Kernels/BatchTest.*/1)
set_tests_properties(batch_forced_sse2 PROPERTIES ENVIRONMENT TINTORA_BATCH_ISA=sse2)

# The batch entry points inside hosts' floating-point environments.
# Every form of the forms' table (batch_form_table.h), as in test_batch.
add_executable(test_batch_fp_environment
  ${CMAKE_CURRENT_LIST_DIR}/test_batch_fp_environment.cpp
  ${PROJECT_SOURCE_DIR}/tests/reliability/call_frame.cpp
  ${PROJECT_SOURCE_DIR}/tests/reliability/export_catalog.cpp)
target_include_directories(test_batch_fp_environment PRIVATE
  ${PROJECT_SOURCE_DIR}/batch/src ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(test_batch_fp_environment PRIVATE
  TINTORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(test_batch_fp_environment PRIVATE tintora_batch tintora GTest::gtest
  GTest::gtest_main m)
tintora_discover_gtests(test_batch_fp_environment batch)
# The same program on a system that refuses every thread. A preloaded
# pthread_create cannot stand before the sanitizers' own interceptors.
if(NOT TINTORA_SANITIZE AND BUILD_SHARED_LIBS)
  add_library(tintora_refuse_threads SHARED ${CMAKE_CURRENT_LIST_DIR}/refuse_threads.c)
  add_dependencies(test_batch tintora_refuse_threads)
  add_test(NAME batch_threads_refused
    COMMAND test_batch --gtest_filter=Batch.ThreadsThatCannotStartLeaveTheirWorkToTheCaller)
  set_tests_properties(batch_threads_refused PROPERTIES ENVIRONMENT
    "TINTORA_TEST_THREADS_REFUSED=1;LD_PRELOAD=$<TARGET_FILE:tintora_refuse_threads>")
endif()

# A host that loads and unloads the batch library with the pool running, for
# settings of TINTORA_THREADS and the pool's size each must give.
if(BUILD_SHARED_LIBS AND NOT WIN32)
  add_executable(test_parallel_unload ${CMAKE_CURRENT_LIST_DIR}/test_parallel_unload.cpp)
  target_link_libraries(test_parallel_unload PRIVATE ${CMAKE_DL_LIBS})
  add_dependencies(test_parallel_unload tintora_batch)
  foreach(setting "3:3" "1:1" "abc:cores" "0:cores" "-4:cores")
    string(REPLACE ":" ";" pair "${setting}")
    list(GET pair 0 value)
    list(GET pair 1 expected)
    add_test(NAME batch_pool_unload_threads_${value}
      COMMAND test_parallel_unload $<TARGET_FILE:tintora_batch> ${expected})
    set_tests_properties(batch_pool_unload_threads_${value} PROPERTIES
      ENVIRONMENT TINTORA_THREADS=${value} LABELS batch)
  endforeach()
endif()
