# Installing and packaging: the two programs in bin/, the help file and other data in
# share/nimbolux/ (the program looks for it beside its own bin/), the man pages, the desktop entry
# of the settings, the icon in the hicolor theme and the X screen-saver daemon's description of
# the hack. `cpack -G DEB` makes a Debian package whose library dependencies dpkg-shlibdeps works
# out from the programs themselves; with its copyright file, its changelog and the man pages
# compressed as Debian's policy asks.
include(GNUInstallDirs)

set(NIMBOLUX_VERSION ${PROJECT_VERSION})
set(NIMBOLUX_MAINTAINER "Nimbolux developers <nimbolux@localhost>" CACHE STRING
    "Name and mail address of the package's maintainer, for the package and its changelog")
set(nimbolux_data_dir ${CMAKE_INSTALL_DATADIR}/nimbolux)
set(nimbolux_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/nimbolux)
find_program(NIMBOLUX_GZIP gzip REQUIRED)

install(TARGETS nimbolux nimbolux-ifs RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The help file, wherever it is kept; picked up as soon as it appears.
file(GLOB nimbolux_help_files CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/config/NIMBOLUX.HLP ${CMAKE_SOURCE_DIR}/docs/NIMBOLUX.HLP)
if(nimbolux_help_files)
    list(GET nimbolux_help_files 0 nimbolux_help_file)
    install(FILES ${nimbolux_help_file} DESTINATION ${nimbolux_data_dir})
endif()

# Compressed at build time, without a name or a time in the gzip header, so the same source
# gives the same bytes.
function(nimbolux_gzipped source output)
    add_custom_command(OUTPUT ${output}
                       COMMAND sh -c "\"$0\" -9nc \"$1\" > \"$2\"" ${NIMBOLUX_GZIP} ${source} ${output}
                       DEPENDS ${source} VERBATIM)
endfunction()
set(nimbolux_gzipped_files)
foreach(page nimbolux.1 nimbolux-ifs.1)
    nimbolux_gzipped(${CMAKE_SOURCE_DIR}/docs/man/${page} ${CMAKE_BINARY_DIR}/packaging/${page}.gz)
    list(APPEND nimbolux_gzipped_files ${CMAKE_BINARY_DIR}/packaging/${page}.gz)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog
               @ONLY)
nimbolux_gzipped(${CMAKE_BINARY_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
list(APPEND nimbolux_gzipped_files ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_target(nimbolux-gzipped ALL DEPENDS ${nimbolux_gzipped_files})

install(FILES ${CMAKE_BINARY_DIR}/packaging/nimbolux.1.gz
              ${CMAKE_BINARY_DIR}/packaging/nimbolux-ifs.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${nimbolux_doc_dir})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/nimbolux.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# xscreensaver-settings reads the hack descriptions from here.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/nimbolux.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)

# Icons: every PNG named icon*.png or nimbolux*.png in config/, each in the hicolor folder of its
# size, read from the picture itself (width and height of the IHDR chunk, bytes 16 to 23).
file(GLOB nimbolux_icons CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/config/icon*.png
     ${CMAKE_SOURCE_DIR}/config/nimbolux*.png)
foreach(icon IN LISTS nimbolux_icons)
    file(READ ${icon} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 32 8 width_hex)
    string(SUBSTRING "${header}" 40 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${width}x${height}/apps
            RENAME nimbolux.png)
endforeach()
file(GLOB nimbolux_scalable_icons CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/config/icon*.svg)
if(nimbolux_scalable_icons)
    list(GET nimbolux_scalable_icons 0 scalable_icon)
    install(FILES ${scalable_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME nimbolux.svg)
endif()

set(CPACK_PACKAGE_NAME nimbolux)
set(CPACK_PACKAGE_VERSION ${NIMBOLUX_VERSION})
set(CPACK_PACKAGE_VENDOR "Nimbolux")
set(CPACK_PACKAGE_CONTACT "${NIMBOLUX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "screen saver of random Iterated Function System fractals")
# One line each as the control file shows it (CPack indents them by one blank).
set(CPACK_PACKAGE_DESCRIPTION
    "Nimbolux fills the screen with random Iterated Function System fractals\n\
drawn with the chaos game, in five rule systems and three colour systems.\n\
It runs as a hack of the X screen-saver daemon, from a screen locker or on\n\
its own, and has a settings dialog. nimbolux-ifs makes and renders the\n\
fractals from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The dialogs' font is found through fontconfig by name, which no library dependency shows.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver | xss-lock | xautolock")
set(CPACK_GENERATOR DEB)
include(CPack)
