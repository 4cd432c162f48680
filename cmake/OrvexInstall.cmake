# Installs the library, its headers (the generated ones included), orvexcfg, a
# CMake package (find_package(OrvexDataBinder)) and a pkg-config file.
include(CMakePackageConfigHelpers)

set(ORVEX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/OrvexDataBinder)

install(TARGETS OrvexDataBinder orvexcfg
    EXPORT OrvexDataBinderTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/OrvexDataBinder
    FILES_MATCHING PATTERN "*.h")
install(DIRECTORY ${PROJECT_BINARY_DIR}/generated/orvex
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/OrvexDataBinder
    FILES_MATCHING PATTERN "*.h")
install(EXPORT OrvexDataBinderTargets
    NAMESPACE OrvexDataBinder::
    DESTINATION ${ORVEX_CMAKE_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/OrvexDataBinderConfig.cmake.in
    ${PROJECT_BINARY_DIR}/OrvexDataBinderConfig.cmake
    INSTALL_DESTINATION ${ORVEX_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrvexDataBinderConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/OrvexDataBinderConfig.cmake
    ${PROJECT_BINARY_DIR}/OrvexDataBinderConfigVersion.cmake
    DESTINATION ${ORVEX_CMAKE_DIR})

configure_file(${PROJECT_SOURCE_DIR}/cmake/OrvexDataBinder.pc.in ${PROJECT_BINARY_DIR}/OrvexDataBinder.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/OrvexDataBinder.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
