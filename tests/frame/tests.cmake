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
  add_test(NAME frame_install_consumer
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_consumer.sh ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  set_tests_properties(frame_install_consumer PROPERTIES RUN_SERIAL ON)
endif()
