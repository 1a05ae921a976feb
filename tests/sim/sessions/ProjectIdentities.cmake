# One project, two runs of the host program that each place an annotation on it: the second run's
# text gets an identity of its own, and the project so saved opens again in a third run.
#   cmake -DHOST=... -DADDON=... -DSESSIONS=... -DMACHINE=... -P ProjectIdentities.cmake
file(REMOVE_RECURSE ${MACHINE})
file(MAKE_DIRECTORY ${MACHINE})
file(COPY ${SESSIONS}/House.zsp DESTINATION ${MACHINE})

# play(NAME TEXT): zelrove-host plays TEXT (written to MACHINE/NAME.zss) on the machine; the run
# must succeed.
function(play name text)
  file(WRITE ${MACHINE}/${name}.zss "${text}")
  execute_process(COMMAND ${HOST} --machine ${MACHINE} --addon ${ADDON} --session ${MACHINE}/${name}.zss
      --seconds 120
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
  if(NOT result STREQUAL "0" OR NOT "${out}" MATCHES "session succeeded\n$")
    message(FATAL_ERROR "${name}: exit code ${result}\n${out}\n${err}")
  endif()
endfunction()

# A specification chosen and a clause placed as a text, then saved.
play(first "load\nopen demo\ncopy House.zsp C:\\Specs\\House.zsp\nannotator \"spec C:\\\\Specs\\\\House.zsp\"\nmenu 1\nannotator \"clause H120\"\ninput click 1,2\ninput track 3,2.25\ninput click 3.5,2.5\nmenu 3\nsave\nclose\nunload\n")
# A new run opens the saved project and places another clause.
play(second "load\nopen demo\nannotator \"clause H110\"\ninput click 5,6\ninput track 6,6.25\ninput click 6.5,6.5\nmenu 3\nsave\nclose\nunload\n")
# A third opens it again.
play(third "load\nopen demo\nsave\nclose\nunload\n")

file(STRINGS ${MACHINE}/drive_c/Projects/demo.zrp texts REGEX "^  text {")
list(LENGTH texts count)
set(guids)
foreach(line ${texts})
  string(REGEX MATCH "{[0-9A-F-]+}" guid "${line}")
  list(APPEND guids ${guid})
endforeach()
list(REMOVE_DUPLICATES guids)
list(LENGTH guids distinct)
if(NOT count EQUAL 2 OR NOT distinct EQUAL 2)
  message(FATAL_ERROR "the project holds ${count} placed texts of ${distinct} identities: ${texts}")
endif()
file(REMOVE_RECURSE ${MACHINE})
