// The clip table: every sound effect by name, each a few layers of the small voices. Tower clips
// are named "sfx_<kind>_<event>"; each family has its own character (guns crack, devices beep,
// instruments play a note of their part of the music, planets rumble and whoosh, shapes ping).
#include <cmath>

#include "sound/instruments.h"

namespace td::synth {
namespace {

using Layers = std::vector<Layer>;

// Mixes the layers into one new buffer and returns its samples. Table entries call this from
// inside their recipes, so building the table renders nothing.
std::vector<float> Make(const Layers& layers) {
  Buffer b;
  Render(layers, b);
  return b.data;
}

// ---- building blocks -----------------------------------------------------------------------

Layers Shot(float pitch, float body, float tail, uint32_t seed) {
  // A bright noise crack, a noise body whose low-pass closes, and a sine thump falling from 170 to
  // 50 Hz, all scaled by pitch. Tail stretches the two noises, while body stretches the thump and
  // also makes it louder. At tail 2.2 the noise body lasts 0.35 * 2.2 = 0.77 s. The second seed
  // differs so that the two noises are not the same sequence.
  return {
      {.wave = Wave::Noise, .length = 0.12f * tail, .attack = 0.0005f, .decay = 0.018f * tail,
       .gain = 0.8f, .filter = Filter::High, .cut0 = 1800 * pitch, .cut1 = 1800 * pitch,
       .seed = seed},
      {.wave = Wave::Noise, .length = 0.35f * tail, .attack = 0.001f, .decay = 0.06f * tail,
       .gain = 0.7f, .filter = Filter::Low, .cut0 = 4000 * pitch, .cut1 = 500 * pitch,
       .cutSweep = 0.15f * tail, .seed = seed + 1},
      {.wave = Wave::Sine, .length = 0.3f * body, .f0 = 170 * pitch, .f1 = 50 * pitch,
       .sweep = 0.08f * body, .attack = 0.001f, .decay = 0.07f * body, .gain = 0.9f * body},
  };
}

Layers Impact(float pitch, uint32_t seed) {
  // A short knock whose times are fixed, so pitch moves its register without making it longer.
  // Both layers fall within 0.05 s, and the sine rings on to 0.12 s.
  return {
      {.wave = Wave::Noise, .length = 0.08f, .attack = 0.0005f, .decay = 0.018f, .gain = 0.6f,
       .filter = Filter::Band, .cut0 = 2600 * pitch, .cut1 = 1200 * pitch, .cutSweep = 0.05f,
       .q = 0.9f, .seed = seed},
      {.wave = Wave::Sine, .length = 0.12f, .f0 = 320 * pitch, .f1 = 110 * pitch,
       .sweep = 0.05f, .attack = 0.001f, .decay = 0.035f, .gain = 0.8f},
  };
}

Layers Click(float at, float pitch, float gain, uint32_t seed) {
  // Both layers start at `at`, which lets one clip hold several clicks in a row. Pitch moves the
  // square layer; the noise keeps its 3000 Hz filter whatever the pitch.
  return {
      {.wave = Wave::Square, .start = at, .length = 0.03f, .f0 = 2400 * pitch,
       .f1 = 1800 * pitch, .sweep = 0.01f, .attack = 0.0003f, .decay = 0.005f,
       .gain = 0.5f * gain, .filter = Filter::Band, .cut0 = 3000 * pitch, .cut1 = 3000 * pitch,
       .q = 2.0f},
      {.wave = Wave::Noise, .start = at, .length = 0.02f, .attack = 0.0003f, .decay = 0.004f,
       .gain = 0.6f * gain, .filter = Filter::High, .cut0 = 3000, .cut1 = 3000, .seed = seed},
  };
}

Layers Reload(float pitch, uint32_t seed) {
  // Three stages: a low click at 0, a slide of noise from 0.04 to 0.16 s, and a higher, louder
  // click at 0.18 s. The seed offsets keep the noises of the three stages apart.
  Layers l = Click(0, pitch * 0.8f, 1, seed);
  Layer slide{.wave = Wave::Noise, .start = 0.04f, .length = 0.12f, .attack = 0.05f,
              .decay = 0.04f, .gain = 0.25f, .filter = Filter::Band, .cut0 = 2000,
              .cut1 = 4500, .cutSweep = 0.12f, .q = 1.5f, .seed = seed + 3};
  l.push_back(slide);
  for (const Layer& c : Click(0.18f, pitch * 1.1f, 1.2f, seed + 5)) l.push_back(c);
  return l;
}

Layers Blast(float size, uint32_t seed) {
  // Size stretches time and leaves the frequencies alone, so a small blast is shorter but not
  // higher. The rumble lasts 1.1 * size: 0.33 s at size 0.3 and 1.54 s at 1.4. The opening crack
  // stays at 0.05 s, so the start is equally sharp at any size.
  return {
      {.wave = Wave::Noise, .length = 0.05f, .attack = 0.0005f, .decay = 0.012f, .gain = 0.6f,
       .filter = Filter::High, .cut0 = 1500, .cut1 = 1500, .seed = seed},
      {.wave = Wave::Noise, .length = 1.1f * size, .attack = 0.002f, .decay = 0.3f * size,
       .release = 0.2f, .gain = 1.0f, .filter = Filter::Low, .cut0 = 3000, .cut1 = 180,
       .cutSweep = 0.7f * size, .q = 0.8f, .seed = seed + 1},
      {.wave = Wave::Sine, .length = 0.9f * size, .f0 = 110, .f1 = 32, .sweep = 0.5f * size,
       .attack = 0.002f, .decay = 0.3f * size, .release = 0.2f, .gain = 0.9f},
  };
}

Layers Laser(float pitch) {
  // The sine runs exactly an octave above the saw, 3800 to 700 against 1900 to 350 Hz, over the
  // same 0.22 s. Changing one sweep without the other would pull the two apart in mid-fall.
  return {
      {.wave = Wave::Saw, .length = 0.3f, .f0 = 1900 * pitch, .f1 = 350 * pitch, .sweep = 0.22f,
       .attack = 0.002f, .decay = 0.1f, .release = 0.04f, .gain = 0.5f, .filter = Filter::Low,
       .cut0 = 6000, .cut1 = 1500, .cutSweep = 0.25f, .q = 2.0f},
      {.wave = Wave::Sine, .length = 0.3f, .f0 = 3800 * pitch, .f1 = 700 * pitch,
       .sweep = 0.22f, .attack = 0.002f, .decay = 0.1f, .gain = 0.4f, .tremRate = 35,
       .tremDepth = 0.5f},
  };
}

Layers Blip(float pitch, float length) {
  // Both layers rise by a factor of 1.5 and stay an octave apart. The rise takes a fixed 0.03 s
  // while the decay follows length, so even the 0.05 s blip of a device hit completes it.
  return {
      {.wave = Wave::Square, .length = length, .f0 = 880 * pitch, .f1 = 1320 * pitch,
       .sweep = 0.03f, .attack = 0.002f, .decay = length * 0.4f, .release = 0.02f, .gain = 0.5f,
       .filter = Filter::Low, .cut0 = 5000, .cut1 = 2500, .cutSweep = length},
      {.wave = Wave::Sine, .length = length, .f0 = 1760 * pitch, .f1 = 2640 * pitch,
       .sweep = 0.03f, .attack = 0.002f, .decay = length * 0.3f, .gain = 0.3f},
  };
}

Layers Zap(float pitch, float length, uint32_t seed) {
  // The sweeps last as long as the clip, so the sound is still falling when it ends. The deep
  // tremolo, 45 times a second, turns the low saw into a buzz under the noise.
  return {
      {.wave = Wave::HeldNoise, .length = length, .f0 = 5000 * pitch, .f1 = 900 * pitch,
       .sweep = length, .attack = 0.002f, .decay = length * 0.45f, .release = 0.03f,
       .gain = 0.7f, .filter = Filter::Band, .cut0 = 3500, .cut1 = 1500, .cutSweep = length,
       .q = 1.5f, .seed = seed},
      {.wave = Wave::Saw, .length = length, .f0 = 180 * pitch, .f1 = 120 * pitch,
       .sweep = length, .attack = 0.002f, .decay = length * 0.5f, .release = 0.03f,
       .gain = 0.4f, .tremRate = 45, .tremDepth = 0.9f},
  };
}

Layers Beam(float pitch) {
  // Neither start nor end pitch differs in the saw, so its movement comes from the vibrato and the
  // closing filter. The sine above it falls slowly and flutters.
  return {
      {.wave = Wave::Saw, .length = 0.45f, .f0 = 220 * pitch, .f1 = 220 * pitch, .sweep = 0,
       .attack = 0.01f, .decay = 0.22f, .release = 0.06f, .gain = 0.4f, .filter = Filter::Low,
       .cut0 = 3000, .cut1 = 900, .cutSweep = 0.4f, .q = 3.0f, .vibRate = 18, .vibDepth = 0.6f},
      {.wave = Wave::Sine, .length = 0.45f, .f0 = 1760 * pitch, .f1 = 1320 * pitch,
       .sweep = 0.4f, .attack = 0.01f, .decay = 0.2f, .gain = 0.35f, .tremRate = 28,
       .tremDepth = 0.6f},
  };
}

Layers Whoosh(float pitch, float length, uint32_t seed) {
  // The envelope times are fractions of length, so a long whoosh swells in the same proportions as
  // a short one: the noise attack takes 0.35 of it, about 0.12 s for a 0.35 s clip and 0.32 s for
  // a 0.9 s one. The band filter rises eightfold over the first 0.8 of the clip.
  return {
      {.wave = Wave::Noise, .length = length, .attack = length * 0.35f, .decay = length * 0.35f,
       .release = length * 0.2f, .gain = 0.9f, .filter = Filter::Band, .cut0 = 300 * pitch,
       .cut1 = 2400 * pitch, .cutSweep = length * 0.8f, .q = 2.0f, .seed = seed},
      {.wave = Wave::Sine, .length = length, .f0 = 70 * pitch, .f1 = 55 * pitch,
       .sweep = length, .attack = length * 0.3f, .decay = length * 0.4f,
       .release = length * 0.2f, .gain = 0.5f},
  };
}

Layers Thud(float pitch, uint32_t seed) {
  // The falling sine carries the weight and the filtered noise gives the contact. The steady 1760
  // Hz layer is kept at gain 0.15, a faint ring behind the blow.
  return {
      {.wave = Wave::Sine, .length = 0.35f, .f0 = 140 * pitch, .f1 = 55 * pitch, .sweep = 0.12f,
       .attack = 0.001f, .decay = 0.1f, .release = 0.05f, .gain = 1.0f},
      {.wave = Wave::Noise, .length = 0.15f, .attack = 0.001f, .decay = 0.04f, .gain = 0.45f,
       .filter = Filter::Low, .cut0 = 1800, .cut1 = 400, .cutSweep = 0.1f, .seed = seed},
      {.wave = Wave::Sine, .length = 0.3f, .f0 = 1760 * pitch, .f1 = 1760 * pitch, .sweep = 0,
       .attack = 0.005f, .decay = 0.09f, .gain = 0.15f},
  };
}

// A bell: inharmonic partials with long decays.
Layers Bell(float freq, float length, float gain) {
  // Multiples of freq that are not whole numbers, which is what makes the tone sound like metal.
  // For 440 Hz the partials lie at 440, 1214.4, 2376 and 3929.2 Hz. The two arrays are read in
  // step, so they need the same number of entries as the loop has turns.
  const float ratios[] = {1.0f, 2.76f, 5.4f, 8.93f};
  const float gains[] = {1.0f, 0.6f, 0.35f, 0.2f};
  Layers l;
  for (int k = 0; k < 4; ++k) {
    const float f = freq * ratios[k];
    // Dividing the decay by k + 1 lets high partials fade first: for a length of 1 s the decays
    // are 0.35, 0.175, 0.117 and 0.0875 s.
    l.push_back({.wave = Wave::Sine, .length = length, .f0 = f, .f1 = f, .sweep = 0,
                 .attack = 0.002f, .decay = length * 0.35f / float(k + 1), .release = 0.1f,
                 .gain = gains[k] * gain});
  }
  return l;
}

// Short tonal notes in a row, for coins, chimes and stings.
Layers Notes(Wave wave, const std::vector<float>& midis, float step, float last, float gain) {
  // Note i starts at step * i, and an empty list gives no layers. For two notes with step 0.07 and
  // last 0.3, the second starts at 0.07 s and the clip ends at 0.37 s.
  Layers l;
  for (size_t i = 0; i < midis.size(); ++i) {
    const bool end = i + 1 == midis.size();
    const float f = MidiHz(midis[i]);
    // Notes before the last run a fifth longer than the step, so each overlaps the next and no gap
    // is heard. The last one gets its own length to ring out.
    const float len = end ? last : step * 1.2f;
    l.push_back({.wave = wave, .start = step * float(i), .length = len, .f0 = f, .f1 = f,
                 .sweep = 0, .attack = 0.004f, .decay = len * 0.45f, .release = 0.04f,
                 .gain = gain, .filter = Filter::Low, .cut0 = 6000, .cut1 = 3000,
                 .cutSweep = len});
  }
  return l;
}

// Layers of b are copied and moved by `at` on top of their own start times, so nested joins add
// their offsets. Taking a by value leaves the caller's layers unchanged, and they can be used
// again for another clip.
Layers Join(Layers a, const Layers& b, float at = 0) {
  for (Layer l : b) {
    l.start += at;
    a.push_back(l);
  }
  return a;
}

// ---- the tower kinds -----------------------------------------------------------------------

enum class Family { Gun, Device, Shape, Instrument, Planet };
// The id becomes part of the clip names and seeds the kind's noise. Pitch is 0 for instruments
// because their branch in AddKind does not read it; their register comes from the note numbers.
struct Kind {
  const char* id;
  Family family;
  float pitch;  // each kind its own register, so two kinds firing together are told apart
};
// AddKind and InstrumentNotes compare these ids as text to pick special cases. A renamed id must
// be changed there too, or the kind falls back to its family's default sound.
const Kind kKinds[] = {
    {"rifle", Family::Gun, 1.0f},          {"grenade", Family::Gun, 0.7f},
    {"deagle", Family::Gun, 0.85f},        {"magun", Family::Gun, 1.25f},
    {"shotgun", Family::Gun, 0.75f},       {"sniper", Family::Gun, 0.65f},
    {"magicgun", Family::Gun, 1.1f},       {"phone", Family::Device, 1.2f},
    {"computer", Family::Device, 1.0f},    {"earphone", Family::Device, 0.6f},
    {"camera", Family::Device, 1.1f},      {"tv", Family::Device, 0.8f},
    {"ipad", Family::Device, 1.4f},        {"clock", Family::Device, 0.9f},
    {"round", Family::Shape, 1.0f},        {"triangle", Family::Shape, 1.5f},
    {"guitar", Family::Instrument, 0},     {"brass", Family::Instrument, 0},
    {"bass", Family::Instrument, 0},       {"drum", Family::Instrument, 0},
    {"harmonica", Family::Instrument, 0},  {"violin", Family::Instrument, 0},
    {"piano", Family::Instrument, 0},      {"elecmusic", Family::Instrument, 0},
    {"uranus", Family::Planet, 1.3f},      {"mars", Family::Planet, 1.0f},
    {"saturn", Family::Planet, 0.8f},      {"earth", Family::Planet, 0.9f},
    {"neptune", Family::Planet, 1.15f},    {"jupiter", Family::Planet, 0.6f},
    {"sun", Family::Planet, 0.7f},
};

// The 32-bit FNV-1a hash, relying on unsigned wraparound. The same id gives the same seed in every
// run, so a kind's noise does not change between runs. The cast to uint8_t keeps characters above
// 127 from being sign-extended on platforms where char is signed.
uint32_t Seed(const std::string& s) {
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ uint8_t(c)) * 16777619u;
  return h;
}

// An instrument kind's note: its voice, and the register it plays in the music.
std::vector<float> InstrumentNotes(const std::string& kind, const std::vector<float>& midis,
                                   float step, float length) {
  Buffer b;
  for (size_t i = 0; i < midis.size(); ++i) {
    // A step of 0 puts the notes on top of each other as a chord; a positive step plays them one
    // after another.
    const float at = step * float(i);
    const float m = midis[i];
    // The callers pass one set of notes for all instruments, and the shift here moves it into the
    // register of each. Note 69 becomes 57 for the bass, 50 for the drum and 81 for the piano. The
    // drum's call takes no length, so that argument has no effect on it. The last branch catches
    // unmatched names, and elecmusic depends on it.
    if (kind == "guitar") GuitarNote(b, at, m, length, 1);
    else if (kind == "bass") BassNote(b, at, m - 12, length, 1);
    else if (kind == "brass") BrassNote(b, at, m, length, 1);
    else if (kind == "drum") Tom(b, at, m - 19, 1);
    else if (kind == "harmonica") HarmonicaNote(b, at, m + 12, length, 1);
    else if (kind == "violin") ViolinNote(b, at, m + 12, length, 1);
    else if (kind == "piano") PianoNote(b, at, m + 12, length, 1);
    else ElecNote(b, at, m + 12, length, 1);
  }
  return b.data;
}

std::vector<float> Mix(std::vector<float> a, const std::vector<float>& b, float gain = 1) {
  // The shorter clip is padded with silence, so the tail of b is not cut off and the loop stays
  // inside a. With 3 samples in a and 5 in b, the result has 5. The gain applies to b alone.
  if (a.size() < b.size()) a.resize(b.size(), 0.0f);
  for (size_t i = 0; i < b.size(); ++i) a[i] += b[i] * gain;
  return a;
}

using Table = std::vector<std::pair<std::string, ClipRecipe>>;

// Appends the clips of one kind, with the event set chosen by its family. Within a family, the
// noisy layers get different offsets from the kind's seed, so its events do not share one noise
// pattern.
void AddKind(Table& t, const Kind& k) {
  const std::string id = k.id;
  const std::string pre = "sfx_" + id + "_";
  const float p = k.pitch;
  const uint32_t s = Seed(id);
  // Puts the kind's prefix before the event, so "fire" for the rifle is stored as
  // "sfx_rifle_fire".
  auto add = [&](const std::string& event, ClipRecipe r) { t.emplace_back(pre + event, r); };
  auto layers = [&](const std::string& event, Layers l) {
    // The layers are captured by value because the recipe runs after this function has returned
    // and its locals are gone.
    add(event, [l] { return Make(l); });
  };
  switch (k.family) {
    case Family::Gun: {
      // Body and tail set the weight of the gun: the sniper and shotgun get a heavier thump and a
      // longer noise, the magun a smaller, drier shot, and the other guns 1.
      const float body = id == "sniper" || id == "shotgun" ? 1.6f : id == "magun" ? 0.6f : 1.0f;
      const float tail = id == "sniper" ? 2.2f : id == "shotgun" ? 1.6f : id == "magun" ? 0.6f
                                                                                      : 1.0f;
      Layers fire = Shot(p, body, tail, s);
      // The grenade replaces the common shot with a dull launch at fixed pitches, so p, body and
      // tail do not affect its fire sound.
      if (id == "grenade") fire = Join(Thud(0.9f, s), Shot(0.6f, 0.8f, 0.7f, s), 0.0f);
      // The chime is laid over the normal shot instead of replacing it. Its notes 84, 88 and 91
      // form a C major chord, 0.03 s apart.
      if (id == "magicgun") fire = Join(fire, Notes(Wave::Triangle, {84, 88, 91}, 0.03f, 0.2f, 0.3f));
      layers("fire", fire);
      layers("hit", Impact(p, s + 9));
      layers("reload", Reload(p, s + 21));
      // Two clicks 0.1 s apart, the second higher, for the two movements of a bolt.
      layers("bolt", Join(Click(0, 0.6f * p, 1.2f, s + 31), Click(0.1f, 0.9f * p, 1.2f, s + 37)));
      layers("blast", Blast(id == "grenade" ? 1.0f : 0.8f, s + 41));
      // The shot is a fifth higher and its tail 30 % longer than in plain fire, with the laser
      // starting at the same moment.
      layers("skill", Join(Shot(p * 1.2f, body, tail * 1.3f, s + 51), Laser(p), 0.0f));
      if (id == "magicgun") layers("laser", Laser(p));
      break;
    }
    case Family::Device: {
      // The blip is the default; the tests below swap in a sound of its own for the tv, camera,
      // earphone and phone. The computer, ipad and clock keep the blip and differ by pitch.
      Layers fire = Blip(p, 0.12f);
      if (id == "tv") fire = Zap(0.5f, 0.18f, s);
      if (id == "camera") fire = Join(Click(0, 1.0f, 1.0f, s), Click(0.05f, 0.7f, 0.8f, s + 1));
      if (id == "earphone") {
        // A single low sine falling from 90 to 60 Hz, throbbing 16 times a second.
        fire = {{.wave = Wave::Sine, .length = 0.25f, .f0 = 90, .f1 = 60, .sweep = 0.2f,
                 .attack = 0.005f, .decay = 0.1f, .gain = 1.0f, .tremRate = 16,
                 .tremDepth = 0.8f}};
      }
      if (id == "phone") fire = Notes(Wave::Square, {88, 84}, 0.06f, 0.1f, 0.4f);
      layers("fire", fire);
      Layers hit = Join(Impact(p * 1.3f, s + 9), Blip(p * 1.5f, 0.05f));
      // The TV's bullet lands as a burst of screen static with the click of a channel change.
      if (id == "tv") hit = Join(Zap(0.8f, 0.1f, s + 9), Click(0, 0.7f, 0.9f, s + 11));
      layers("hit", hit);
      // The blip is pitched below the one used for fire, so the skill sounds heavier than a normal
      // shot.
      layers("skill", Join(Zap(p, 0.35f, s + 13), Blip(p * 0.75f, 0.2f)));
      if (id == "tv") {
        // A fighter's picture tube bursting: the flyback whine dropping away, the glass and
        // the blast.
        Layer whine{.wave = Wave::Sine, .length = 0.35f, .f0 = 15000, .f1 = 2500, .sweep = 0.3f,
                    .attack = 0.002f, .decay = 0.12f, .gain = 0.25f};
        Layer glass{.wave = Wave::Noise, .start = 0.04f, .length = 0.5f, .attack = 0.001f,
                    .decay = 0.12f, .release = 0.1f, .gain = 0.5f, .filter = Filter::High,
                    .cut0 = 5000, .cut1 = 3000, .cutSweep = 0.4f, .seed = s + 27};
        // The whine starts at 0, the blast at 0.03 s, the glass at its own 0.04 s and the bell at
        // 0.05 s. The bell is joined outside the inner pair, so the blast's offset is not added to
        // it.
        layers("boom", Join(Join({whine, glass}, Blast(0.8f, s + 29), 0.03f), Bell(2637, 0.35f, 0.15f), 0.05f));
      }
      layers("chain", Zap(p, 0.3f, s + 17));
      layers("beam", Beam(p));
      layers("blast", Join(Blast(0.6f, s + 19), Zap(p, 0.25f, s + 23)));
      if (id == "clock") {
        // The tick is a bright 3000 Hz tap of 0.06 s. The tock below is lower and longer, with a
        // second tone at 700 Hz, so the two can be told apart when they alternate.
        layers("tick", {{.wave = Wave::Sine, .length = 0.06f, .f0 = 3000, .f1 = 3000,
                         .sweep = 0, .attack = 0.0005f, .decay = 0.008f, .gain = 0.8f},
                        {.wave = Wave::Noise, .length = 0.03f, .attack = 0.0003f,
                         .decay = 0.004f, .gain = 0.5f, .filter = Filter::Band, .cut0 = 5000,
                         .cut1 = 5000, .q = 2.0f, .seed = s + 29}});
        layers("tock", {{.wave = Wave::Sine, .length = 0.1f, .f0 = 1400, .f1 = 1300,
                         .sweep = 0.02f, .attack = 0.0005f, .decay = 0.015f, .gain = 0.8f},
                        {.wave = Wave::Sine, .length = 0.1f, .f0 = 700, .f1 = 700, .sweep = 0,
                         .attack = 0.0005f, .decay = 0.025f, .gain = 0.5f},
                        {.wave = Wave::Noise, .length = 0.03f, .attack = 0.0003f,
                         .decay = 0.005f, .gain = 0.4f, .filter = Filter::Band, .cut0 = 1800,
                         .cut1 = 1800, .q = 1.5f, .seed = s + 31}});
        // Time itself stops: a falling sweep into a low bell.
        layers("stop", Join({{.wave = Wave::Saw, .length = 0.7f, .f0 = 1200, .f1 = 80,
                              .sweep = 0.6f, .attack = 0.005f, .decay = 0.4f, .release = 0.1f,
                              .gain = 0.35f, .filter = Filter::Low, .cut0 = 5000, .cut1 = 400,
                              .cutSweep = 0.6f, .q = 2.5f}},
                            Bell(220, 1.4f, 0.6f), 0.15f));
      }
      break;
    }
    case Family::Shape: {
      const Wave w = id == "round" ? Wave::Sine : Wave::Triangle;
      // The round tower's base is 660 Hz and the triangle's 990 Hz. Fire rises to it from 0.8 of
      // its value, 528 to 660 Hz for the round, while a hit falls from 1.5 to 0.7 of it, 990 to
      // 462 Hz.
      const float f = 660 * p;
      layers("fire", {{.wave = w, .length = 0.15f, .f0 = f * 0.8f, .f1 = f, .sweep = 0.02f,
                       .attack = 0.002f, .decay = 0.05f, .gain = 1.0f}});
      layers("hit", {{.wave = w, .length = 0.1f, .f0 = f * 1.5f, .f1 = f * 0.7f, .sweep = 0.06f,
                      .attack = 0.001f, .decay = 0.03f, .gain = 1.0f}});
      // The notes ignore the kind's pitch, so both shapes play the same three and differ by their
      // wave.
      layers("skill", Notes(w, {76, 81, 88}, 0.07f, 0.3f, 1.0f));
      break;
    }
    case Family::Instrument: {
      // Notes of the A minor chord, so a tower's shots sit in the key of the music.
      add("fire", [id] { return InstrumentNotes(id, {69}, 0, 0.25f); });
      // Instrument voices write samples straight into a buffer, so a hit cannot be joined as
      // layers. Both parts are rendered first and then mixed, with the impact at half gain to keep
      // the note in front. Id and s are captured by value for use after this call.
      add("hit", [id, s] {
        return Mix(InstrumentNotes(id, {76}, 0, 0.12f), Make(Impact(1.2f, s + 9)), 0.5f);
      });
      add("skill", [id] { return InstrumentNotes(id, {57, 60, 64, 69}, 0.07f, 0.4f); });
      // The zero step sounds the three notes together, as a chord over a quiet, short blast.
      add("burst", [id, s] {
        return Mix(InstrumentNotes(id, {57, 64, 69}, 0.0f, 0.35f), Make(Blast(0.5f, s + 3)),
                   0.35f);
      });
      add("wave", [id] { return InstrumentNotes(id, {64, 69}, 0.09f, 0.4f); });
      add("ring", [id] {
        // A sine climbing two octaves from 220 Hz, mixed with note 57, which is also 220 Hz before
        // the instrument's own shift.
        Layers ring{{.wave = Wave::Sine, .length = 0.5f, .f0 = 220, .f1 = 880, .sweep = 0.4f,
                     .attack = 0.01f, .decay = 0.2f, .release = 0.08f, .gain = 0.6f,
                     .tremRate = 24, .tremDepth = 0.5f}};
        return Mix(Make(ring), InstrumentNotes(id, {57}, 0, 0.4f));
      });
      break;
    }
    case Family::Planet: {
      Layers fire = Whoosh(p, 0.35f, s);
      if (id == "sun" || id == "mars") fire = Join(fire, Blast(0.35f, s + 1));  // fiery crackle
      layers("fire", fire);
      Layers hit = Thud(p, s + 9);
      // The bell follows the kind's pitch: 1320 * 1.3 = 1716 Hz for uranus and 1518 Hz for
      // neptune. Saturn's bell below stays at 440 Hz.
      if (id == "uranus" || id == "neptune") hit = Join(hit, Bell(1320 * p, 0.4f, 0.25f));
      if (id == "saturn") hit = Join(hit, Bell(440, 0.6f, 0.3f));
      layers("hit", hit);
      // The bell enters 0.3 s into the whoosh and rings past its end, to 1.3 s.
      layers("skill", Join(Whoosh(p * 0.7f, 0.9f, s + 13), Bell(110 * p, 1.0f, 0.5f), 0.3f));
      // Blast takes no pitch, so the planets' blasts differ by their noise seed alone.
      layers("blast", Blast(1.1f, s + 17));
      break;
    }
  }
}

// ---- everything that is not a tower's own ---------------------------------------------------

void AddGeneral(Table& t) {
  // Names are given in full here, unlike the prefixed ones in AddKind.
  auto layers = [&](const std::string& name, Layers l) {
    t.emplace_back(name, [l] { return Make(l); });
  };
  // Built once and stored under three names, so these buttons sound alike; a change here reaches
  // all three.
  const Layers click = {
      {.wave = Wave::Sine, .length = 0.05f, .f0 = 1800, .f1 = 1500, .sweep = 0.01f,
       .attack = 0.0005f, .decay = 0.01f, .gain = 0.8f},
      {.wave = Wave::Noise, .length = 0.02f, .attack = 0.0003f, .decay = 0.003f, .gain = 0.4f,
       .filter = Filter::High, .cut0 = 4000, .cut1 = 4000, .seed = 3}};
  layers("sfx_click", click);
  layers("sfx_ui_click", click);
  layers("sfx_button", click);
  layers("sfx_ui_back", {{.wave = Wave::Sine, .length = 0.06f, .f0 = 1200, .f1 = 800,
                          .sweep = 0.03f, .attack = 0.0005f, .decay = 0.012f, .gain = 0.8f}});
  layers("sfx_ui_open", Notes(Wave::Sine, {81, 88}, 0.04f, 0.08f, 0.8f));
  layers("sfx_ui_close", Notes(Wave::Sine, {88, 81}, 0.04f, 0.08f, 0.8f));
  // Two equal low buzzes with 0.03 s of silence between them: the first ends at 0.09 s and the
  // second starts at 0.12 s.
  layers("sfx_error", {{.wave = Wave::Square, .length = 0.09f, .f0 = 150, .f1 = 150, .sweep = 0,
                        .attack = 0.003f, .gain = 0.5f, .filter = Filter::Low, .cut0 = 1500,
                        .cut1 = 1500},
                       {.wave = Wave::Square, .start = 0.12f, .length = 0.12f, .f0 = 150,
                        .f1 = 150, .sweep = 0, .attack = 0.003f, .gain = 0.5f,
                        .filter = Filter::Low, .cut0 = 1500, .cut1 = 1500}});
  // Shared by the coin and buy clips; buying adds a click at the start.
  const Layers coin = Notes(Wave::Square, {83, 88}, 0.07f, 0.3f, 0.6f);
  layers("sfx_coin", coin);
  layers("sfx_buy", Join(coin, Click(0, 1, 0.6f, 5)));
  layers("sfx_sell", Notes(Wave::Square, {88, 83, 88}, 0.06f, 0.25f, 0.6f));
  // The noise swells for 0.08 s as its band rises, and two notes answer it from 0.12 s.
  layers("sfx_refresh", Join({{.wave = Wave::Noise, .length = 0.25f, .attack = 0.08f,
                               .decay = 0.08f, .gain = 0.6f, .filter = Filter::Band,
                               .cut0 = 800, .cut1 = 5000, .cutSweep = 0.2f, .q = 2.0f,
                               .seed = 9}},
                             Notes(Wave::Triangle, {76, 81}, 0.05f, 0.12f, 0.5f), 0.12f));
  // Five rising notes lasting 4 * 0.07 + 0.5 = 0.78 s. The same recipe is stored under both
  // spellings, so edit the two together.
  layers("sfx_levelup", Notes(Wave::Square, {69, 72, 76, 81, 84}, 0.07f, 0.5f, 0.5f));
  layers("sfx_level_up", Notes(Wave::Square, {69, 72, 76, 81, 84}, 0.07f, 0.5f, 0.5f));
  // Repeated under the star-up name below; the two stay equal only while both are edited alike.
  // The bell enters with the fourth note, at 3 * 0.05 = 0.15 s.
  layers("sfx_merge", Join(Notes(Wave::Triangle, {81, 84, 88, 93}, 0.05f, 0.4f, 0.6f),
                           Bell(1760, 0.6f, 0.2f), 0.15f));
  layers("sfx_star_up", Join(Notes(Wave::Triangle, {81, 84, 88, 93}, 0.05f, 0.4f, 0.6f),
                             Bell(1760, 0.6f, 0.2f), 0.15f));
  layers("sfx_place", Thud(1.4f, 19));
  layers("sfx_drop", Thud(1.4f, 19));
  layers("sfx_pickup", Blip(0.8f, 0.08f));
  // The stings: the win rises into A major, the loss falls into the low A.
  layers("sfx_win", Join(Notes(Wave::Square, {69, 73, 76}, 0.12f, 0.15f, 0.4f),
                         Join(Notes(Wave::Saw, {81}, 0, 1.2f, 0.35f),
                              Notes(Wave::Square, {76}, 0, 1.2f, 0.25f)), 0.36f));
  // Four slow falling notes, the last starting at 0.9 s and held until 2.1 s.
  layers("sfx_lose", Notes(Wave::Saw, {64, 62, 60, 57}, 0.3f, 1.2f, 0.5f));
  // The second note is a fifth above the first and enters at 0.25 s, before the first has ended at
  // 0.35 s.
  layers("sfx_wave_start", Join(Notes(Wave::Saw, {57}, 0, 0.35f, 0.5f),
                                Notes(Wave::Saw, {64}, 0, 0.6f, 0.5f), 0.25f));
  // The pitch stays at 55 Hz apart from a slow vibrato; the growl comes from the resonant filter
  // opening from 300 to 1500 Hz over 0.8 s.
  layers("sfx_boss", {{.wave = Wave::Saw, .length = 1.2f, .f0 = 55, .f1 = 55, .sweep = 0,
                       .attack = 0.05f, .decay = 0.5f, .release = 0.2f, .gain = 0.6f,
                       .filter = Filter::Low, .cut0 = 300, .cut1 = 1500, .cutSweep = 0.8f,
                       .q = 3.0f, .vibRate = 3, .vibDepth = 0.3f}});
  // Enemies.
  const Layers death = {
      {.wave = Wave::Sine, .length = 0.3f, .f0 = 420, .f1 = 70, .sweep = 0.25f,
       .attack = 0.002f, .decay = 0.1f, .release = 0.05f, .gain = 0.8f},
      {.wave = Wave::Noise, .length = 0.25f, .attack = 0.002f, .decay = 0.06f, .gain = 0.6f,
       .filter = Filter::Low, .cut0 = 3000, .cut1 = 300, .cutSweep = 0.2f, .seed = 23}};
  // One falling sound serves both enemy names here and the fighter death at the end of the
  // function.
  layers("sfx_enemy_death", death);
  layers("sfx_enemy_die", death);
  // Enemy hits and attacks use the common impact at lower pitches, 0.8 and 0.6, against 1.0 for
  // the fighter's attack.
  layers("sfx_enemy_hit", Impact(0.8f, 29));
  layers("sfx_enemy_attack", Impact(0.6f, 31));
  layers("sfx_enemy_shoot", Shot(1.3f, 0.5f, 0.5f, 37));
  layers("sfx_enemy_skill", Zap(0.6f, 0.4f, 41));
  layers("sfx_enemy_heal", Notes(Wave::Sine, {72, 76, 79, 84}, 0.06f, 0.4f, 0.7f));
  layers("sfx_enemy_shield", Join(Bell(880, 0.6f, 0.5f), Whoosh(1.5f, 0.3f, 43)));
  layers("sfx_enemy_invisible", Whoosh(1.8f, 0.5f, 47));
  layers("sfx_enemy_summon", Join(Whoosh(0.7f, 0.6f, 53), Notes(Wave::Saw, {45, 52}, 0.2f, 0.4f,
                                                                0.3f)));
  layers("sfx_enemy_ban", {{.wave = Wave::Square, .length = 0.4f, .f0 = 110, .f1 = 90,
                            .sweep = 0.3f, .attack = 0.005f, .decay = 0.2f, .gain = 0.5f,
                            .filter = Filter::Low, .cut0 = 1200, .cut1 = 1200,
                            .tremRate = 20, .tremDepth = 0.7f}});
  // Slow and haste mirror each other: this one falls from 600 to 200 Hz with a lazy wobble, the
  // next rises from 300 to 1200 Hz with a faster one.
  layers("sfx_enemy_slow", {{.wave = Wave::Triangle, .length = 0.5f, .f0 = 600, .f1 = 200,
                             .sweep = 0.45f, .attack = 0.01f, .decay = 0.25f, .gain = 0.8f,
                             .vibRate = 8, .vibDepth = 1.0f}});
  layers("sfx_enemy_haste", {{.wave = Wave::Triangle, .length = 0.35f, .f0 = 300, .f1 = 1200,
                              .sweep = 0.3f, .attack = 0.01f, .decay = 0.2f, .gain = 0.8f,
                              .vibRate = 14, .vibDepth = 1.0f}});
  layers("sfx_boss_blast", Blast(1.4f, 59));
  // The same size and seed under two names, so both clips come out identical.
  layers("sfx_blast", Blast(1.0f, 61));
  layers("sfx_explosion", Blast(1.0f, 61));
  layers("sfx_crit", Join(Impact(1.4f, 67), Click(0, 1.5f, 0.8f, 71)));
  layers("sfx_burn", Blast(0.3f, 73));
  layers("sfx_freeze", Bell(1568, 0.5f, 0.5f));
  // A fall of one semitone, from 57 to 56, with the second note held longer.
  layers("sfx_lose_life", Notes(Wave::Square, {57, 56}, 0.1f, 0.25f, 0.5f));
  layers("sfx_fighter_attack", Impact(1.0f, 79));
  layers("sfx_fighter_death", death);
}

}  // namespace

// The table is built on the first call and kept until the program ends, so the returned reference
// stays valid. C++ runs the initialiser once even if several threads call together. Kinds come
// first and general clips after, and nothing removes a name added twice. Entries hold recipes, not
// samples: each run of a recipe renders its clip anew.
const std::vector<std::pair<std::string, ClipRecipe>>& ClipTable() {
  static const Table table = [] {
    Table t;
    for (const Kind& k : kKinds) AddKind(t, k);
    AddGeneral(t);
    return t;
  }();
  return table;
}

}  // namespace td::synth
