# Checks topicdrv against a frozen sample: "sample ${SAMPLE}" writes it byte for byte, and
# "rvf-roundtrip" reads and writes it back unchanged.
foreach(step "sample;${SAMPLE};${WORK}/${SAMPLE}.rvf" "rvf-roundtrip;${FIXTURE};${WORK}/${SAMPLE}-roundtrip.rvf")
  execute_process(COMMAND ${TOPICDRV} ${step} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "topicdrv ${step} failed: ${result}")
  endif()
endforeach()
foreach(written ${SAMPLE}.rvf ${SAMPLE}-roundtrip.rvf)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${written} ${FIXTURE} RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${written} differs from ${FIXTURE}")
  endif()
endforeach()
