# The golden check: every export's results on a fixed set of inputs, hashed
# per export and compared with the reference in golden_hashes.txt, so that
# any change of a single result bit fails the test. It calls the shared
# library, as a host does.
add_executable(golden_dump ${CMAKE_CURRENT_LIST_DIR}/golden_dump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/golden_inputs.cpp
  ${PROJECT_SOURCE_DIR}/tests/reliability/call_frame.cpp
  ${PROJECT_SOURCE_DIR}/tests/reliability/export_catalog.cpp)
target_compile_definitions(golden_dump PRIVATE
  TINTORA_GOLDEN_DATA_DIR="${PROJECT_SOURCE_DIR}/data/samples")
target_include_directories(golden_dump PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(golden_dump PRIVATE tintora)
# The reference is of optimised code (-O2 and -O3 agree bit for bit). At -O0
# the compiler orders the operands of some operations on two NaNs
# differently, which flips the sign bit of NaN results in five exports
# (LabToDE94, LabToDE2000, Metamerism, ReflToPolIntercept, EstimateTintColor):
# a Debug build does not run the comparison.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_test(NAME golden COMMAND golden_dump --compare ${CMAKE_CURRENT_LIST_DIR}/golden_hashes.txt)
  set_tests_properties(golden PROPERTIES TIMEOUT 600)
endif()
