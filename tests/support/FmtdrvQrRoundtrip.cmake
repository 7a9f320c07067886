# Runs "fmtdrv qr" with OPTIONS (separated by "|") on TEXT. With READ, fmtdrv must print a line matching EXPECT
# and zbarimg must read READ back from the picture; with FAILS, fmtdrv must exit 1 and print
# FAILS on its error output.
string(REPLACE "|" ";" options "${OPTIONS}")
execute_process(COMMAND ${FMTDRV} qr ${options} "${TEXT}" "${OUT}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(DEFINED FAILS)
  if(NOT result EQUAL 1 OR NOT errors MATCHES "${FAILS}")
    message(FATAL_ERROR "fmtdrv qr gave ${result} and \"${errors}\", not 1 and \"${FAILS}\"")
  endif()
  return()
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "fmtdrv qr failed: ${result} ${errors}")
endif()
if(NOT output MATCHES "${EXPECT}")
  message(FATAL_ERROR "fmtdrv qr printed \"${output}\", which does not match \"${EXPECT}\"")
endif()
execute_process(COMMAND zbarimg -q --raw "${OUT}" RESULT_VARIABLE result OUTPUT_VARIABLE read)
string(REGEX REPLACE "\n$" "" read "${read}")
if(NOT result EQUAL 0 OR NOT read STREQUAL READ)
  message(FATAL_ERROR "zbarimg read \"${read}\" (${result}), not \"${READ}\"")
endif()
