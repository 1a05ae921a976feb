# The exchange with the annotator and the review report as an unprivileged user meets them: a
# roaming folder, an exchange folder or a specification folder the user may not write, and a flag
# file the user may not delete, are named to the user, and nothing is sent.
# Run as root (as CI is), the host runs as nobody through setpriv and the folders it must not write
# belong to root; run as another user, the host runs as that user on folders made read-only.
#   cmake -DHOST=... -DPROJECTS=<sample projects> -DMACHINE=... -P ExchangeAccess.cmake
file(REMOVE_RECURSE ${MACHINE})
set(roaming ${MACHINE}/drive_c/Users/user/AppData/Roaming)
file(MAKE_DIRECTORY ${roaming} ${MACHINE}/drive_c/Specs)

include(${CMAKE_CURRENT_LIST_DIR}/PlaySession.cmake)
zel_unprivileged(${roaming})
if(skipped)
  return()
endif()

# run(NAME EXIT REGEX SESSION): plays the session text as the unprivileged user.
function(run name code match session)
  file(WRITE ${MACHINE}/${name}.zss "${session}")
  zel_play(${name} ${code} "${match}" ${PROJECTS} ${as})
endfunction()

# closed(FOLDER): the folder, made when missing, may be read but not written by the user.
function(closed folder)
  file(MAKE_DIRECTORY ${folder})
  if(uid STREQUAL "0")
    execute_process(COMMAND chown root:root ${folder})
  endif()
  execute_process(COMMAND chmod 555 ${folder})
endfunction()
function(opened folder)
  execute_process(COMMAND chmod 755 ${folder})
  if(uid STREQUAL "0")
    execute_process(COMMAND chown nobody:nogroup ${folder})
  endif()
endfunction()

set(ask "load\nopen demo\nalert 1\nmenu 1\nclose\nunload\n")

# No exchange folder, and the roaming folder closed: the folder that cannot be made is named.
closed(${roaming})
run(no_folder 0
  "error alert .Error. -> button 1\n    text .The request to the Zel Annotator cannot be made: ..C:..?Users..?user..?AppData..?Roaming..?Zel Rove.. cannot be written. Please check that you may write to its folder, then try again..*session succeeded"
  "${ask}")
opened(${roaming})

# The exchange folder closed: the command file that cannot be written is named.
closed("${roaming}/Zel Rove")
run(closed_folder 0
  "text .The request to the Zel Annotator cannot be made: ..C:..?Users..?user..?AppData..?Roaming..?Zel Rove..?ZOZAraraze.xml.. cannot be written.*session succeeded"
  "${ask}")

# A flag file left behind that the user may not delete: it is in the way, and named.
opened("${roaming}/Zel Rove")
file(WRITE "${roaming}/Zel Rove/VEZUdev.txt" "old\n")
closed("${roaming}/Zel Rove")
run(flag_kept 0
  "text .The request to the Zel Annotator cannot be made: ..C:..?Users..?user..?AppData..?Roaming..?Zel Rove..?VEZUdev.txt.. is in the way.*session succeeded"
  "${ask}")
if(NOT EXISTS "${roaming}/Zel Rove/VEZUdev.txt")
  message(FATAL_ERROR "the flag file the user may not delete has gone")
endif()
opened("${roaming}/Zel Rove")
file(REMOVE "${roaming}/Zel Rove/VEZUdev.txt")

# The specification's folder closed: the review report that cannot be written is named, and the
# annotator is not asked to show it.
file(WRITE ${MACHINE}/drive_c/Specs/Terrace.spec "[clause]\n")
closed(${MACHINE}/drive_c/Specs)
run(closed_specs 0
  "> menu 5 .*text .The review report ..C:..?Specs..?Terrace.zaderi.. cannot be written. Please check that you may write to the specification's folder, then try again.*session succeeded"
  "load\nopen demo\nannotator \"spec C:\\\\Specs\\\\Terrace.spec\"\nmenu 1\nalert 1\nmenu 5\nclose\nunload\n")
if(EXISTS ${MACHINE}/drive_c/Specs/Terrace.zaderi)
  message(FATAL_ERROR "a review report was written into a folder the user may not write")
endif()
file(READ ${MACHINE}/annotator/log.txt log)
if(log MATCHES "displayReport")
  message(FATAL_ERROR "the annotator was asked to show a report that was not written:\n${log}")
endif()
opened(${MACHINE}/drive_c/Specs)

file(REMOVE_RECURSE ${MACHINE})
