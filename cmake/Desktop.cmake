# Installing the game as a desktop program: the executable, a desktop entry, AppStream metadata, icons
# drawn from the game's own logo at build time, the manual page, and a Debian package made by CPack.
include(GNUInstallDirs)

set(CROSSNUMBER_SUMMARY "Fill a 5x5 grid of digits to match its row and column totals")

# Games go in their own folder under the prefix (/usr/games in the package).
install(TARGETS crossnumber RUNTIME DESTINATION ${CROSSNUMBER_INSTALL_GAMESDIR})
# A stripped install also drops the compilers' .comment notes, which only name their versions.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CROSSNUMBER_INSTALL_GAMESDIR}/crossnumber\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")

# Desktop entry.
set(DESKTOP_FILE ${CMAKE_BINARY_DIR}/desktop/crossnumber.desktop)
configure_file(${CMAKE_SOURCE_DIR}/packaging/crossnumber.desktop.in ${DESKTOP_FILE} @ONLY)
install(FILES ${DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# AppStream metadata, which software centres list the game by.
set(METAINFO_FILE ${CMAKE_BINARY_DIR}/desktop/org.example.crossnumber.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/org.example.crossnumber.metainfo.xml.in ${METAINFO_FILE} @ONLY)
install(FILES ${METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icons: the red logo initial, drawn by the headless display and resampled to each size, and traced
# into a scalable picture.
set(ICON_SIZES 16 24 32 48 64 128 256)
set(ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(ICON_FILES "")
foreach(size ${ICON_SIZES})
  list(APPEND ICON_FILES ${ICON_DIR}/${size}x${size}/apps/crossnumber.png)
endforeach()
list(APPEND ICON_FILES ${ICON_DIR}/scalable/apps/crossnumber.svg)
add_custom_command(
  OUTPUT ${ICON_FILES}
  COMMAND icongen ${ICON_DIR} ${ICON_SIZES} scalable
  DEPENDS icongen
  COMMENT "Drawing the desktop icons from the logo"
  VERBATIM)
add_custom_target(crossnumber_icons ALL DEPENDS ${ICON_FILES})
foreach(size ${ICON_SIZES})
  install(FILES ${ICON_DIR}/${size}x${size}/apps/crossnumber.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${ICON_DIR}/scalable/apps/crossnumber.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual page and Debian changelog, compressed the way Debian keeps them (no name or time stamp in the
# gzip header).
function(debian_gzip plain packed)
  get_filename_component(packed_dir ${packed} DIRECTORY)
  get_filename_component(plain_name ${plain} NAME)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packed_dir}
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${plain} > ${packed}
    DEPENDS ${plain}
    COMMENT "Compressing ${plain_name}")
endfunction()
set(MAN_PAGE ${CMAKE_SOURCE_DIR}/man/crossnumber.6)
set(CHANGELOG ${CMAKE_SOURCE_DIR}/packaging/changelog)
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  set(MAN_GZ ${CMAKE_BINARY_DIR}/man/crossnumber.6.gz)
  set(CHANGELOG_GZ ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz)
  debian_gzip(${MAN_PAGE} ${MAN_GZ})
  debian_gzip(${CHANGELOG} ${CHANGELOG_GZ})
  add_custom_target(crossnumber_man ALL DEPENDS ${MAN_GZ} ${CHANGELOG_GZ})
  install(FILES ${MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  install(FILES ${MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME changelog.Debian)
endif()

# Debian package.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME crossnumber)
set(CPACK_GENERATOR DEB)
# Values reach CPack as written: quotes in the description stay quotes.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME crossnumber)
set(CPACK_PACKAGE_VENDOR "Ewart Pellinger's DRAMMELWICK")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CROSSNUMBER_SUMMARY}")
# The summary heads the Debian description; the rest is kept in lines of under 80 characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The KELVANTRO Crossnumber, PUZZLE #5 of May 15, 1995: a 5x5 grid of the
digits 1 to 9 with no digit twice in a row or a column. Thirteen cells are
given; fill in the other twelve so that every row and column adds up to its
total, and compare your entries with the solution view.
.
The rest of the weekly series comes with it: every puzzle from #1 to #9999,
one for each Monday, each with exactly one solution. The menu entry's
actions \"This Week's Puzzle\" and \"Random Puzzle\" start the latest
Monday's puzzle or a random one; \"Play with Aids\" adds undo and redo, a
check on request and Page Down/Up through the series, and keeps each
puzzle's entries between runs.
.
A port of the 1995 freeware game to X11 and Wayland desktops.")
set(CPACK_STRIP_FILES ON)
# Revision 1 of the Debian packaging of version ${PROJECT_VERSION}, as packaging/changelog records it.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tamsin Quillfeather <tamsin.quillfeather@example.org>")
# The run-time libraries come from dpkg-shlibdeps where it is installed (package dpkg-dev).
find_program(DPKG_SHLIBDEPS_PROGRAM dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # It finds the accessibility module's ATK, atk-bridge and GLib in the module itself.
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libxcb1, libxcb-shm0, libxcb-xkb1, libxkbcommon-x11-0, libwayland-client0, libxkbcommon0, libdecor-0-0, libatk1.0-0, libatk-bridge2.0-0, libglib2.0-0, libstdc++6, libgcc-s1, libc6")
endif()
# libdecor loads the plugin that draws the window's frame on compositors that leave it to the program
# (GNOME, weston); without one the window has no title bar there.
# A screen reader finds the game through the accessibility bus, which at-spi2-core starts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libdecor-0-plugin-1-cairo, at-spi2-core")
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)
