# Runs topicdrv with ARGS (a list separated by "|") and fails unless its output equals the
# file DUMP.
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND ${TOPICDRV} ${arguments} RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "topicdrv ${arguments} failed: ${result}")
endif()
file(READ ${DUMP} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "topicdrv ${arguments} differs from ${DUMP}:\n${output}")
endif()
