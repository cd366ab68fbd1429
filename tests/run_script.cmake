# Runs one automation script against a fresh, empty data directory, headless
# or, with -DWINDOW=ON, in the window build's real loop on the wall clock.
# A script whose first line is "# fails: TEXT" must fail with TEXT in its message.
# A script whose first line is "# after: OTHER.qs" is a relaunch: OTHER.qs (beside it) runs
# first, to its end, on the same data directory, and this script starts from what it saved.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
if(WINDOW)
  set(mode)
else()
  set(mode --headless)
endif()
if(first MATCHES "^# after: (.*)$")
  get_filename_component(dir ${SCRIPT} DIRECTORY)
  set(earlier "${dir}/${CMAKE_MATCH_1}")
  execute_process(COMMAND ${EXE} ${mode} --script ${earlier} --data-dir ${WORKDIR}/data
                  WORKING_DIRECTORY ${WORKDIR} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the earlier launch ${earlier} failed with exit code ${rc}:\n${err}")
  endif()
endif()
execute_process(COMMAND ${EXE} ${mode} --script ${SCRIPT} --data-dir ${WORKDIR}/data
                WORKING_DIRECTORY ${WORKDIR} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(first MATCHES "^# fails: (.*)$")
  set(wanted "${CMAKE_MATCH_1}")
  string(FIND "${err}" "${wanted}" at)
  if(rc EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "expected the script to fail with \"${wanted}\"; exit code ${rc}, output:\n${err}")
  endif()
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "script failed with exit code ${rc}:\n${err}")
endif()
