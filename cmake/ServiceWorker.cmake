# Writes the site's service worker from its template: the SHA-256 of each file it keeps for offline play,
# and the build's name made from all of them, so that a changed file gives a new cache.
#
# Every visit fetches the worker, so it goes into the site minified by terser, as the page's scripts; its
# declarations stay apart and its strings in single quotes, as the offline test reads them.
#
#   cmake -DSITE=dir -DFILES=a,b,c -DTEMPLATE=web/sw.js -DTERSER=/usr/bin/terser -P cmake/ServiceWorker.cmake
#   (writes SITE/sw.js)
string(REPLACE "," ";" files "${FILES}")
set(entries "")
set(digests "")
foreach(file ${files})
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "the site has no ${file}")
  endif()
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND entries "  '${file}': '${digest}',\n")
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 CROSSNUMBER_BUILD)
string(REGEX REPLACE ",\n$" "" CROSSNUMBER_FILES "${entries}")
configure_file(${TEMPLATE} ${SITE}/sw.js.in @ONLY)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${TERSER} ${SITE}/sw.js.in --compress join_vars=false
          --mangle --format quote_style=1 --output ${SITE}/sw.js
  RESULT_VARIABLE status)
file(REMOVE ${SITE}/sw.js.in)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "terser could not minify the service worker")
endif()
