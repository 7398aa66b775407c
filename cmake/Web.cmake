# The browser build's setup (configured by scripts/web with the browser toolchain): the libraries
# come from build-web/deps/prefix, built there from Debian's source packages; nothing is fetched.
set(TD_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the browser build's libraries")
set(TD_WEB_ART "" CACHE PATH "Where td-bake wrote the art pack and the icons")
if(NOT EXISTS "${TD_WEB_PREFIX}/include/nlohmann/json.hpp" OR NOT EXISTS "${TD_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "the browser build needs its libraries in TD_WEB_PREFIX (\"${TD_WEB_PREFIX}\"): run scripts/web")
endif()
if(NOT EXISTS "${TD_WEB_ART}/art.pack")
  message(FATAL_ERROR "the browser build needs the baked art in TD_WEB_ART (\"${TD_WEB_ART}\"): run scripts/web")
endif()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${TD_WEB_PREFIX}/include")

# The data loader reports bad files by catching the JSON reader's exceptions, and the routines'
# scheduler reports a routine that threw. Only the sources that catch are built with the
# toolchain's exception handling (it costs every call a trip through a script wrapper: the
# game steps many times slower with it everywhere); an exception thrown elsewhere still reaches
# their catch, past frames that then run no destructors, which only the error path sees.
set_source_files_properties(${CMAKE_SOURCE_DIR}/engine/data/loader.cpp ${CMAKE_SOURCE_DIR}/engine/time/scheduler.cpp
                            PROPERTIES COMPILE_OPTIONS -fexceptions)
add_link_options(-fexceptions)

# The C++20 library pieces the browser toolchain's standard library lacks.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/backends/web/std_compat.h")
