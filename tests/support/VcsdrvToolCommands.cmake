# Runs vcsdrv's console and tool commands as a user would and fails on the first output that
# differs. CASE is "console" (run) or "tools" (tool, tools; COREDRV writes the settings).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Runs vcsdrv with the arguments and compares its output, without the time-out lines.
function(expect_vcsdrv expected)
  execute_process(COMMAND ${VCSDRV} ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_QUIET
    TIMEOUT 20)
  string(REGEX REPLACE "timeout\n" "" output "${output}")
  if(NOT result EQUAL 0 OR NOT output STREQUAL expected)
    message(FATAL_ERROR "vcsdrv ${ARGN}: exit ${result}, got\n${output}\ninstead of\n${expected}")
  endif()
endfunction()

if(CASE STREQUAL "console")
  set(console ${DATA}/console)
  expect_vcsdrv("start sh ${console}/lines.sh\nline one\nline two more\nstatus Normal Thread Termination\ndone 0\n"
    run -- sh ${console}/lines.sh)
  expect_vcsdrv("start sh ${console}/prompt.sh\nprompt Password:\nstatus Normal Thread Termination\ndone -9\n"
    run --prompt Password: --timeout 100 --stop-on-prompt -- sh ${console}/prompt.sh)
  expect_vcsdrv("start /nonexistent\nerror Error Creating Process  Error Code :2\ndone 0\n" run -- /nonexistent)
else()
  set(folder "${WORK}/a \"b\" $(touch ${WORK}/ran) `touch ${WORK}/ran`")
  file(MAKE_DIRECTORY "${folder}")
  expect_vcsdrv("GET\n${folder}\nresult 1\n" tool --program-dir ${DATA}/progdir --code test get "${folder}/")
  expect_vcsdrv("result -1: The External Version Control Tool \"NOPE\" is not registered\n"
    tool --program-dir ${DATA}/progdir --code NOPE get ${WORK})
  if(EXISTS ${WORK}/ran)
    message(FATAL_ERROR "a path ran a command")
  endif()

  set(registry ${WORK}/registry)
  file(WRITE ${WORK}/git.cmd "test \"$1\" = STATUS\n")
  file(MAKE_DIRECTORY ${WORK}/project/.git ${WORK}/plain)
  set(key "\\SOFTWARE\\BRANNICK\\Quorvel LQ")
  expect_vcsdrv("" tools --registry ${registry})
  foreach(pair "VersionControlGITenabled;1" "VersionControlGITexe;git" "VersionControlGITcmd;${WORK}/git.cmd")
    list(GET pair 0 name)
    list(GET pair 1 value)
    execute_process(COMMAND ${COREDRV} reg-write ${registry} ${key} ${name} ${value} OUTPUT_QUIET
      RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "coredrv reg-write ${name}: exit ${result}")
    endif()
  endforeach()
  expect_vcsdrv("GIT\tGIT\n" tools --registry ${registry})
  expect_vcsdrv("GIT\n" tools --registry ${registry} --test ${WORK}/project)
  expect_vcsdrv("none\n" tools --registry ${registry} --test ${WORK}/plain)
endif()
