# Makes the WebP picture with MAKE_WEBP in WORK, then runs "fmtdrv load" on every file that
# EXPECTED names (a name relative to DATA, or to WORK when not there, a tab, the line fmtdrv
# must print) and fails on the first line that differs.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${MAKE_WEBP} ${WORK}/alpha.webp RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lingrove_make_webp failed: ${result}")
endif()
file(STRINGS ${EXPECTED} lines)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([^\t]+)\t(.*)$" matched "${line}")
  set(name ${CMAKE_MATCH_1})
  set(expected ${CMAKE_MATCH_2})
  set(path ${DATA}/${name})
  if(NOT EXISTS ${path})
    set(path ${WORK}/${name})
  endif()
  execute_process(COMMAND ${FMTDRV} load ${path} RESULT_VARIABLE result OUTPUT_VARIABLE output
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT result EQUAL 0 OR NOT output STREQUAL expected)
    message(FATAL_ERROR "fmtdrv load ${name}: exit ${result}, \"${output}\" instead of \"${expected}\"")
  endif()
endforeach()
