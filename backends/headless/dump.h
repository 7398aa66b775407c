#pragma once
// The state dump of td-sim (--dump and the script's dump command): every object with its
// transform, behaviours and reflected fields, as JSON that keeps keys in a readable order.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace td {

class Engine;
class Object;

using DumpJson = nlohmann::ordered_json;

// One object and its subtree.
DumpJson DumpObject(const Object& o);
DumpJson DumpObjects(const std::vector<Object*>& objects);
// Scene name, frame, time, the shared assets and every root object with its subtree.
DumpJson DumpState(Engine& engine);

// Indented text with short lists of numbers on one line and floats at float precision, so that
// a dumped 0.1f reads 0.1.
std::string FormatDump(const DumpJson& j);

}  // namespace td
