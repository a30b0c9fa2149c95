# Installing the game as a desktop program: the executable, a desktop entry, icons drawn from the game's
# own logo at build time, the manual page, and a Debian package made by CPack.
include(GNUInstallDirs)

set(CROSSNUMBER_SUMMARY "Fill a 5x5 grid of digits to match its row and column totals")

install(TARGETS crossnumber RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Desktop entry.
set(DESKTOP_FILE ${CMAKE_BINARY_DIR}/desktop/crossnumber.desktop)
configure_file(${CMAKE_SOURCE_DIR}/packaging/crossnumber.desktop.in ${DESKTOP_FILE} @ONLY)
install(FILES ${DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Icons: the red logo initial, drawn by the headless display and resampled to each size.
add_executable(icongen tools/icongen.cpp tools/PngWriter.cpp)
target_link_libraries(icongen PRIVATE crossnumber_screens crossnumber_headless PNG::PNG)
set(ICON_SIZES 16 24 32 48 64 128 256)
set(ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(ICON_FILES "")
foreach(size ${ICON_SIZES})
  list(APPEND ICON_FILES ${ICON_DIR}/${size}x${size}/apps/crossnumber.png)
endforeach()
add_custom_command(
  OUTPUT ${ICON_FILES}
  COMMAND icongen ${ICON_DIR} ${ICON_SIZES}
  DEPENDS icongen
  COMMENT "Drawing the desktop icons from the logo"
  VERBATIM)
add_custom_target(crossnumber_icons ALL DEPENDS ${ICON_FILES})
foreach(size ${ICON_SIZES})
  install(FILES ${ICON_DIR}/${size}x${size}/apps/crossnumber.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual page, compressed the way Debian keeps them (no name or time stamp in the gzip header).
set(MAN_PAGE ${CMAKE_SOURCE_DIR}/man/crossnumber.6)
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  set(MAN_GZ ${CMAKE_BINARY_DIR}/man/crossnumber.6.gz)
  add_custom_command(
    OUTPUT ${MAN_GZ}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${MAN_PAGE} > ${MAN_GZ}
    DEPENDS ${MAN_PAGE}
    COMMENT "Compressing the manual page")
  add_custom_target(crossnumber_man ALL DEPENDS ${MAN_GZ})
  install(FILES ${MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  install(FILES ${MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# Debian package.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(CPACK_GENERATOR DEB)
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
A port of the 1995 freeware game to SDL2.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tamsin Quillfeather <tamsin.quillfeather@example.org>")
# The run-time libraries come from dpkg-shlibdeps where it is installed (package dpkg-dev).
find_program(DPKG_SHLIBDEPS_PROGRAM dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libx11-6, libstdc++6, libgcc-s1, libc6")
endif()
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)
