# The HTML report: unit tests of the generator (no library, no browser), and
# the tool's report checked in headless Chromium (browser_checks.py).
if(TINTORA_BUILD_TOOLS)
  add_executable(test_report_units ${CMAKE_CURRENT_LIST_DIR}/test_report_units.cpp)
  target_link_libraries(test_report_units PRIVATE tintora_report GTest::gtest GTest::gtest_main)
  add_test(NAME report_units COMMAND test_report_units)
endif()

if(TINTORA_BUILD_TOOLS)
  set(report_browser_cases bundled_pass failing_hostile lab_standards print_control large_file output_file)
  foreach(case IN LISTS report_browser_cases)
    add_test(NAME report_${case}
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/browser_checks.py ${case}
              $<TARGET_FILE:tintora_tool> ${PROJECT_SOURCE_DIR}
              ${CMAKE_CURRENT_BINARY_DIR}/report_tests)
    # 77: Chromium (or pdfinfo) is not installed; the message says which.
    set_tests_properties(report_${case} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
  endforeach()
endif()
