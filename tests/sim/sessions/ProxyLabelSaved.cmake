# The project the proxy-label session saved (C:\Projects\every-type.zrp), included by
# CompareTranscript.cmake with MACHINE set: the section's label went with its wall, and the plan is
# still the current drawing.
set(saved ${MACHINE}/drive_c/Projects/every-type.zrp)
if(NOT EXISTS ${saved})
  message(FATAL_ERROR "the session saved no project ${saved}")
endif()
file(READ ${saved} text)
string(FIND "${text}" "label {C0DE0001-0ACE-0001-5A52-000000000000}" at)
if(NOT at LESS 0)
  message(FATAL_ERROR "the saved project still holds the wall's label:\n${text}")
endif()
string(FIND "${text}" "plan title=\"Floor Plan\" name=\"0-Ground\" current" at)
if(at LESS 0)
  message(FATAL_ERROR "the saved project does not name the plan as current:\n${text}")
endif()
