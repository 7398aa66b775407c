# Runs td-sim from a fresh working directory outside the source tree: it must still find the
# game's data. Called by CTest with -DSIM=<td-sim>.
string(RANDOM LENGTH 10 tag)
set(dir "$ENV{TMPDIR}")
if(NOT dir)
  set(dir /tmp)
endif()
set(dir "${dir}/td-sim-cwd-${tag}")
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${SIM} --scene stage1 --seconds 2 WORKING_DIRECTORY ${dir}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${dir})
message("${out}${err}")
if(NOT code EQUAL 0 OR NOT out MATCHES "^scene stage1: 120 frames")
  message(FATAL_ERROR "td-sim started in ${dir} exited with ${code}")
endif()
