// The stage music: eight parts over one chord loop (A minor, 120 bpm, 8 bars), each a track of
// its own so a part joins when its instrument kind reaches the board. Notes that ring past the
// end come round to the start, so every track loops without a seam.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>

#include "sound/instruments.h"

namespace td::synth {
namespace {

constexpr float kBeat = float(60.0 / kMusicBpm);
constexpr size_t kSamples = size_t(kMusicSeconds * kRate);

struct Chord {
  float root;                   // bass note
  std::array<float, 3> tones;   // a close voicing around middle C
};
// Am F C G | Am F G E
const std::array<Chord, kMusicBars> kChords = {{
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {48, {55, 60, 64}},
    {43, {55, 59, 62}},
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {43, {55, 59, 62}},
    {40, {56, 59, 64}},
}};

float BarStart(int bar) { return float(bar) * 4 * kBeat; }

using NoteFn = void (*)(Buffer&, float, float, float, float);
struct Note {
  float beat, beats, midi, velocity;
};

// A track plays the same few notes over and over: each distinct note is rendered once and then
// copied in wherever it plays, scaled by its velocity (as a sampler would).
class Part {
 public:
  Part() {
    out_.data.assign(kSamples, 0.0f);
    out_.wrap = true;
  }
  void Play(NoteFn fn, int bar, const Note& n) {
    Place({reinterpret_cast<uintptr_t>(fn), n.midi, n.beats},
          BarStart(bar) + n.beat * kBeat, n.velocity,
          [&](Buffer& b) { fn(b, 0, n.midi, n.beats * kBeat, 1); });
  }
  void Kick(float at, float v) {
    Place({1, 0, 0}, at, v, [](Buffer& b) { synth::Kick(b, 0, 1); });
  }
  void Snare(float at, float v) {
    Place({2, 0, 0}, at, v, [](Buffer& b) { synth::Snare(b, 0, 1); });
  }
  void Hat(float at, float v, bool open) {
    Place({3, open ? 1.0f : 0.0f, 0}, at, v, [=](Buffer& b) { HiHat(b, 0, 1, open); });
  }
  void Tom(float at, float midi, float v) {
    Place({4, midi, 0}, at, v, [=](Buffer& b) { synth::Tom(b, 0, midi, 1); });
  }
  std::vector<float> Take() { return std::move(out_.data); }

 private:
  struct Key {
    uintptr_t voice;  // the voice function, or a small number for a drum
    float midi, beats;
    bool operator<(const Key& o) const {
      return std::tie(voice, midi, beats) < std::tie(o.voice, o.midi, o.beats);
    }
  };
  void Place(const Key& key, float at, float velocity,
             const std::function<void(Buffer&)>& render) {
    auto [it, fresh] = cache_.try_emplace(key);
    if (fresh) {
      Buffer b;
      render(b);
      it->second = std::move(b.data);
    }
    const std::vector<float>& src = it->second;
    float* dst = out_.data.data();
    const size_t n = out_.data.size();
    size_t j = size_t(at * kRate + 0.5f) % n;
    for (size_t i = 0; i < src.size(); ++i) {
      dst[j] += src[i] * velocity;
      if (++j == n) j = 0;  // a tail past the end rings on at the start
    }
  }
  Buffer out_;
  std::map<Key, std::vector<float>> cache_;
};

std::vector<float> Bass() {
  Part b;
  for (int bar = 0; bar < kMusicBars; ++bar) {
    const float r = kChords[bar].root;
    const Note line[] = {{0, 0.9f, r, 1},       {1, 0.45f, r, 0.7f},  {1.5f, 0.45f, r + 12, 0.6f},
                         {2, 0.9f, r, 0.9f},    {3, 0.45f, r + 7, 0.7f}, {3.5f, 0.45f, r, 0.6f}};
    for (const Note& n : line) b.Play(BassNote, bar, n);
  }
  return b.Take();
}

std::vector<float> Drum() {
  Part b;
  for (int bar = 0; bar < kMusicBars; ++bar) {
    const float t = BarStart(bar);
    b.Kick(t, 1);
    b.Kick(t + 2 * kBeat, 0.9f);
    if (bar % 2 == 1) b.Kick(t + 2.5f * kBeat, 0.6f);
    b.Snare(t + 1 * kBeat, 0.8f);
    b.Snare(t + 3 * kBeat, 0.8f);
    if (bar == kMusicBars - 1) {  // a fill leading back to the top
      b.Tom(t + 3.25f * kBeat, 50, 0.6f);
      b.Tom(t + 3.5f * kBeat, 45, 0.7f);
      b.Tom(t + 3.75f * kBeat, 40, 0.8f);
    }
    for (int e = 0; e < 8; ++e) {
      const bool open = e == 7 && bar % 4 == 3;
      b.Hat(t + float(e) * 0.5f * kBeat, e % 2 == 0 ? 0.8f : 0.5f, open);
    }
  }
  return b.Take();
}

std::vector<float> Guitar() {
  Part b;
  const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};  // 3 = the root an octave up
  for (int bar = 0; bar < kMusicBars; ++bar) {
    const auto& c = kChords[bar].tones;
    for (int e = 0; e < 8; ++e) {
      const float m = order[e] == 3 ? c[0] + 12 : c[order[e]];
      b.Play(GuitarNote, bar, {float(e) * 0.5f, 0.5f, m, e % 2 == 0 ? 0.9f : 0.7f});
    }
  }
  return b.Take();
}

std::vector<float> Piano() {
  Part b;
  for (int bar = 0; bar < kMusicBars; ++bar) {
    for (float m : kChords[bar].tones) {
      b.Play(PianoNote, bar, {0, 1.5f, m + 12, 0.8f});
      b.Play(PianoNote, bar, {2.5f, 1.0f, m + 12, 0.6f});
    }
  }
  return b.Take();
}

std::vector<float> Brass() {
  Part b;
  for (int bar = 0; bar < kMusicBars; ++bar) {
    const auto& c = kChords[bar].tones;
    for (float m : {c[0], c[2]}) {
      b.Play(BrassNote, bar, {1.5f, 0.4f, m, 0.8f});
      b.Play(BrassNote, bar, {3.0f, 0.8f, m, 0.9f});
    }
  }
  return b.Take();
}

std::vector<float> Violin() {
  // The tune, in half and quarter notes.
  const std::vector<std::vector<Note>> tune = {
      {{0, 2, 76, 1}, {2, 1, 74, 0.9f}, {3, 1, 72, 0.9f}},
      {{0, 3, 72, 1}, {3, 1, 69, 0.9f}},
      {{0, 2, 67, 1}, {2, 2, 72, 1}},
      {{0, 4, 71, 1}},
      {{0, 2, 76, 1}, {2, 1, 79, 0.9f}, {3, 1, 77, 0.9f}},
      {{0, 2, 76, 1}, {2, 2, 72, 1}},
      {{0, 2, 74, 1}, {2, 2, 71, 1}},
      {{0, 2, 68, 1}, {2, 1, 71, 0.9f}, {3, 1, 74, 0.9f}},
  };
  Part b;
  for (int bar = 0; bar < kMusicBars; ++bar)
    for (const Note& n : tune[bar]) b.Play(ViolinNote, bar, n);
  return b.Take();
}

std::vector<float> Harmonica() {
  // Answers at the end of each bar, in the gaps of the tune.
  const std::vector<std::vector<Note>> fills = {
      {{2.5f, 0.5f, 64, 0.8f}, {3, 0.5f, 67, 0.8f}, {3.5f, 0.5f, 69, 0.9f}},
      {{2.5f, 0.5f, 65, 0.8f}, {3, 1, 69, 0.9f}},
      {{2.5f, 0.5f, 64, 0.8f}, {3, 0.5f, 67, 0.8f}, {3.5f, 0.5f, 72, 0.9f}},
      {{2, 1, 71, 0.9f}, {3, 1, 67, 0.8f}},
      {{2.5f, 0.5f, 72, 0.8f}, {3, 0.5f, 71, 0.8f}, {3.5f, 0.5f, 69, 0.9f}},
      {{2.5f, 0.5f, 69, 0.8f}, {3, 1, 65, 0.9f}},
      {{2.5f, 0.5f, 67, 0.8f}, {3, 0.5f, 71, 0.8f}, {3.5f, 0.5f, 74, 0.9f}},
      {{2, 1, 71, 0.9f}, {3, 1, 68, 0.8f}},
  };
  Part b;
  for (int bar = 0; bar < kMusicBars; ++bar)
    for (const Note& n : fills[bar]) b.Play(HarmonicaNote, bar, n);
  return b.Take();
}

std::vector<float> Electronic() {
  Part b;
  for (int bar = 0; bar < kMusicBars; ++bar) {
    const auto& c = kChords[bar].tones;
    for (int s = 0; s < 16; ++s) {
      const float m = c[s % 3] + 12.0f * float((s / 3) % 2) + 12.0f;
      b.Play(ElecNote, bar, {float(s) * 0.25f, 0.2f, m, s % 4 == 0 ? 0.9f : 0.6f});
    }
  }
  return b.Take();
}

}  // namespace

const std::vector<TrackRecipe>& TrackTable() {
  static const std::vector<TrackRecipe> table = {
      {"music_guitar", -0.35f, 0.8f, Guitar},
      {"music_bass", 0.0f, 1.0f, Bass},
      {"music_brass", 0.3f, 0.8f, Brass},
      {"music_drum", 0.0f, 1.0f, Drum},
      {"music_piano", -0.2f, 0.85f, Piano},
      {"music_violin", 0.25f, 0.7f, Violin},
      {"music_harmonica", -0.3f, 0.6f, Harmonica},
      {"music_electronic", 0.35f, 0.6f, Electronic},
  };
  return table;
}

}  // namespace td::synth
