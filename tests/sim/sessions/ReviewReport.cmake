# The review report the review road leaves beside its specification (C:\Specs\Office.zaderi),
# included by CompareTranscript.cmake with MACHINE set: xmllint reads it as one well-formed
# document whose root is zelReport; a title with accents, a euro sign and markup characters reads
# back; the control character of one clause's text comes out as U+FFFD; no record is written with
# "isAccepted", and every annotation of the project is listed once.
find_program(XMLLINT xmllint)
if(NOT XMLLINT)
  message(FATAL_ERROR "xmllint is missing (tools/deps.sh installs libxml2-utils)")
endif()
set(report ${MACHINE}/drive_c/Specs/Office.zaderi)
if(NOT EXISTS ${report})
  message(FATAL_ERROR "the session left no review report ${report}")
endif()
execute_process(COMMAND ${XMLLINT} --noout ${report} RESULT_VARIABLE lint ERROR_VARIABLE complaints)
if(NOT lint EQUAL 0)
  message(FATAL_ERROR "xmllint refuses ${report}:\n${complaints}")
endif()

# expect_xpath(EXPRESSION EXPECTED): the report's value of the XPath expression.
function(expect_xpath expression expected)
  execute_process(COMMAND ${XMLLINT} --xpath "${expression}" ${report}
    OUTPUT_VARIABLE value ERROR_VARIABLE complaints RESULT_VARIABLE code)
  string(REGEX REPLACE "\n$" "" value "${value}")
  if(NOT code EQUAL 0 OR NOT value STREQUAL expected)
    message(FATAL_ERROR "${report}: ${expression} is \"${value}\", not \"${expected}\" ${complaints}")
  endif()
endfunction()
expect_xpath("name(/*)" "zelReport")
expect_xpath("string(/zelReport/zelPath)" "C:\\Specs\\Office.spec")
expect_xpath("string(/zelReport/model/modelPath)" "C:\\Projects\\demo.zrp")
expect_xpath("string(//annotation[hiddenNumber='H200']/zelTitle)" "Blockwork é€<&>")
expect_xpath("string(//annotation[hiddenNumber='H500']/modelDisplayTitle)" "Eaves� board")
expect_xpath("count(//annotation)" "6")
expect_xpath("count(//annotation[hiddenNumber='H300'])" "0")
file(READ ${report} text)
string(FIND "${text}" "isAccepted" accepted)
if(NOT accepted EQUAL -1)
  message(FATAL_ERROR "${report} writes \"isAccepted\"")
endif()
