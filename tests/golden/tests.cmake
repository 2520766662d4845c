# The golden check: every export's results on a fixed set of inputs, hashed
# per export and compared with the reference in golden_hashes.txt, so that
# any change of a single result bit fails the test. It calls the shared
# library, as a host does.
add_executable(golden_dump ${CMAKE_CURRENT_LIST_DIR}/golden_dump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/golden_inputs.cpp)
target_compile_definitions(golden_dump PRIVATE
  TINTORA_GOLDEN_DATA_DIR="${PROJECT_SOURCE_DIR}/data/samples")
target_include_directories(golden_dump PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(golden_dump PRIVATE tintora)
add_test(NAME golden COMMAND golden_dump --compare ${CMAKE_CURRENT_LIST_DIR}/golden_hashes.txt)
set_tests_properties(golden PROPERTIES TIMEOUT 600)
