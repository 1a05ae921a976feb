# Tests of the stand-in host program and the resource compiler (included from tests/CMakeLists.txt).

if(TARGET zelrove-host)
# zel_host_golden(NAME SESSION GOLDEN [CHECK] [EXIT CODE]): zelrove-host plays SESSION in a fresh
# machine folder and its transcript must equal GOLDEN (a file of tests/sim/sessions); CHECK, when
# given, is a script that checks what the session left in the machine folder; EXIT, when given, is
# the exit code the run must end with (0 otherwise).
function(zel_host_golden name session golden)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "EXIT" "")
  set(check)
  if(arg_UNPARSED_ARGUMENTS)
    set(check -DCHECK=${arg_UNPARSED_ARGUMENTS})
  endif()
  set(exit)
  if(DEFINED arg_EXIT)
    set(exit -DEXIT=${arg_EXIT})
  endif()
  add_test(NAME zelrove_host_${name}
    COMMAND ${CMAKE_COMMAND}
      -DHOST=$<TARGET_FILE:zelrove-host>
      -DADDON=$<TARGET_FILE:zelrove>
      -DSESSION=${session}
      -DGOLDEN=${golden}
      -DMACHINE=${CMAKE_CURRENT_BINARY_DIR}/zelrove_host_${name}_machine
      ${exit}
      ${check}
      -P ${sims}/CompareTranscript.cmake)
endfunction()
set(sims ${CMAKE_CURRENT_SOURCE_DIR}/sim/sessions)
# The host program on a two-cycle session and on the menu's choices.
zel_host_golden(two_cycles ${sims}/two-cycles.zss ${sims}/two-cycles.transcript)
zel_host_golden(menu ${sims}/menu.zss ${sims}/menu.transcript)
# Place Annotation on the demo project.
zel_host_golden(place_annotation ${sims}/place-annotation.zss ${sims}/place-annotation.transcript)
# A GUID is given once in a project's life: a deleted text's number is not given to the next new
# text, in the run that opened the project nor after a save and an open.
zel_host_golden(guid_never_again ${sims}/guid-never-again.zss ${sims}/guid-never-again.transcript)
# Place Annotation after the palette's View on another storey makes the text on that storey.
zel_host_golden(view_storey ${sims}/view-storey.zss ${sims}/view-storey.transcript)
# A moved wall takes the label of its window along.
zel_host_golden(wall_label ${sims}/wall-label.zss ${sims}/wall-label.transcript)
# The whole annotation demo: a specification copied in, a placed text, a label on an element, the
# element moved with its label.
zel_host_golden(annotation_demo ${sims}/annotation-demo.zss ${sims}/annotation-demo.transcript)
# Every wrapped element type labelled on every-type.zrp: a linked label for each, its element
# observed (a proxy's label stays in its section, linked to the plan element the proxy shows).
zel_host_golden(every_type ${sims}/every-type.zss ${sims}/every-type.transcript)
# Edits that take what an element owns along: a turned object keeps its angle turned, a moved
# curtain wall takes its parts, a deleted wall its openings and a deleted curtain wall every part;
# the project saved so opens again (checked in the saved file).
zel_host_golden(owner_edits ${sims}/owner-edits.zss ${sims}/owner-edits.transcript ${sims}/OwnerEditsSaved.cmake)
# The label walk on the demo house labels its column, beam and wall: plain elements pass the
# host's filter.
zel_host_golden(label_walk ${sims}/label-walk.zss ${sims}/label-walk.transcript)
# The label followers follow labels only: the demo house's wall that links another wall is moved,
# turned and deleted, and the other wall stays (checked in the saved file).
zel_host_golden(linked_wall ${sims}/linked-wall.zss ${sims}/linked-wall.transcript ${sims}/LinkedWallSaved.cmake)
# A label on a section's proxy follows its plan wall in the section, where it lives; the plan stays
# the current drawing.
zel_host_golden(proxy_label ${sims}/proxy-label.zss ${sims}/proxy-label.transcript ${sims}/ProxyLabelSaved.cmake)
# The add-on loaded into an open project, and loaded again with it open, reads the project's
# preferences first: the saves keep them (checked in the saved files).
zel_host_golden(loaded_into_project ${sims}/loaded-into-project.zss ${sims}/loaded-into-project.transcript
  ${sims}/LoadedIntoProjectSaved.cmake)
# The review road, the main job's session (sim/host/sessions/demo.zss): every menu command on the
# demo project, the specification revised, the palette's actions; the review report it leaves is
# checked with xmllint.
zel_host_golden(review_road ${PROJECT_SOURCE_DIR}/sim/host/sessions/demo.zss ${sims}/review-road.transcript
  ${sims}/ReviewReport.cmake)
# The palette's Update and Replace on texts with a ruler, a tab and a style run: the saved project
# keeps them.
zel_host_golden(palette_paragraphs ${sims}/palette-paragraphs.zss ${sims}/palette-paragraphs.transcript
  ${sims}/ParagraphsSaved.cmake)
# The exchange with the annotator off the road: late answers of cancelled requests, an annotator
# that signals without a result, a clause not found, a specification the review report would replace.
zel_host_golden(exchange ${sims}/exchange.zss ${sims}/exchange.transcript)
# Answers that come late, after the user gave up their requests' waits: each is removed while the
# next request waits, and Place Annotation, Replace and another project's request take their own.
zel_host_golden(late_answers ${sims}/late-answers.zss ${sims}/late-answers.transcript)
# The palette and the project's specification: another specification chosen empties the palette,
# and Update leaves ignored annotations ungreyed and says so.
zel_host_golden(palette_specification ${sims}/palette-specification.zss ${sims}/palette-specification.transcript)
# The palette acts on annotations as they are stored when it acts: what the user replaced or set to
# ignore updates is kept by Update of everything, Replace writes over an item Update brought up to
# date, Restore makes the open palette's ignored items take part again, and a specification chosen
# again after a revision is compared anew.
zel_host_golden(palette_stored ${sims}/palette-stored.zss ${sims}/palette-stored.transcript)
# A specification chosen and saved, then missing: it cannot be found, not unchosen.
zel_host_golden(specification_flag ${sims}/specification-flag.zss ${sims}/specification-flag.transcript)
# The review report of a specification named by its extension alone; a report, a result file or
# the exchange folder whose place is taken is named to the user.
zel_host_golden(exchange_blocked ${sims}/exchange-blocked.zss ${sims}/exchange-blocked.transcript)
zel_host_golden(exchange_folder_file ${sims}/exchange-folder-file.zss ${sims}/exchange-folder-file.transcript)
# Annotations that do not read: on a project with no other, no command says there is no ignored
# clause, no match, no annotation or no selection; beside others, each command works with what reads
# and then says that some could not be read.
zel_host_golden(unreadable_only ${sims}/unreadable-only.zss ${sims}/unreadable-only.transcript)
zel_host_golden(unreadable_beside ${sims}/unreadable-beside.zss ${sims}/unreadable-beside.transcript)
# The run ends at the first failed act: a progress cancel that its window closed before reaching,
# and a palette act on an item the palette does not hold (the project file is left as it was).
zel_host_golden(cancel_untaken ${sims}/cancel-untaken.zss ${sims}/cancel-untaken.transcript EXIT 1)
zel_host_golden(palette_failed ${sims}/palette-failed.zss ${sims}/palette-failed.transcript
  ${sims}/ParagraphsUnsaved.cmake EXIT 1)
# The registry names an annotator that is not there: told at once, nothing waited for.
add_test(NAME zelrove_host_annotator_missing
  COMMAND ${CMAKE_COMMAND}
    -DHOST=$<TARGET_FILE:zelrove-host>
    -DADDON=$<TARGET_FILE:zelrove>
    -DSESSION=${sims}/annotator-missing.zss
    -DGOLDEN=${sims}/annotator-missing.transcript
    -DMACHINE=${CMAKE_CURRENT_BINARY_DIR}/zelrove_host_annotator_missing_machine
    -DANNOTATOR=/nonexistent/zel-annotator
    -P ${sims}/CompareTranscript.cmake)

  # Two host programs saving one project: the tests spawn them, one held inside its save by the
  # preloaded gate; the project shelf itself is tested in-process too.
  add_library(zel_save_gate SHARED ${CMAKE_CURRENT_SOURCE_DIR}/sim/gate/SaveGate.cpp)
  target_link_libraries(zel_save_gate PRIVATE ${CMAKE_DL_LIBS})
  if(TARGET sim_tests)
    target_link_libraries(sim_tests PRIVATE zelhostprog)
    target_compile_definitions(sim_tests PRIVATE ZEL_HOST_PATH="$<TARGET_FILE:zelrove-host>"
      ZEL_SAVE_GATE_PATH="$<TARGET_FILE:zel_save_gate>")
    add_dependencies(sim_tests zelrove-host zel_save_gate)
  endif()
  # Project saves that fail keep the old file; a project file that does not read is not opened.
  add_test(NAME zelrove_host_project_save
    COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:zelrove-host> -DPROJECTS=${PROJECT_SOURCE_DIR}/sim/host/projects
      -DMACHINE=${CMAKE_CURRENT_BINARY_DIR}/zelrove_host_project_save_machine
      -P ${sims}/ProjectSave.cmake)
  # Every shipped project opened and saved three times: the saves write the same bytes.
  add_test(NAME zelrove_host_project_fixed_point
    COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:zelrove-host> -DADDON=$<TARGET_FILE:zelrove>
      -DPROJECTS=${PROJECT_SOURCE_DIR}/sim/host/projects
      -DMACHINE=${CMAKE_CURRENT_BINARY_DIR}/zelrove_host_project_fixed_point_machine
      -P ${sims}/ProjectFixedPoint.cmake)
  # Two runs that each add to one project give their elements identities of their own: the
  # project both saved opens again.
  add_test(NAME zelrove_host_project_identities
    COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:zelrove-host> -DADDON=$<TARGET_FILE:zelrove> -DSESSIONS=${sims}
      -DMACHINE=${CMAKE_CURRENT_BINARY_DIR}/zelrove_host_project_identities_machine
      -P ${sims}/ProjectIdentities.cmake)
  # The same as an unprivileged user (CI runs as root: the host then runs as nobody): unreadable
  # and read-only project files, the replaced file's mode, temporaries that killed saves left.
  add_test(NAME zelrove_host_project_access
    COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:zelrove-host> -DSOURCE=${PROJECT_SOURCE_DIR}/sim/host/projects/demo.zrp
      -DMACHINE=${CMAKE_CURRENT_BINARY_DIR}/zelrove_host_project_access_machine
      -P ${sims}/ProjectAccess.cmake)
  set_tests_properties(zelrove_host_project_access PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED:")
  # A machine folder kept from run to run: each transcript shows its own run's annotator log, and
  # answers an earlier run left unused are dropped.
  add_test(NAME zelrove_host_kept_machine
    COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:zelrove-host>
      -DMACHINE=${CMAKE_CURRENT_BINARY_DIR}/zelrove_host_kept_machine_machine
      -P ${sims}/KeptMachine.cmake)
  # The exchange folder, its files and the review report as an unprivileged user: what the user may
  # not write or delete is named, and nothing is sent.
  add_test(NAME zelrove_host_exchange_access
    COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:zelrove-host> -DPROJECTS=${PROJECT_SOURCE_DIR}/sim/host/projects
      -DMACHINE=${CMAKE_CURRENT_BINARY_DIR}/zelrove_host_exchange_access_machine
      -P ${sims}/ExchangeAccess.cmake)
  set_tests_properties(zelrove_host_exchange_access PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED:")
  # The projects folder is named in the transcript only where its path stands.
  add_test(NAME zelrove_host_projects_mask
    COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:zelrove-host> -DSOURCE=${PROJECT_SOURCE_DIR}/sim/host/projects/demo.zrp
      -DMACHINE=${CMAKE_CURRENT_BINARY_DIR}/zelrove_host_projects_mask_machine
      -P ${sims}/ProjectsFolderMask.cmake)

  # The host program's failures, and an answered alert: each run must end with its exit code and
  # say why.
  foreach(fault 1 2 3 4)
    add_library(zel_faulty_addon_${fault} SHARED ${CMAKE_CURRENT_SOURCE_DIR}/sim/faulty/FaultyAddon.cpp)
    target_include_directories(zel_faulty_addon_${fault} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(zel_faulty_addon_${fault} PRIVATE zelplatform)
    target_compile_definitions(zel_faulty_addon_${fault} PRIVATE ZEL_FAULT=${fault})
    if(NOT fault EQUAL 3)
      target_compile_options(zel_faulty_addon_${fault} PRIVATE -fvisibility=hidden)
    endif()
  endforeach()
  # zel_host_run(NAME EXIT REGEX ARGUMENTS...): zelrove-host with the arguments (and a fresh
  # machine folder) must end with exit code EXIT and print a text matching REGEX.
  function(zel_host_run name code match)
    set(machine ${CMAKE_CURRENT_BINARY_DIR}/zelrove_host_${name}_machine)
    add_test(NAME zelrove_host_${name}
      COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:zelrove-host>;${ARGN};--machine;${machine}"
        -DEXIT=${code} "-DMATCH=${match}" -DMACHINE=${machine} -P ${sims}/ExpectRun.cmake)
  endfunction()
  set(two_cycles --session ${sims}/two-cycles.zss)
  zel_host_run(missing_export 2 "does not export GetExportedFuncAddrs" ${two_cycles} --addon $<TARGET_FILE:zelplatform>)
  zel_host_run(no_library 2 "cannot use the add-on:.*No such file" ${two_cycles} --addon /nonexistent/libzelrove.so)
  zel_host_run(bad_script 2 "bad-word.zss:3: unknown word .frobnicate."
    --session ${sims}/bad-word.zss)
  zel_host_run(bad_option 2 "bad option --steps 0" ${two_cycles} --steps 0)
  zel_host_run(out_of_place 1
    "> save    # line 3\n  FAILED: no project is open\n> unload    # the run ends at the failed act\n.*session failed\n$"
    --session ${sims}/out-of-place.zss)
  # The budget runs out inside the load: the run stops at the host call that spent it, after what
  # the act did up to there.
  zel_host_run(step_budget 1 "> load .*host calls:.*GetResourceString 32528 2.*FAILED: step budget of 5 spent.session failed"
    ${two_cycles} --steps 5)
  # A menu item no user can choose fails the run at once, naming it; the add-on hears nothing.
  zel_host_run(menu_refused_separator 1
    "> menu 4    # line 3\n  FAILED: menu 32500 4: item 4 of menu .Zel Annotation. is a separator, which no user can choose\n> unload    # the run ends at the failed act"
    --session ${sims}/menu-refused-separator.zss)
  zel_host_run(menu_refused_item 1
    "> menu 99    # line 3\n  FAILED: menu 32500 99: menu .Zel Annotation. has no item 99 .its items are 1 to 14.\n> unload    # the run ends at the failed act"
    --session ${sims}/menu-refused-item.zss)
  zel_host_run(menu_refused_menu 1
    "> menu 32501 1    # line 3\n  FAILED: menu 32501 1: no menu 32501 is registered, so no user can choose it\n> unload    # the run ends at the failed act"
    --session ${sims}/menu-refused-menu.zss)
  # Nor can the user edit an element on a locked layer: the run fails at the act, naming it.
  zel_host_run(edit_refused_locked 1
    "> move .@w1. .1,0.    # line 6\n  move @w1\n.*wall @w1 [^\n]*begin=1,0 end=7,0.*> delete .@t1.    # line 7\n  FAILED: delete: @t1 is on a locked layer, which no user can edit\n> unload    # the run ends at the failed act"
    --session ${sims}/edit-refused-locked.zss)
  zel_host_run(entry_throws 1
    "FAILED: CheckEnvironment let an exception escape: the faulty add-on's CheckEnvironment"
    ${two_cycles} --addon $<TARGET_FILE:zel_faulty_addon_1>)
  zel_host_run(leak 1 "FAILED: host memory left live: 1 handles, 0 pointers"
    ${two_cycles} --addon $<TARGET_FILE:zel_faulty_addon_2>)
  zel_host_run(alert_unanswered 1
    "error alert \"\" -> no answer.*text \"Faulty failed\".*FAILED: the script did not answer the error alert \"\" \"Faulty failed\".session failed"
    ${two_cycles} --addon $<TARGET_FILE:zel_faulty_addon_4>)
  # The scripted user never answers for itself: an alert, a tool settings dialog and a modal dialog
  # the script has no answer for each end the run at once, named, after what the act did so far.
  zel_host_run(unanswered_alert 1
    "> menu 2 .*warning alert \"Editing\" -> no answer.*FAILED: the script did not answer the warning alert \"Editing\" \"The layer named .*is locked.*session failed"
    --session ${sims}/unanswered-alert.zss)
  zel_host_run(unanswered_setd 1
    "> menu 2 .*Interface SETD.*warning alert \"Editing\" -> button 1.*FAILED: the script did not answer the tool settings dialog 'SETD' of the label tool.session failed"
    --session ${sims}/unanswered-setd.zss)
  zel_host_run(unanswered_dialog 1
    "> menu 14 .*dialog 32513 .*FAILED: the script did not answer the modal dialog 32513 \"About Zel Rove\".session failed"
    --session ${sims}/unanswered-dialog.zss)
  # Nor does it give answers no user can give: a button the alert does not show, a click on a
  # disabled button of the palette, typing into a static text of a modal dialog; each ends the run
  # at once, naming the prompt and the answer.
  zel_host_run(impossible_alert 1
    "> menu 8 .*warning alert \"Confirmation\" -> no answer.*buttons \"OK\" \"Cancel\" \"\".  FAILED: the script gave an answer no user can give: button 3 of the warning alert \"Confirmation\" \"If any annotations .*, which it does not show.session failed\n$"
    --session ${sims}/impossible-alert.zss)
  zel_host_run(impossible_click 1
    "> palette click 2 .*dialog 32514 click 2: refused, the item is disabled.  FAILED: the script gave an answer no user can give: click on item 2 \"View\" of the modeless dialog 32514 \"Zel Annotation\", which is disabled.session failed\n$"
    --session ${sims}/impossible-click.zss)
  zel_host_run(impossible_type 1
    "> menu 6 .*dialog 32600 type 3: refused, the item is no edit text.  FAILED: the script gave an answer no user can give: type on item 3 \"Enter a portion of the annotation to find\" of the modal dialog 32600 \"Find Annotation\", which is no edit text.session failed\n$"
    --session ${sims}/impossible-type.zss)
  # A breach of the host's own invariants ends the run after the act that made it, naming it.
  zel_host_run(invariant_breach 1
    "> open \"broken-outline\" .*FAILED: the stand-in host's invariants broke after the act \"open broken-outline\": the record and outline of wall @w1 \\(index 1 of type 1\\) in the plan disagree: its outline's point 1 \\(20.000000, -0.150000\\) lies 14.000804 from its reference line, beyond its reach of 0.300000\nsession failed\n$"
    --session ${sims}/broken-outline.zss)
  zel_host_run(alert_answer_unused 1 "FAILED: 1 alert answer.s. of the script went unused"
    --session ${sims}/alert-answered.zss)
  zel_host_run(alert_answered 0 "error alert \"\" -> button 2.*buttons \"OK\" \"Retry\" \"\".*session succeeded"
    --session ${sims}/alert-answered.zss --addon $<TARGET_FILE:zel_faulty_addon_4>)
  zel_host_run(annotator_unused 1
    "FAILED: the annotator's answer .spec C:.*House.zsp. went unused.*FAILED: 1 progress cancel.s. of the script went unused"
    --session ${sims}/annotator-unused.zss)
  zel_host_run(dialog_unused 1
    "> dialog 32600 type 4 \"wall tie\".*FAILED: 2 dialog act.s. of the script went unused"
    --session ${sims}/dialog-unused.zss)
  zel_host_run(palette_closed 1
    "> palette select \"Demo/T \\(Changed\\)\"    # line 4\n  FAILED: palette: no palette is open\n> unload    # the run ends at the failed act\n.*session failed\n$"
    --session ${sims}/palette-closed.zss)
  zel_host_run(input_unused 1 "> input click 1.5,2 .*FAILED: 2 input act.s. of the script went unused"
    --session ${sims}/input-unused.zss)
  zel_host_run(objs_unused 1 "> objs .cancel. .*FAILED: 2 object settings answer.s. of the script went unused"
    --session ${sims}/objs-unused.zss)
  # Only GCC pins a library through unique symbols.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    zel_host_run(lingering 1 "FAILED: the library is still loaded after dlclose"
      ${two_cycles} --addon $<TARGET_FILE:zel_faulty_addon_3>)
  endif()
endif()

# Every tests/sim/rescomp/*.zsl (*.zdl) is a malformed string list file (dialog layout); its first
# line gives the line number and error (a regular expression) that the resource compiler must report.
file(GLOB ZEL_RESCOMP_CASES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sim/rescomp/*.zsl
     ${CMAKE_CURRENT_SOURCE_DIR}/sim/rescomp/*.zdl)
foreach(case ${ZEL_RESCOMP_CASES})
  get_filename_component(name ${case} NAME_WE)
  get_filename_component(extension ${case} LAST_EXT)
  file(STRINGS ${case} first LIMIT_COUNT 1)
  string(REGEX REPLACE "^# expect: " "" expected "${first}")
  # The compiler prints "file:line:" only when it refuses the file.
  add_test(NAME rescomp_${name}
    COMMAND zel-rescomp ${CMAKE_CURRENT_BINARY_DIR}/rescomp_${name}.cpp ${case})
  set_tests_properties(rescomp_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${name}${extension}:${expected}")
endforeach()
