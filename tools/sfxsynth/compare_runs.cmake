# Renders the descriptions twice into fresh folders and requires the two
# outputs to hold the same files with the same bytes.
# Variables: TOOL (the synthesiser), SOUNDS (description folder), WORK (scratch folder).
foreach(run first second)
  file(REMOVE_RECURSE ${WORK}/${run})
  execute_process(COMMAND ${TOOL} ${SOUNDS} ${WORK}/${run} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "render '${run}' failed: ${rc}")
  endif()
  file(GLOB_RECURSE files_${run} RELATIVE ${WORK}/${run} ${WORK}/${run}/*)
  list(SORT files_${run})
endforeach()

list(LENGTH files_first count)
if(count EQUAL 0)
  message(FATAL_ERROR "the render wrote no files")
endif()
if(NOT files_first STREQUAL files_second)
  message(FATAL_ERROR "the renders wrote different files:\n${files_first}\n---\n${files_second}")
endif()
foreach(file IN LISTS files_first)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first/${file} ${WORK}/second/${file}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${file} differs between two renders")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
message(STATUS "${count} files identical in both renders")
