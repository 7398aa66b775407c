/*
 * Copies the input system's device readings to the screen at two paces. Update moves the markers
 * each frame and counts frames towards the next rewrite of the texts, which RefreshTexts does in
 * one go. Markers are created on demand, kept in markers_ and hidden when spare, so they are
 * reused from touch to touch.
 */
#include "game/presentation/DeviceInputScreen.h"

#include <cstdio>

#include "engine/core/reflect_define.h"
#include "engine/input/input.h"
#include "game/match/SceneNames.h"

namespace td {

namespace {

const char* PhaseWord(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "canceled";
  }
  // With no default label in the switch, a compiler can warn about a phase that is not handled; an
  // unexpected value still prints something.
  return "?";
}

bool Lifted(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// Three axes and how many readings came so far (a steady counter says the sensor went quiet).
std::string SensorLine(const SensorReading& r, const char* a, const char* b, const char* c, const std::string& none) {
  if (!r.available) return none;
  char buf[160];
  // The fixed width and forced sign keep the columns steady while values change: 9.81 becomes
  // +9.81 with three spaces before it.
  std::snprintf(buf, sizeof buf, "%s %+8.2f   %s %+8.2f   %s %+8.2f   #%llu", a, static_cast<double>(r.value.x), b,
                static_cast<double>(r.value.y), c, static_cast<double>(r.value.z),
                static_cast<unsigned long long>(r.count));
  return buf;
}

}  // namespace

void DeviceInputScreen::Start() { RefreshTexts(); }

void DeviceInputScreen::Update() {
  if (engine().input().backPressed()) {
    // Leaves at once, since nothing drawn here matters after the scene change is requested.
    Back();
    return;
  }
  // Markers follow the fingers every frame (a quick tap shows for its one frame); the texts less often.
  PlaceMarkers();
  // With refreshFrames at 6 the texts change on every sixth frame; RefreshTexts itself resets the
  // counter, so the call from Start begins a full interval too.
  if (++sinceRefresh_ >= refreshFrames) RefreshTexts();
}

void DeviceInputScreen::Back() { engine().LoadScene(names::Chosestage); }

void DeviceInputScreen::RefreshTexts() {
  sinceRefresh_ = 0;
  const DeviceReadings& d = engine().input().device();
  if (fingerText) fingerText->text = std::to_string(d.fingerCount());
  if (touchText) {
    std::string list;
    int lines = 0;
    const auto& touches = d.touches();
    for (size_t i = 0; i < touches.size(); ++i) {
      // The last line becomes a summary only when more than one touch is left for it. With 10
      // lines, 12 touches give nine entries and "+3 more", while exactly 10 touches are all
      // listed.
      if (lines == listedTouches - 1 && touches.size() - i > 1) {
        list += "+" + std::to_string(touches.size() - i) + " more";
        ++lines;
        break;
      }
      const auto& p = touches[i];
      char buf[120];
      std::snprintf(buf, sizeof buf, "#%lld   x %6.0f   y %6.0f   %s", static_cast<long long>(p.id),
                    static_cast<double>(p.position.x), static_cast<double>(p.position.y), PhaseWord(p.phase));
      if (lines > 0) list += "\n";
      list += buf;
      ++lines;
    }
    // The placeholder counts as a line, so the padding below still ends at the same height.
    if (lines == 0) {
      list = noTouchText;
      lines = 1;
    }
    // Blank lines keep the list's height, so its first line stays put as fingers come and go.
    for (; lines < listedTouches; ++lines) list += "\n ";
    touchText->text = list;
  }
  if (accelerometerText) accelerometerText->text = SensorLine(d.accelerometer(), "x", "y", "z", noSensorText);
  if (gyroscopeText) gyroscopeText->text = SensorLine(d.gyroscope(), "x", "y", "z", noSensorText);
  if (attitudeText) attitudeText->text = SensorLine(d.attitude(), "alpha", "beta", "gamma", noSensorText);
}

// Returns the marker for position i in the touch list, creating those up to i as needed. Without a
// template or a parent it returns null, and the caller gives up for this frame.
Object* DeviceInputScreen::Marker(size_t i) {
  while (markers_.size() <= i) {
    if (!markerPrefab || !markerParent) return nullptr;
    Object* m = Instantiate(*markerPrefab, {}, 0, markerParent.get());
    m->localPosition = {0, 0, 0};  // placed by its anchors alone
    markers_.emplace_back(m);
  }
  return markers_[i].get();
}

void DeviceInputScreen::PlaceMarkers() {
  const auto& touches = engine().input().device().touches();
  for (size_t i = 0; i < touches.size(); ++i) {
    // Markers go by list position, not by finger: when an earlier touch disappears, a later one
    // takes over its marker, so position, colour and label are all set again.
    Object* m = Marker(i);
    if (!m) return;
    const auto& p = touches[i];
    m->SetActive(true);
    if (auto* rect = m->GetComponent<RectTransform>()) rect->anchoredPosition = p.position;
    if (auto* image = m->GetComponent<Image>()) image->color = Lifted(p.phase) ? liftedColor : markerColor;
    if (Object* label = m->FindChild("Label"))
      if (auto* t = label->GetComponent<Text>()) {
        std::string id = "#" + std::to_string(p.id);
        // Compared first because this runs each frame and a new string costs a new text texture.
        if (t->text != id) t->text = id;
      }
  }
  // Markers beyond the current touches are hidden, not destroyed, ready for the next finger.
  for (size_t i = touches.size(); i < markers_.size(); ++i)
    if (Object* m = markers_[i].get(); m && m->activeSelf()) m->SetActive(false);
}

TD_FIELDS_OF(DeviceInputScreen, Behaviour)
  TD_FIELD(fingerText) TD_FIELD(touchText) TD_FIELD(accelerometerText) TD_FIELD(gyroscopeText)
  TD_FIELD(attitudeText) TD_FIELD(markerPrefab) TD_FIELD(markerParent) TD_FIELD(refreshFrames)
  TD_FIELD(listedTouches) TD_FIELD(noSensorText) TD_FIELD(noTouchText) TD_FIELD(markerColor) TD_FIELD(liftedColor)
  TD_METHOD(Back)
TD_FIELDS_END

}  // namespace td
