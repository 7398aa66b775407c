#pragma once
#include <string>
namespace td {
class Engine;
class Object;
class TemplateStore {
 public:
  explicit TemplateStore(Engine&) {}
};
}  // namespace td
