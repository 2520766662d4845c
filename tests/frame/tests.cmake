# Interface checks of the built library: the header compiles as strict C99,
# the shared object exports exactly the export list, and an installed tree
# serves a host through both of its package descriptions.
add_library(tintora_header_c99 OBJECT ${CMAKE_CURRENT_LIST_DIR}/header_c99.c)
target_include_directories(tintora_header_c99 PRIVATE ${PROJECT_SOURCE_DIR}/include)
set_target_properties(tintora_header_c99 PROPERTIES C_STANDARD 99 C_EXTENSIONS OFF)
target_compile_options(tintora_header_c99 PRIVATE -pedantic-errors)
add_dependencies(test_frame tintora_header_c99)

if(NOT TINTORA_SANITIZE AND BUILD_SHARED_LIBS)
  add_test(NAME frame_symbols
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_symbols.sh $<TARGET_FILE:tintora>
            ${PROJECT_SOURCE_DIR}/src/frame/export_list.h ${PROJECT_BINARY_DIR}/exports)
  add_test(NAME frame_internal_calls
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_internal_calls.sh $<TARGET_FILE:tintora>
            ${PROJECT_SOURCE_DIR}/src/frame/export_list.h)
  add_test(NAME frame_install_consumer
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_consumer.sh ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  set_tests_properties(frame_install_consumer PROPERTIES RUN_SERIAL ON)
endif()

# The configure step's refusal of result-changing floating-point options:
# the filter case by case, and one real configure that must stop with it.
add_test(NAME frame_fp_flag_filter
  COMMAND ${CMAKE_COMMAND} -DTINTORA_CMAKE_DIR=${PROJECT_SOURCE_DIR}/cmake
          -P ${CMAKE_CURRENT_LIST_DIR}/check_fp_flags.cmake)
add_test(NAME frame_fp_flags_refused
  COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${CMAKE_CURRENT_BINARY_DIR}/fp_flags_refused
          "-DCMAKE_CXX_FLAGS=-O2 -ffast-math" -DTINTORA_BUILD_TESTS=OFF -DTINTORA_BUILD_TOOLS=OFF)
set_tests_properties(frame_fp_flags_refused PROPERTIES
  PASS_REGULAR_EXPRESSION "refuses floating-point.*CMAKE_CXX_FLAGS: -ffast-math")
# The firewall's aarch64 form (FPCR and FPSR), compiled only, where clang can
# target aarch64 without a sysroot.
find_program(TINTORA_CLANGXX clang++)
if(TINTORA_CLANGXX AND NOT TINTORA_SANITIZE)
  add_test(NAME frame_fp_firewall_aarch64_compiles
    COMMAND ${TINTORA_CLANGXX} --target=aarch64-linux-gnu -ffreestanding -std=c++17 -O2
            -Wall -Wextra -Werror -I${PROJECT_SOURCE_DIR}/src -c -o /dev/null
            ${CMAKE_CURRENT_LIST_DIR}/aarch64/fp_firewall_aarch64.cpp)
endif()

# One version everywhere a release names it.
set(_tool_arg)
if(TINTORA_BUILD_TOOLS)
  set(_tool_arg -DTOOL=$<TARGET_FILE:tintora_tool>)
endif()
add_test(NAME frame_versions_agree
  COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DSOURCE=${PROJECT_SOURCE_DIR} ${_tool_arg}
          -P ${CMAKE_CURRENT_LIST_DIR}/check_versions.cmake)
