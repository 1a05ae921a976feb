# The host program on a machine folder kept from run to run (--machine DIR): each transcript shows
# the annotator's log lines of its own run only, and answers that an earlier run left for the
# annotator, in its script or held late, are dropped (and told), never taken by the next run's
# requests.
#   cmake -DHOST=... -DMACHINE=... -P KeptMachine.cmake
file(REMOVE_RECURSE ${MACHINE})
file(MAKE_DIRECTORY ${MACHINE})
# Select Specification asks the annotator, whose answer script is empty: the user cancelled.
file(WRITE ${MACHINE}/select.zss "load\nmenu 1\nunload\n")
# An answer no request takes: the run fails, and the answer stays in the script.
file(WRITE ${MACHINE}/unused.zss "annotator \"spec C:\\\\Specs\\\\House.zsp\"\nload\nunload\n")
# A late answer no request waited after: the run fails, and the answer stays held.
file(WRITE ${MACHINE}/late.zss
  "load\nannotator late\nannotator \"spec C:\\\\Specs\\\\House.zsp\"\ncancel-progress after 2\nmenu 1\nunload\n")

# play(SESSION EXIT VARIABLE): plays the session file SESSION of the machine folder; it must end
# with EXIT, and VARIABLE takes its transcript.
function(play session code into)
  execute_process(COMMAND ${HOST} --machine ${MACHINE} --session ${MACHINE}/${session} --seconds 120
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
  if(NOT result STREQUAL "${code}")
    message(FATAL_ERROR "${session}: exit code ${result}, expected ${code}\n${out}\n${err}")
  endif()
  set(${into} "${out}" PARENT_SCOPE)
endfunction()

# annotator_lines(TRANSCRIPT VARIABLE): the annotator's lines of TRANSCRIPT, each command's identity
# masked (a later run goes on after the identities an earlier one sent).
function(annotator_lines transcript into)
  string(REGEX MATCHALL "\n  annotator: [^\n]*" lines "${transcript}")
  string(REGEX REPLACE "(annotator: command [A-Za-z]+) [0-9]+" "\\1 #" lines "${lines}")
  set(${into} "${lines}" PARENT_SCOPE)
endfunction()

# expect_annotator_lines(TRANSCRIPT WHAT): the annotator's lines of TRANSCRIPT are those of the
# first run.
function(expect_annotator_lines transcript what)
  annotator_lines("${transcript}" lines)
  if(NOT lines STREQUAL firstLines)
    message(FATAL_ERROR "${what} shows the annotator's lines\n${lines}\nnot those of its own run\n${firstLines}\n\n${transcript}")
  endif()
endfunction()

play(select.zss 0 first)
annotator_lines("${first}" firstLines)
list(LENGTH firstLines count)
if(count LESS 2)
  message(FATAL_ERROR "the session shows no annotator's lines to compare:\n${first}")
endif()

# The same session again: its transcript shows its own run's lines, not the first run's as well.
play(select.zss 0 second)
expect_annotator_lines("${second}" "the second run")
# Its request goes out under an identity of its own, after the first run's, whose annotator might
# still answer.
if(NOT first MATCHES "\n  annotator: command selectSpecification 1 " OR
   NOT second MATCHES "\n  annotator: command selectSpecification 2 ")
  message(FATAL_ERROR "the second run's request does not go on after the first run's identity:\n${first}\n${second}")
endif()

# A run that leaves an answer unused, then the same session again: the answer is dropped at its
# start, and its requests get the answers of its own script.
play(unused.zss 1 unused)
play(select.zss 0 third)
if(NOT third MATCHES "\n  the annotator's answer \"spec C:[\\]+Specs[\\]+House.zsp\" was left by an earlier run: dropped\n")
  message(FATAL_ERROR "the run after the unused answer does not drop it:\n${third}")
endif()
expect_annotator_lines("${third}" "the run after the unused answer")

# A run that leaves a late answer held, then the same session again: the answer is dropped at its
# start, never delivered to its request.
play(late.zss 1 late)
if(NOT late MATCHES "\n  FAILED: 1 late answer\\(s\\) of the annotator never arrived")
  message(FATAL_ERROR "the run that leaves a late answer does not fail on it:\n${late}")
endif()
play(select.zss 0 fourth)
if(NOT fourth MATCHES "\n  1 late answer\\(s\\) of the annotator were left by an earlier run: dropped\n")
  message(FATAL_ERROR "the run after the late answer does not drop it:\n${fourth}")
endif()
expect_annotator_lines("${fourth}" "the run after the late answer")
file(REMOVE_RECURSE ${MACHINE})
