#include "engine/core/scene.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/components.h"
#include "engine/core/engine.h"

namespace td {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() { DestroyAll(); }

void Scene::DestroyAll() {
  destroyingAll_ = true;
  // OnDestroy may create objects (a death effect): they go too, within a bounded number of rounds
  // so that a chain of spawns on destruction cannot keep the scene alive forever.
  for (int round = 0; round < 64 && !order_.empty(); ++round) {
    for (Object* o : roots()) Destroy(o);
    FlushDestroyed();
  }
  destroyingAll_ = false;
}

void Scene::Adopt(Object* o) {
  ++queryVersion_;
  o->scene_ = this;
  o->seq_ = nextSeq_++;
  order_.push_back(o);
  byTag_[o->tag_].push_back(o);
}

Object* Scene::CreateObject(std::string name, Object* parent) { return CreateTagged(std::move(name), parent, nullptr); }

Object* Scene::CreateTagged(std::string name, Object* parent, const std::string* tag) {
  std::unique_ptr<Object> o(new Object());
  o->name = std::move(name);
  if (tag) o->tag_ = *tag;  // indexed once under its own tag, not first as untagged
  Object* raw = o.get();
  owned_.push_back(std::move(o));
  Adopt(raw);
  if (parent && parent->scene_ == this) {
    raw->parent_ = parent;
    parent->children_.push_back(raw);
  }
  return raw;
}

void Scene::IndexTag(Object* o, const std::string& oldTag) {
  ++queryVersion_;
  // Each list is in creation order: the object is found and placed by its order, not by a walk.
  auto bySeq = [](const Object* a, const Object* b) { return a->seq_ < b->seq_; };
  auto& from = byTag_[oldTag];
  auto it = std::lower_bound(from.begin(), from.end(), o, bySeq);
  if (it != from.end() && *it == o) from.erase(it);
  else from.erase(std::remove(from.begin(), from.end(), o), from.end());
  auto& to = byTag_[o->tag_];
  to.insert(std::upper_bound(to.begin(), to.end(), o, bySeq), o);
}

const std::vector<Object*>* Scene::TagList(std::string_view tag) const {
  // Game code asks for the same few tags every frame: the last ones asked for are remembered
  // (lists stay where they are: the index never drops one), which spares hashing the name.
  for (const TagMemo& m : tagMemo_)
    if (m.list && m.name.size() == tag.size() && std::equal(tag.begin(), tag.end(), m.name.begin())) return m.list;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return nullptr;
  TagMemo& slot = tagMemo_[tagMemoNext_++ % tagMemo_.size()];
  slot.name = it->first;  // a view of the index's own key
  slot.list = &it->second;
  return slot.list;
}

size_t Scene::CountWithTag(std::string_view tag) const {
  size_t n = 0;
  ForEachWithTag(tag, [&n](Object&) { ++n; });
  return n;
}

Object* Scene::FindIncludingHidden(std::string_view name) const {
  for (Object* o : order_)
    if (!o->dead_ && o->name == name) return o;
  return nullptr;
}

std::vector<Object*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  out.reserve(it->second.size());
  for (Object* o : it->second)
    if (!o->dead_ && o->activeInHierarchy()) out.push_back(o);
  return out;
}

Object* Scene::FindWithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return nullptr;
  for (Object* o : it->second)
    if (!o->dead_ && o->activeInHierarchy()) return o;
  return nullptr;
}

void Scene::CollectOfClass(const ClassInfo& want, std::vector<Behaviour*>& out, bool firstOnly) const {
  out.clear();
  size_t lists = 0;
  for (const auto& [info, list] : byClass_) {
    if (!info->IsA(want)) continue;
    for (Behaviour* b : list) {
      if (b->dead_ || !b->object_->activeInHierarchy()) continue;
      out.push_back(b);
      if (firstOnly) break;  // each list is in creation order: its first live one is its oldest
    }
    ++lists;
  }
  if (lists > 1) std::sort(out.begin(), out.end(), [](const Behaviour* a, const Behaviour* b) { return a->seq_ < b->seq_; });
  if (firstOnly && out.size() > 1) out.resize(1);
}

std::vector<Object*> Scene::roots() const {
  std::vector<Object*> r;
  for (Object* o : order_)
    if (!o->parent_ && !o->dead_) r.push_back(o);
  return r;
}

Object* Scene::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  auto slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (Object* o : order_)
      if (!o->dead_ && o->name == path && o->activeInHierarchy()) return o;
    return nullptr;
  }
  std::string_view first = path.substr(0, slash);
  for (Object* o : order_) {
    if (o->dead_ || o->parent_ || o->name != first) continue;
    if (Object* f = o->FindChild(path.substr(slash + 1))) return f;
  }
  return nullptr;
}

void Scene::OnBehaviourAdded(Behaviour* b) {
  b->seq_ = nextSeq_++;
  behaviours_.push_back(b);
  const ClassInfo& info = b->classInfo();
  byClass_[&info].push_back(b);
  // A class without a table of its own (made in code) may step: it is called like before.
  const bool own = info.type() == typeid(*b);
  if (!own || info.hasUpdate) updaters_.push_back(b);
  if (!own || info.hasLateUpdate) lateUpdaters_.push_back(b);
  if (batch_ > 0) wakeQueue_.push_back(b);
  else Sync(b);
}

void Scene::EndBatch() {
  if (--batch_ > 0) return;
  std::vector<Behaviour*> q;
  q.swap(wakeQueue_);
  for (Behaviour* b : q) Sync(b);
}

void Scene::Sync(Behaviour* b) {
  if (b->dead_ || !b->object_ || b->object_->dead_) return;
  if (batch_ > 0 && !b->awoken_) {
    // Nothing wakes while a tree is still being built; the batch's end wakes it.
    wakeQueue_.push_back(b);
    return;
  }
  bool active = b->object_->activeInHierarchy();
  if (active && !b->awoken_) {
    b->awoken_ = true;
    b->Awake();
    if (!b->started_ && !b->inStartQueue_) {
      b->inStartQueue_ = true;
      startQueue_.push_back(b);
    }
    if (b->dead_) return;
    active = b->object_->activeInHierarchy();
  }
  bool on = active && b->enabled_ && b->awoken_;
  if (on && !b->on_) {
    b->on_ = true;
    b->OnEnable();
  } else if (!on && b->on_) {
    b->on_ = false;
    b->OnDisable();
  }
  if (!active && b->wasActive_) engine_.routines().StopAllOf(b->handle());
  b->wasActive_ = active;
}

void Scene::RunStarts() {
  if (startQueue_.empty()) return;
  // The queue and its scratch copy trade places and keep their memory from frame to frame.
  std::vector<Behaviour*>& q = startScratch_;
  q.clear();
  q.swap(startQueue_);
  for (Behaviour* b : q) {
    if (b->dead_ || b->started_) {
      b->inStartQueue_ = false;
      continue;
    }
    if (!b->on_) {  // disabled: starts when it is first enabled
      startQueue_.push_back(b);
      continue;
    }
    b->inStartQueue_ = false;
    b->started_ = true;
    b->Start();
  }
}

void Scene::RunUpdates() {
  size_t n = updaters_.size();  // behaviours added now wait for their Start next frame
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = updaters_[i];
    if (b->on_ && b->started_ && !b->dead_) b->Update();
  }
}

void Scene::RunLateUpdates() {
  size_t n = lateUpdaters_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = lateUpdaters_[i];
    if (b->on_ && b->started_ && !b->dead_) b->LateUpdate();
  }
}

void Scene::Destroy(Object* o) {
  if (!o || o->scene_ != this || o->pendingDestroy_ || o->dead_) return;
  o->pendingDestroy_ = true;
  // Children go with their parent; mark them so pendingDestroy() answers for the whole tree.
  std::vector<Object*>& stack = destroyWalk_;
  stack.assign(o->children_.begin(), o->children_.end());
  while (!stack.empty()) {
    Object* c = stack.back();
    stack.pop_back();
    c->pendingDestroy_ = true;
    stack.insert(stack.end(), c->children_.begin(), c->children_.end());
  }
  destroyQueue_.push_back(o);
}

void Scene::Destroy(Behaviour* b) {
  if (!b || !b->object_ || b->object_->scene_ != this || b->removed_ || b->dead_) return;
  b->removed_ = true;
  removeQueue_.push_back(b);
}

namespace {
void CollectTree(Object* o, std::vector<Object*>& out) {
  out.push_back(o);
  for (Object* c : o->children()) CollectTree(c, out);
}
}  // namespace

void Scene::DestroyNow(Object* o) {
  // One object's tree at a time (callbacks only queue more), so the list keeps its memory.
  std::vector<Object*>& tree = destroyTree_;
  tree.clear();
  CollectTree(o, tree);
  for (Object* t : tree)
    for (size_t i = 0; i < t->behaviours_.size(); ++i) {
      Behaviour* b = t->behaviours_[i].get();
      if (b->on_) {
        b->on_ = false;
        b->OnDisable();
      }
    }
  for (Object* t : tree)
    for (size_t i = 0; i < t->behaviours_.size(); ++i) {
      Behaviour* b = t->behaviours_[i].get();
      if (b->awoken_ && !b->dead_) b->OnDestroy();
    }
  // OnDestroy may have added children or behaviours: collect the tree again before it goes.
  tree.clear();
  CollectTree(o, tree);
  for (Object* t : tree) {
    for (auto& b : t->behaviours_) {
      engine_.routines().StopAllOf(b->handle());
      engine_.invokes().Cancel(b->handle(), "");
      b->dead_ = true;
      NoteDead(*b);
    }
    t->dead_ = true;
    t->pendingDestroy_ = true;
    NoteDead(*t);
  }
  if (o->parent_) {
    auto& sib = o->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
    o->parent_ = nullptr;
  }
}

void Scene::NoteDead(const Object& o) {
  minDeadSeq_ = std::min(minDeadSeq_, o.seq_);
  const std::vector<Object*>* list = TagList(o.tag_);
  if (list && std::find(deadTags_.begin(), deadTags_.end(), list) == deadTags_.end())
    deadTags_.push_back(const_cast<std::vector<Object*>*>(list));
}

void Scene::NoteDead(const Behaviour& b) {
  minDeadSeq_ = std::min(minDeadSeq_, b.seq_);
  auto it = byClass_.find(&b.classInfo());
  if (it != byClass_.end() && std::find(deadClasses_.begin(), deadClasses_.end(), &it->second) == deadClasses_.end())
    deadClasses_.push_back(&it->second);
}

void Scene::FlushDestroyed() {
  if (destroyQueue_.empty() && removeQueue_.empty()) return;
  ++queryVersion_;
  std::vector<std::unique_ptr<Behaviour>>& graveyard = graveyard_;
  graveyard.clear();
  while (!destroyQueue_.empty() || !removeQueue_.empty()) {
    std::vector<Object*>& objs = flushObjects_;
    objs.clear();
    objs.swap(destroyQueue_);
    std::vector<Behaviour*>& behs = flushBehaviours_;
    behs.clear();
    behs.swap(removeQueue_);
    for (Object* o : objs)
      if (!o->dead_) DestroyNow(o);
    for (Behaviour* b : behs) {
      if (b->dead_) continue;
      if (b->on_) {
        b->on_ = false;
        b->OnDisable();
      }
      if (b->awoken_) b->OnDestroy();
      engine_.routines().StopAllOf(b->handle());
      engine_.invokes().Cancel(b->handle(), "");
      b->dead_ = true;
      NoteDead(*b);
      auto& list = b->object_->behaviours_;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == b) {
          graveyard.push_back(std::move(*it));
          list.erase(it);
          break;
        }
    }
  }
  // Every list is in creation order: only its part from the oldest of the dead on is compacted,
  // and only the tag and class lists that held one of them. Most of what goes is young (shots,
  // effects), so this stays a short tail whatever the size of the scene.
  auto deadObj = [](const Object* o) { return o->dead_; };
  auto deadBeh = [](const Behaviour* b) { return !b || b->dead_; };
  const uint64_t from = minDeadSeq_;
  auto compact = [from](auto& list, auto dead) {
    auto start = std::partition_point(list.begin(), list.end(), [from](const auto* e) { return e->seq_ < from; });
    list.erase(std::remove_if(start, list.end(), dead), list.end());
  };
  compact(order_, deadObj);
  for (std::vector<Object*>* list : deadTags_) compact(*list, deadObj);
  compact(behaviours_, deadBeh);
  compact(updaters_, deadBeh);
  compact(lateUpdaters_, deadBeh);
  for (std::vector<Behaviour*>* list : deadClasses_) compact(*list, deadBeh);
  // The queues are short and not in creation order.
  startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), deadBeh), startQueue_.end());
  wakeQueue_.erase(std::remove_if(wakeQueue_.begin(), wakeQueue_.end(), deadBeh), wakeQueue_.end());
  auto ownedStart = std::partition_point(owned_.begin(), owned_.end(),
                                         [from](const std::unique_ptr<Object>& p) { return p->seq_ < from; });
  std::vector<std::unique_ptr<Object>>& gone = goneObjects_;
  gone.clear();
  // The living keep their order (a library stable partition would take a buffer every time).
  auto keep = ownedStart;
  for (auto it = ownedStart; it != owned_.end(); ++it) {
    if ((*it)->dead_) gone.push_back(std::move(*it));
    else *keep++ = std::move(*it);
  }
  owned_.erase(keep, owned_.end());
  minDeadSeq_ = UINT64_MAX;
  deadTags_.clear();
  deadClasses_.clear();
  // Deleting last: every list above is clean, then handles go empty as the objects die.
  gone.clear();
  graveyard.clear();
}

Object* Scene::Instantiate(const Object& source, const Vec3& position, float rotation, Object* parent) {
  BeginBatch();
  // The scratch lists keep their memory from copy to copy; a copy made while another is being
  // made (none is today: nothing wakes before the batch ends) gets lists of its own.
  CloneMap localMap;
  std::vector<std::pair<const Behaviour*, Behaviour*>> localPairs;
  const bool nested = cloning_++ > 0;
  CloneMap& map = nested ? localMap : cloneMap_;
  auto& pairs = nested ? localPairs : clonePairs_;
  map.Clear();
  pairs.clear();
  struct Cloner {
    Scene& scene;
    CloneMap& map;
    std::vector<std::pair<const Behaviour*, Behaviour*>>& pairs;
    Object* Clone(const Object& src, Object* parent) {
      Object* c = scene.CreateTagged(src.name, parent, &src.tag_);
      c->active_ = src.active_;
      c->localPosition = src.localPosition;
      c->localRotation = src.localRotation;
      c->localScale = src.localScale;
      map.Add(src.handle(), c->handle());
      for (const auto& sb : src.behaviours_) {
        if (sb->dead_) continue;
        auto nb = ComponentRegistry::Get().CreateLike(*sb);
        if (!nb) continue;  // every class reaching a template is registered by the loader or AddComponent
        nb->enabled_ = sb->enabled_;
        Behaviour* raw = c->AddComponent(std::move(nb));
        map.Add(sb->handle(), raw->handle());
        pairs.emplace_back(sb.get(), raw);
      }
      for (const Object* ch : src.children_)
        if (!ch->dead_) Clone(*ch, c);
      return c;
    }
  } cloner{*this, map, pairs};
  Object* root = cloner.Clone(source, parent && parent->scene_ == this ? parent : nullptr);
  for (auto& [from, to] : pairs) CopyRecord(from->Fields(), to->FieldSelf(), from->FieldSelf(), map);
  --cloning_;
  root->name = source.name + "(Clone)";
  root->SetPosition(position);
  root->SetRotation(rotation);
  EndBatch();
  return root;
}

}  // namespace td
