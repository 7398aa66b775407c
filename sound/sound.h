#pragma once
// Every clip and music track of the game, synthesised by our own code into PCM. Knows nothing of
// SDL: the front end hands the samples to its mixer.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace td {

// Every sound is synthesised as one channel, so it is kept as one: a track's place between the
// speakers is its pan, which the player applies (left gain min(1, 1 - pan), right min(1, 1 + pan)).
struct Pcm {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved when there is more than one channel
  bool loop = false;
  float pan = 0;  // -1 left .. 1 right
  float LeftGain() const { return pan > 0 ? 1 - pan : 1; }
  float RightGain() const { return pan < 0 ? 1 + pan : 1; }
  double Seconds() const {
    return samples.empty() ? 0.0 : double(samples.size()) / channels / sampleRate;
  }
};

// The instrument music: one tempo, one key, one length, so that every track loops in step with
// the others when all start together with the stage.
inline constexpr double kMusicBpm = 120;
inline constexpr int kMusicBars = 8;  // of four beats, A minor
inline constexpr double kMusicSeconds = kMusicBars * 4 * 60.0 / kMusicBpm;

// "music_guitar", "music_bass", ... one per instrument kind.
const std::vector<std::string>& MusicTrackNames();

// True for every name the sound module can make (the data loader's sound check).
bool IsKnownSound(const std::string& name);

class SoundBook {
 public:
  SoundBook();
  ~SoundBook();
  bool Has(const std::string& name) const;
  // Synthesised on first use, then cached (the pointer lives as long as the book); null for a
  // name we do not make. Every clip is 44.1 kHz mono, peaking near -6 dBFS.
  const Pcm* Get(const std::string& name);
  // Makes everything up front (at start-up), on worker threads; clips already made are kept.
  void MakeAll();
  // The same for these names only (what the game's data uses); the rest wait for Get. Unknown
  // names are skipped.
  void Make(const std::vector<std::string>& names);
  // Frees a clip once its player has its own copy; a later Get makes it again.
  void Release(const std::string& name) { made_.erase(name); }
  std::vector<std::string> Names() const;  // sorted

 private:
  void MakeMusic();
  std::map<std::string, std::unique_ptr<Pcm>> made_;
};

}  // namespace td
