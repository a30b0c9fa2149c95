# Copies one of the page's scripts into the site without its comment lines, indentation and blank lines:
# the browser needs none of them, and they are a third of the script's bytes. Comments that follow code on
# its line stay, so no string or regular expression is ever cut.
#
#   cmake -DSOURCE=web/a11y.js -DTARGET=site/a11y.js -P cmake/PageScript.cmake
file(READ ${SOURCE} text)
string(REGEX REPLACE "^[ \t]*//[^\n]*\n" "" text "${text}")
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "${text}")
string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
string(REGEX REPLACE "\n\n+" "\n" text "${text}")
file(WRITE ${TARGET}.tmp "${text}")
file(COPY_FILE ${TARGET}.tmp ${TARGET} ONLY_IF_DIFFERENT)
file(REMOVE ${TARGET}.tmp)
