# Puts one of the page's scripts into the site minified by terser (Debian's package): the browser needs
# neither the comments nor the long names, and every visit fetches the bytes. The copy is only replaced
# when it changed, so that an unchanged script leaves the service worker's digest alone.
#
# With WHOLE, the script is the Emscripten loader, which keeps all of its own names at the top level of
# the page: those are minified too, and the functions nothing calls dropped, all but Module, the one name
# the page shares with it (page.js hands it the module's settings there, the page reads the game from it).
#
#   cmake -DTERSER=/usr/bin/terser -DSOURCE=web/a11y.js -DTARGET=site/a11y.js -P cmake/PageScript.cmake
#   cmake -DTERSER=/usr/bin/terser -DSOURCE=site/crossnumber.js -DTARGET=site/crossnumber.js -DWHOLE=ON -P ...
if(WHOLE)
  set(options --compress passes=2 --mangle reserved=[Module] --toplevel)
else()
  set(options --compress --mangle)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${TERSER} ${SOURCE} ${options} --output ${TARGET}.tmp
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "terser could not minify ${SOURCE}")
endif()
file(COPY_FILE ${TARGET}.tmp ${TARGET} ONLY_IF_DIFFERENT)
file(REMOVE ${TARGET}.tmp)
