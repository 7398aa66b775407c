# Installs the build into a scratch prefix and runs the installed programs from "/": they must
# use the installed data. A scene that exists only in the installed copy proves it is that copy
# (the source tree, which the build also knows, does not have it).
# Called by CTest with -DBUILD=<build dir> -DPREFIX=<scratch prefix> [-DTD=ON].
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE code OUTPUT_QUIET
                ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${err}")
endif()
set(data ${PREFIX}/share/towerchess/data)
if(NOT EXISTS ${data}/scenes/stage1.json OR NOT EXISTS ${data}/sprites.txt)
  message(FATAL_ERROR "the install put no game data in ${data}")
endif()
file(COPY_FILE ${data}/scenes/demo.json ${data}/scenes/InstalledOnly.json)

function(run what expect)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY / RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${what}: ${out}${err}")
  if(NOT code EQUAL 0 OR NOT "${out}" MATCHES "${expect}")
    message(FATAL_ERROR "${what} from / exited with ${code}")
  endif()
endfunction()

run("td-sim stage1" "^scene stage1: 300 frames" ${PREFIX}/bin/td-sim --scene stage1 --seconds 5)
run("td-sim on the installed data" "^scene InstalledOnly: " ${PREFIX}/bin/td-sim --scene InstalledOnly --seconds 1)
if(TD)
  run("td screenshot on the installed data" "" ${PREFIX}/bin/td --screenshot ${PREFIX}/shot.png --scene InstalledOnly
      --seconds 0)
  if(NOT EXISTS ${PREFIX}/shot.png)
    message(FATAL_ERROR "the installed td wrote no screenshot")
  endif()
endif()
file(REMOVE_RECURSE ${PREFIX})
