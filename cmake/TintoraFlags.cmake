# Compiler flags shared by every target.
#
# The library reproduces its numbers bit for bit, so the arithmetic must be
# IEEE double in source order: no contraction into fused multiply-adds, no
# value-changing optimisations, and SSE2 rather than x87 on 32-bit x86.
include(TintoraFpFlags)
set(_tintora_flag_vars CMAKE_C_FLAGS CMAKE_CXX_FLAGS CMAKE_SHARED_LINKER_FLAGS
    CMAKE_EXE_LINKER_FLAGS CMAKE_MODULE_LINKER_FLAGS)
foreach(config DEBUG RELEASE RELWITHDEBINFO MINSIZEREL ${CMAKE_BUILD_TYPE} ${CMAKE_CONFIGURATION_TYPES})
  string(TOUPPER "${config}" config)
  foreach(base CMAKE_C_FLAGS CMAKE_CXX_FLAGS CMAKE_SHARED_LINKER_FLAGS CMAKE_EXE_LINKER_FLAGS)
    list(APPEND _tintora_flag_vars ${base}_${config})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _tintora_flag_vars)
tintora_refuse_result_changing_options(${_tintora_flag_vars})

# Link-time optimisation (a distribution's -flto=auto, or
# CMAKE_INTERPROCEDURAL_OPTIMIZATION) would inline the out-of-line math
# wrappers and merge operations across the files that keep them apart, which
# changes the results of the density, polarisation and CIEDE2000 exports.
# Every object is compiled without LTO bytecode instead (the option comes
# after the packager's flags, so it wins); the links then see plain objects.
if(CMAKE_INTERPROCEDURAL_OPTIMIZATION)
  message(STATUS "Tintora: CMAKE_INTERPROCEDURAL_OPTIMIZATION ignored; its objects are built without LTO")
endif()
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION OFF)
foreach(flagvar CMAKE_C_FLAGS CMAKE_CXX_FLAGS)
  if("${${flagvar}}" MATCHES "(^| )-flto")
    message(STATUS "Tintora: -flto in ${flagvar} is neutralised by -fno-lto on every object")
  endif()
endforeach()
add_compile_options(-fno-lto)

add_compile_options(-ffp-contract=off -fno-fast-math)
# Emscripten calls its target x86 but compiles to WebAssembly, whose f64
# arithmetic is IEEE binary64 already (and -msse2 would ask it for SIMD).
if(NOT EMSCRIPTEN AND (CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$"
   OR (CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "86")))
  add_compile_options(-msse2 -mfpmath=sse)
endif()

add_compile_options(-Wall -Wextra -Wpedantic)
if(TINTORA_WERROR)
  add_compile_options(-Werror)
endif()

if(TINTORA_SANITIZE)
  add_compile_options(-fsanitize=${TINTORA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${TINTORA_SANITIZE})
endif()

# Coverage instrumentation for libFuzzer on every object, library included.
if(TINTORA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
