# Plays one seed with the bot for the same seconds headless (td-sim) and in the window's
# off-screen screenshot mode (td), and compares their hashes of the whole game state.
# Called by CTest with -DSIM=<td-sim> -DTD=<td> -DOUT=<png> -DSEED=<n> -DSECONDS=<s>.
execute_process(COMMAND ${SIM} --scene stage1 --bot --seed ${SEED} --seconds ${SECONDS} --hash
                RESULT_VARIABLE sim_code OUTPUT_VARIABLE sim_out ERROR_VARIABLE sim_err)
execute_process(COMMAND ${TD} --screenshot ${OUT} --scene stage1 --bot --seed ${SEED} --seconds ${SECONDS} --hash
                RESULT_VARIABLE td_code OUTPUT_VARIABLE td_out ERROR_VARIABLE td_err)
message("td-sim:\n${sim_out}${sim_err}td:\n${td_out}${td_err}")
if(NOT sim_code EQUAL 0 OR NOT td_code EQUAL 0)
  message(FATAL_ERROR "td-sim exited with ${sim_code}, td with ${td_code}")
endif()
# Both must have stepped every frame: a match that ended early would stop td-sim sooner.
if(NOT sim_out MATCHES "result: stopped at wave")
  message(FATAL_ERROR "the match ended within ${SECONDS} s: pick fewer seconds")
endif()
foreach(run sim td)
  if(NOT ${run}_out MATCHES "state hash: ([0-9a-f]+)")
    message(FATAL_ERROR "${run} printed no state hash")
  endif()
  set(${run}_hash ${CMAKE_MATCH_1})
endforeach()
if(NOT sim_hash STREQUAL td_hash)
  message(FATAL_ERROR "the same seed and frames ended in different states: td-sim ${sim_hash}, td ${td_hash}")
endif()
