# Installing and packaging: the two programs in bin/, the help file and other data in
# share/nimbolux/ (the program looks for it beside its own bin/), the man pages, the desktop entry
# of the settings, the icon in the hicolor theme and the X screen-saver daemon's description of
# the hack. `cpack -G DEB` makes a Debian package whose library dependencies dpkg-shlibdeps works
# out from the programs themselves.
include(GNUInstallDirs)

set(NIMBOLUX_VERSION 1.0.0)
set(nimbolux_data_dir ${CMAKE_INSTALL_DATADIR}/nimbolux)

install(TARGETS nimbolux nimbolux-ifs RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The help file, wherever it is kept; picked up as soon as it appears.
file(GLOB nimbolux_help_files CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/config/NIMBOLUX.HLP ${CMAKE_SOURCE_DIR}/docs/NIMBOLUX.HLP)
if(nimbolux_help_files)
    list(GET nimbolux_help_files 0 nimbolux_help_file)
    install(FILES ${nimbolux_help_file} DESTINATION ${nimbolux_data_dir})
endif()

install(FILES ${CMAKE_SOURCE_DIR}/docs/man/nimbolux.1 ${CMAKE_SOURCE_DIR}/docs/man/nimbolux-ifs.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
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
set(CPACK_PACKAGE_CONTACT "Nimbolux developers <nimbolux@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "screen saver of random Iterated Function System fractals")
set(CPACK_PACKAGE_DESCRIPTION
    "Nimbolux fills the screen with random Iterated Function System fractals drawn with the \
chaos game, in five rule systems and three colour systems. It runs as a hack of the X \
screen-saver daemon, from a screen locker or on its own, and has a settings dialog. \
nimbolux-ifs makes and renders the fractals from the command line.")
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
