# Which compiler and linker options would change the library's results.
#
# Every export must give the same bits in every build. The options below let
# the compiler reassociate, contract, replace divisions by reciprocals, drop
# the sign of zero, assume that no NaN or infinity occurs, approximate the
# math functions or compute doubles on the x87 stack: each changes results,
# and -ffast-math at link time also links crtfastmath.o, which sets
# flush-to-zero and denormals-are-zero for the whole process at load.
#
# Not refused, because they do not change a result of this library:
# -fno-trapping-math, -fno-math-errno, -frounding-math, -fsignaling-nans
# (results in the default environment are unchanged), -fcx-limited-range and
# -fcx-fortran-rules (the library has no complex arithmetic), -ffloat-store,
# -fexcess-precision=* (doubles are computed in SSE registers), -march/-mtune
# (with -ffp-contract=off no fused multiply-add is formed). Link-time
# optimisation is not refused either: TintoraFlags.cmake turns it off for the
# project's objects, so that no inlining or folding crosses a file boundary.
#
# Usable from a configure step and from cmake -P (the tests call it there).

# Exact tokens, and prefixes of tokens whose every value changes results.
set(TINTORA_RESULT_CHANGING_OPTIONS
  -ffast-math -Ofast -funsafe-math-optimizations -fassociative-math -freciprocal-math
  -ffinite-math-only -fno-signed-zeros -fno-honor-nans -fno-honor-infinities -fapprox-func
  -ffp-contract=fast -ffp-contract=on -ffp-contract=fast-honor-pragmas
  -ffp-model=fast -ffp-model=aggressive
  -mfpmath=387 -mfpmath=both -mfpmath=sse+387 -mfpmath=387+sse -mfpmath=sse,387 -mfpmath=387,sse
  -mno-sse2 -mno-sse)

# Sets out_var to the options of `flags` (a command-line string) that would
# change results, in the order they appear; empty when there are none.
function(tintora_result_changing_options flags out_var)
  separate_arguments(tokens UNIX_COMMAND "${flags}")
  set(bad)
  foreach(token IN LISTS tokens)
    # -Wl,... and -Xlinker values are the linker's, not the compiler's.
    if(token MATCHES "^-W[la],")
      continue()
    endif()
    list(FIND TINTORA_RESULT_CHANGING_OPTIONS "${token}" at)
    if(NOT at EQUAL -1)
      list(APPEND bad "${token}")
    endif()
  endforeach()
  set(${out_var} "${bad}" PARENT_SCOPE)
endfunction()

# Stops the configure step when one of the named variables holds a
# result-changing option.
function(tintora_refuse_result_changing_options)
  set(problems)
  foreach(var IN LISTS ARGN)
    tintora_result_changing_options("${${var}}" bad)
    if(bad)
      string(REPLACE ";" " " bad "${bad}")
      string(APPEND problems "\n  ${var}: ${bad}")
    endif()
  endforeach()
  if(problems)
    message(FATAL_ERROR
      "Tintora gives the same bits in every build, so it refuses floating-point options that "
      "change results (value-changing optimisations, fused multiply-add contraction, x87 "
      "arithmetic, crtfastmath's flush-to-zero):${problems}\n"
      "Remove them from these variables (or from CFLAGS/CXXFLAGS/LDFLAGS) and configure again.")
  endif()
endfunction()
