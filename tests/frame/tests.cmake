# The correctly rounded maths functions against MPFR (a test-only dependency):
# one program from every source under crmath/ (the test_*.cpp files and their
# shared helpers; soak.cpp is the long run outside CI and has a program of its
# own), each test case its own CTest entry under the label crmath.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(TINTORA_MPFR IMPORTED_TARGET mpfr gmp)
endif()
if(TARGET PkgConfig::TINTORA_MPFR)
  set(tintora_mpfr_libs PkgConfig::TINTORA_MPFR)
else()
  find_library(TINTORA_MPFR_LIBRARY mpfr)
  find_library(TINTORA_GMP_LIBRARY gmp)
  find_path(TINTORA_MPFR_INCLUDE mpfr.h)
  if(NOT TINTORA_MPFR_LIBRARY OR NOT TINTORA_GMP_LIBRARY OR NOT TINTORA_MPFR_INCLUDE)
    message(FATAL_ERROR "the maths tests need MPFR and GMP (Debian: libmpfr-dev libgmp-dev; "
                        "scripts/install-deps.sh installs them)")
  endif()
  add_library(tintora_mpfr INTERFACE)
  target_include_directories(tintora_mpfr INTERFACE ${TINTORA_MPFR_INCLUDE})
  target_link_libraries(tintora_mpfr INTERFACE ${TINTORA_MPFR_LIBRARY} ${TINTORA_GMP_LIBRARY})
  set(tintora_mpfr_libs tintora_mpfr)
endif()
file(GLOB crmath_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/crmath/*.cpp)
list(REMOVE_ITEM crmath_test_sources ${CMAKE_CURRENT_LIST_DIR}/crmath/soak.cpp)
list(FILTER crmath_test_sources INCLUDE REGEX "/crmath/[^/]*\\.cpp$")
set(crmath_has_tests OFF)
foreach(source IN LISTS crmath_test_sources)
  if(source MATCHES "/test_[^/]*\\.cpp$")
    set(crmath_has_tests ON)
  endif()
endforeach()
if(crmath_has_tests)
  add_executable(crmath_tests ${crmath_test_sources})
  target_link_libraries(crmath_tests PRIVATE tintora_static ${tintora_mpfr_libs}
    GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(crmath_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(crmath_tests PRIVATE
    TINTORA_TEST_DATA_DIR="${TINTORA_TEST_DATA_DIR}"
    TINTORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  tintora_discover_gtests(crmath_tests crmath)
  include(${CMAKE_CURRENT_LIST_DIR}/crmath/llvm_libc.cmake OPTIONAL)
endif()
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
  # Neither library calls the C library's maths functions or needs libm.
  add_test(NAME frame_math_imports COMMAND bash -c
    "bash ${CMAKE_CURRENT_LIST_DIR}/check_math_imports.sh $<TARGET_FILE:tintora> && bash ${CMAKE_CURRENT_LIST_DIR}/check_math_imports.sh $<TARGET_FILE:tintora_batch>")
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
# The firewall's aarch64 form (FPCR and FPSR), compiled, where clang can
# target aarch64 without a sysroot (scripts/suites/crossplatform.sh runs the
# aarch64 build under qemu-user, in the default environment).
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
