# The host program's project files as an unprivileged user meets them: a project file the user may
# not read is refused with its reason and never replaced; a save over a file the user may not write
# is refused and leaves it as it was; a save keeps the replaced file's mode; stale temporaries
# beside the project (a link elsewhere, a read-only file) decide nothing and are removed; a project
# file that is a link is saved through it, or refused naming its target.
# Run as root (as CI is), the host runs as nobody through setpriv and the files it must not touch
# belong to root; run as another user, the host runs as that user on files it made unreadable or
# read-only itself.
#   cmake -DHOST=... -DSOURCE=<demo.zrp> -DMACHINE=... -P ProjectAccess.cmake
file(REMOVE_RECURSE ${MACHINE})
set(projects ${MACHINE}/drive_c/Projects)
file(MAKE_DIRECTORY ${projects} ${MACHINE}/none)

include(${CMAKE_CURRENT_LIST_DIR}/PlaySession.cmake)
zel_unprivileged(${projects})
if(skipped)
  return()
endif()

# run(NAME EXIT REGEX SESSION): plays the session text as the unprivileged user.
function(run name code match session)
  file(WRITE ${MACHINE}/${name}.zss "${session}")
  zel_play(${name} ${code} "${match}" ${MACHINE}/none ${as})
endfunction()

# place(FILE MODE [OWNER]): the demo project (or TEXT when set) at FILE with the mode, owned by
# OWNER when given and run as root.
function(place path mode)
  if(DEFINED TEXT)
    file(WRITE ${path} "${TEXT}")
  else()
    configure_file(${SOURCE} ${path} COPYONLY)
  endif()
  if(uid STREQUAL "0" AND ARGN)
    execute_process(COMMAND chown ${ARGN} ${path})
  endif()
  execute_process(COMMAND chmod ${mode} ${path})
endfunction()

# What a file is: mode, owner and bytes (a link as its own target text).
function(look path into)
  execute_process(COMMAND stat -c "%F %a %U:%G" ${path} OUTPUT_VARIABLE kind OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(IS_SYMLINK ${path})
    file(READ_SYMLINK ${path} bytes)
  else()
    file(READ ${path} bytes HEX)
  endif()
  set(${into} "${kind} ${bytes}" PARENT_SCOPE)
endfunction()

function(expect_unchanged path before what)
  look(${path} after)
  if(NOT after STREQUAL before)
    message(FATAL_ERROR "${what} changed ${path}")
  endif()
endfunction()

# expect_holding(FOLDER SHOWN NAME...): FOLDER (SHOWN to the reader) holds exactly the NAMEs.
function(expect_holding folder shown)
  file(GLOB left RELATIVE ${folder} ${folder}/*)
  list(SORT left)
  set(expected ${ARGN})
  list(SORT expected)
  if(NOT left STREQUAL expected)
    message(FATAL_ERROR "${shown} holds \"${left}\", expected \"${expected}\"")
  endif()
endfunction()
function(expect_only)
  expect_holding(${projects} "C:\\Projects" ${ARGN})
endfunction()

function(expect_mode path mode)
  execute_process(COMMAND stat -c "%F %a" ${path} OUTPUT_VARIABLE kind OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT kind STREQUAL "regular file ${mode}")
    message(FATAL_ERROR "${path} is \"${kind}\", expected a regular file of mode ${mode}")
  endif()
endfunction()

# A project file the user may not read: the open is refused with the file and the reason, nothing is
# open, the run ends there, and the file stays as it was.
place(${projects}/mine.zrp 000 root:root)
look(${projects}/mine.zrp unreadable)
run(unreadable 1
  "> open .mine.*FAILED: the project file of .mine. does not read: C:..?Projects..?mine.zrp: Permission denied\nsession failed\n$"
  "open mine\nsave\nclose\n")
expect_unchanged(${projects}/mine.zrp "${unreadable}" "the refused open")
expect_only(mine.zrp)
file(REMOVE ${projects}/mine.zrp)

# A folder where the project file should be is no project either.
file(MAKE_DIRECTORY ${projects}/folder.zrp)
run(folder 1 "FAILED: the project file of .folder. does not read: C:..?Projects..?folder.zrp: Is a directory\nsession failed\n$"
  "open folder\nsave\n")
file(REMOVE_RECURSE ${projects}/folder.zrp)

# A project file the user may read but not write, in a folder the user may write: it opens, and the
# save is refused with the reason; the file keeps its bytes, owner and mode.
place(${projects}/mine.zrp 444 root:root)
look(${projects}/mine.zrp readOnly)
run(read_only 1 "read .C:..?Projects..?mine.zrp.*> save.*FAILED: cannot write C:..?Projects..?mine.zrp: Permission denied"
  "open mine\nsave\nclose\n")
expect_unchanged(${projects}/mine.zrp "${readOnly}" "the refused save")
expect_only(mine.zrp)
file(REMOVE ${projects}/mine.zrp)

# A save keeps the replaced file's own mode, also a narrower one than new files get.
place(${projects}/mine.zrp 600 nobody:nogroup)
run(kept_mode 0 "saved .C:..?Projects..?mine.zrp." "open mine\nsave\nclose\n")
expect_mode(${projects}/mine.zrp 600)
expect_only(mine.zrp)

# Temporaries that saves left beside the project, whose savers are gone (none holds its lock): a
# link of a temporary's name to another project of the folder, and a read-only file not the
# user's. The save makes its own file and removes both; the other project keeps its content, and
# the project is a file again that keeps its mode. A ".saving" of the fixed name that earlier
# releases used is no temporary of this save's kind: it is left, and never followed.
set(TEXT "# another project\n")
place(${projects}/other.zrp 644 nobody:nogroup)
unset(TEXT)
look(${projects}/other.zrp other)
file(CREATE_LINK other.zrp ${projects}/mine.zrp.0123abcd.saving SYMBOLIC)
file(CREATE_LINK other.zrp ${projects}/mine.zrp.saving SYMBOLIC)
set(TEXT "stale\n")
place(${projects}/mine.zrp.89abcdef.saving 444 root:root)
unset(TEXT)
execute_process(COMMAND chmod 640 ${projects}/mine.zrp)
run(stale_temporaries 0 "saved .C:..?Projects..?mine.zrp." "open mine\nsave\nclose\n")
expect_unchanged(${projects}/other.zrp "${other}" "the save beside stale temporaries")
expect_mode(${projects}/mine.zrp 640)
expect_only(mine.zrp mine.zrp.saving other.zrp)
file(REMOVE ${projects}/mine.zrp.saving)
file(READ ${projects}/mine.zrp saved)
string(FIND "${saved}" "storey 0" storey)
if(storey EQUAL -1)
  message(FATAL_ERROR "the saved project is not the demo project:\n${saved}")
endif()


# A project file that is a link to a file in another folder: the save goes through the link, as
# editors do. The new file is made beside the target and takes its place, keeping its mode; the
# link stays the same link; nothing is left beside either.
set(elsewhere ${MACHINE}/drive_c/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})
if(uid STREQUAL "0")
  execute_process(COMMAND chown nobody:nogroup ${elsewhere})
endif()
# A comment the save does not keep shows that the save wrote the target.
file(READ ${SOURCE} demo)
set(TEXT "# kept elsewhere\n${demo}")
place(${elsewhere}/real.zrp 640 nobody:nogroup)
unset(TEXT)
file(READ ${elsewhere}/real.zrp source HEX)
file(CREATE_LINK ../elsewhere/real.zrp ${projects}/linked.zrp SYMBOLIC)
# expect_link(NAME TARGET): C:\Projects\NAME is still a link to TARGET.
function(expect_link name target)
  if(NOT IS_SYMLINK ${projects}/${name})
    message(FATAL_ERROR "the save replaced the link ${name} with a file")
  endif()
  file(READ_SYMLINK ${projects}/${name} now)
  if(NOT now STREQUAL target)
    message(FATAL_ERROR "the link ${name} now leads to ${now}, not ${target}")
  endif()
endfunction()
function(expect_in_elsewhere)
  expect_holding(${elsewhere} "C:\\elsewhere" ${ARGN})
endfunction()
run(linked 0 "read .C:..?Projects..?linked.zrp.*saved .C:..?Projects..?linked.zrp." "open linked\nsave\nclose\n")
expect_link(linked.zrp ../elsewhere/real.zrp)
expect_mode(${elsewhere}/real.zrp 640)
file(READ ${elsewhere}/real.zrp saved HEX)
file(READ ${elsewhere}/real.zrp savedText)
string(FIND "${savedText}" "# kept elsewhere" comment)
string(FIND "${savedText}" "storey 0" storey)
if(saved STREQUAL source OR NOT comment EQUAL -1 OR storey EQUAL -1)
  message(FATAL_ERROR "the save through the link did not write the project to its target:\n${savedText}")
endif()
expect_in_elsewhere(real.zrp)
expect_only(linked.zrp mine.zrp other.zrp)

# A link to a file not there yet: the save makes the target, and the link stays.
file(CREATE_LINK ../elsewhere/new.zrp ${projects}/dangling.zrp SYMBOLIC)
run(dangling 0 "new project .dangling.*saved .C:..?Projects..?dangling.zrp." "open dangling\nsave\nclose\n")
expect_link(dangling.zrp ../elsewhere/new.zrp)
expect_in_elsewhere(new.zrp real.zrp)
file(REMOVE ${projects}/dangling.zrp ${elsewhere}/new.zrp)

# The target's folder is not the user's to write: the save is refused naming the target, and the
# target and the link stay as they were.
if(uid STREQUAL "0")
  execute_process(COMMAND chown root:root ${elsewhere})
endif()
execute_process(COMMAND chmod 555 ${elsewhere})
look(${elsewhere}/real.zrp before)
run(link_folder_closed 1
  "> save.*FAILED: cannot write C:..?Projects..?linked.zrp .a link to C:..?elsewhere..?real.zrp.: Permission denied\n"
  "open linked\nsave\nclose\n")
execute_process(COMMAND chmod 755 ${elsewhere})
expect_unchanged(${elsewhere}/real.zrp "${before}" "the refused save through a link")
expect_link(linked.zrp ../elsewhere/real.zrp)
expect_in_elsewhere(real.zrp)

# A target the user may not write: refused naming it, as a project file of its own would be.
if(uid STREQUAL "0")
  execute_process(COMMAND chown nobody:nogroup ${elsewhere})
endif()
place(${elsewhere}/real.zrp 444 root:root)
look(${elsewhere}/real.zrp before)
run(link_target_read_only 1
  "> save.*FAILED: cannot write C:..?Projects..?linked.zrp .a link to C:..?elsewhere..?real.zrp.: Permission denied\n"
  "open linked\nsave\nclose\n")
expect_unchanged(${elsewhere}/real.zrp "${before}" "the refused save through a link")
expect_link(linked.zrp ../elsewhere/real.zrp)

# The add-on's preference store files (user and shared) that the user may read but not write: the
# add-on keeps no preferences in them, and still quitting leaves them as they are, where it would
# delete a store of its own.
set(userStore "${MACHINE}/drive_c/Users/user/AppData/Roaming/Zel Rove/Morvanix/com.duvuzuzivurez.ZelRove.xml")
set(sharedStore "${MACHINE}/drive_c/ProgramData/Morvanix/com.duvuzuzivurez.ZelRove.xml")
set(TEXT "<frameworkPreferenceStore/>\n")
foreach(store "${userStore}" "${sharedStore}")
  get_filename_component(folder "${store}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
endforeach()
if(uid STREQUAL "0")
  execute_process(COMMAND chown -R nobody:nogroup ${MACHINE}/drive_c/Users ${MACHINE}/drive_c/ProgramData)
endif()
foreach(store "${userStore}" "${sharedStore}")
  place("${store}" 444 root:root)
endforeach()
unset(TEXT)
look("${userStore}" userBefore)
look("${sharedStore}" sharedBefore)
run(stores_read_only 0 "> quit.*session succeeded" "load\nquit\nunload\n")
expect_unchanged("${userStore}" "${userBefore}" "quitting")
expect_unchanged("${sharedStore}" "${sharedBefore}" "quitting")
file(REMOVE_RECURSE ${MACHINE})
