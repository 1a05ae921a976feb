# Runs the host program on a session in a fresh machine folder and compares its transcript with a
# golden file. With the environment variable ZEL_UPDATE_GOLDEN set to 1 the golden file is
# rewritten instead (tests/sim/update-golden.sh does that).
#   cmake -DHOST=... -DADDON=... -DSESSION=... -DGOLDEN=... -DMACHINE=... [-DCHECK=...] [-DANNOTATOR=...]
#     [-DEXIT=N] -P CompareTranscript.cmake
# EXIT is the exit code the run must end with (0, a session that succeeds, when not given).
file(REMOVE_RECURSE ${MACHINE})
file(MAKE_DIRECTORY ${MACHINE})
file(REMOVE ${MACHINE}.transcript)
# ANNOTATOR, when given, is the annotator the host names in the registry.
set(annotator)
if(ANNOTATOR)
  set(annotator --annotator ${ANNOTATOR})
endif()
execute_process(
  COMMAND ${HOST} --machine ${MACHINE} --addon ${ADDON} --session ${SESSION} --seconds 300 ${annotator}
  OUTPUT_VARIABLE transcript
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT EXIT)
  set(EXIT 0)
endif()
if(NOT result EQUAL EXIT)
  file(REMOVE_RECURSE ${MACHINE})
  message(FATAL_ERROR "zelrove-host exited with ${result}\n${transcript}\n${errors}")
endif()
# What the session left in the machine folder, checked by the script CHECK (reading MACHINE); a
# failed check keeps the folder for a look.
if(CHECK)
  include(${CHECK})
endif()
file(REMOVE_RECURSE ${MACHINE})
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
  set(actual ${MACHINE}.transcript)
  file(WRITE ${actual} "${transcript}")
  execute_process(COMMAND diff -u ${GOLDEN} ${actual} OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "the transcript differs from ${GOLDEN}; this run's is ${actual} "
    "(tests/sim/update-golden.sh rewrites the golden file when the change is meant)\n${difference}")
endif()
