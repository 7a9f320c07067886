# fmtdrv on the screenshot-editor fixture: "ipp-info" prints the frozen summary; the texts
# exported by "ipp-text" come back through "ipp-import" as two matches, and the image it
# writes still has that summary.
execute_process(COMMAND ${FMTDRV} ipp-info ${IPP} RESULT_VARIABLE result OUTPUT_VARIABLE info ERROR_VARIABLE errors)
file(READ ${INFO} expected)
if(NOT result EQUAL 0 OR NOT info STREQUAL expected)
  message(FATAL_ERROR "fmtdrv ipp-info exited with ${result} and printed:\n${info}\n${errors}\ninstead of:\n${expected}")
endif()
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${FMTDRV} ipp-text ${IPP} ${WORK}/texts.xml RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "fmtdrv ipp-text exited with ${result}:\n${errors}")
endif()
execute_process(COMMAND ${FMTDRV} ipp-import ${IPP} ${WORK}/texts.xml ${WORK}/imported.ipp
  RESULT_VARIABLE result OUTPUT_VARIABLE matches ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT matches STREQUAL "2\n")
  message(FATAL_ERROR "fmtdrv ipp-import exited with ${result} and printed:\n${matches}\n${errors}")
endif()
execute_process(COMMAND ${FMTDRV} ipp-info ${WORK}/imported.ipp OUTPUT_VARIABLE info)
if(NOT info STREQUAL expected)
  message(FATAL_ERROR "the imported image reads as:\n${info}")
endif()
