# Installs the libraries (shared, or static archives with BUILD_SHARED_LIBS
# OFF), the headers, a CMake package with Tintora::tintora and
# Tintora::tintora_batch, and a pkg-config file for each library.
include(CMakePackageConfigHelpers)

install(TARGETS tintora EXPORT TintoraTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/tintora.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(TINTORA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tintora)
install(EXPORT TintoraTargets NAMESPACE Tintora:: DESTINATION ${TINTORA_CMAKE_DIR})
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
# A host of the archives declares the exports without dllimport.
set(TINTORA_PC_STATIC_CFLAGS "")
if(NOT BUILD_SHARED_LIBS)
  set(TINTORA_PC_STATIC_CFLAGS " -DTINTORA_STATIC")
endif()
foreach(pc tintora tintora_batch)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
