/*
 * Turns sound descriptions into samples. Render runs one oscillator per Layer through an optional
 * filter, then an envelope and tremolo, while Pluck simulates a string with a delay line; both add
 * to what the buffer already holds. A buffer that does not wrap is grown to fit first, whereas a
 * wrapping one must already have its size. Peak and the ToPcm functions come last, scaling the
 * finished mix to 16-bit samples. Oscillator, filter and noise state live inside each call, so
 * only the read-only sine table is shared.
 */
#include "sound/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace td::synth {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// A sine table: std::sin per sample is the slowest part of a debug build's start-up.
constexpr int kTableSize = 4096;
// Built on first use; initialisation of a function's static is thread-safe, which matters because
// sounds are rendered on several threads. The extra last entry lets Sin01 read i + 1 at i = 4095.
const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = std::sin(kTwoPi * float(i) / kTableSize);
    return t;
  }();
  return table;
}

inline float Sin01(float phase) {  // phase in [0, 1)
  const auto& t = SineTable();
  float x = phase * kTableSize;
  int i = int(x);
  float f = x - float(i);
  return t[i] + (t[i + 1] - t[i]) * f;
}

// Softens the jump of a saw or square at the wrap, so high notes do not alias into hiss.
inline float PolyBlep(float t, float dt) {
  // In the sample after the wrap the result climbs from -1 to 0, and in the one before it from 0
  // to 1. Subtracted from a saw, both sides of the jump meet at 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// A state-variable filter in trapezoidal form: stable at every cutoff while it sweeps.
struct Svf {
  float ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
  void Set(float cutoff, float q) {
    // tan grows without bound towards half the sample rate, so the cutoff stops short of it. Set
    // leaves ic1 and ic2 alone: clearing them during a note would click.
    cutoff = std::clamp(cutoff, 20.0f, 0.45f * kRate);
    float g = std::tan(3.14159265f * cutoff / kRate);
    k = 1.0f / std::max(q, 0.05f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  float Run(float v0, Filter mode) {
    float v3 = v0 - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (mode) {
      // v2 is the low-pass output and v1 the band-pass, whose gain at the cutoff is q, so raising
      // q also makes band-filtered layers louder.
      case Filter::Low: return v2;
      case Filter::Band: return v1;
      case Filter::High: return v0 - k * v1 - v2;
      case Filter::None: break;
    }
    return v0;
  }
};

}  // namespace

// Note 69 is 440 Hz and 12 semitones double it, so 45 gives 110 Hz; fractional notes are valid and
// serve for detuning.
float MidiHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

void Render(const Layer& L, Buffer& out, float offset, float gain) {
  const size_t n = size_t(std::max(0.0f, L.length) * kRate);
  const size_t first = size_t(std::max(0.0f, offset + L.start) * kRate);
  if (!out.wrap) out.Grow(first + n);
  // An empty buffer must leave here, or the modulo by its size below would divide by zero.
  if (n == 0 || out.data.empty()) return;
  Rng rng(L.seed);
  Svf svf;
  float phase = 0, held = rng.Bipolar();
  float f = L.f0;
  const size_t sweepN = size_t(std::max(0.0f, L.sweep) * kRate);
  // Equal ratios per sample make the glide even in pitch, not in Hz: from 160 to 48 Hz the halfway
  // point is about 88 Hz. Without a sweep f0 is ignored and f1 used throughout.
  const float fStep = sweepN > 0 ? std::pow(L.f1 / L.f0, 1.0f / float(sweepN)) : 1.0f;
  if (sweepN == 0) f = L.f1;
  const size_t attackN = std::max<size_t>(1, size_t(L.attack * kRate));
  const float decayStep = L.decay > 0 ? std::exp(-1.0f / (L.decay * kRate)) : 1.0f;
  // Capped at n, so a layer shorter than its release fades over its whole length.
  const size_t releaseN = std::min(n, std::max<size_t>(1, size_t(L.release * kRate)));
  float decayEnv = 1;
  const float vib = L.vibDepth * 0.05776f;  // semitones to a frequency ratio, near enough
  const float cutRatio = L.cut1 / std::max(L.cut0, 1.0f);
  // Writes straight into the buffer; a looping buffer takes the part past its end at its start.
  float* dst = out.data.data();
  const size_t size = out.data.size();
  size_t j = first % size;
  float vibPhase = 0, tremPhase = 0;
  const float vibStep = L.vibRate / kRate, tremStep = L.tremRate / kRate;
  const size_t filterEvery = 32;
  // At least 1 to avoid dividing by zero. With no sweep the first 32 samples still use cut0 and
  // the rest cut1, so a steady filter needs both set equal.
  const float cutSweepN = std::max(1.0f, L.cutSweep * kRate);
  const float g = L.gain * gain;
  for (size_t i = 0; i < n; ++i) {
    if (i < sweepN) f *= fStep;
    float freq = f;
    if (vib != 0) {
      freq *= 1.0f + vib * Sin01(vibPhase);
      vibPhase += vibStep;
      if (vibPhase >= 1.0f) vibPhase -= 1.0f;
    }
    // The cap keeps the two PolyBlep zones from overlapping and allows at most one wrap per
    // sample.
    const float dt = std::min(freq / kRate, 0.5f);
    phase += dt;
    bool wrapped = false;
    if (phase >= 1.0f) {
      phase -= std::floor(phase);
      wrapped = true;
    }
    float v = 0;
    switch (L.wave) {
      case Wave::Sine: v = Sin01(phase); break;
      case Wave::Triangle: v = 1.0f - 4.0f * std::fabs(phase - 0.5f); break;
      case Wave::Saw: v = 2.0f * phase - 1.0f - PolyBlep(phase, dt); break;
      case Wave::Square:
      case Wave::Pulse: {
        const float duty = L.wave == Wave::Square ? 0.5f : L.duty;
        v = phase < duty ? 1.0f : -1.0f;
        v += PolyBlep(phase, dt);
        // p2 is the phase counted from the falling edge: with duty 0.3 it is 0 when phase reaches
        // 0.3. That edge gets the opposite correction to the rising one at phase 0.
        float p2 = phase + 1.0f - duty;
        if (p2 >= 1.0f) p2 -= 1.0f;
        v -= PolyBlep(p2, dt);
        break;
      }
      case Wave::Noise: v = rng.Bipolar(); break;
      case Wave::HeldNoise:
        if (wrapped) held = rng.Bipolar();
        v = held;
        break;
    }
    if (L.filter != Filter::None) {
      // Set needs a tan and the sweep a pow, so the cutoff moves only once every 32 samples.
      if (i % filterEvery == 0) {
        const float s = std::min(float(i) / cutSweepN, 1.0f);
        svf.Set(L.cut0 * std::pow(cutRatio, s), L.q);
      }
      v = svf.Run(v, L.filter);
    }
    float env;
    if (i < attackN) {
      env = float(i) / float(attackN);
    } else {
      decayEnv *= decayStep;
      env = decayEnv;
    }
    // The fade multiplies the current envelope, so it starts from whatever level the attack or
    // decay has reached.
    if (i + releaseN >= n) env *= float(n - i) / float(releaseN);
    if (L.tremDepth > 0) {
      env *= 1.0f - L.tremDepth * 0.5f * (1.0f + Sin01(tremPhase));
      tremPhase += tremStep;
      if (tremPhase >= 1.0f) tremPhase -= 1.0f;
    }
    dst[j] += v * env * g;
    if (++j == size) j = 0;
  }
}

void Render(const std::vector<Layer>& layers, Buffer& out, float offset, float gain) {
  for (const Layer& l : layers) Render(l, out, offset, gain);
}

void Pluck(Buffer& out, float at, float freq, float length, float gain, float brightness,
           uint32_t seed) {
  const size_t n = size_t(length * kRate);
  const size_t first = size_t(std::max(0.0f, at) * kRate);
  if (!out.wrap) out.Grow(first + n);
  // The loop filter delays by half a sample; read that much earlier to stay in tune.
  const float delay = std::max(2.0f, float(kRate) / freq - 0.5f);
  // The spare slots keep both interpolated reads on samples already written. At 44.1 kHz, 110 Hz
  // gives a delay of about 400.4 and a line of 404.
  const size_t size = size_t(delay) + 4;
  std::vector<float> line(size, 0.0f);
  Rng rng(seed);
  float lp = 0;
  for (size_t i = 0; i < size; ++i) {
    lp += brightness * (rng.Bipolar() - lp);
    line[i] = lp;
  }
  // Centre the burst so the string does not start with an offset.
  float mean = 0;
  // The averaging in the loop barely weakens a constant, so an offset would linger long after the
  // tone had faded.
  for (float v : line) mean += v;
  mean /= float(size);
  for (float& v : line) v -= mean;
  size_t w = 0;
  float prev = 0;
  const size_t releaseN = std::min(n, size_t(0.03f * kRate));
  const size_t attackN = size_t(0.002f * kRate);  // no click at the pick
  for (size_t i = 0; i < n; ++i) {
    float r = float(w + size) - delay;
    size_t r0 = size_t(r) % size;
    float fr = r - std::floor(r);
    float x = line[r0] + (line[(r0 + 1) % size] - line[r0]) * fr;
    // Averaging neighbours damps high harmonics faster than low ones on each trip, and 0.996 makes
    // the whole string die away.
    float y = 0.996f * 0.5f * (x + prev);
    prev = x;
    line[w] = y;
    w = (w + 1) % size;
    float env = i + releaseN >= n ? float(n - i) / float(releaseN) : 1.0f;
    if (i < attackN) env *= float(i) / float(attackN);
    out.Add(first + i, y * gain * env);
  }
}

float Peak(const std::vector<float>& v) {
  float p = 0;
  for (float x : v) p = std::max(p, std::fabs(x));
  return p;
}

Pcm ToPcmScaled(const std::vector<float>& mono, float scale, float pan, bool loop) {
  Pcm pcm;
  pcm.loop = loop;
  pcm.pan = pan;
  const float gain = scale * 32767.0f;
  pcm.samples.resize(mono.size());
  for (size_t i = 0, n = mono.size(); i < n; ++i) {
    float x = mono[i] * gain;
    // Clamping comes before rounding: 32767.5 still truncates to 32767, which fits. The half is
    // added away from zero because the cast truncates towards it.
    x = x > 32767.0f ? 32767.0f : x < -32767.0f ? -32767.0f : x;
    pcm.samples[i] = int16_t(x >= 0 ? x + 0.5f : x - 0.5f);
  }
  return pcm;
}

Pcm ToPcm(std::vector<float> mono, float peak, float pan, bool loop) {
  const float p = Peak(mono);
  // Silence has no peak to divide by, so it gets scale 0; a peak of 2 with a target of 0.5 gives
  // 0.25.
  return ToPcmScaled(mono, p > 0 ? peak / p : 0.0f, pan, loop);
}

}  // namespace td::synth
