# Tests of the stand-in host program and the resource compiler (included from tests/CMakeLists.txt).

# The host program on a two-cycle session: its transcript against the golden file.
if(TARGET zelrove-host)
add_test(NAME zelrove_host_two_cycles
  COMMAND ${CMAKE_COMMAND}
    -DHOST=$<TARGET_FILE:zelrove-host>
    -DADDON=$<TARGET_FILE:zelrove>
    -DSESSION=${CMAKE_CURRENT_SOURCE_DIR}/sim/two-cycles.zss
    -DGOLDEN=${CMAKE_CURRENT_SOURCE_DIR}/sim/two-cycles.transcript
    -DMACHINE=${CMAKE_CURRENT_BINARY_DIR}/zelrove_host_two_cycles_machine
    -P ${CMAKE_CURRENT_SOURCE_DIR}/sim/CompareTranscript.cmake)
endif()

# Every tests/sim/rescomp/*.zsl is a malformed string list file; its first line gives the line
# number and error (a regular expression) that the resource compiler must report.
file(GLOB ZEL_RESCOMP_CASES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sim/rescomp/*.zsl)
foreach(case ${ZEL_RESCOMP_CASES})
  get_filename_component(name ${case} NAME_WE)
  file(STRINGS ${case} first LIMIT_COUNT 1)
  string(REGEX REPLACE "^# expect: " "" expected "${first}")
  # The compiler prints "file:line:" only when it refuses the file.
  add_test(NAME rescomp_${name}
    COMMAND zel-rescomp ${CMAKE_CURRENT_BINARY_DIR}/rescomp_${name}.cpp ${case})
  set_tests_properties(rescomp_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${name}.zsl:${expected}")
endforeach()
