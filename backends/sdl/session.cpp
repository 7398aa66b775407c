/*
 * Brings a windowed run up to its first scene and then advances it step by step. OpenWindow and
 * OpenRenderer give the run its SDL output, and OpenTextAndStart opens the fonts before handing
 * over to Game::Start, which finds the data folder, makes the sounds, attaches the audio and loads
 * the scene. Failures print a line or fill `why` and come back as a null pointer or a nonzero
 * code. Step and Frame use the engine without checking it, so Start must have returned 0 first.
 */
#include "backends/sdl/session.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "backends/headless/data_root.h"
#include "backends/sdl/sprites.h"
#include "engine/audio/audio.h"
#include "engine/data/scene_library.h"

namespace td::sdl {

namespace {

// The window's first size: most of the display, 16:9.
void PickWindowSize(const AppOptions& o, int& w, int& h) {
  w = o.width > 0 ? o.width : 1280;
  h = o.height > 0 ? o.height : 720;
  // A size given for either side skips the display query, and the other side keeps its default: a
  // width of 1600 alone gives 1600 x 720.
  if (o.width > 0 || o.height > 0) return;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // The tighter side decides: a usable area of 1920 x 1040 gives 0.85 across but about 0.819
    // down, so the window is about 1571 x 884.
    float s = std::min(usable.w * 0.85f / 1920.f, usable.h * 0.85f / 1080.f);
    w = std::max(640, static_cast<int>(1920 * s));
    h = std::max(360, static_cast<int>(1080 * s));
  }
}

// A "Vm...:" line of /proc/self/status, in MB.
double StatusMb(const char* key) {
  std::ifstream in("/proc/self/status");
  // The kernel writes these values in kB after some padding; strtod skips the padding and stops at
  // the unit, so 204800 kB comes back as 200.
  const size_t n = std::strlen(key);
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, n, key) == 0) return std::strtod(line.c_str() + n, nullptr) / 1024.0;
  return 0;
}

}  // namespace

double ResidentMb() { return StatusMb("VmRSS:"); }
double PeakResidentMb() { return StatusMb("VmHWM:"); }

std::vector<std::string> ReadNameList(const std::string& path) {
  std::vector<std::string> names;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const auto first = line.find_first_not_of(" \t\r");
    // Only a "#" that comes first on the line starts a comment; a later one stays part of the
    // name.
    if (first == std::string::npos || line[first] == '#') continue;
    names.push_back(line.substr(first, line.find_last_not_of(" \t\r") + 1 - first));
  }
  return names;
}

SDL_Window* OpenWindow(const AppOptions& o, bool invisibleOk, std::string& why) {
  // Hints go in before SDL_Init, which picks the video driver.
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
#ifdef __linux__
  // With no Wayland session, probing Wayland only prints noise before falling back.
  if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
#endif
  std::string driver;
  // When SDL_Init fails, `driver` stays empty, no window is tried, and SDL's own error becomes the
  // reason.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) driver = SDL_GetCurrentVideoDriver();
  bool invisible = driver == "offscreen" || driver == "dummy";
  SDL_Window* window = nullptr;
  if (!driver.empty() && (!invisible || invisibleOk)) {
    int w, h;
    PickWindowSize(o, w, h);
    window = SDL_CreateWindow("Tower Chess", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  }
  if (!window) why = invisible ? "only the " + driver + " video driver" : std::string(SDL_GetError());
  return window;
}

SDL_Renderer* OpenRenderer(SDL_Window* window, bool software) {
  SDL_Renderer* r = nullptr;
  // A software window must not hide a GPU texture behind its framebuffer.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!software) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return r;
}

int Game::Start(const AppOptions& o) {
  DataRoot data = FindDataRoot(o.dataRoot);
  if (!data) {
    std::fprintf(stderr, "td: %s\n", data.Problem().c_str());
    return 2;
  }
  engine = std::make_unique<Engine>(EngineConfig{data.path, o.seed});
  engine->scenes().checks().sprite = KnownSprite;
  engine->scenes().checks().sound = IsKnownSound;
  sprites = ReadNameList(data.path + "/sprites.txt");
  if (sprites.empty()) sprites = AllSprites();
  soundNames = ReadNameList(data.path + "/sounds.txt");
  auto t = Clock::now();
  std::vector<std::string> now = soundNames.empty() ? sounds.Names() : soundNames;
  if (musicLater) {
    const auto& music = MusicTrackNames();
    // Only this start-up list loses the music; `soundNames` keeps the full set.
    std::erase_if(now, [&](const std::string& n) { return std::find(music.begin(), music.end(), n) != music.end(); });
  }
  sounds.Make(now);
  soundMs = MsSince(t);
  std::string why;
  if (auto audio = MixerAudio::Open(sounds, why)) {
    // The raw pointer is taken before the move hands ownership to the engine. Without a device it
    // stays null, Frame skips the listener, and the start goes on.
    mixer = audio.get();
    engine->audio().SetBackend(std::move(audio));
  } else {
    std::fprintf(stderr, "td: no audio device (%s); playing without sound\n", why.c_str());
  }
  // The clock restarts here, so opening the audio device counts in neither time.
  t = Clock::now();
  if (!engine->LoadSceneNow(o.scene)) {
    if (!engine->sceneLoadFailed()) std::fprintf(stderr, "td: %s\n", engine->lastError().c_str());
    return 2;
  }
  sceneMs = MsSince(t);
  if (o.bot) {
    bot = MakeBot(o.scene);
    if (!bot) {
      std::fprintf(stderr, "td: no bot plays scene \"%s\"\n", o.scene.c_str());
      return 2;
    }
  }
  return 0;
}

void Game::Step() {
  // The bot acts before the engine steps; once it is done, the engine runs on without it.
  if (bot && !bot->Done(*engine)) bot->BeforeFrame(*engine);
  engine->Step();
}

DrawList Game::Frame() {
  DrawList list = BuildDrawList(engine->scene());
  // `orthographicSize` is half the view's height in world units, so the second argument is half
  // its width: 6.75 gives 12.
  if (mixer) mixer->SetListener(list.cameraCenter.x, list.orthographicSize * 16.f / 9.f);
  return list;
}

int OpenTextAndStart(TextCache& text, Game& game, const AppOptions& o) {
  std::string why;
  if (!text.Open(why)) {
    std::fprintf(stderr, "td: %s\n", why.c_str());
    return 1;
  }
  return game.Start(o);
}

}  // namespace td::sdl
