#pragma once
// Sound as the game asks for it: clips played once at a point, looping sources with a volume, a
// master volume. A backend makes the noise; the system keeps the record of everything played, so
// headless runs and tests can check it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace td {

class Engine;

// Where the sound goes: SDL2_mixer in the game, nothing headless. Volumes are before the
// master volume, which the backend applies.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void PlayOnce(const std::string& clip, float volume, const Vec3& at) = 0;
  virtual int StartLoop(const std::string& clip, float volume) = 0;  // an id for the calls below
  virtual void SetLoopVolume(int id, float volume) = 0;
  virtual void StopLoop(int id) = 0;
  virtual void SetMasterVolume(float volume) = 0;
};

// The default, for tests and td-sim: makes no sound (the system keeps the record of what played).
class HeadlessAudioBackend : public AudioBackend {
 public:
  void PlayOnce(const std::string&, float, const Vec3&) override {}
  int StartLoop(const std::string&, float) override { return ++next_; }
  void SetLoopVolume(int, float) override {}
  void StopLoop(int) override {}
  void SetMasterVolume(float) override {}

 private:
  int next_ = 0;
};

struct PlayedSound {
  std::string_view clip;  // the system keeps every clip name it has played
  float volume = 1;
  Vec3 at;
  bool loop = false;
  uint64_t frame = 0;
};

class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem();

  // Running loops carry over to the new backend.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  void PlayClipAtPoint(const SoundRef& clip, const Vec3& at, float volume = 1);

  float masterVolume() const { return master_; }
  void SetMasterVolume(float v);  // clamped to [0, 1]

  // The two sliders a player sets: loops are the music, one-shots the effects. Each scales what
  // its kind of sound asks for before it reaches the backend, at once for the loops already
  // playing; the record of what played keeps the volumes as asked.
  float musicVolume() const { return music_; }
  void SetMusicVolume(float v);  // clamped to [0, 1]
  float effectVolume() const { return effect_; }
  void SetEffectVolume(float v);  // clamped to [0, 1]

  // Loops, by an id of this system (stable across backend changes). Unknown ids are ignored.
  int StartLoop(const std::string& clip, float volume, const Vec3& at);
  void SetLoopVolume(int id, float volume);
  void StopLoop(int id);
  struct Loop {
    std::string clip;
    float volume = 1;
  };
  const std::map<int, Loop>& loops() const { return loops_; }

  // How long a clip plays, so a one-shot source knows when it is done; the sound module
  // tells the lengths of the clips it makes. Unknown clips count as done after their frame.
  void SetClipLength(const std::string& clip, double seconds) { lengths_[clip] = seconds; }
  double ClipLength(const std::string& clip) const;

  // What was started lately, oldest first: at least the last kPlayedKept sounds (a long match
  // keeps no endless history).
  static constexpr size_t kPlayedKept = 4096;
  const std::vector<PlayedSound>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  float master_ = 1;
  float music_ = 1;
  float effect_ = 1;
  int nextLoop_ = 0;
  std::map<int, Loop> loops_;
  std::map<int, int> backendIds_;
  std::unordered_map<std::string, double> lengths_;
  std::vector<PlayedSound> played_;
  std::unordered_set<std::string> playedNames_;  // what played_ points into
  void Record(const std::string& clip, float volume, const Vec3& at, bool loop);
};

// A sound on an object: a looping track (instrument music) or a clip played on demand.
class AudioSource : public Behaviour {
 public:
  SoundRef clip;
  bool loop = false;
  float volume = 1;
  bool playOnAwake = false;

  void Play();  // restarts if already playing
  void Stop();
  bool isPlaying() const;
  void SetVolume(float v);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;  // passes on volume changes made by writing `volume`
  void OnDestroy() override;

  TD_REFLECT(AudioSource)

 private:
  int loopId_ = 0;
  float sentVolume_ = 0;
  uint64_t oneShotEnd_ = 0;  // frame after which a one-shot has finished
};

}  // namespace td
