# Decodes the shipped Ogg clips back to WAV beside the shipped WAV clips and
# runs the synthesiser's checks over the result.
# Variables: TOOL, OGGDEC, ASSETS (the build's asset folder), ENCODED (list of
# DIR/NAME clips shipped as Ogg), WORK (scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/Audio/SE ${WORK}/Audio/BGM)
file(COPY ${ASSETS}/Audio/SEData.json DESTINATION ${WORK}/Audio)
file(GLOB wavs ${ASSETS}/Audio/SE/*.wav)
file(COPY ${wavs} DESTINATION ${WORK}/Audio/SE)
foreach(clip IN LISTS ENCODED)
  if(NOT EXISTS ${ASSETS}/Audio/${clip}.ogg)
    message(FATAL_ERROR "${clip}.ogg is not shipped")
  endif()
  execute_process(COMMAND ${OGGDEC} --quiet --output=${WORK}/Audio/${clip}.wav ${ASSETS}/Audio/${clip}.ogg
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${clip}.ogg does not decode")
  endif()
endforeach()
execute_process(COMMAND ${TOOL} --check ${WORK} --lossy RESULT_VARIABLE rc)
file(REMOVE_RECURSE ${WORK})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the shipped clips fail the checks")
endif()
