# Installs the library, its headers (the generated ones included), orvexcfg
# with its manual page, a CMake package (find_package(OrvexDataBinder)) and a
# pkg-config file, in three components that become the three Debian packages
# (cmake/OrvexPackage.cmake): runtime, development and tool.
include(CMakePackageConfigHelpers)

set(ORVEX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/OrvexDataBinder)

install(TARGETS OrvexDataBinder
    EXPORT OrvexDataBinderTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/OrvexDataBinder
    COMPONENT development
    FILES_MATCHING PATTERN "*.h")
install(DIRECTORY ${PROJECT_BINARY_DIR}/generated/orvex
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/OrvexDataBinder
    COMPONENT development
    FILES_MATCHING PATTERN "*.h")
# The tool is not part of the exported targets: a host's find_package() must
# work without the tool's package installed.
install(EXPORT OrvexDataBinderTargets
    NAMESPACE OrvexDataBinder::
    DESTINATION ${ORVEX_CMAKE_DIR}
    COMPONENT development)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/OrvexDataBinderConfig.cmake.in
    ${PROJECT_BINARY_DIR}/OrvexDataBinderConfig.cmake
    INSTALL_DESTINATION ${ORVEX_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrvexDataBinderConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/OrvexDataBinderConfig.cmake
    ${PROJECT_BINARY_DIR}/OrvexDataBinderConfigVersion.cmake
    DESTINATION ${ORVEX_CMAKE_DIR}
    COMPONENT development)

# The .pc file finds its prefix from where it lies, however deep the library
# directory is (lib, or lib/x86_64-linux-gnu under /usr).
set(ORVEX_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH ORVEX_PKGCONFIG_TO_PREFIX /prefix/${ORVEX_PKGCONFIG_DIR} /prefix)
string(REGEX REPLACE "/$" "" ORVEX_PKGCONFIG_TO_PREFIX "${ORVEX_PKGCONFIG_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/OrvexDataBinder.pc.in ${PROJECT_BINARY_DIR}/OrvexDataBinder.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/OrvexDataBinder.pc DESTINATION ${ORVEX_PKGCONFIG_DIR} COMPONENT development)

# The tool finds the library beside it, wherever the prefix is; a library
# directory the loader searches anyway (/usr/lib/x86_64-linux-gnu) needs no
# run path.
if(NOT CMAKE_INSTALL_FULL_LIBDIR IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
    set_target_properties(orvexcfg PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
endif()
install(TARGETS orvexcfg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tool)
# Manual pages are installed compressed, as man finds them on Debian.
configure_file(${PROJECT_SOURCE_DIR}/tools/orvexcfg/orvexcfg.1.in ${PROJECT_BINARY_DIR}/orvexcfg.1 @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/orvexcfg.1.gz
    COMMAND gzip -9 -n -c ${PROJECT_BINARY_DIR}/orvexcfg.1 > ${PROJECT_BINARY_DIR}/orvexcfg.1.gz
    DEPENDS ${PROJECT_BINARY_DIR}/orvexcfg.1)
add_custom_target(orvexcfg_manual ALL DEPENDS ${PROJECT_BINARY_DIR}/orvexcfg.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/orvexcfg.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tool)
# Where bash-completion loads it from when orvexcfg is first completed.
install(FILES ${PROJECT_SOURCE_DIR}/tools/orvexcfg/orvexcfg.bash-completion
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions
    RENAME orvexcfg
    COMPONENT tool)
