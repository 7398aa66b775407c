#pragma once
// The game in a browser page: SDL's browser backends draw into the page's canvas with WebGL and
// play through its audio context; the page's own script feeds touches, the mouse, the back key,
// the motion sensors and page visibility through the entry points in web_app.cpp, and reads the
// game through the page API (window.td, see web/page.js).
#include <cstdint>
#include <functional>
#include <string>

namespace td {
class Engine;
}

namespace td::web {

struct WebOptions {
  std::string scene = "Chosestage";
  uint64_t seed = 1;
  bool bot = false;
  double skipSeconds = 0;  // game time stepped at once before the first frame is shown
};

// What the app decides for the game when the page is hidden (the phone locked, another tab).
using PageHidden = std::function<void(Engine&)>;

// Opens the canvas, starts the game and hands the frame loop to the browser. The apps register
// the components and bots first. 0, or 1 / 2 as the window build's exit codes (said why).
int StartInBrowser(const WebOptions& options, PageHidden onHidden);

}  // namespace td::web
