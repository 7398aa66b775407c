# Runs the balance sweep on two seeds of stage 1 (and a scene that does not exist, which it must skip
# with a note) and checks the table it writes: the stage row, a verdict, a row for every tower
# kind and every bond, and the same table on standard output and in the --out file.
# Called by CTest with -DBASH=<bash> -DSCRIPT=<scripts/balance> -DSIM=<td-sim> -DOUT=<file>.
file(REMOVE ${OUT})
execute_process(COMMAND ${BASH} ${SCRIPT} --seeds 2 --jobs 2 --sim ${SIM} --out ${OUT} stage1 no_such_stage
                RESULT_VARIABLE code OUTPUT_VARIABLE table ERROR_VARIABLE err)
message("${table}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "scripts/balance exited with ${code}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "scripts/balance wrote no --out file")
endif()
file(READ ${OUT} written)
if(NOT written STREQUAL table)
  message(FATAL_ERROR "the --out file differs from what was printed:\n${written}")
endif()

set(shapes
  "- no_such_stage: skipped, there is no data/scenes/no_such_stage.json\n"
  "\n\\| stage \\| matches \\| won \\| win rate \\| mean lives left \\| target \\| verdict \\|\n"
  "\n\\| stage1 \\| 2 \\| [0-2] \\| [0-9]+ % \\| [0-5]\\.[0-9][0-9] \\| ≥ 80 % \\| (ok|off: [a-z, ]+) \\|\n"
  "\n## stage1\n"
  "\n- win rate [0-9]+ % \\(target ≥ 80 %\\): (ok|off)\n"
  "\n- bonds never at level 1: [^\n]+\n"
  "\n- kinds in more than half of the won line-ups: [^\n]+\n"
  "\n\\| kind \\| fielded \\(matches\\) \\| fielded \\(won\\) \\| damage share \\|\n"
  "\n\\| bond \\| level ≥ 1 \\(matches\\) \\| mean level \\|\n")
foreach(shape ${shapes})
  if(NOT table MATCHES "${shape}")
    message(FATAL_ERROR "the table lacks a line like: ${shape}")
  endif()
endforeach()
if(table MATCHES "## no_such_stage")
  message(FATAL_ERROR "a scene that does not exist got a section")
endif()

# Every kind of the roster has its row (fielded or not), and every bond of the bond list its row.
string(REGEX MATCHALL "\n\\| [A-Za-z]+ \\| [0-9]+ % \\| [0-9-]+ %? ?\\| ([0-9.]+ %|-) \\|" kind_rows "${table}")
list(LENGTH kind_rows kinds)
if(NOT kinds EQUAL 31)
  message(FATAL_ERROR "expected a row for each of the 31 tower kinds, found ${kinds}")
endif()
string(REGEX MATCHALL "\n\\| [A-Za-z]+ \\| [0-9]+ % \\| [0-9]\\.[0-9][0-9] \\|" bond_rows "${table}")
list(LENGTH bond_rows bonds)
if(NOT bonds EQUAL 14)
  message(FATAL_ERROR "expected a row for each of the 14 bonds, found ${bonds}")
endif()
