# Unit tests of the SVG chart writer (tools/svg); it needs nothing but the
# standard library.
if(TINTORA_BUILD_TOOLS)
  add_executable(test_svg_chart ${CMAKE_CURRENT_LIST_DIR}/test_svg_chart.cpp)
  target_link_libraries(test_svg_chart PRIVATE tintora_svg GTest::gtest GTest::gtest_main)
  add_test(NAME svg_chart COMMAND test_svg_chart)
endif()
