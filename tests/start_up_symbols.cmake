# Fails when the game binary carries <iostream>'s static initialiser: it
# builds every locale facet at start, about 0.6 MB resident before the first
# frame, for streams the game never writes to.
execute_process(COMMAND nm -C ${EXE} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm could not read ${EXE}")
endif()
if(symbols MATCHES "std::ios_base::Init::Init")
  message(FATAL_ERROR "${EXE} includes <iostream> somewhere (std::ios_base::Init); print with C's stdio instead")
endif()
