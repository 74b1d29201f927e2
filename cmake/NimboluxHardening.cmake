# Hardened programs, as Debian builds its packages: position-independent executables, a
# read-only relocation table bound at start (RELRO, bind-now), fortified string and memory
# functions and a stack protector. Flags a packager already gives (dpkg-buildflags) are not given
# twice. Fortification needs an optimised build and would hide faults from the sanitizers, so
# Debug and sanitized builds go without it.
include(CheckPIESupported)
option(NIMBOLUX_HARDENING "Build with PIE, RELRO, bind-now and fortified functions" ON)
if(NIMBOLUX_HARDENING)
    check_pie_supported(LANGUAGES C CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    set(given_flags "${CMAKE_CXX_FLAGS} ${CMAKE_C_FLAGS}")
    if(NOT given_flags MATCHES "-fstack-protector")
        target_compile_options(nimbolux_options INTERFACE -fstack-protector-strong)
    endif()
    if(NOT given_flags MATCHES "_FORTIFY_SOURCE" AND NOT NIMBOLUX_SANITIZE
       AND NOT NIMBOLUX_BUILD_FUZZ)
        target_compile_definitions(nimbolux_options INTERFACE
                                   $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    endif()
    target_link_options(nimbolux_options INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
