# zel_play(NAME EXIT REGEX PROJECTS [PREFIX...]): zelrove-host (HOST) plays the session file
# MACHINE/NAME.zss with the sample projects of PROJECTS, under the optional command prefix; the run
# must end with EXIT and its transcript match REGEX. Included by the host program's file tests.
function(zel_play name code match projects)
  execute_process(COMMAND ${ARGN} ${HOST} --machine ${MACHINE} --projects ${projects}
      --session ${MACHINE}/${name}.zss --seconds 120
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
  if(NOT result STREQUAL "${code}")
    message(FATAL_ERROR "${name}: exit code ${result}, expected ${code}\n${out}\n${err}")
  endif()
  if(NOT "${out}" MATCHES "${match}")
    message(FATAL_ERROR "${name}: the transcript does not match \"${match}\"\n${out}\n${err}")
  endif()
endfunction()
