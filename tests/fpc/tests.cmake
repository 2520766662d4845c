# A Free Pascal program as a host of libtintora.so, with Free Pascal's default
# floating-point settings (exceptions unmasked), against a C reference in the
# default environment. Built when the Free Pascal compiler is installed.
find_program(TINTORA_FPC fpc)
if(TINTORA_FPC AND NOT WIN32 AND NOT TINTORA_SANITIZE)
  set(_fpc_dir ${CMAKE_CURRENT_BINARY_DIR}/fpc)
  add_custom_command(
    OUTPUT ${_fpc_dir}/tintora_host
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_fpc_dir}/units
    COMMAND ${TINTORA_FPC} -v0 -O2 -FE${_fpc_dir} -FU${_fpc_dir}/units
            ${CMAKE_CURRENT_LIST_DIR}/tintora_host.pas
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tintora_host.pas
    COMMENT "Free Pascal host of libtintora.so")
  add_custom_target(tintora_fpc_host ALL DEPENDS ${_fpc_dir}/tintora_host)
  add_executable(tintora_host_reference ${CMAKE_CURRENT_LIST_DIR}/tintora_host_reference.c)
  target_link_libraries(tintora_host_reference PRIVATE tintora)
  add_test(NAME fpc_host
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_fpc_host.sh ${_fpc_dir}/tintora_host
            $<TARGET_FILE:tintora_host_reference> $<TARGET_FILE:tintora>)

  # The Pascal unit bindings/pascal/Tintora.pas: every export and batch form
  # called through it in Delphi mode, against the same calls through the C
  # headers, bit for bit.
  set(_unit_dir ${CMAKE_CURRENT_BINARY_DIR}/fpc_unit)
  set(_unit_generator ${CMAKE_CURRENT_LIST_DIR}/generate_unit_cases.py)
  set(_unit_inputs ${PROJECT_SOURCE_DIR}/include/tintora.h
      ${PROJECT_SOURCE_DIR}/batch/include/tintora_batch.h
      ${PROJECT_SOURCE_DIR}/bindings/pascal/generate_unit.py ${_unit_generator})
  add_custom_command(
    OUTPUT ${_unit_dir}/unit_host.pas ${_unit_dir}/unit_host_reference.c
    COMMAND python3 ${_unit_generator} ${PROJECT_SOURCE_DIR} ${_unit_dir}
    DEPENDS ${_unit_inputs}
    COMMENT "Calls of every function of the Pascal unit and of the C headers")
  add_custom_command(
    OUTPUT ${_unit_dir}/unit_host
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_unit_dir}/units
    COMMAND ${TINTORA_FPC} -v0 -O2 -Sew -FE${_unit_dir} -FU${_unit_dir}/units
            -Fu${PROJECT_SOURCE_DIR}/bindings/pascal -Fl$<TARGET_FILE_DIR:tintora>
            -Fl$<TARGET_FILE_DIR:tintora_batch> ${_unit_dir}/unit_host.pas
    DEPENDS ${_unit_dir}/unit_host.pas ${PROJECT_SOURCE_DIR}/bindings/pascal/Tintora.pas
            tintora tintora_batch
    COMMENT "Free Pascal host of the Tintora unit")
  add_custom_target(tintora_fpc_unit_host ALL DEPENDS ${_unit_dir}/unit_host)
  add_executable(tintora_unit_host_reference ${_unit_dir}/unit_host_reference.c)
  target_link_libraries(tintora_unit_host_reference PRIVATE tintora_batch tintora)
  add_test(NAME fpc_unit_all_functions
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_unit_host.sh ${_unit_dir}/unit_host
            $<TARGET_FILE:tintora_unit_host_reference>)
  set_tests_properties(fpc_unit_all_functions PROPERTIES ENVIRONMENT
    "LD_LIBRARY_PATH=$<TARGET_FILE_DIR:tintora>:$<TARGET_FILE_DIR:tintora_batch>")
else()
  message(STATUS "fpc not found (or a sanitizer build): the Free Pascal host test is not built")
endif()

# The committed unit is what the generator makes of the headers today.
add_test(NAME pascal_unit_matches_headers
  COMMAND python3 ${PROJECT_SOURCE_DIR}/bindings/pascal/generate_unit.py ${PROJECT_SOURCE_DIR} --check)
