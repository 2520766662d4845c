# The HTML report: unit tests of the generator (no library, no browser), and
# the tool's report checked in headless Chromium (browser_checks.py).
if(TINTORA_BUILD_TOOLS)
  add_executable(test_report_units ${CMAKE_CURRENT_LIST_DIR}/test_report_units.cpp)
  target_link_libraries(test_report_units PRIVATE tintora_report GTest::gtest GTest::gtest_main)
  add_test(NAME report_units COMMAND test_report_units)
endif()

if(TINTORA_BUILD_TOOLS)
  # The cases are the script's own list (browser_checks.py --list).
  set(report_browser_script ${CMAKE_CURRENT_LIST_DIR}/browser_checks.py)
  execute_process(COMMAND /usr/bin/python3 ${report_browser_script} --list
    OUTPUT_VARIABLE report_browser_cases RESULT_VARIABLE report_browser_list_status
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT report_browser_list_status EQUAL 0 OR report_browser_cases STREQUAL "")
    message(FATAL_ERROR "browser_checks.py --list failed (${report_browser_list_status})")
  endif()
  string(REPLACE "\n" ";" report_browser_cases "${report_browser_cases}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${report_browser_script})
  foreach(case IN LISTS report_browser_cases)
    add_test(NAME report_${case}
      COMMAND /usr/bin/python3 ${report_browser_script} ${case}
              $<TARGET_FILE:tintora_tool> ${PROJECT_SOURCE_DIR}
              ${CMAKE_CURRENT_BINARY_DIR}/report_tests)
    # 77: Chromium (or pdfinfo) is not installed; the message says which.
    set_tests_properties(report_${case} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
  endforeach()
endif()
