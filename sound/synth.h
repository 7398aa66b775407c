#pragma once
// The small voices every clip and track is built from: oscillators with pitch sweeps, noise,
// envelopes, a state-variable filter, a plucked string. Mono float buffers at 44.1 kHz.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sound/sound.h"

namespace td::synth {

inline constexpr int kRate = 44100;

// Our own generator so the noise is the same on every machine and every run.
struct Rng {
  uint32_t state;
  explicit Rng(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  float Bipolar() { return float(Next() >> 8) / float(1 << 23) - 1.0f; }  // [-1, 1)
};

enum class Wave { Sine, Triangle, Saw, Square, Pulse, Noise, HeldNoise };
enum class Filter { None, Low, Band, High };

// One sounding part of a clip: a wave whose pitch slides from f0 to f1, shaped by an envelope and
// a filter whose cutoff slides from cut0 to cut1.
struct Layer {
  Wave wave = Wave::Sine;
  float start = 0;     // s after the clip starts
  float length = 0.2f;  // s, including the release
  float f0 = 440, f1 = 440;
  float sweep = 0.1f;   // s for the pitch slide (exponential), then held
  float attack = 0.002f;
  float decay = 0;      // s, time constant of the fall after the attack; 0 holds full level
  float release = 0.01f;
  float gain = 1;
  float duty = 0.5f;    // Pulse
  Filter filter = Filter::None;
  float cut0 = 1000, cut1 = 1000;
  float cutSweep = 0.1f;
  float q = 0.7f;
  float vibRate = 0, vibDepth = 0;    // vibrato, depth in semitones
  float tremRate = 0, tremDepth = 0;  // tremolo, depth 0..1
  uint32_t seed = 1;
};

// A mono buffer; with wrap set, writes past the end come round to the start (seamless loops).
struct Buffer {
  std::vector<float> data;
  bool wrap = false;
  void Grow(size_t n) {
    if (data.size() < n) data.resize(n, 0.0f);
  }
  void Add(size_t i, float v) {
    if (i >= data.size()) {
      if (!wrap) Grow(i + 1);
      else i %= data.size();
    }
    data[i] += v;
  }
};

void Render(const Layer& layer, Buffer& out, float offset = 0, float gain = 1);
void Render(const std::vector<Layer>& layers, Buffer& out, float offset = 0, float gain = 1);
// A plucked string (Karplus-Strong): bright at first, mellowing as it rings.
void Pluck(Buffer& out, float at, float freq, float length, float gain, float brightness,
           uint32_t seed);

float MidiHz(float midi);
float Peak(const std::vector<float>& v);
// Scales to the given peak and makes 16-bit mono that carries its pan (-1 left .. 1 right).
Pcm ToPcm(std::vector<float> mono, float peak, float pan, bool loop);
// Converts at a fixed gain (the music, whose tracks share one scale).
Pcm ToPcmScaled(const std::vector<float>& mono, float scale, float pan, bool loop);

// The clip table: name -> how to make it (mono, any level; the book normalises it).
using ClipRecipe = std::function<std::vector<float>()>;
const std::vector<std::pair<std::string, ClipRecipe>>& ClipTable();

// The eight instrument tracks, unscaled mono of exactly kMusicSeconds, and their pan and balance.
struct TrackRecipe {
  std::string name;
  float pan;
  float balance;  // relative loudness in the full mix
  std::function<std::vector<float>()> make;
};
const std::vector<TrackRecipe>& TrackTable();

}  // namespace td::synth
