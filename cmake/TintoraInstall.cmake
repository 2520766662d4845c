# Installs the libraries (shared, or static archives with BUILD_SHARED_LIBS
# OFF), the headers, a CMake package with Tintora::tintora and
# Tintora::tintora_batch, and a pkg-config file for each library.
#
# A shared and a static build install into one prefix side by side: their
# target files are TintoraSharedTargets.cmake and TintoraStaticTargets.cmake
# (TintoraConfig.cmake picks one), their pkg-config files tintora.pc and
# tintora-static.pc (and the same for tintora_batch).
include(CMakePackageConfigHelpers)

install(TARGETS tintora EXPORT TintoraTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/tintora.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(TINTORA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tintora)
if(BUILD_SHARED_LIBS)
  set(TINTORA_LINKAGE Shared)
  set(TINTORA_PC_SUFFIX "")
else()
  set(TINTORA_LINKAGE Static)
  set(TINTORA_PC_SUFFIX "-static")
endif()
install(EXPORT TintoraTargets NAMESPACE Tintora:: DESTINATION ${TINTORA_CMAKE_DIR}
  FILE Tintora${TINTORA_LINKAGE}Targets.cmake)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TintoraConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TintoraConfig.cmake INSTALL_DESTINATION ${TINTORA_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TintoraConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TintoraConfig.cmake ${PROJECT_BINARY_DIR}/TintoraConfigVersion.cmake
  DESTINATION ${TINTORA_CMAKE_DIR})

# The .pc file finds its prefix from its own location, so that an installed
# tree can be moved (or installed with cmake --install --prefix).
file(RELATIVE_PATH TINTORA_PC_TO_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" TINTORA_PC_TO_PREFIX "${TINTORA_PC_TO_PREFIX}")
# A host of the archives declares the exports without dllimport, and names
# the archive itself: with the shared library in the same directory, -ltintora
# would find the shared one. Its dependencies are in Libs.private (--static).
set(TINTORA_PC_STATIC_CFLAGS "")
set(TINTORA_PC_LIB "-L\${libdir} -ltintora")
set(TINTORA_PC_BATCH_LIB "-L\${libdir} -ltintora_batch")
if(NOT BUILD_SHARED_LIBS)
  set(TINTORA_PC_STATIC_CFLAGS " -DTINTORA_STATIC")
  set(TINTORA_PC_LIB "\${libdir}/$<TARGET_FILE_NAME:tintora>")
  set(TINTORA_PC_BATCH_LIB "\${libdir}/$<TARGET_FILE_NAME:tintora_batch>")
endif()
foreach(pc tintora tintora_batch)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc.in @ONLY)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/${pc}${TINTORA_PC_SUFFIX}.pc
    INPUT ${PROJECT_BINARY_DIR}/${pc}.pc.in)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}${TINTORA_PC_SUFFIX}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

# The Windows module-definition file of the exports, undecorated names at
# their ordinals: what an MSVC user gives lib.exe to make an import library.
if(WIN32 AND BUILD_SHARED_LIBS)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    install(FILES ${PROJECT_BINARY_DIR}/exports/Tintora-i686-implib.def
      DESTINATION ${CMAKE_INSTALL_LIBDIR} RENAME Tintora.def)
  else()
    install(FILES ${PROJECT_BINARY_DIR}/exports/Tintora-x86_64.def
      DESTINATION ${CMAKE_INSTALL_LIBDIR} RENAME Tintora.def)
  endif()
endif()
