# The transcript names the projects folder only where its path stands: with a folder named "p" the
# words "open" and "pointers" stay as they are.
#   cmake -DHOST=... -DSOURCE=<demo.zrp> -DMACHINE=... -P ProjectsFolderMask.cmake
file(REMOVE_RECURSE ${MACHINE})
file(MAKE_DIRECTORY ${MACHINE}/work/p)
configure_file(${SOURCE} ${MACHINE}/work/p/demo.zrp COPYONLY)
file(WRITE ${MACHINE}/work/mask.zss "load\nopen demo\nclose\nunload\n")
execute_process(COMMAND ${HOST} --machine ${MACHINE}/machine --projects p --session mask.zss --seconds 120
  WORKING_DIRECTORY ${MACHINE}/work OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
file(REMOVE_RECURSE ${MACHINE})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "exit code ${result}\n${out}\n${err}")
endif()
foreach(kept "> open \"demo\"" "pointers" "read \"demo.zrp of the projects folder\"")
  string(FIND "${out}" "${kept}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the transcript lost \"${kept}\"\n${out}")
  endif()
endforeach()
string(REGEX MATCHALL "<projects>" masked "${out}")
if(masked)
  message(FATAL_ERROR "the transcript names the projects folder inside other words\n${out}")
endif()
