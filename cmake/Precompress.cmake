# Leaves a compressed copy beside each of the site's text files, as a static host sends them without
# compressing on every request (nginx's gzip_static and brotli_static, most hosting services): NAME.gz,
# and NAME.br where the build machine has brotli. Dates are left out of the gzip header, so an unchanged
# file gives the same bytes.
#
#   cmake -DSITE=dir -DFILES=a,b,c -DGZIP=/usr/bin/gzip [-DBROTLI=/usr/bin/brotli] -P cmake/Precompress.cmake
string(REPLACE "," ";" files "${FILES}")
foreach(file ${files})
  execute_process(COMMAND ${GZIP} -9 -n -c ${SITE}/${file} OUTPUT_FILE ${SITE}/${file}.gz RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${file}")
  endif()
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -q 11 -f -o ${SITE}/${file}.br ${SITE}/${file} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "brotli could not compress ${file}")
    endif()
  else()
    file(REMOVE ${SITE}/${file}.br)
  endif()
endforeach()
