# Puts one of the page's scripts into the site minified by terser (Debian's package): the browser needs
# neither the comments nor the long names, and every visit fetches the bytes. The copy is only replaced
# when it changed, so that an unchanged script leaves the service worker's digest alone.
#
#   cmake -DTERSER=/usr/bin/terser -DSOURCE=web/a11y.js -DTARGET=site/a11y.js -P cmake/PageScript.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${TERSER} ${SOURCE} --compress --mangle --output
          ${TARGET}.tmp
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "terser could not minify ${SOURCE}")
endif()
file(COPY_FILE ${TARGET}.tmp ${TARGET} ONLY_IF_DIFFERENT)
file(REMOVE ${TARGET}.tmp)
