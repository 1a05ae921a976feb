# Every shipped project is a fixed point of the host program with the add-on loaded: opened and
# saved, its saved file opened and saved again twice, the file stays byte for byte what the first
# save wrote.
#   cmake -DHOST=... -DADDON=... -DPROJECTS=... -DMACHINE=... -P ProjectFixedPoint.cmake
file(REMOVE_RECURSE ${MACHINE})
file(MAKE_DIRECTORY ${MACHINE})

# play(NAME): zelrove-host plays MACHINE/NAME.zss with the add-on and the shipped projects; the
# run must succeed and save the project.
function(play name project)
  execute_process(COMMAND ${HOST} --machine ${MACHINE} --projects ${PROJECTS} --addon ${ADDON}
      --session ${MACHINE}/${name}.zss --seconds 120
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
  if(NOT result STREQUAL "0" OR NOT "${out}" MATCHES "saved \"C:.*Projects.*${project}.zrp\".*session succeeded")
    message(FATAL_ERROR "${name}: exit code ${result}\n${out}\n${err}")
  endif()
endfunction()
file(GLOB projects ${PROJECTS}/*.zrp)
list(LENGTH projects count)
if(count LESS 2)
  message(FATAL_ERROR "no shipped projects in ${PROJECTS}")
endif()
foreach(path ${projects})
  get_filename_component(name ${path} NAME_WE)
  set(saved ${MACHINE}/drive_c/Projects/${name}.zrp)
  file(REMOVE ${saved})
  # The first open reads the shipped file; each later one the file the save before wrote.
  foreach(round 1 2 3)
    file(WRITE ${MACHINE}/${name}-${round}.zss "load\nopen ${name}\nsave\nclose\nunload\n")
    play(${name}-${round} ${name})
    file(READ ${saved} text${round})
  endforeach()
  if(NOT text2 STREQUAL text1)
    message(FATAL_ERROR "${name}: the saved project changed when opened and saved again")
  endif()
  if(NOT text3 STREQUAL text1)
    message(FATAL_ERROR "${name}: the saved project changed when opened and saved a third time")
  endif()
endforeach()
file(REMOVE_RECURSE ${MACHINE})
