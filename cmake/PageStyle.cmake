# Puts the page's style sheet into the site minified by clean-css (Debian's cleancss), at its first level
# only: comments and spaces go, no rule is merged or reordered. The copy is only replaced when it changed,
# so that an unchanged sheet leaves the service worker's digest alone.
#
#   cmake -DCLEANCSS=/usr/bin/cleancss -DSOURCE=web/page.css -DTARGET=site/page.css -P cmake/PageStyle.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${CLEANCSS} -O1 -o ${TARGET}.tmp ${SOURCE}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cleancss could not minify ${SOURCE}")
endif()
file(COPY_FILE ${TARGET}.tmp ${TARGET} ONLY_IF_DIFFERENT)
file(REMOVE ${TARGET}.tmp)
