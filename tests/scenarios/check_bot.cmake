# Plays a stage with the bot twice on one seed: the match must reach its end (a won or lost
# result line), then list its final line-up (a line per board tower, as many as the result line
# counts, and a line per bond), and both runs must print exactly the same lines.
# Called by CTest with -DSIM=<td-sim> -DSCENE=<name> -DSEED=<n>.
foreach(run 1 2)
  execute_process(COMMAND ${SIM} --scene ${SCENE} --bot --seed ${SEED} RESULT_VARIABLE code${run}
                  OUTPUT_VARIABLE out${run} ERROR_VARIABLE err${run})
endforeach()
message("${out1}${err1}")
if(NOT code1 EQUAL 0)
  message(FATAL_ERROR "td-sim --bot exited with ${code1}")
endif()
if(NOT out1 MATCHES "result: (won at wave [0-9]+/[0-9]+|lost at wave)")
  message(FATAL_ERROR "the bot did not finish the match")
endif()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "two runs with seed ${SEED} printed different lines:\n${out2}")
endif()
if(NOT out1 MATCHES "\nresult: [^\n]*, towers ([0-9]+)\n((tower [A-Za-z]+ stars [1-3] damage [0-9]+\n)*)((bond [A-Za-z]+ level [0-4]\n)+)$")
  message(FATAL_ERROR "the result line is not followed by the line-up (tower lines, then bond lines)")
endif()
set(towers ${CMAKE_MATCH_1})
string(REGEX MATCHALL "tower " tower_lines "${CMAKE_MATCH_2}")
list(LENGTH tower_lines listed)
if(NOT listed EQUAL towers)
  message(FATAL_ERROR "the result line counts ${towers} towers on the board, the line-up lists ${listed}")
endif()
