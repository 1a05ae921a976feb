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

# zel_unprivileged(FOLDER): how the host is run as an unprivileged user. Sets `uid` (the running
# user's id) and `as` (the command prefix: setpriv to nobody when run as root, which is then given
# the MACHINE folder; empty otherwise). Where nobody cannot run HOST or write FOLDER, says the test
# is skipped, removes MACHINE and sets `skipped`; the caller then returns.
function(zel_unprivileged folder)
  execute_process(COMMAND id -u OUTPUT_VARIABLE id OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(uid ${id} PARENT_SCOPE)
  set(as PARENT_SCOPE)
  set(skipped FALSE PARENT_SCOPE)
  if(NOT id STREQUAL "0")
    return()
  endif()
  find_program(SETPRIV setpriv)
  if(NOT SETPRIV)
    message(STATUS "SKIPPED: running as root without setpriv, the host cannot be run as an unprivileged user")
    file(REMOVE_RECURSE ${MACHINE})
    set(skipped TRUE PARENT_SCOPE)
    return()
  endif()
  set(prefix ${SETPRIV} --reuid=nobody --regid=nogroup --clear-groups --)
  # The machine folder is the user's; the files below it are given to root where it matters.
  execute_process(COMMAND chown -R nobody:nogroup ${MACHINE})
  execute_process(COMMAND ${prefix} ${HOST} --help RESULT_VARIABLE helped OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND ${prefix} test -w ${folder} RESULT_VARIABLE writable)
  if(NOT helped EQUAL 2 OR NOT writable EQUAL 0)
    message(STATUS "SKIPPED: nobody cannot run ${HOST} or write ${folder} (a folder on the way is closed to others)")
    file(REMOVE_RECURSE ${MACHINE})
    set(skipped TRUE PARENT_SCOPE)
    return()
  endif()
  set(as ${prefix} PARENT_SCOPE)
endfunction()
