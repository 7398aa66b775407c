// Script helpers that SDL's browser backends call from their own inline script: linked in through
// this one function's dependencies (web_app.cpp calls it once).
mergeInto(LibraryManager.library, {
  td_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  td_sdl_helpers: function () {},
});
