# Tests of the tintora command-line tool. They run the built program on the
# bundled sample files and on tests/data/print_control_synthetic.txt; the
# cases are the functions of run_tool_tests.sh.
if(TINTORA_BUILD_TOOLS)
  # Compares the tool's printed L*a*b* with the library (linked as a host
  # links it) and with the published reference values.
  add_executable(tool_check_lab ${CMAKE_CURRENT_LIST_DIR}/check_lab.cpp)
  target_link_libraries(tool_check_lab PRIVATE tintora)

  set(tool_test_cases
    help_lists_commands
    colour_lab_matches_library
    colour_lab_matches_reference
    colour_factor_input
    colour_formats
    colour_large_file_uses_batch
    bad_input_fails_cleanly
    compare_self_is_zero
    compare_tolerance_exit_status
    compare_columns_follow_colour
    compare_unmatched_ids
    density_synthetic
    density_polarised
    print_control_synthetic
    print_control_polarised
    predict_round_trip
    predict_limits
    input_layouts_agree
    numbers_and_refusals
    wavelength_rule
    compare_lab_standards
    plausibility_checks
    output_never_lies
    streaming_bounded_memory
    argyll_written_file
    compare_repeated_samples)
  foreach(case IN LISTS tool_test_cases)
    add_test(NAME tool_${case}
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_tool_tests.sh ${case}
              $<TARGET_FILE:tintora_tool> $<TARGET_FILE:tool_check_lab>
              ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/tool_tests)
  endforeach()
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
