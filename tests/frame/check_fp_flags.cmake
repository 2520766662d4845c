# cmake -DTINTORA_CMAKE_DIR=<cmake/> -P check_fp_flags.cmake
# The configure step's option filter, case by case: what a packager's flags
# may hold, and what must stop the build.
list(APPEND CMAKE_MODULE_PATH ${TINTORA_CMAKE_DIR})
include(TintoraFpFlags)

set(failures 0)
macro(expect flags expected)
  tintora_result_changing_options("${flags}" got)
  if(NOT "${got}" STREQUAL "${expected}")
    message(SEND_ERROR "flags '${flags}': refused '${got}', expected '${expected}'")
    math(EXPR failures "${failures} + 1")
  endif()
endmacro()

# A distribution's package build, and options that keep every result.
expect("-g -O2 -ffile-prefix-map=/build=. -fstack-protector-strong -Wformat -Werror=format-security" "")
expect("-O3 -flto=auto -ffat-lto-objects -march=x86-64-v3 -mtune=native" "")
expect("-fno-fast-math -ffp-contract=off -fno-trapping-math -fno-math-errno -frounding-math" "")
expect("-fexcess-precision=standard -ffloat-store -fcx-limited-range -msse2 -mfpmath=sse" "")
expect("-Wl,-O1 -Wl,--as-needed -Wl,-z,relro" "")
# Value-changing optimisations, each on its own and among others.
foreach(option -ffast-math -Ofast -funsafe-math-optimizations -fassociative-math
    -freciprocal-math -ffinite-math-only -fno-signed-zeros -fno-honor-nans
    -fno-honor-infinities -fapprox-func -ffp-model=fast)
  expect("${option}" "${option}")
  expect("-O2 -g ${option} -pipe" "${option}")
endforeach()
# Contraction into fused multiply-adds, and double arithmetic on the x87 stack.
expect("-O2 -ffp-contract=fast" "-ffp-contract=fast")
expect("-ffp-contract=on" "-ffp-contract=on")
expect("-mfpmath=387" "-mfpmath=387")
expect("-mfpmath=both -mno-sse2" "-mfpmath=both;-mno-sse2")
# Several at once are all named, in order.
expect("-ffast-math -O2 -ffp-contract=fast" "-ffast-math;-ffp-contract=fast")
# Options that only look alike.
expect("-fno-fast-math -fno-unsafe-math-optimizations -fsigned-zeros -fno-finite-math-only" "")
expect("-DTINTORA_NOTE=-ffast-math-is-refused" "")

if(failures)
  message(FATAL_ERROR "${failures} flag cases failed")
endif()
message(STATUS "floating-point option filter: all cases as expected")
