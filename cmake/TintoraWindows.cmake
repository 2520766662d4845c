# Windows specifics of the Tintora DLL, applied by tintora_apply_export_files
# when the target system is Windows (the mingw-w64 cross builds).
#
# - Tintora.dll carries its C and C++ runtimes (only system DLLs are imported)
#   and has no time stamp in its PE header, so equal sources give equal bytes:
#   the mingw toolchain (TintoraMingwToolchain.cmake) sets those link flags
#   for every program and DLL of the cross build, this one included.
# - The import library Tintora.lib is made by dlltool from the export list
#   rather than by the linker. On 32-bit x86 the linker's import library would
#   name the undecorated symbols, which a caller compiled against the
#   __stdcall declarations (referencing _ReflToXYZ@12) cannot resolve;
#   dlltool -k keeps the decorated symbol for the caller and imports the
#   undecorated name from the DLL. Both mingw (-lTintora) and MSVC link.exe
#   accept the .lib name.

function(tintora_windows_library target out_dir)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(implib_def ${out_dir}/Tintora-i686-implib.def)
    set(kill_at -k)
  else()
    set(implib_def ${out_dir}/Tintora-x86_64.def)
    set(kill_at)
  endif()
  if(NOT CMAKE_DLLTOOL)
    find_program(CMAKE_DLLTOOL NAMES ${CMAKE_C_COMPILER_TARGET}-dlltool dlltool REQUIRED)
  endif()
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # The dllexport of the declarations would export the decorated name
    # (ReflToXYZ@12) beside the module-definition file's undecorated one;
    # --kill-at exports it undecorated, so both collapse into the one entry.
    # The definition file still binds each name to its decorated symbol, so
    # with --disable-stdcall-fixup a wrong argument size still fails the link.
    target_link_options(${target} PRIVATE -Wl,--kill-at)
  endif()
  set_target_properties(${target} PROPERTIES IMPORT_SUFFIX ".lib")
  include(TintoraVersionInfo)
  tintora_version_resource(${target} Tintora.dll "Tintora colour-measurement mathematics")
  # dlltool names its internal symbols after the output path: a bare file
  # name keeps them, and so the bytes, the same in every build directory.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_DLLTOOL} ${kill_at} -d ${implib_def} -D Tintora.dll
            -l $<TARGET_LINKER_FILE_NAME:${target}>
    WORKING_DIRECTORY $<TARGET_LINKER_FILE_DIR:${target}>
    COMMENT "Import library from the export list: ${implib_def}"
    VERBATIM)
endfunction()

# The batch DLL: its entry points are __stdcall on 32-bit x86 like the
# exports. The linker writes its module-definition file (with the decorated
# names, --output-def) while --kill-at exports the names undecorated; the
# import library libtintora_batch.lib is made from that file by dlltool, as
# Tintora.lib is from the export list, so that mingw and MSVC callers of the
# __stdcall declarations resolve _TintoraBatchReflToXYZ@20 to the undecorated
# export.
function(tintora_windows_batch_library target)
  set(def ${CMAKE_CURRENT_BINARY_DIR}/libtintora_batch.def)
  set(kill_at)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_link_options(${target} PRIVATE -Wl,--kill-at)
    set(kill_at -k)
  endif()
  target_link_options(${target} PRIVATE -Wl,--output-def,${def})
  if(NOT CMAKE_DLLTOOL)
    find_program(CMAKE_DLLTOOL NAMES ${CMAKE_C_COMPILER_TARGET}-dlltool dlltool REQUIRED)
  endif()
  set_target_properties(${target} PROPERTIES IMPORT_SUFFIX ".lib")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DIN=${def} -DOUT=${def}.implib
            -P ${PROJECT_SOURCE_DIR}/cmake/TintoraBatchDef.cmake
    COMMAND ${CMAKE_DLLTOOL} ${kill_at} -d ${def}.implib -D $<TARGET_FILE_NAME:${target}>
            -l $<TARGET_LINKER_FILE_NAME:${target}>
    WORKING_DIRECTORY $<TARGET_LINKER_FILE_DIR:${target}>
    COMMENT "Import library of the batch DLL from its module-definition file"
    VERBATIM)
endfunction()
