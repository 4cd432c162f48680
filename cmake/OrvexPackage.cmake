# Debian packages, one per install component (scripts/package.sh builds them):
#   liborvexdatabinder1     the shared library
#   liborvexdatabinder-dev  headers, CMake package, pkg-config file, the .so link
#   orvexcfg                the tool, its manual page and its bash completion
set(ORVEX_PACKAGE_MAINTAINER "OrvexDataBinder maintainers <maintainers@orvex.invalid>"
    CACHE STRING "The Maintainer field of the Debian packages")
set(ORVEX_RUNTIME_PACKAGE liborvexdatabinder${PROJECT_VERSION_MAJOR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvexdatabinder)
set(CPACK_PACKAGE_VENDOR "OrvexDataBinder")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Binds the XML machine configuration of a workstation to typed objects")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development tool)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ORVEX_PACKAGE_MAINTAINER})
# Depends on Qt's and the C++ runtime's packages as dpkg-shlibdeps finds them;
# the tool's dependency on the library comes from its component's DEPENDS, so
# dpkg-shlibdeps only has to find the library in the build tree.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# The library's package tells what later packages built against it depend on.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${ORVEX_RUNTIME_PACKAGE})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# The loader's cache is refreshed through dpkg's ldconfig trigger.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME liborvexdatabinder-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The headers include Qt's, and the CMake package finds Qt5Core.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS qtbase5-dev)
set(CPACK_DEBIAN_TOOL_PACKAGE_NAME orvexcfg)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_TOOL_PACKAGE_RECOMMENDS bash-completion)

include(${CMAKE_CURRENT_LIST_DIR}/OrvexPackageDocs.cmake)

include(CPack)
cpack_add_component(runtime
    DISPLAY_NAME "OrvexDataBinder library"
    DESCRIPTION "The shared library that reads, checks and writes configuration documents.")
cpack_add_component(development
    DISPLAY_NAME "OrvexDataBinder development files"
    DESCRIPTION "Headers, CMake package and pkg-config file for hosts of OrvexDataBinder."
    DEPENDS runtime)
cpack_add_component(tool
    DISPLAY_NAME "orvexcfg"
    DESCRIPTION "Checks, converts, reads and edits workstation configuration documents."
    DEPENDS runtime)
