# The game for the browser: td.js, td.wasm and td.data (the data folder and the art pack), with
# the page (index.html, page.js, page.css, the manifest and icons) beside them in the build folder.
set(TD_WEB_SDL_SOURCES
  ${CMAKE_SOURCE_DIR}/backends/sdl/audio.cpp
  ${CMAKE_SOURCE_DIR}/backends/sdl/labels.cpp
  ${CMAKE_SOURCE_DIR}/backends/sdl/renderer.cpp
  ${CMAKE_SOURCE_DIR}/backends/sdl/session.cpp)
add_library(td_web STATIC ${TD_WEB_SDL_SOURCES}
  ${CMAKE_SOURCE_DIR}/backends/web/art_pack.cpp
  ${CMAKE_SOURCE_DIR}/backends/web/sprites.cpp
  ${CMAKE_SOURCE_DIR}/backends/web/text.cpp
  ${CMAKE_SOURCE_DIR}/backends/web/web_app.cpp)
target_include_directories(td_web PUBLIC "${TD_WEB_PREFIX}/include/SDL2" "${TD_WEB_PREFIX}/include")
target_link_libraries(td_web PUBLIC td_headless td_sound
  "${TD_WEB_PREFIX}/lib/libSDL2_mixer.a" "${TD_WEB_PREFIX}/lib/libSDL2.a")
target_compile_options(td_web PRIVATE ${TD_WARNINGS})

add_executable(td apps/td-web/main.cpp)
target_link_libraries(td PRIVATE td_web)
target_compile_options(td PRIVATE ${TD_WARNINGS})
set(TD_WEB_LINK
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  # The page helpers SDL's browser backends call from their own script.
  "--js-library=${CMAKE_SOURCE_DIR}/backends/web/sdl_helpers.js"
  "-sEXPORTED_FUNCTIONS=_main,_td_pointer,_td_back,_td_page_hidden,_td_motion,_td_query,_td_point_of,_td_hash,_td_stats"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString"
  "--preload-file=${CMAKE_SOURCE_DIR}/data@/data"
  "--preload-file=${TD_WEB_ART}/art.pack@/art/art.pack")
target_link_options(td PRIVATE ${TD_WEB_LINK})
# The preloaded files are packed at link time: a changed data file or art pack links again.
file(GLOB_RECURSE TD_WEB_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set_property(TARGET td APPEND PROPERTY LINK_DEPENDS ${TD_WEB_DATA} "${TD_WEB_ART}/art.pack"
             ${CMAKE_SOURCE_DIR}/backends/web/sdl_helpers.js)

# The page beside the program.
file(GLOB TD_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
     ${CMAKE_SOURCE_DIR}/web/*.css ${CMAKE_SOURCE_DIR}/web/*.webmanifest)
set(TD_WEB_PAGE_OUT)
foreach(f ${TD_WEB_PAGE} "${TD_WEB_ART}/icon-192.png" "${TD_WEB_ART}/icon-512.png")
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${CMAKE_BINARY_DIR}/${name}
                     DEPENDS ${f} VERBATIM)
  list(APPEND TD_WEB_PAGE_OUT ${CMAKE_BINARY_DIR}/${name})
endforeach()
add_custom_target(td_page ALL DEPENDS ${TD_WEB_PAGE_OUT})
