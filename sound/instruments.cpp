/*
 * Builds each voice by adding one or more synthesised sounds into the caller's buffer: a voice
 * turns its MIDI note into a frequency, describes each sound as a Layer and hands it to Render, or
 * uses Pluck for a string. Nothing is kept between calls, and since sounds are only summed, notes
 * may overlap and come in any order. Velocity multiplies every gain and changes nothing else, so a
 * note rendered at velocity 1 and scaled afterwards matches one rendered at that velocity; the
 * note cache of the music relies on this.
 */
#include "sound/instruments.h"

#include <algorithm>

namespace td::synth {
namespace {

// The same time and pitch give the same noise on every run; the product simply wraps modulo 2^32.
// Neither input may be negative, as an out-of-range float to unsigned conversion is undefined. At
// time 0 note 45 gives 45 * 16 + 1 = 721, so there the seed depends on pitch alone.
uint32_t NoteSeed(float at, float midi) {
  return uint32_t(at * 1000.0f) * 2654435761u + uint32_t(midi * 16.0f) + 1u;
}

}  // namespace

void GuitarNote(Buffer& out, float at, float midi, float length, float velocity) {
  const float f = MidiHz(midi);
  Pluck(out, at, f, length + 0.3f, 0.9f * velocity, 0.55f, NoteSeed(at, midi));
  // A little body resonance under the string.
  Layer body{.wave = Wave::Sine, .length = std::min(length, 0.25f) + 0.05f, .f0 = f, .f1 = f,
             .sweep = 0, .attack = 0.003f, .decay = 0.08f, .gain = 0.2f * velocity};
  Render(body, out, at);
}

void BassNote(Buffer& out, float at, float midi, float length, float velocity) {
  const float f = MidiHz(midi);
  Pluck(out, at, f, length + 0.1f, 0.7f * velocity, 0.22f, NoteSeed(at, midi));
  // This sine sits at the note's own frequency, not an octave below, and holds up the fundamental
  // under a string that starts much duller than the guitar's (brightness 0.22 against 0.55).
  Layer sub{.wave = Wave::Sine, .length = length + 0.1f, .f0 = f, .f1 = f, .sweep = 0,
            .attack = 0.004f, .decay = 0.35f, .release = 0.06f, .gain = 0.6f * velocity};
  Render(sub, out, at);
}

void BrassNote(Buffer& out, float at, float midi, float length, float velocity) {
  const float f = MidiHz(midi);
  // Two saws 0.12 semitone apart drift in and out of phase: at 440 Hz the second runs at about 443
  // Hz, a slow beat of three per second.
  for (float detune : {0.0f, 0.12f}) {
    const float fd = MidiHz(midi + detune);
    // Each horn slides up from 3% flat while its filter opens. The cutoffs follow f rather than
    // fd, so both saws are filtered alike.
    Layer horn{.wave = Wave::Saw, .length = length + 0.08f, .f0 = fd * 0.97f, .f1 = fd,
               .sweep = 0.04f, .attack = 0.025f, .decay = 0, .release = 0.08f,
               .gain = 0.35f * velocity, .filter = Filter::Low, .cut0 = f * 1.5f,
               .cut1 = f * 6.0f, .cutSweep = 0.07f, .q = 0.9f, .vibRate = 5.0f,
               .vibDepth = 0.08f};
    Render(horn, out, at);
  }
}

void PianoNote(Buffer& out, float at, float midi, float length, float velocity) {
  const float f = MidiHz(midi);
  // Partials die away faster the higher they are; a slight stretch keeps it from sounding like
  // an organ.
  const float gains[] = {1.0f, 0.45f, 0.22f, 0.12f, 0.06f};
  // Time constants in seconds. With a 0.75 s note the first partial is ended by the note, at 1.0
  // s, but the fifth by its own decay, at 5 * 0.12 = 0.6 s.
  const float decays[] = {0.9f, 0.5f, 0.3f, 0.2f, 0.12f};
  for (int k = 0; k < 5; ++k) {
    // For k = 4 the stretch is 1 + 0.0008 * 16, which puts the fifth partial at 5.064 times f
    // instead of 5.
    const float fk = f * float(k + 1) * (1.0f + 0.0008f * float(k * k));
    // A partial is cut once it has died away (five time constants).
    Layer p{.wave = Wave::Sine, .length = std::min(length + 0.25f, 5 * decays[k]), .f0 = fk, .f1 = fk, .sweep = 0,
            .attack = 0.002f, .decay = decays[k], .release = 0.12f,
            .gain = 0.45f * gains[k] * velocity};
    Render(p, out, at);
  }
  Layer hammer{.wave = Wave::Noise, .length = 0.02f, .attack = 0.001f, .decay = 0.006f,
               .gain = 0.08f * velocity, .filter = Filter::Band, .cut0 = f * 4, .cut1 = f * 4,
               .q = 1.0f, .seed = NoteSeed(at, midi)};
  Render(hammer, out, at);
}

void ViolinNote(Buffer& out, float at, float midi, float length, float velocity) {
  {
    const float f = MidiHz(midi);
    // A decay of 0 means no decay in Render, so the bow holds its level until the release. The
    // 0.18 s release is longer than the 0.15 s added, so the fade begins just before the nominal
    // end.
    Layer bow{.wave = Wave::Saw, .length = length + 0.15f, .f0 = f, .f1 = f, .sweep = 0,
              .attack = 0.1f, .decay = 0, .release = 0.18f, .gain = 0.5f * velocity,
              .filter = Filter::Low, .cut0 = 2600, .cut1 = 2600, .q = 1.2f, .vibRate = 5.5f,
              .vibDepth = 0.18f};
    Render(bow, out, at);
  }
}

void HarmonicaNote(Buffer& out, float at, float midi, float length, float velocity) {
  const float f = MidiHz(midi);
  Layer reed{.wave = Wave::Pulse, .length = length + 0.06f, .f0 = f, .f1 = f, .sweep = 0,
             .attack = 0.03f, .decay = 0, .release = 0.06f, .gain = 0.3f * velocity,
             .duty = 0.3f, .filter = Filter::Low, .cut0 = 1800, .cut1 = 2400, .cutSweep = 0.1f,
             .q = 1.4f, .tremRate = 6.0f, .tremDepth = 0.25f};
  Render(reed, out, at);
  Layer breath{.wave = Wave::Noise, .length = length + 0.06f, .attack = 0.03f, .decay = 0,
               .release = 0.06f, .gain = 0.03f * velocity, .filter = Filter::Band,
               .cut0 = f * 3, .cut1 = f * 3, .q = 2.0f, .seed = NoteSeed(at, midi)};
  Render(breath, out, at);
}

void ElecNote(Buffer& out, float at, float midi, float length, float velocity) {
  const float f = MidiHz(midi);
  // The cutoffs are fixed in Hz, so the closing filter takes proportionally more from high notes
  // than from low ones.
  Layer sq{.wave = Wave::Square, .length = length + 0.05f, .f0 = f, .f1 = f, .sweep = 0,
           .attack = 0.002f, .decay = 0.18f, .release = 0.04f, .gain = 0.3f * velocity,
           .filter = Filter::Low, .cut0 = 4200, .cut1 = 700, .cutSweep = 0.15f, .q = 3.0f};
  Render(sq, out, at);
  // The copy keeps the envelope and filter of the square, so the two move as one sound; only wave,
  // pitch and level differ.
  Layer saw = sq;
  saw.wave = Wave::Saw;
  saw.f0 = saw.f1 = f * 1.006f;
  saw.gain *= 0.6f;
  Render(saw, out, at);
}

void Kick(Buffer& out, float at, float velocity) {
  // The pitch drop makes the thump: it reaches 48 Hz after 70 ms and stays there while the level
  // decays.
  Layer thump{.wave = Wave::Sine, .length = 0.35f, .f0 = 160, .f1 = 48, .sweep = 0.07f,
              .attack = 0.001f, .decay = 0.14f, .release = 0.05f, .gain = 1.0f * velocity};
  Layer click{.wave = Wave::Noise, .length = 0.012f, .attack = 0.0005f, .decay = 0.003f,
              .gain = 0.25f * velocity, .filter = Filter::Band, .cut0 = 3000, .cut1 = 3000,
              .q = 0.8f, .seed = 7};
  Render(thump, out, at);
  Render(click, out, at);
}

void Snare(Buffer& out, float at, float velocity) {
  // The seed is fixed, so every hit has the same noise and one rendered hit can stand for all.
  Layer rattle{.wave = Wave::Noise, .length = 0.25f, .attack = 0.001f, .decay = 0.07f,
               .gain = 0.55f * velocity, .filter = Filter::Band, .cut0 = 3500, .cut1 = 2200,
               .cutSweep = 0.1f, .q = 0.7f, .seed = 11};
  Layer tone{.wave = Wave::Triangle, .length = 0.12f, .f0 = 240, .f1 = 180, .sweep = 0.03f,
             .attack = 0.001f, .decay = 0.04f, .gain = 0.5f * velocity};
  Render(rattle, out, at);
  Render(tone, out, at);
}

void HiHat(Buffer& out, float at, float velocity, bool open) {
  Layer hat{.wave = Wave::Noise, .length = open ? 0.3f : 0.06f, .attack = 0.0005f,
            .decay = open ? 0.12f : 0.018f, .gain = 0.25f * velocity, .filter = Filter::High,
            .cut0 = 7000, .cut1 = 7000, .q = 0.8f, .seed = 13};
  Render(hat, out, at);
}

void Tom(Buffer& out, float at, float midi, float velocity) {
  const float f = MidiHz(midi);
  // The pitch falls to the note in 50 ms: note 45 starts at 176 Hz and settles at 110 Hz.
  Layer body{.wave = Wave::Sine, .length = 0.4f, .f0 = f * 1.6f, .f1 = f, .sweep = 0.05f,
             .attack = 0.001f, .decay = 0.16f, .release = 0.05f, .gain = 0.9f * velocity};
  Layer skin{.wave = Wave::Noise, .length = 0.05f, .attack = 0.0005f, .decay = 0.012f,
             .gain = 0.2f * velocity, .filter = Filter::Band, .cut0 = f * 8, .cut1 = f * 4,
             .cutSweep = 0.04f, .q = 0.9f, .seed = 17};
  Render(body, out, at);
  Render(skin, out, at);
}

}  // namespace td::synth
