#pragma once
// The eight instruments' voices, shared by the music tracks and the instrument towers' clips so a
// tower sounds like its part of the music.
#include "sound/synth.h"

namespace td::synth {

// Each writes one note of `midi` at `at` seconds lasting about `length` seconds, at `velocity`.
void GuitarNote(Buffer& out, float at, float midi, float length, float velocity);
void BassNote(Buffer& out, float at, float midi, float length, float velocity);
void BrassNote(Buffer& out, float at, float midi, float length, float velocity);
void PianoNote(Buffer& out, float at, float midi, float length, float velocity);
void ViolinNote(Buffer& out, float at, float midi, float length, float velocity);
void HarmonicaNote(Buffer& out, float at, float midi, float length, float velocity);
void ElecNote(Buffer& out, float at, float midi, float length, float velocity);

// The drum kit.
void Kick(Buffer& out, float at, float velocity);
void Snare(Buffer& out, float at, float velocity);
void HiHat(Buffer& out, float at, float velocity, bool open);
void Tom(Buffer& out, float at, float midi, float velocity);

}  // namespace td::synth
