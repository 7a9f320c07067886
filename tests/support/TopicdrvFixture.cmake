# Checks topicdrv against the frozen sample: "sample objects" writes it byte for byte, and
# "rvf-roundtrip" reads and writes it back unchanged.
foreach(step "sample;objects;${WORK}/sample.rvf" "rvf-roundtrip;${FIXTURE};${WORK}/roundtrip.rvf")
  execute_process(COMMAND ${TOPICDRV} ${step} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "topicdrv ${step} failed: ${result}")
  endif()
endforeach()
foreach(written sample.rvf roundtrip.rvf)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${written} ${FIXTURE} RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${written} differs from ${FIXTURE}")
  endif()
endforeach()
