# Runs topicdrv with ARGS and fails unless its output matches every regular expression of
# EXPECT; both are lists separated by "|".
string(REPLACE "|" ";" arguments "${ARGS}")
string(REPLACE "|" ";" patterns "${EXPECT}")
execute_process(COMMAND ${TOPICDRV} ${arguments} RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "topicdrv ${arguments} failed: ${result}")
endif()
foreach(pattern IN LISTS patterns)
  if(NOT output MATCHES "${pattern}")
    message(FATAL_ERROR "topicdrv ${arguments}: no match for \"${pattern}\" in:\n${output}")
  endif()
endforeach()
