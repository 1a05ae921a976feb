# The host program's project saves keep what the user had: a save that fails (here under a
# file-size limit) leaves the old file byte for byte and fails the run with the reason; a project
# file that does not read, or cannot be a saved project (empty, comments alone, cut short), is never
# opened, so no later save can write over it.
#   cmake -DHOST=... -DPROJECTS=... -DMACHINE=... -P ProjectSave.cmake
file(REMOVE_RECURSE ${MACHINE})
file(MAKE_DIRECTORY ${MACHINE})
set(saved ${MACHINE}/drive_c/Projects/demo.zrp)

include(${CMAKE_CURRENT_LIST_DIR}/PlaySession.cmake)
# run(NAME EXIT REGEX [PREFIX...]): plays the session file NAME.zss (written before).
function(run name code match)
  zel_play(${name} ${code} "${match}" ${PROJECTS} ${ARGN})
endfunction()

# The demo project saved once as it is.
file(WRITE ${MACHINE}/first.zss "open demo\nsave\nclose\n")
run(first 0 "saved \"C:.*Projects.*demo.zrp\"")
file(READ ${saved} before HEX)
string(LENGTH "${before}" length)
if(length LESS 6000)
  message(FATAL_ERROR "the saved demo project is too small for the limit below to cut it")
endif()

# Saved again where no file may grow past 2 KiB.
file(WRITE ${MACHINE}/limited.zss "open demo\nsave\nclose\n")
run(limited 1 "FAILED: cannot write C:.*Projects.*demo.zrp: File too large" prlimit --fsize=2048:2048 --)
file(READ ${saved} after HEX)
if(NOT after STREQUAL before)
  message(FATAL_ERROR "the failed save changed the old project file")
endif()
file(GLOB left ${MACHINE}/drive_c/Projects/*)
if(NOT left STREQUAL "${saved}")
  message(FATAL_ERROR "the failed save left files beside the project: ${left}")
endif()

# A project file with one bad key: the open fails and names the line, nothing is open, and the run
# ends there, so no save after it reaches the file.
file(READ ${PROJECTS}/demo.zrp demo)
string(REPLACE "storey 0 level=0" "storey 0 leve!=0" damaged "${demo}")
if(damaged STREQUAL demo)
  message(FATAL_ERROR "the demo project has no line \"storey 0 level=0\" to damage")
endif()
file(WRITE ${saved} "${damaged}")
file(READ ${saved} refused HEX)
file(WRITE ${MACHINE}/refused.zss "open demo\nsave\nclose\nopen demo\nsave\n")
run(refused 1 "FAILED: the project file of \"demo\" does not read: C:.Projects.demo.zrp: line [0-9]+: unknown key[^\n]*\nsession failed\n$")
file(READ ${saved} after HEX)
if(NOT after STREQUAL refused)
  message(FATAL_ERROR "the refused project file was overwritten")
endif()

# Project files that cannot be a saved project do not open as an empty or partial one: the open
# fails naming the reason, and the file stays as it was. An empty file, one of comments alone, and
# one whose last line is cut short (the demo project cut inside a line).
# refused_open(NAME REASON TEXT): the project file holding TEXT does not open, for REASON.
function(refused_open name reason text)
  file(WRITE ${saved} "${text}")
  file(READ ${saved} placed HEX)
  file(WRITE ${MACHINE}/${name}.zss "open demo\nsave\nclose\n")
  run(${name} 1 "FAILED: the project file of \"demo\" does not read: C:.Projects.demo.zrp: ${reason}\nsession failed\n$")
  file(READ ${saved} after HEX)
  if(NOT after STREQUAL placed)
    message(FATAL_ERROR "${name}: the refused project file was changed")
  endif()
endfunction()
refused_open(empty "the file is empty .0 bytes.; no saved project is" "")
refused_open(comments "the file holds no project, only blank and comment lines" "# Zel Rove project\n\n  # nothing more\n")
string(FIND "${demo}" "storey 0 level=0" at)
string(SUBSTRING "${demo}" 0 ${at} head)
refused_open(cut "line [0-9]+: the file ends inside this line, which was cut short" "${head}storey 0 le")
# A project that was never saved still opens new.
file(REMOVE ${saved})
file(WRITE ${MACHINE}/never.zss "open never-saved\nclose\n")
run(never 0 "new project \"never-saved\"")
file(REMOVE_RECURSE ${MACHINE})
