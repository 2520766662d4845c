# VERSIONINFO resources of the Windows DLLs: product, file version and licence
# from the project's one version number, compiled with the resource compiler
# (windres in the mingw-w64 cross builds).
function(tintora_version_resource target filename description)
  if(NOT WIN32 OR NOT CMAKE_RC_COMPILER_LOADED)
    return()
  endif()
  get_filename_component(TINTORA_RC_INTERNAL ${filename} NAME_WE)
  set(TINTORA_RC_FILENAME ${filename})
  set(TINTORA_RC_DESCRIPTION ${description})
  set(rc ${PROJECT_BINARY_DIR}/versioninfo/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/TintoraVersion.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
