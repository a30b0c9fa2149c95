# Puts the page's style sheet into the site without its comments: the browser needs none of them, and
# every visit fetches the bytes. The copy is only replaced when it changed, like the scripts'.
#
#   cmake -DSOURCE=web/page.css -DTARGET=site/page.css -P cmake/PageStyle.cmake
file(READ ${SOURCE} style)
string(REGEX REPLACE "/\\*[^*]*\\*+([^/*][^*]*\\*+)*/\n?" "" style "${style}")
file(WRITE ${TARGET}.tmp "${style}")
file(COPY_FILE ${TARGET}.tmp ${TARGET} ONLY_IF_DIFFERENT)
file(REMOVE ${TARGET}.tmp)
