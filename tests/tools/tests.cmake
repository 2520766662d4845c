# Tests of the tintora command-line tool. They run the built program on the
# bundled sample files and on tests/data/print_control_synthetic.txt; the
# cases are the functions of run_tool_tests.sh that it lists.
if(TINTORA_BUILD_TOOLS)
  # Compares the tool's printed L*a*b* with the library (linked as a host
  # links it) and with the published reference values.
  add_executable(tool_check_lab ${CMAKE_CURRENT_LIST_DIR}/check_lab.cpp)
  target_link_libraries(tool_check_lab PRIVATE tintora)

  # The cases are the script's own list, so a new case function is a new test
  # after the next configure (which a change of the script triggers).
  set(tool_test_script ${CMAKE_CURRENT_LIST_DIR}/run_tool_tests.sh)
  execute_process(COMMAND bash ${tool_test_script} --list
    OUTPUT_VARIABLE tool_test_cases RESULT_VARIABLE tool_test_list_status
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT tool_test_list_status EQUAL 0 OR tool_test_cases STREQUAL "")
    message(FATAL_ERROR "run_tool_tests.sh --list failed (${tool_test_list_status})")
  endif()
  string(REPLACE "\n" ";" tool_test_cases "${tool_test_cases}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tool_test_script})
  foreach(case IN LISTS tool_test_cases)
    add_test(NAME tool_${case}
      COMMAND bash ${tool_test_script} ${case}
              $<TARGET_FILE:tintora_tool> $<TARGET_FILE:tool_check_lab>
              ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/tool_tests)
    # The same case with a block of the input per line on three threads: the
    # results, messages and errors must not depend on where blocks end.
    add_test(NAME tool_blocks_${case}
      COMMAND bash ${tool_test_script} ${case}
              $<TARGET_FILE:tintora_tool> $<TARGET_FILE:tool_check_lab>
              ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/tool_tests_blocks)
    set_tests_properties(tool_blocks_${case} PROPERTIES
      ENVIRONMENT "TINTORA_TOOL_BLOCK_BYTES=1;TINTORA_THREADS=3")
  endforeach()
endif()

# The tool's number formatting, against printf.
if(TINTORA_BUILD_TOOLS)
  add_executable(test_tools ${CMAKE_CURRENT_LIST_DIR}/test_output.cpp
                 ${PROJECT_SOURCE_DIR}/tools/tintora/output.cpp)
  target_link_libraries(test_tools PRIVATE tintora_tool_reader GTest::gtest GTest::gtest_main)
  tintora_discover_gtests(test_tools tools)
endif()

# The reader's fuzz corpus replayed as an ordinary test, in the plain and the
# sanitizer builds.
if(TINTORA_BUILD_TOOLS)
  add_executable(test_reader_replay ${PROJECT_SOURCE_DIR}/tests/fuzz/fuzz_reader.cpp
                 ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
  target_link_libraries(test_reader_replay PRIVATE tintora_tool_reader)
  file(GLOB _tintora_reader_corpus CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/tests/fuzz/reader_corpus/*)
  add_test(NAME reader_corpus_replay COMMAND test_reader_replay ${_tintora_reader_corpus})
endif()
