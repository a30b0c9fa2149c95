# The game in a web page, in site/: the page, the loader and the module, a manifest, icons and a service
# worker for installing it and playing offline. Built with Emscripten (the "web" preset); the game's
# loops wait under Asyncify, which the platform's waits and polls unwind.
set(WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(GLOB web_sources CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_executable(crossnumber-web ${web_sources})
target_link_libraries(crossnumber-web PRIVATE crossnumber_app crossnumber_reader crossnumber_platform)
set_target_properties(crossnumber-web PROPERTIES OUTPUT_NAME crossnumber SUFFIX .js
                                                 RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE_DIR})
# The run's display memory (about 300 KB) lives on the stack of runGame, hence the 1 MB stack; a slice of
# the page's resampled picture takes up to about 2 MB of the heap.
# Exceptions are not caught in this build: the web platform never asks the run to end. Asyncify leaves
# alone the functions that never wait, though they make calls through pointers that it would otherwise
# prepare for a wait: those that only hand over a board record, a key or a press (the platform's, the
# allocator's), the aids' saving (the storage's), the C++ runtime's type matching, and the entries by which
# the page calls the game's callbacks.
# Linked at -Oz, the smallest code: the module is what every first visit waits for. The loader reads of
# the page's Module only what page.js gives it, and takes the browser's TextDecoder as given.
target_link_options(crossnumber-web PRIVATE -Oz
  "-sASYNCIFY_REMOVE=[\"*tellBoard*\",\"webKeyDown\",\"webPointerPress\",\"webCellPress\",\"*PuzzleAids::save*\",\"*PuzzleAids::changed*\",\"__cxxabiv1::*\",\"dynCall_*\"]"
  "-sINCOMING_MODULE_JS_API=[\"instantiateWasm\",\"onAbort\",\"postRun\"]" -sTEXTDECODER=2 -sSUPPORT_ERRNO=0
  -sENVIRONMENT=web -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384 -sFILESYSTEM=0 -sMALLOC=emmalloc
  -sTOTAL_STACK=1048576 -sINITIAL_MEMORY=16777216)

# The page's icons (tab, home screen, install prompt), drawn by the build machine's icongen. The site's
# copies are compressed again by zopflipng (Debian's zopfli) where the build machine has it: the same
# pixels in about half the bytes. Without it they are copied as drawn.
find_program(CROSSNUMBER_ZOPFLIPNG zopflipng NO_CMAKE_FIND_ROOT_PATH)
if(CROSSNUMBER_ZOPFLIPNG)
  set(web_icon_copy ${CROSSNUMBER_ZOPFLIPNG} -y)
else()
  set(web_icon_copy ${CMAKE_COMMAND} -E copy)
endif()
set(WEB_ICON_SIZES 32 192 512)
set(web_icons "")
set(web_icon_copies "")
foreach(size ${WEB_ICON_SIZES})
  list(APPEND web_icons ${WEB_SITE_DIR}/icon-${size}.png)
  list(APPEND web_icon_copies COMMAND ${web_icon_copy} ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/crossnumber.png
       ${WEB_SITE_DIR}/icon-${size}.png)
endforeach()
# The maskable icon fills its square to the edges, for launchers that round or circle it.
set(WEB_MASKABLE_SIZE 192)
list(APPEND web_icons ${WEB_SITE_DIR}/icon-maskable-${WEB_MASKABLE_SIZE}.png)
list(APPEND web_icon_copies COMMAND ${web_icon_copy}
     ${CMAKE_BINARY_DIR}/icons/maskable/${WEB_MASKABLE_SIZE}x${WEB_MASKABLE_SIZE}/crossnumber.png
     ${WEB_SITE_DIR}/icon-maskable-${WEB_MASKABLE_SIZE}.png)
add_custom_command(
  OUTPUT ${web_icons}
  COMMAND ${WEB_ICONGEN} ${CMAKE_BINARY_DIR}/icons ${WEB_ICON_SIZES} maskable-${WEB_MASKABLE_SIZE}
  ${web_icon_copies}
  DEPENDS host_tools ${WEB_ICONGEN}
  COMMENT "Drawing the page's icons from the logo")
add_custom_target(crossnumber_web_icons DEPENDS ${web_icons})
add_dependencies(crossnumber-web crossnumber_web_icons)

# The page and its manifest are copied; the service worker is written last, with the content hash of
# every file it keeps for offline play, so that each build caches under its own name.
set(web_page_files index.html manifest.json)
# The style sheet goes into the site minified by clean-css (Debian's cleancss), as the scripts by terser.
find_program(CROSSNUMBER_CLEANCSS cleancss NO_CMAKE_FIND_ROOT_PATH REQUIRED)
# The page's scripts go into the site minified (see cmake/PageScript.cmake).
set(web_page_scripts page.js picture.js keys.js series.js a11y.js pointer.js aids.js)
find_program(CROSSNUMBER_TERSER terser NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(web_cached_files ${web_page_files} page.css ${web_page_scripts} crossnumber.js crossnumber.wasm
                     icon-maskable-${WEB_MASKABLE_SIZE}.png)
foreach(size ${WEB_ICON_SIZES})
  list(APPEND web_cached_files icon-${size}.png)
endforeach()
set(web_copies "")
foreach(file ${web_page_files})
  list(APPEND web_copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/${file}
       ${WEB_SITE_DIR}/${file})
  set_property(TARGET crossnumber-web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/${file})
endforeach()
list(APPEND web_copies COMMAND ${CMAKE_COMMAND} -DCLEANCSS=${CROSSNUMBER_CLEANCSS} -DSOURCE=${CMAKE_SOURCE_DIR}/web/page.css
     -DTARGET=${WEB_SITE_DIR}/page.css -P ${CMAKE_SOURCE_DIR}/cmake/PageStyle.cmake)
set_property(TARGET crossnumber-web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/page.css)
foreach(file ${web_page_scripts})
  list(APPEND web_copies COMMAND ${CMAKE_COMMAND} -DTERSER=${CROSSNUMBER_TERSER} -DSOURCE=${CMAKE_SOURCE_DIR}/web/${file}
       -DTARGET=${WEB_SITE_DIR}/${file} -P ${CMAKE_SOURCE_DIR}/cmake/PageScript.cmake)
  set_property(TARGET crossnumber-web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/${file})
endforeach()
string(REPLACE ";" "," web_cached_list "${web_cached_files}")
# The files sent compressed: all but the icons, which PNG has compressed already.
find_program(CROSSNUMBER_GZIP gzip NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(CROSSNUMBER_BROTLI brotli NO_CMAKE_FIND_ROOT_PATH)
if(NOT CROSSNUMBER_BROTLI)
  set(CROSSNUMBER_BROTLI "")
endif()
set(web_compressed_files ${web_page_files} page.css ${web_page_scripts} crossnumber.js crossnumber.wasm sw.js)
string(REPLACE ";" "," web_compressed_list "${web_compressed_files}")
add_custom_command(TARGET crossnumber-web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DTERSER=${CROSSNUMBER_TERSER} -DSOURCE=${WEB_SITE_DIR}/crossnumber.js
          -DTARGET=${WEB_SITE_DIR}/crossnumber.js -DWHOLE=ON -P ${CMAKE_SOURCE_DIR}/cmake/PageScript.cmake
  ${web_copies}
  COMMAND ${CMAKE_COMMAND} -DSITE=${WEB_SITE_DIR} -DFILES=${web_cached_list}
          -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js -DTERSER=${CROSSNUMBER_TERSER} -P ${CMAKE_SOURCE_DIR}/cmake/ServiceWorker.cmake
  COMMAND ${CMAKE_COMMAND} -DSITE=${WEB_SITE_DIR} -DFILES=${web_compressed_list} -DGZIP=${CROSSNUMBER_GZIP}
          -DBROTLI=${CROSSNUMBER_BROTLI} -P ${CMAKE_SOURCE_DIR}/cmake/Precompress.cmake
  COMMENT "Copying the page, writing its service worker and compressing the text files")
set_property(TARGET crossnumber-web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/sw.js
                                                                 ${CMAKE_SOURCE_DIR}/cmake/ServiceWorker.cmake
                                                                 ${CMAKE_SOURCE_DIR}/cmake/PageScript.cmake
                                                                 ${CMAKE_SOURCE_DIR}/cmake/PageStyle.cmake
                                                                 ${CMAKE_SOURCE_DIR}/cmake/Precompress.cmake ${web_icons})
