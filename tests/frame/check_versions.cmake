# cmake -DVERSION=<project version> -DSOURCE=<source dir> [-DTOOL=<tintora>] -P check_versions.cmake
# Every place that names the release carries the project's one version:
# the newest CHANGELOG.md entry, the newest debian/changelog entry, the
# Pascal unit's TINTORA_VERSION and what tintora --version prints.
function(expect what found)
  if(NOT found STREQUAL VERSION)
    message(FATAL_ERROR "${what} says '${found}', the project's version is ${VERSION}")
  endif()
  message(STATUS "${what}: ${found}")
endfunction()

file(STRINGS ${SOURCE}/CHANGELOG.md lines REGEX "^## [0-9]")
list(GET lines 0 newest)
string(REGEX REPLACE "^## ([0-9.]+).*" "\\1" found "${newest}")
expect("CHANGELOG.md" "${found}")

file(STRINGS ${SOURCE}/debian/changelog lines REGEX "^tintora \\(")
list(GET lines 0 newest)
string(REGEX REPLACE "^tintora \\(([^)-]+).*" "\\1" found "${newest}")
expect("debian/changelog" "${found}")

file(STRINGS ${SOURCE}/bindings/pascal/Tintora.pas lines REGEX "TINTORA_VERSION = ")
string(REGEX REPLACE ".*TINTORA_VERSION = '([^']*)'.*" "\\1" found "${lines}")
expect("bindings/pascal/Tintora.pas" "${found}")

if(TOOL)
  execute_process(COMMAND ${TOOL} --version OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  string(REGEX MATCH "^tintora tool ([0-9.]+)" m "${out}")
  expect("tintora --version" "${CMAKE_MATCH_1}")
endif()
