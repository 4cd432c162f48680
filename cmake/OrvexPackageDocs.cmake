# What Debian policy asks of every package in /usr/share/doc/<package>/: the
# copyright file and the Debian changelog (gzip'd); the -dev package also
# carries the README and the example host program.
string(TIMESTAMP orvex_year "%Y" UTC)
set(ORVEX_PACKAGE_COPYRIGHT "${orvex_year} OrvexDataBinder maintainers"
    CACHE STRING "The Copyright field of the packages' copyright file")
set(ORVEX_PACKAGE_LICENSE_NAME "other"
    CACHE STRING "The License field of the packages' copyright file")
set(ORVEX_PACKAGE_LICENSE_TEXT "All rights reserved: distributed only within the installations it was built for."
    CACHE STRING "The licence text of the packages' copyright file")
# The changelog's date: the build's SOURCE_DATE_EPOCH when set (as Debian's
# reproducible builds set it), else the time of configuring.
string(TIMESTAMP ORVEX_DEBIAN_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ORVEX_DEBIAN_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
# The licence text as the copyright format wants it: each line indented by
# one blank, an empty line as " .".
string(REPLACE "\n\n" "\n.\n" ORVEX_PACKAGE_LICENSE_TEXT "${ORVEX_PACKAGE_LICENSE_TEXT}")
string(REPLACE "\n" "\n " ORVEX_PACKAGE_LICENSE_TEXT " ${ORVEX_PACKAGE_LICENSE_TEXT}")

set(ORVEX_PACKAGE_DOCS_DIR ${PROJECT_BINARY_DIR}/package-docs)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${ORVEX_PACKAGE_DOCS_DIR}/copyright @ONLY)
set(orvex_changelogs)
foreach(component runtime development tool)
    string(TOUPPER ${component} upper)
    set(ORVEX_DEBIAN_PACKAGE ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
    set(dir ${ORVEX_PACKAGE_DOCS_DIR}/${ORVEX_DEBIAN_PACKAGE})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${dir}/changelog.Debian @ONLY)
    add_custom_command(OUTPUT ${dir}/changelog.Debian.gz
        COMMAND gzip -9 -n -c ${dir}/changelog.Debian > ${dir}/changelog.Debian.gz
        DEPENDS ${dir}/changelog.Debian)
    list(APPEND orvex_changelogs ${dir}/changelog.Debian.gz)
    set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${ORVEX_DEBIAN_PACKAGE})
    install(FILES ${ORVEX_PACKAGE_DOCS_DIR}/copyright ${dir}/changelog.Debian.gz
        DESTINATION ${doc_dir} COMPONENT ${component})
    if(component STREQUAL development)
        install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/liborvexdatabinder-dev.lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${ORVEX_DEBIAN_PACKAGE}
            COMPONENT development)
        install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${doc_dir} COMPONENT development)
        install(FILES ${PROJECT_SOURCE_DIR}/examples/host/CMakeLists.txt ${PROJECT_SOURCE_DIR}/examples/host/main.cpp
            DESTINATION ${doc_dir}/examples/host COMPONENT development)
    endif()
endforeach()
add_custom_target(orvex_package_docs ALL DEPENDS ${orvex_changelogs})
