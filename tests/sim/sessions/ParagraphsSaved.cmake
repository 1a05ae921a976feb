# The project the palette-paragraphs session saved (C:\Projects\paragraphs.zrp), included by
# CompareTranscript.cmake with MACHINE set: each text holds its new content and its one paragraph
# record, now as long as that content (21 bytes before, 20 and 12 after), with the tab and the style
# run it had.
set(saved ${MACHINE}/drive_c/Projects/paragraphs.zrp)
if(NOT EXISTS ${saved})
  message(FATAL_ERROR "the session saved no project ${saved}")
endif()
file(READ ${saved} text)
set(tab "01000000000000009A9999999999A93F000000000000000000000000000000000000000000000000")
set(run "00000000000000000300010002000000FCA9F1D24D62703F000000000000000000000000000000000000000000000000")
set(rest "0000000100000000000000000000000000C03F000000000000D03F0000000000000000FA7E6ABC7493683F000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000")
# expect_text(NAME CONTENT RANGE): the text @NAME with CONTENT and a paragraph of RANGE bytes (two
# hex digits), its tab and its run; the change gave it a modification stamp, whichever.
function(expect_text name content range)
  set(lines "  text @${name} stamp=[0-9]+ layer=2 memoFlag=1 content=\"${content}\" filter=2\n    memo 18 00000000${range}${rest}\n    tabs 0 ${tab}\n    runs 0 ${run}\n")
  string(REGEX MATCH "${lines}" found "${text}")
  if(NOT found)
    message(FATAL_ERROR "the saved project lacks\n${lines}it holds:\n${text}")
  endif()
endfunction()
expect_text(t1 "Wall ties, stainless" 14)
expect_text(t2 "Stone coping" 0C)
