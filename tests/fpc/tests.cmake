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
else()
  message(STATUS "fpc not found (or a sanitizer build): the Free Pascal host test is not built")
endif()
