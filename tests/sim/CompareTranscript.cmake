# Runs the host program on a session in a fresh machine folder and compares its transcript with a
# golden file. With the environment variable ZEL_UPDATE_GOLDEN set to 1 the golden file is
# rewritten instead (tests/sim/update-golden.sh does that).
#   cmake -DHOST=... -DADDON=... -DSESSION=... -DGOLDEN=... -DMACHINE=... -P CompareTranscript.cmake
file(REMOVE_RECURSE ${MACHINE})
file(MAKE_DIRECTORY ${MACHINE})
execute_process(
  COMMAND ${HOST} --machine ${MACHINE} --addon ${ADDON} --session ${SESSION} --seconds 300
  OUTPUT_VARIABLE transcript
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
file(REMOVE_RECURSE ${MACHINE})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "zelrove-host exited with ${result}\n${transcript}\n${errors}")
endif()
if("$ENV{ZEL_UPDATE_GOLDEN}" STREQUAL "1")
  file(WRITE ${GOLDEN} "${transcript}")
  message(STATUS "wrote ${GOLDEN}")
  return()
endif()
if(NOT EXISTS ${GOLDEN})
  message(FATAL_ERROR "no golden transcript ${GOLDEN}; run tests/sim/update-golden.sh\n${transcript}")
endif()
file(READ ${GOLDEN} golden)
if(NOT transcript STREQUAL golden)
  string(REPLACE "\n" ";" got_lines "${transcript}")
  string(REPLACE "\n" ";" want_lines "${golden}")
  list(LENGTH got_lines got_count)
  list(LENGTH want_lines want_count)
  set(i 0)
  while(i LESS got_count AND i LESS want_count)
    list(GET got_lines ${i} got)
    list(GET want_lines ${i} want)
    if(NOT got STREQUAL want)
      break()
    endif()
    math(EXPR i "${i} + 1")
  endwhile()
  math(EXPR line "${i} + 1")
  message(FATAL_ERROR "the transcript differs from ${GOLDEN} first at line ${line} "
    "(tests/sim/update-golden.sh rewrites it when the change is meant)\n--- transcript ---\n${transcript}")
endif()
