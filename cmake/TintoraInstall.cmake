# Installs the library, the header, a CMake package and a pkg-config file.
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
configure_file(${PROJECT_SOURCE_DIR}/cmake/tintora.pc.in ${PROJECT_BINARY_DIR}/tintora.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tintora.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
