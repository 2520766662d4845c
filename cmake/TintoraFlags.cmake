# Compiler flags shared by every target.
#
# The library reproduces its numbers bit for bit, so the arithmetic must be
# IEEE double in source order: no contraction into fused multiply-adds, no
# value-changing optimisations, and SSE2 rather than x87 on 32-bit x86.
foreach(flagvar CMAKE_C_FLAGS CMAKE_CXX_FLAGS)
  # fast-math, O-fast and a fast fp-contract, spelled as patterns.
  if("${${flagvar}}" MATCHES "-ff[a]st-math|-O[f]ast|fp-contract=f[a]st")
    message(FATAL_ERROR "${flagvar} contains a value-changing floating-point option: ${${flagvar}}")
  endif()
endforeach()

add_compile_options(-ffp-contract=off -fno-fast-math)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$" OR (CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "86"))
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
