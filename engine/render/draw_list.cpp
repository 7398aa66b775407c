/*
 * Flattens a live scene into a plain list in draw order. One walk over the live behaviours copies
 * sprites and lines into sortable entries and sets sliders aside; the sorted entries go into the
 * list first. The sliders then refresh their fills, and the canvases are walked last, so UI items
 * follow the world items. Items refer to their object by handle.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace td {

namespace {

// The sort keys travel beside the item because a line has no single position to read z from. `seq`
// numbers entries as the walk meets them and settles ties, which std::sort alone would leave in
// any order.
struct WorldEntry {
  int sortingOrder;
  float z;
  size_t seq;
  DrawItem item;
};

void AddUiItems(Object& o, const Canvas& canvas, float textScale, std::vector<DrawItem>& out) {
  bool placed = false;
  UiPlacement at;
  // The placement is worked out for the first item only, so an object with nothing to draw skips
  // PlaceUi and several items on one object share the result.
  auto base = [&](DrawItem::Kind kind) {
    if (!placed) {
      at = PlaceUi(o);
      placed = true;
    }
    DrawItem d;
    d.kind = kind;
    d.object = o.handle();
    d.rect = at.screenRect;
    d.rotation = at.rotation;
    d.worldCanvas = canvas.isWorldSpace();
    d.sortingOrder = canvas.sortingOrder;
    return d;
  };
  for (const auto& b : o.behaviours()) {
    if (!b->enabled()) continue;
    if (auto* img = dynamic_cast<const Image*>(b.get())) {
      DrawItem d = base(DrawItem::Kind::UiImage);
      d.sprite = img->sprite.name;
      d.color = img->color;
      d.fillAmount = Clamp(img->fillAmount, 0, 1);
      d.preserveAspect = img->preserveAspect;
      out.push_back(std::move(d));
    } else if (auto* btn = dynamic_cast<const Button*>(b.get())) {
      if (!btn->sprite) continue;  // a button usually shows through an Image beside it
      DrawItem d = base(DrawItem::Kind::UiImage);
      d.sprite = btn->sprite.name;
      d.color = btn->color;
      out.push_back(std::move(d));
    } else if (auto* txt = dynamic_cast<const Text*>(b.get())) {
      DrawItem d = base(DrawItem::Kind::UiText);
      d.text = txt->text;
      d.color = txt->color;
      // `at` is filled in by base(), so this must stay after that call. A size of 30 at pixelScale
      // 0.5 and textScale 1.2 gives 18.
      d.fontSize = txt->fontSize * at.pixelScale * textScale;
      d.alignment = txt->alignment;
      out.push_back(std::move(d));
    }
  }
}

}  // namespace

DrawList BuildDrawList(Scene& scene) {
  DrawList list;
  const Camera* cam = Camera::MainOf(scene);
  list.background = cam->backgroundColor;
  list.cameraCenter = cam->center();
  list.orthographicSize = cam->orthographicSize;

  std::vector<WorldEntry> world;
  std::vector<Slider*> sliders;
  size_t seq = 0;
  scene.ForEachLiveBehaviour([&](Behaviour& b) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(&b)) {
      if (!s->sprite) return;
      const Object& o = s->object();
      DrawItem d;
      d.kind = DrawItem::Kind::Sprite;
      d.object = o.handle();
      d.sortingOrder = s->sortingOrder;
      d.sprite = s->sprite.name;
      d.color = s->color;
      d.flipX = s->flipX;
      d.position = o.position();
      d.rotation = o.rotation();
      d.scale = o.lossyScale();
      world.push_back({s->sortingOrder, d.position.z, seq++, std::move(d)});
    } else if (auto* l = dynamic_cast<LineRenderer*>(&b)) {
      // Only the first two points are drawn; with fewer there is no segment.
      if (l->positions.size() < 2) return;
      DrawItem d;
      d.kind = DrawItem::Kind::Line;
      d.object = l->object().handle();
      d.sortingOrder = l->sortingOrder;
      d.sprite = l->texture.name;
      d.start = l->WorldStart();
      d.end = l->WorldEnd();
      d.startWidth = l->startWidth;
      d.endWidth = l->endWidth;
      d.startColor = l->startColor;
      d.endColor = l->endColor;
      d.colorKeys = l->colorKeys;
      d.alphaKeys = l->alphaKeys;
      d.color = l->Evaluate(0);
      d.textureMode = l->textureMode;
      d.textureScale = l->textureScale;
      d.textureOffset = l->textureOffset;
      d.material = l->material;
      // A line sorts by its midpoint: ends at z 2 and 4 give 3, so within one sortingOrder it is
      // drawn after a sprite at z 5 and before one at z 1.
      float z = (d.start.z + d.end.z) / 2;
      world.push_back({l->sortingOrder, z, seq++, std::move(d)});
    } else if (auto* sl = dynamic_cast<Slider*>(&b)) {
      sliders.push_back(sl);
    }
  });
  // Larger z is farther back, so it is drawn first.
  std::sort(world.begin(), world.end(), [](const WorldEntry& a, const WorldEntry& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.z != b.z) return a.z > b.z;
    return a.seq < b.seq;
  });
  list.items.reserve(world.size());
  for (auto& w : world) list.items.push_back(std::move(w.item));

  // Bars show the value code wrote this frame, even if it bypassed SetValue.
  for (Slider* s : sliders) s->UpdateFill();
  const float textScale = scene.engine().textScale();
  for (Canvas* c : CanvasesInDrawOrder(scene))
    for (Object* o : UiObjectsInDrawOrder(*c)) AddUiItems(*o, *c, textScale, list.items);
  return list;
}

}  // namespace td
