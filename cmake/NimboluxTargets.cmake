# One library target per top-level folder, built from every source file under it.
# A folder without sources yet becomes an interface target so its dependants still link.
function(nimbolux_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
    foreach(pattern IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} nimbolux_options)
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS} nimbolux_options)
    endif()
endfunction()

# One GoogleTest executable per test folder.
function(nimbolux_test name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT
                         "NIMBOLUX_BACKEND=headless;XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-state")
endfunction()

# Copies a data file of the program (the help file, say) beside the target's executable, where
# the program looks first, and again whenever the file changes.
function(nimbolux_data_beside target file)
    get_filename_component(name ${file} NAME)
    set(copy $<TARGET_FILE_DIR:${target}>/${name})
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}-${name}.copied)
    add_custom_command(OUTPUT ${stamp}
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${copy}
                       COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                       DEPENDS ${file} ${target} VERBATIM)
    add_custom_target(${target}-${name}-beside ALL DEPENDS ${stamp})
endfunction()
