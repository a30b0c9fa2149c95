# Writes the site's service worker from its template: the SHA-256 of each file it keeps for offline play,
# and the build's name made from all of them, so that a changed file gives a new cache.
#
#   cmake -DSITE=dir -DFILES=a,b,c -DTEMPLATE=web/sw.js -P cmake/ServiceWorker.cmake   (writes SITE/sw.js)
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
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
