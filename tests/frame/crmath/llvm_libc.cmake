# LLVM libc's exp, log, log10, sin and cos (Debian libllvmlibc-<n>-dev) linked
# into crmath_tests as an independent correctly rounded peer: test_llvm_libc.cpp
# compares them with tintora::crmath bit for bit. Include after crmath_tests is
# defined; without the archive (or when cross-compiling, or off x86-64) nothing
# is added and the test reports itself skipped.
#
# The archive's objects define the C names (exp, sin, ...), which would take
# the place of the C library's for the whole program, the library under test
# included. Each object used is extracted and its C name renamed to
# tintora_llvm_libc_<name> (objcopy --redefine-sym); the objects need nothing
# but __errno_location and __stack_chk_fail from the C library.
if(NOT TARGET crmath_tests)
  return()
endif()
set(tintora_llvm_libc_functions exp log log10 sin cos)
if(CMAKE_CROSSCOMPILING OR NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$"
   OR CMAKE_SIZEOF_VOID_P EQUAL 4)
  return()
endif()
file(GLOB tintora_llvm_libc_archives /usr/lib/llvm-*/lib/libllvmlibc.a)
set(TINTORA_LLVM_LIBC_ARCHIVE "")
if(tintora_llvm_libc_archives)
  list(SORT tintora_llvm_libc_archives COMPARE NATURAL ORDER DESCENDING)
  list(GET tintora_llvm_libc_archives 0 TINTORA_LLVM_LIBC_ARCHIVE)
endif()
if(CMAKE_OBJCOPY)
  set(TINTORA_OBJCOPY ${CMAKE_OBJCOPY})
else()
  find_program(TINTORA_OBJCOPY objcopy)
endif()
if(NOT TINTORA_LLVM_LIBC_ARCHIVE OR NOT TINTORA_OBJCOPY OR NOT CMAKE_AR)
  message(STATUS "LLVM libc cross-check of the maths functions: off (libllvmlibc.a or objcopy not found)")
  return()
endif()
message(STATUS "LLVM libc cross-check of the maths functions: ${TINTORA_LLVM_LIBC_ARCHIVE}")

set(tintora_llvm_libc_dir ${CMAKE_CURRENT_BINARY_DIR}/llvm_libc)
set(tintora_llvm_libc_objects)
foreach(fn IN LISTS tintora_llvm_libc_functions)
  set(renamed ${tintora_llvm_libc_dir}/${fn}.renamed.o)
  add_custom_command(OUTPUT ${renamed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tintora_llvm_libc_dir}/${fn}
    COMMAND ${CMAKE_COMMAND} -E chdir ${tintora_llvm_libc_dir}/${fn}
            ${CMAKE_AR} x ${TINTORA_LLVM_LIBC_ARCHIVE} ${fn}.cpp.o
    COMMAND ${TINTORA_OBJCOPY} --redefine-sym ${fn}=tintora_llvm_libc_${fn}
            ${tintora_llvm_libc_dir}/${fn}/${fn}.cpp.o ${renamed}
    DEPENDS ${TINTORA_LLVM_LIBC_ARCHIVE}
    COMMENT "LLVM libc ${fn} under the name tintora_llvm_libc_${fn}"
    VERBATIM)
  list(APPEND tintora_llvm_libc_objects ${renamed})
endforeach()
set_source_files_properties(${tintora_llvm_libc_objects} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
target_sources(crmath_tests PRIVATE ${tintora_llvm_libc_objects})
target_compile_definitions(crmath_tests PRIVATE TINTORA_LLVM_LIBC)
