# The project the palette-failed session copied in (C:\Projects\paragraphs.zrp), included by
# CompareTranscript.cmake with MACHINE set: no act after the failed one reached it, so it is still
# Paragraphs.zrp byte for byte, with nothing beside it.
set(project ${MACHINE}/drive_c/Projects/paragraphs.zrp)
file(READ ${project} now HEX)
file(READ ${CMAKE_CURRENT_LIST_DIR}/Paragraphs.zrp copied HEX)
if(NOT now STREQUAL copied)
  message(FATAL_ERROR "an act after the failed one changed ${project}")
endif()
file(GLOB beside ${MACHINE}/drive_c/Projects/*)
if(NOT beside STREQUAL project)
  message(FATAL_ERROR "C:\\Projects holds ${beside}")
endif()
