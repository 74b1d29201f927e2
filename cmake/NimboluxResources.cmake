# nimbolux_resources(TARGET SCRIPT): compiles the resource script SCRIPT with nimbolux-rc when the
# script, a header it includes or one of its icons changes, and links the resulting tables into
# TARGET (an executable) or into every program that links TARGET (a library). A script the
# compiler cannot read stops the build with the file, the line and what was expected there.
function(nimbolux_resources target script)
    get_filename_component(script_path ${script} ABSOLUTE)
    get_filename_component(script_name ${script} NAME_WE)
    set(objects ${target}_${script_name}_resources)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${objects}.cpp)
    add_custom_command(OUTPUT ${output}
                       COMMAND nimbolux-rc ${script_path} -o ${output} --depfile ${output}.d
                       DEPENDS nimbolux-rc ${script_path}
                       DEPFILE ${output}.d
                       COMMENT "Compiling the resource script ${script}")
    add_library(${objects} OBJECT ${output})
    target_link_libraries(${objects} PRIVATE platform_internal nimbolux_options)
    # The tables register themselves and nothing names them, so they are linked as object
    # files: as a member of a static library the linker would leave them out.
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_link_libraries(${target} PRIVATE ${objects})
    else()
        add_dependencies(${target} ${objects})
        target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${objects}>)
    endif()
endfunction()
