# The project the owner-edits session saved twice (C:\Projects\every-type.zrp), included by
# CompareTranscript.cmake with MACHINE set: no part of the deleted wall or curtain wall is left, and
# the object keeps its turned angle (and the stamp of that change).
set(saved ${MACHINE}/drive_c/Projects/every-type.zrp)
if(NOT EXISTS ${saved})
  message(FATAL_ERROR "the session saved no project ${saved}")
endif()
file(READ ${saved} text)
foreach(gone "wall @wall1" "window @" "door @" "curtainwall @" "segment @" "frame @" "panel @" "junction @" "accessory @")
  string(FIND "${text}" "${gone}" at)
  if(NOT at LESS 0)
    message(FATAL_ERROR "the saved project still holds \"${gone}\":\n${text}")
  endif()
endforeach()
# The turn is a change: the object's line names its modification stamp.
string(REGEX MATCH "object @object1 stamp=[0-9]+ layer=1 memoFlag=1 angle=2\\.0707963267948966 " turned "${text}")
if(NOT turned)
  message(FATAL_ERROR "the saved project lacks the object turned by a quarter:\n${text}")
endif()
