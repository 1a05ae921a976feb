# Runs a command and checks its exit code and that its output (standard output and error
# together) matches a regular expression.
#   cmake -DCOMMAND="prog;arg;..." -DEXIT=N -DMATCH=regex [-DMACHINE=dir] -P ExpectRun.cmake
if(MACHINE)
  file(REMOVE_RECURSE ${MACHINE})
  file(MAKE_DIRECTORY ${MACHINE})
endif()
execute_process(COMMAND ${COMMAND} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
if(MACHINE)
  file(REMOVE_RECURSE ${MACHINE})
endif()
if(NOT result STREQUAL "${EXIT}")
  message(FATAL_ERROR "exit code ${result}, expected ${EXIT}\n${out}\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "${MATCH}")
  message(FATAL_ERROR "the output does not match \"${MATCH}\"\n${out}\n${err}")
endif()
