# The projects the loaded-into-project session saved (C:\Projects\labelled.zrp and again.zrp),
# included by CompareTranscript.cmake with MACHINE set: each keeps the preferences it was opened
# with, and demo.zrp the specification chosen before the add-on was unloaded and loaded again.
foreach(name labelled again)
  set(saved ${MACHINE}/drive_c/Projects/${name}.zrp)
  if(NOT EXISTS ${saved})
    message(FATAL_ERROR "the session saved no project ${saved}")
  endif()
  file(READ ${saved} text)
  foreach(kept "<isSpecification>true</isSpecification>"
      "<specificationPath>C:\\Specs\\House.zsp</specificationPath>"
      "<isUpdateSelectedWarned>false</isUpdateSelectedWarned>" "<isUpdateAllWarned>false</isUpdateAllWarned>"
      "<isReplaceSelectedWarned>false</isReplaceSelectedWarned>" "<isReplaceAllWarned>false</isReplaceAllWarned>"
      "<isAcceptSelectedWarned>false</isAcceptSelectedWarned>" "<isAcceptAllWarned>false</isAcceptAllWarned>")
    string(FIND "${text}" "${kept}" at)
    if(at LESS 0)
      message(FATAL_ERROR "the saved project ${name}.zrp lost \"${kept}\":\n${text}")
    endif()
  endforeach()
endforeach()
set(saved ${MACHINE}/drive_c/Projects/demo.zrp)
if(NOT EXISTS ${saved})
  message(FATAL_ERROR "the session saved no project ${saved}")
endif()
file(READ ${saved} text)
foreach(kept "<isSpecification>true</isSpecification>" "<specificationPath>C:\\Specs\\Terrace.spec</specificationPath>")
  string(FIND "${text}" "${kept}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the saved project demo.zrp lost \"${kept}\" chosen before the reload:\n${text}")
  endif()
endforeach()
