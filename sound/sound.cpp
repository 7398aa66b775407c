#include "sound/sound.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <thread>
#include <unordered_map>

#include "sound/synth.h"

namespace td {
namespace {

constexpr float kClipPeak = 0.5f;  // -6 dBFS: room for several clips at once
constexpr float kMusicPeak = 0.7f;  // the loudest the tracks can ever add up to

// The browser build runs on one thread (worker threads would need a cross-origin isolated page):
// there the same jobs run one after another, when their results are asked for.
#ifdef __EMSCRIPTEN__
constexpr std::launch kJob = std::launch::deferred;
#else
constexpr std::launch kJob = std::launch::async;
#endif

const std::unordered_map<std::string, const synth::ClipRecipe*>& ClipIndex() {
  static const auto index = [] {
    std::unordered_map<std::string, const synth::ClipRecipe*> m;
    for (const auto& [name, recipe] : synth::ClipTable()) m.emplace(name, &recipe);
    return m;
  }();
  return index;
}

bool IsTrack(const std::string& name) {
  const auto& t = MusicTrackNames();
  return std::find(t.begin(), t.end(), name) != t.end();
}

}  // namespace

const std::vector<std::string>& MusicTrackNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& t : synth::TrackTable()) n.push_back(t.name);
    return n;
  }();
  return names;
}

bool IsKnownSound(const std::string& name) { return ClipIndex().count(name) || IsTrack(name); }

SoundBook::SoundBook() = default;
SoundBook::~SoundBook() = default;

bool SoundBook::Has(const std::string& name) const { return IsKnownSound(name); }

std::vector<std::string> SoundBook::Names() const {
  std::vector<std::string> n;
  for (const auto& [name, recipe] : synth::ClipTable()) n.push_back(name);
  for (const auto& t : MusicTrackNames()) n.push_back(t);
  std::sort(n.begin(), n.end());
  return n;
}

const Pcm* SoundBook::Get(const std::string& name) {
  if (auto it = made_.find(name); it != made_.end()) return it->second.get();
  if (IsTrack(name)) {
    MakeMusic();
    return made_.at(name).get();
  }
  auto it = ClipIndex().find(name);
  if (it == ClipIndex().end()) return nullptr;
  auto pcm = std::make_unique<Pcm>(synth::ToPcm((*it->second)(), kClipPeak, 0, false));
  return made_.emplace(name, std::move(pcm)).first->second.get();
}

void SoundBook::MakeMusic() {
  const auto& table = synth::TrackTable();
  const size_t count = table.size();
  // The tracks are the bulk of the work and independent: one thread each.
  std::vector<std::future<std::vector<float>>> jobs;
  for (const auto& t : table) jobs.push_back(std::async(kJob, t.make));
  std::vector<std::vector<float>> tracks;
  for (auto& j : jobs) tracks.push_back(j.get());
  const size_t frames = tracks[0].size();

  // Balance the parts, then scale them together so that no set of tracks playing at once at full
  // volume can clip: at every sample the worst set is all the tracks of one sign.
  std::vector<float> gain(count), side[2] = {std::vector<float>(count), std::vector<float>(count)};
  for (size_t k = 0; k < count; ++k) {
    const float p = synth::Peak(tracks[k]);
    gain[k] = p > 0 ? table[k].balance / p : 0.0f;
    side[0][k] = gain[k] * std::min(1.0f, 1.0f - table[k].pan);
    side[1][k] = gain[k] * std::min(1.0f, 1.0f + table[k].pan);
  }
  const size_t chunks = 8;
  std::vector<std::future<float>> worstJobs;
  for (size_t c = 0; c < chunks; ++c) {
    worstJobs.push_back(std::async(kJob, [&, c] {
      float worst = 0;
      const size_t end = std::min(frames, (c + 1) * frames / chunks);
      for (size_t i = c * frames / chunks; i < end; ++i) {
        for (const auto& g : side) {
          float pos = 0, neg = 0;
          for (size_t k = 0; k < count; ++k) {
            const float v = tracks[k][i] * g[k];
            if (v > 0) pos += v;
            else neg -= v;
          }
          worst = std::max(worst, std::max(pos, neg));
        }
      }
      return worst;
    }));
  }
  float worst = 0;
  for (auto& j : worstJobs) worst = std::max(worst, j.get());
  const float scale = worst > 0 ? kMusicPeak / worst : 0.0f;
  std::vector<std::future<Pcm>> pcmJobs;
  for (size_t k = 0; k < count; ++k) {
    pcmJobs.push_back(std::async(kJob, [&, k] {
      return synth::ToPcmScaled(tracks[k], gain[k] * scale, table[k].pan, true);
    }));
  }
  // Tracks already made stay as they are: a player may be reading them.
  for (size_t k = 0; k < count; ++k) made_.try_emplace(table[k].name, std::make_unique<Pcm>(pcmJobs[k].get()));
}

void SoundBook::MakeAll() { Make(Names()); }

void SoundBook::Make(const std::vector<std::string>& names) {
  // The music on its threads while the clips are shared out among a few more; each worker writes
  // only its own slots, and the map is filled here afterwards.
  bool wantMusic = false;
  std::vector<std::pair<std::string, const synth::ClipRecipe*>> todo;
  for (const std::string& name : names) {
    if (made_.count(name)) continue;
    if (IsTrack(name)) wantMusic = true;
    auto it = ClipIndex().find(name);
    if (it != ClipIndex().end()) todo.emplace_back(name, it->second);
  }
  std::sort(todo.begin(), todo.end());
  todo.erase(std::unique(todo.begin(), todo.end()), todo.end());
  std::future<std::map<std::string, std::unique_ptr<Pcm>>> music;
  if (wantMusic) {
    music = std::async(kJob, [] {
      SoundBook tracks;
      tracks.MakeMusic();
      return std::move(tracks.made_);
    });
  }
  std::vector<std::unique_ptr<Pcm>> clips(todo.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < todo.size();)
      clips[i] = std::make_unique<Pcm>(synth::ToPcm((*todo[i].second)(), kClipPeak, 0, false));
  };
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::future<void>> jobs;
  for (unsigned w = 1; w < workers; ++w) jobs.push_back(std::async(kJob, work));
  work();
  for (auto& j : jobs) j.get();
  for (size_t i = 0; i < todo.size(); ++i) made_[todo[i].first] = std::move(clips[i]);
  if (wantMusic) {
    for (auto& [name, pcm] : music.get()) made_.try_emplace(name, std::move(pcm));
  }
}

}  // namespace td
