# nimbolux_add_resources(TARGET SCRIPT): compiles the resource script SCRIPT with nimbolux-rc at
# build time (again whenever the script, a header it includes or one of its icons changes) and
# links the resulting table into TARGET, or, for a library, into every program that links TARGET.
# A script the compiler cannot read stops the build with "file:line: error: expected ...".
#
# The table is a static library of its own, and every program linking it is told to reference the
# table by name (--undefined), so the linker keeps it although no code names it; the table is
# constant data found through a linker section, so nothing depends on static initialisation.
function(nimbolux_add_resources target script)
    get_filename_component(script_path ${script} ABSOLUTE)
    get_filename_component(script_name ${script} NAME_WE)
    string(MAKE_C_IDENTIFIER "nimbolux_resources_${target}_${script_name}" symbol)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
    add_custom_command(OUTPUT ${output}
                       COMMAND nimbolux-rc ${script_path} -o ${output} --symbol ${symbol}
                               --depfile ${output}.d
                       DEPENDS nimbolux-rc ${script_path}
                       DEPFILE ${output}.d
                       COMMENT "Compiling the resource script ${script}")
    add_library(${symbol} STATIC ${output})
    target_link_libraries(${symbol} PRIVATE platform_internal nimbolux_options)
    target_link_options(${symbol} INTERFACE "LINKER:--undefined=${symbol}")
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_link_libraries(${target} PRIVATE ${symbol})
    elseif(type STREQUAL "INTERFACE_LIBRARY")
        target_link_libraries(${target} INTERFACE ${symbol})
    else()
        target_link_libraries(${target} PUBLIC ${symbol})
    endif()
endfunction()
