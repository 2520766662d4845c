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
    predict_limits)
  foreach(case IN LISTS tool_test_cases)
    add_test(NAME tool_${case}
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_tool_tests.sh ${case}
              $<TARGET_FILE:tintora_tool> $<TARGET_FILE:tool_check_lab>
              ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/tool_tests)
  endforeach()
endif()
