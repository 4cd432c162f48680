# Runs the schema generator: at configure time to learn (and validate) the
# generated files, at build time whenever a schema file or the generator changes.
function(orvex_generate_schema)
    cmake_parse_arguments(ARG "" "SCHEMA_DIR;OUTPUT_DIR;SOURCES_VAR;HEADERS_VAR" "SETTINGS" ${ARGN})
    set(setting_args)
    foreach(setting IN LISTS ARG_SETTINGS)
        list(APPEND setting_args --setting "${setting}=${${setting}}")
    endforeach()
    set(generator ${PROJECT_SOURCE_DIR}/tools/orvexgen/orvexgen.py)
    file(GLOB generator_modules CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/orvexgen/generator/*.py)
    file(GLOB schema_files CONFIGURE_DEPENDS ${ARG_SCHEMA_DIR}/*.toml)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${generator} ${generator_modules} ${schema_files})

    # Regenerate when a setting changes.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/orvex_settings.tmp "${setting_args}")
    configure_file(${CMAKE_CURRENT_BINARY_DIR}/orvex_settings.tmp ${CMAKE_CURRENT_BINARY_DIR}/orvex_settings.txt COPYONLY)

    execute_process(
        COMMAND ${Python3_EXECUTABLE} ${generator} --schema ${ARG_SCHEMA_DIR} --list ${setting_args}
        OUTPUT_VARIABLE listing
        ERROR_VARIABLE errors
        RESULT_VARIABLE result
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "The schema does not validate:\n${errors}")
    endif()

    set(sources)
    set(headers)
    foreach(file IN LISTS listing)
        if(file MATCHES "\\.cpp$")
            list(APPEND sources ${ARG_OUTPUT_DIR}/${file})
        else()
            list(APPEND headers ${ARG_OUTPUT_DIR}/${file})
        endif()
    endforeach()

    add_custom_command(
        OUTPUT ${sources} ${headers}
        COMMAND ${Python3_EXECUTABLE} ${generator} --schema ${ARG_SCHEMA_DIR} --out ${ARG_OUTPUT_DIR} ${setting_args}
        DEPENDS ${generator} ${generator_modules} ${schema_files} ${CMAKE_CURRENT_BINARY_DIR}/orvex_settings.txt
        COMMENT "Generating element classes from the schema"
        VERBATIM)

    set(${ARG_SOURCES_VAR} ${sources} PARENT_SCOPE)
    set(${ARG_HEADERS_VAR} ${headers} PARENT_SCOPE)
endfunction()
