# Runs vcsdrv's diff, by the engine and through the diffing window, over every pair in DATA
# (NAME.a.txt against NAME.b.txt, rows in golden/NAME.rows) and its hash command over the hash
# fixtures.
function(expect_vcsdrv expected)
  execute_process(COMMAND ${VCSDRV} ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error
    TIMEOUT 20)
  if(NOT result EQUAL 0 OR NOT output STREQUAL expected)
    message(FATAL_ERROR "vcsdrv ${ARGN}: exit ${result}, got\n${output}${error}\ninstead of\n${expected}")
  endif()
endfunction()

file(GLOB goldens ${DATA}/golden/*.rows)
foreach(golden ${goldens})
  get_filename_component(name ${golden} NAME_WE)
  file(READ ${golden} expected)
  expect_vcsdrv("${expected}" diff ${DATA}/${name}.a.txt ${DATA}/${name}.b.txt)
  expect_vcsdrv("${expected}" diff --window ${DATA}/${name}.a.txt ${DATA}/${name}.b.txt)
endforeach()

expect_vcsdrv("1B2M2Y8AsgTpgAmY7PhCfg==\n" hash md5-base64 ${DATA}/empty.bin)
expect_vcsdrv("00000000\n" hash crc32 ${DATA}/empty.bin)
expect_vcsdrv("kAFQmDzST7DWlj99KOF/cg==\n" hash md5-base64 ${DATA}/abc.bin)
expect_vcsdrv("900150983cd24fb0d6963f7d28e17f72\n" hash md5 ${DATA}/abc.bin)
expect_vcsdrv("352441C2\n" hash crc32 ${DATA}/abc.bin)
# "bc": the rest from byte 1 on, and the stream stands at byte 1 again afterwards.
expect_vcsdrv("U2CvNb3p69jwH0ktwFlZPA==\nposition 1\n" hash md5-base64 ${DATA}/abc.bin --from 1)
expect_vcsdrv("C2A92B38\nposition 1\n" hash crc32 ${DATA}/abc.bin --from 1)
