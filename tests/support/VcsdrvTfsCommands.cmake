# Runs vcsdrv's offline TFS commands and qzproj over the bound folder fixtures: open lists
# the cached items, a save and the pending changes of pend land in the file cache as the
# project store records them, and folders without project name, without cache or without
# binding are refused or not TFS.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_tool out_result out_output out_error)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error TIMEOUT 60)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
  set(${out_error} "${error}" PARENT_SCOPE)
endfunction()

function(expect_output expected)
  run_tool(result output error ${ARGN})
  if(NOT result EQUAL 0 OR NOT output STREQUAL expected)
    message(FATAL_ERROR "${ARGN}: exit ${result}, got\n${output}${error}\ninstead of\n${expected}")
  endif()
endfunction()

function(expect_failure pattern)
  run_tool(result output error ${ARGN})
  if(result EQUAL 0 OR NOT error MATCHES "${pattern}")
    message(FATAL_ERROR "${ARGN}: exit ${result}, ${error} does not match ${pattern}")
  endif()
endfunction()

function(summary_line folder out_line)
  run_tool(result output error ${QZPROJ} summary ${folder}/project.qzxp)
  string(REGEX MATCH "version control: [^\n]*" line "${output}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "qzproj summary ${folder}: exit ${result}, ${error}")
  endif()
  set(${out_line} "${line}" PARENT_SCOPE)
endfunction()

expect_output("server srv\ncollection DefaultCollection\nproject Docs\n$/Docs/Topics/a.xml 0\n$/Docs/Topics/b.xml 0\n"
  ${VCSDRV} tfs open ${DATA}/bound)
summary_line(${DATA}/bound line)
if(NOT line STREQUAL "version control: TFS DefaultCollection $/Docs")
  message(FATAL_ERROR "qzproj summary of the bound folder: ${line}")
endif()

# A save edits the replaced topic and adds the project's template files; pend adds a new file
# and deletes b.
file(COPY ${DATA}/bound/ DESTINATION ${WORK}/copy)
set(copy ${WORK}/copy)
file(WRITE ${WORK}/a.xml "<?xml version=\"1.0\"?>\n<topic><title>A2</title></topic>\n")
expect_output("saved Topics/a.xml\n" ${QZPROJ} replace-topic ${copy}/project.qzxp Topics/a.xml ${WORK}/a.xml)
expect_output("" ${VCSDRV} tfs pend ${copy} add Topics/new.xml delete Topics/b.xml)
file(READ ${copy}/.tfs/.filecache written)
string(REPLACE "${copy}" "@DIR@" written "${written}")
file(WRITE ${WORK}/written.filecache "${written}")
run_tool(result expected error xmllint --c14n ${DATA}/expected.filecache)
run_tool(result actual error xmllint --c14n ${WORK}/written.filecache)
if(NOT result EQUAL 0 OR NOT actual STREQUAL expected)
  message(FATAL_ERROR "the file cache after the save and pend differs:\n${actual}\ninstead of\n${expected}")
endif()
expect_failure("\"\\$/Docs/Topics/nothere.xml\" is not in the file cache"
  ${VCSDRV} tfs pend ${copy} delete Topics/nothere.xml)
expect_failure("outside the local path" ${VCSDRV} tfs pend ${copy} delete ../elsewhere.xml)

expect_failure("Missing parameters in config file\\." ${VCSDRV} tfs open ${DATA}/noproject)
expect_failure("Cannot open file \"[^\"]*nocache/\\.tfs/\\.filecache\"" ${VCSDRV} tfs open ${DATA}/nocache)
expect_failure("does not exist" ${VCSDRV} tfs open ${DATA}/unbound)
foreach(folder noproject nocache unbound)
  summary_line(${DATA}/${folder} line)
  if(NOT line STREQUAL "version control: none")
    message(FATAL_ERROR "qzproj summary of ${folder}: ${line}")
  endif()
endforeach()
