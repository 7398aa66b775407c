#pragma once
// The developer's device input screen: live readings of every finger on the screen (with a marker
// under each), the finger count and the motion sensors, as the device reports them. Nothing in the
// game's rules reads these readings; the screen only shows them.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace td {

class DeviceInputScreen : public Behaviour {
 public:
  Ref<Text> fingerText;         // how many fingers are down
  Ref<Text> touchText;          // one line per touch point: id, position, phase
  Ref<Text> accelerometerText;  // m/s^2, gravity included
  Ref<Text> gyroscopeText;      // degrees per second
  Ref<Text> attitudeText;       // alpha, beta, gamma in degrees
  Ref<Object> markerPrefab;     // template of the marker drawn under a finger
  Ref<Object> markerParent;     // a full-screen rect; markers sit in it by reference pixels
  // Texts are rewritten every this many frames (about ten times a second): each new string is a
  // new text texture, so every frame would be wasteful and unreadable anyway.
  int refreshFrames = 6;
  int listedTouches = 10;  // lines the touch list keeps room for
  std::string noSensorText = "no sensor";
  std::string noTouchText = "-";
  Color markerColor{0.35f, 0.85f, 1.0f, 1.0f};  // a finger that is down
  Color liftedColor{1.0f, 0.55f, 0.3f, 0.8f};   // its last frame, ended or cancelled

  void Start() override;
  void Update() override;
  // Back to the stage choice (the device's back action does the same).
  void Back();

  TD_REFLECT(DeviceInputScreen)

 private:
  void RefreshTexts();
  void PlaceMarkers();
  Object* Marker(size_t i);

  std::vector<Ref<Object>> markers_;
  int sinceRefresh_ = 0;
};

}  // namespace td
