# Runs vcsdrv's Subversion commands over a file:// repository made in WORK: a file below two
# new folders is added parents first, committed, deleted and reverted; without --svn the
# commands refuse.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND svnadmin create ${WORK}/repo RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "svnadmin create failed")
endif()

function(expect_svn expected)
  execute_process(COMMAND ${VCSDRV} --svn svn --config ${WORK}/config ${ARGN} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error TIMEOUT 30)
  if(NOT result EQUAL 0 OR NOT output STREQUAL expected)
    message(FATAL_ERROR "vcsdrv svn ${ARGN}: exit ${result}, got\n${output}${error}\ninstead of\n${expected}")
  endif()
endfunction()

expect_svn("" checkout file://${WORK}/repo wc)
file(WRITE ${WORK}/wc/a/b/f.xml "<topic/>\n")
expect_svn("Added a\nAdded a/b\nAdded a/b/f.xml\n" add wc wc/a/b/f.xml)
expect_svn("committed\n" commit wc "first")
expect_svn("Normal a\nNormal a/b\nNormal a/b/f.xml\n" status wc)
expect_svn("Deleted a/b/f.xml\n" delete wc wc/a/b/f.xml)
expect_svn("" revert wc wc/a/b/f.xml)

execute_process(COMMAND ${VCSDRV} svn status ${WORK}/wc RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 2 OR NOT error MATCHES "Subversion support is off")
  message(FATAL_ERROR "vcsdrv svn without --svn: exit ${result}, ${error}")
endif()

# The commit dialog, answered with OK without a display, adds the new file below its new folder
# and commits both with the comment.
file(WRITE ${WORK}/wc/c/new.xml "<topic/>\n")
expect_svn("" commit-dialog wc --comment "from the dialog")
execute_process(COMMAND svn log -l 1 file://${WORK}/repo OUTPUT_VARIABLE log)
if(NOT log MATCHES "from the dialog")
  message(FATAL_ERROR "vcsdrv svn commit-dialog: the last commit is\n${log}")
endif()
