# Runs eqtool with ARGS (a list separated by "|") and fails unless it exits with 0 and
# prints exactly EXPECT on its standard output.
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND ${EQTOOL} ${arguments} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "eqtool ${arguments} exited with ${result}:\n${output}\n${errors}")
endif()
if(NOT output STREQUAL EXPECT)
  message(FATAL_ERROR "eqtool ${arguments} printed:\n${output}\ninstead of:\n${EXPECT}")
endif()
