/*
 * Turns the text of a scenario script into a list of typed commands without touching a scene.
 * ParseScript cuts the text into lines, Tokenize cuts a line into raw words, and ParseCommand
 * finds the command and lets a LineParser consume its arguments from left to right into one
 * ScriptCommand. Selectors and values pass through ParsePath and ParseValue, which also work on
 * their own. Class names are looked up in ComponentRegistry during parsing, so a class must be
 * registered before a script that names it is parsed. Failure is a false return with a message in
 * a string.
 */
#include "backends/headless/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/components.h"

namespace td {

const char* ToString(CompareOp op) {
  switch (op) {
    case CompareOp::Eq: return "==";
    case CompareOp::Ne: return "!=";
    case CompareOp::Lt: return "<";
    case CompareOp::Le: return "<=";
    case CompareOp::Gt: return ">";
    case CompareOp::Ge: return ">=";
  }
  return "?";
}

namespace {

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// '\r' counts as a space, so a file with CRLF line ends parses the same; '\n' does not occur here
// because ParseScript splits on it first.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A line split into words; double quotes group (and may sit inside a word, as in name:"A B".x).
// A '#' that begins a word starts a comment, so "/#2" (a child index) is not one.
bool Tokenize(std::string_view line, std::vector<std::string>& words, std::string& text, std::string& error) {
  words.clear();
  size_t i = 0, end = line.size();
  while (i < end) {
    while (i < end && IsSpace(line[i])) ++i;
    if (i >= end) break;
    // Moving `end` back to the '#' stops the loop and also keeps the comment out of the trimmed
    // text below.
    if (line[i] == '#') { end = i; break; }
    size_t start = i;
    bool quoted = false;
    while (i < end && (quoted || !IsSpace(line[i]))) {
      // Inside quotes a backslash takes the next character with it, so \" does not close the
      // string. Quotes and backslashes stay in the word as written; ReadQuoted removes them later,
      // which lets ParseValue tell "true" in quotes from a bare true.
      if (line[i] == '\\' && quoted && i + 1 < end) { i += 2; continue; }
      if (line[i] == '"') quoted = !quoted;
      ++i;
    }
    if (quoted) {
      error = "a string is not closed: " + std::string(line.substr(start));
      return false;
    }
    words.emplace_back(line.substr(start, i - start));
  }
  // The line as written, trimmed and without its comment, for messages.
  std::string_view t = line.substr(0, end);
  while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
  while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
  text = std::string(t);
  return true;
}

bool ParseInt(std::string_view s, int64_t& out) {
  // std::from_chars takes a leading minus but not a plus, so the plus is dropped by hand. The end
  // pointer check in the return refuses trailing characters, as in 12x, and a number too big for
  // int64_t fails through r.ec.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

// Every number a script writes or compares ends up in a float or int field, a position or a
// time: one beyond a float's range (1e39, a 400-digit integer) is refused here, not turned into inf.
bool ParseDouble(std::string_view s, double& out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also reads words such as inf and nan, which isfinite turns away.
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out) &&
         std::fabs(out) <= static_cast<double>(std::numeric_limits<float>::max());
}

// A number that ParseDouble refuses only for its size, for a message that says so.
bool IsNumberOutOfRange(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // Two cases count: 1e400 does not fit a double, so from_chars reports result_out_of_range, while
  // 1e39 fits a double but not a float, so ParseDouble refuses it. Text that is no number, such as
  // 12x, fails the end pointer check and gets the general message.
  return !s.empty() && r.ptr == s.data() + s.size() && (r.ec == std::errc::result_out_of_range || !ParseDouble(s, v));
}

// At most 24 characters come back: 21 of the text plus the three dots. This keeps a number of
// hundreds of digits from flooding the message.
std::string Shortened(std::string_view s) { return s.size() > 24 ? std::string(s.substr(0, 21)) + "..." : std::string(s); }

// Reads a quoted string at s[i] (which is '"'), handling \" and \\.
bool ReadQuoted(std::string_view s, size_t& i, std::string& out) {
  out.clear();
  ++i;
  while (i < s.size() && s[i] != '"') {
    // The character after a backslash is taken as it is, so \" gives a quote and \n gives a plain
    // n, not a line break.
    if (s[i] == '\\' && i + 1 < s.size()) ++i;
    out += s[i++];
  }
  if (i >= s.size()) return false;
  // Steps past the closing quote, so the caller goes on with whatever follows the string.
  ++i;
  return true;
}

// A name inside a path: quoted, or a run of characters up to the next / . [ ] or quote.
bool ReadName(std::string_view s, size_t& i, std::string& out) {
  // An empty name is refused in both forms, quoted "" and a bare run of length zero, as in a path
  // that ends in '/'.
  if (i < s.size() && s[i] == '"') return ReadQuoted(s, i, out) && !out.empty();
  size_t start = i;
  while (i < s.size() && s[i] != '/' && s[i] != '.' && s[i] != '[' && s[i] != ']' && s[i] != '"') ++i;
  out = std::string(s.substr(start, i - start));
  return !out.empty();
}

// Expects s[i] to be '['. On success i is just past the ']'; on failure i has not moved.
bool ReadSubscript(std::string_view s, size_t& i, int& out, std::string& error) {
  size_t close = s.find(']', i);
  if (close == std::string_view::npos) {
    error = "a '[' is not closed";
    return false;
  }
  int64_t v;
  std::string_view num = s.substr(i + 1, close - i - 1);
  // The upper limit of 2^30 (1073741824) makes the cast to int below lossless.
  if (!ParseInt(num, v) || v < 0 || v > 1 << 30) {
    error = "expected a whole number of 0 or more in [ ], got " + Quote(num);
    return false;
  }
  out = static_cast<int>(v);
  i = close + 1;
  return true;
}

// Property names that may follow an object in place of a class name. ParsePath accepts them
// without a registry lookup, and CheckClass offers them as spelling hints too.
const std::vector<std::string>& ObjectMembers() {
  static const std::vector<std::string> m = {"name", "tag", "active", "position", "localPosition", "rotation", "scale"};
  return m;
}

// A root path that starts with an asset name goes straight on to a field, so ParsePath must not
// take the next member for a class.
bool IsAssetName(const std::string& n) {
  auto names = ComponentRegistry::Get().AssetNames();
  return std::find(names.begin(), names.end(), n) != names.end();
}

// A behaviour class named right after an object is checked now, so a typo is a syntax error.
bool CheckClass(const std::string& name, std::string& error) {
  auto& reg = ComponentRegistry::Get();
  if (reg.Has(name)) return true;
  std::vector<std::string> candidates = reg.Names();
  candidates.insert(candidates.end(), ObjectMembers().begin(), ObjectMembers().end());
  std::string hint = ClosestName(name, candidates);
  error = "unknown component class " + Quote(name) + (hint.empty() ? "" : " (did you mean " + Quote(hint) + "?)");
  return false;
}

}  // namespace

// Reads the start (kind, name, optional index), then one step per turn of the loop. For
// name:Coin[2]/Label.position the start is Name with text Coin and index 2, followed by a Child
// step Label and a Member step position. `out` is reset first and may be half filled when the
// result is false.
bool ParsePath(std::string_view s, ScriptPath& out, std::string& error) {
  out = ScriptPath{};
  out.source = std::string(s);
  // `why` may be `error` itself, as in fail(error) after CheckClass. The whole right side is built
  // before the assignment, so the old text is still there to be wrapped.
  auto fail = [&](const std::string& why) {
    error = "bad selector " + Quote(s) + ": " + why;
    return false;
  };
  size_t i = 0;
  static constexpr std::pair<std::string_view, ScriptPath::Start> kStarts[] = {
      {"name:", ScriptPath::Start::Name}, {"tag:", ScriptPath::Start::Tag}, {"type:", ScriptPath::Start::Type}};
  for (const auto& [prefix, start] : kStarts)
    if (s.substr(0, prefix.size()) == prefix) {
      out.start = start;
      i = prefix.size();
      break;
    }
  // No known prefix matched. A colon before the first '/', '.' or '[' is then taken for a mistyped
  // kind: nmae:Coin is refused, while Root/a:b keeps its colon in the child name. A root name that
  // contains a colon has to be quoted.
  if (i == 0 && !s.empty() && s[0] != '"') {
    size_t stop = s.find_first_of("/.[");
    size_t colon = s.find(':');
    if (colon != std::string_view::npos && colon < stop)
      return fail("unknown kind " + Quote(s.substr(0, colon + 1)) + " (use name:, tag:, type: or a path from a root)");
  }
  if (!ReadName(s, i, out.text)) return fail("expected a name at position " + std::to_string(i + 1));
  // Only one index may follow the start; a second '[' falls through to the "unexpected" error in
  // the loop.
  if (i < s.size() && s[i] == '[') {
    std::string why;
    if (!ReadSubscript(s, i, out.index, why)) return fail(why);
  }
  if (out.start == ScriptPath::Start::Type && !CheckClass(out.text, error)) return fail(error);
  // True while the next member is read on an object (so it names a class or an object property).
  bool onObject = !(out.start == ScriptPath::Start::Root && IsAssetName(out.text));
  while (i < s.size()) {
    PathStep step;
    // i now points one past c, which makes it the position of c counted from 1, as the error
    // message below prints it.
    char c = s[i++];
    if (c == '/') {
      // A '#' right after the slash means a child number, so a child whose name starts with '#'
      // must be quoted: /"#1".
      if (i < s.size() && s[i] == '#') {
        size_t j = i + 1;
        while (j < s.size() && s[j] != '/' && s[j] != '.' && s[j] != '[') ++j;
        int64_t v;
        if (!ParseInt(s.substr(i + 1, j - i - 1), v) || v < 0 || v > 1 << 30)
          return fail("expected a child number after /#, got " + Quote(s.substr(i + 1, j - i - 1)));
        step.kind = PathStep::Kind::ChildIndex;
        step.index = static_cast<int>(v);
        i = j;
      } else {
        step.kind = PathStep::Kind::Child;
        if (!ReadName(s, i, step.name)) return fail("expected a child name after '/'");
      }
      // A child is an object again, so a member after it is checked as a class or property once
      // more.
      onObject = true;
    } else if (c == '.') {
      step.kind = PathStep::Kind::Member;
      if (!ReadName(s, i, step.name)) return fail("expected a name after '.'");
      while (i < s.size() && s[i] == '[') {
        int sub;
        std::string why;
        if (!ReadSubscript(s, i, sub, why)) return fail(why);
        step.subscripts.push_back(sub);
      }
      // The first member after an object must be a property or a registered class, and neither
      // takes an index. Members after that are fields, whose names are not checked here; they may
      // carry several indexes, each stored in subscripts.
      if (onObject) {
        const auto& m = ObjectMembers();
        bool special = std::find(m.begin(), m.end(), step.name) != m.end();
        if (!special && !CheckClass(step.name, error)) return fail(error);
        if (!step.subscripts.empty()) return fail(Quote(step.name) + " is not a list");
      }
      onObject = false;
    } else {
      return fail("unexpected " + Quote(std::string(1, c)) + " at position " + std::to_string(i));
    }
    out.steps.push_back(std::move(step));
  }
  return true;
}

bool ParseValue(std::string_view s, ScriptValue& out, std::string& error) {
  // Only the bare words match here; "true" in quotes arrives with its quotes and becomes a string
  // below.
  if (s == "true" || s == "false") {
    out = ScriptValue::Bool(s == "true");
    return true;
  }
  if (s == "null") {
    // null is a reference value with its other members left at their defaults.
    out = ScriptValue{};
    out.kind = ScriptValue::Kind::Ref;
    return true;
  }
  if (!s.empty() && s.front() == '"') {
    size_t i = 0;
    std::string text;
    // Text after the closing quote, as in "a"b, is refused and ends in the general message below.
    if (ReadQuoted(s, i, text) && i == s.size()) {
      out = ScriptValue::Str(std::move(text));
      return true;
    }
  } else {
    double v;
    if (ParseDouble(s, v)) {
      out = ScriptValue::Num(v);
      return true;
    }
  }
  if (IsNumberOutOfRange(s)) error = "the number " + Shortened(s) + " is out of range (a float holds up to 3.4e38)";
  else error = "expected a number, true, false, null or a \"string\", got " + std::string(s);
  return false;
}

namespace {

// Compares the whole word, so the order of "<" and "<=" in the table does not matter. The operator
// needs spaces around it, because Tokenize splits only at spaces.
std::optional<CompareOp> ParseOp(std::string_view s) {
  static constexpr std::pair<std::string_view, CompareOp> kOps[] = {
      {"==", CompareOp::Eq}, {"!=", CompareOp::Ne}, {"<", CompareOp::Lt},
      {"<=", CompareOp::Le}, {">", CompareOp::Gt},  {">=", CompareOp::Ge}};
  for (const auto& [t, op] : kOps)
    if (s == t) return op;
  return std::nullopt;
}

// Reads the arguments of one command; each Take* names what it expected when it fails.
class LineParser {
 public:
  // Keeps references to both arguments, so the words and the command must outlive the parser.
  LineParser(const std::vector<std::string>& words, ScriptCommand& cmd) : w_(words), cmd_(cmd) {}

  bool Done(std::string& error) const {
    if (pos_ >= w_.size()) return true;
    error = "unexpected " + Quote(w_[pos_]) + " after the " + w_[0] + " command";
    return false;
  }
  bool More() const { return pos_ < w_.size(); }
  // Call only when More() is true; there is no bounds check here.
  const std::string& Peek() const { return w_[pos_]; }

  bool TakeWord(const char* what, std::string& out, std::string& error) {
    if (!More()) return Missing(what, error);
    out = w_[pos_++];
    return true;
  }
  bool TakeCount(const char* what, int64_t& out, std::string& error, int64_t min = 0) {
    if (!More()) return Missing(what, error);
    // The word is consumed even when it turns out bad, and `out` may already hold a value below
    // `min`; a caller must ignore it on false.
    const std::string& t = w_[pos_++];
    if (!ParseInt(t, out) || out < min) {
      error = std::string("expected ") + what + ", got " + Quote(t);
      return false;
    }
    return true;
  }
  bool TakeNumber(const char* what, double& out, std::string& error, bool nonNegative) {
    if (!More()) return Missing(what, error);
    const std::string& t = w_[pos_++];
    if (!ParseDouble(t, out) || (nonNegative && out < 0)) {
      error = std::string("expected ") + what + ", got " + Quote(t);
      return false;
    }
    return true;
  }
  bool TakePath(const char* what, ScriptPath& out, std::string& error) {
    if (!More()) return Missing(what, error);
    return ParsePath(w_[pos_++], out, error);
  }
  bool TakePoint(const char* what, ScriptPoint& out, std::string& error) {
    if (!More()) return Missing(what, error);
    // front() needs a word that is not empty, which holds because Tokenize starts each word at a
    // character that is not a space.
    if (Peek().front() == '@') {
      out.selected = true;
      return ParsePath(std::string_view(w_[pos_++]).substr(1), out.path, error);
    }
    double x, y;
    if (!TakeNumber("a point: X Y in world units or @SELECTOR", x, error, false) ||
        !TakeNumber("the Y of the point", y, error, false))
      return false;
    // The casts cannot overflow because ParseDouble has already limited both values to a float's
    // range. Points lie in the plane z = 0.
    out.world = Vec3(static_cast<float>(x), static_cast<float>(y), 0);
    return true;
  }
  bool TakeField(FieldExpr& out, std::string& error) {
    // A root object that is itself named count can still be reached by quoting it, since the
    // quotes are part of the word compared here.
    if (More() && Peek() == "count") {
      ++pos_;
      out.count = true;
      return TakePath("a selector to count", out.path, error);
    }
    return TakePath("a field", out.path, error);
  }
  bool TakeValue(ScriptValue& out, std::string& error) {
    if (!More()) return Missing("a value", error);
    return ParseValue(w_[pos_++], out, error);
  }
  // Fills field, compare and value of the command. For `count tag:Coin >= 3` that is a counted
  // path, Ge and the number 3.
  bool TakeCondition(std::string& error) {
    if (!TakeField(cmd_.field, error)) return false;
    if (!More()) return Missing("a comparison (== != < <= > >=)", error);
    auto op = ParseOp(Peek());
    if (!op) {
      error = "expected a comparison (== != < <= > >=), got " + Quote(Peek());
      return false;
    }
    ++pos_;
    cmd_.compare = *op;
    if (!TakeValue(cmd_.value, error)) return false;
    // Only == and != work on bools, strings and references, so `< true` is refused while parsing
    // rather than when the command runs.
    bool ordered = *op != CompareOp::Eq && *op != CompareOp::Ne;
    if (ordered && cmd_.value.kind != ScriptValue::Kind::Number) {
      error = Quote(ToString(*op)) + " compares numbers only; use == or != for " + cmd_.value.ToString();
      return false;
    }
    return true;
  }

 private:
  bool Missing(const char* what, std::string& error) const {
    error = w_[0] + " needs " + what;
    return false;
  }
  const std::vector<std::string>& w_;
  ScriptCommand& cmd_;
  // Word 0 is the command's own name, which the messages print, so the arguments start at 1.
  size_t pos_ = 1;
};

struct CommandName {
  const char* name;
  ScriptCommand::Op op;
};
// Serves both for the lookup and for the "did you mean" hint. A new command needs a row here and a
// case in ParseCommand; without the case its arguments would be reported as unexpected.
constexpr CommandName kCommands[] = {
    {"seed", ScriptCommand::Op::Seed},     {"scene", ScriptCommand::Op::Scene},   {"frames", ScriptCommand::Op::Frames},
    {"wait", ScriptCommand::Op::Wait},     {"touch", ScriptCommand::Op::Touch},   {"drag", ScriptCommand::Op::Drag},
    {"press", ScriptCommand::Op::Press},   {"set", ScriptCommand::Op::Set},       {"spawn", ScriptCommand::Op::Spawn},
    {"expect", ScriptCommand::Op::Expect}, {"until", ScriptCommand::Op::Until},   {"dump", ScriptCommand::Op::Dump},
};

bool ParseCommand(const std::vector<std::string>& w, ScriptCommand& cmd, std::string& error) {
  using Op = ScriptCommand::Op;
  const CommandName* found = nullptr;
  for (const auto& c : kCommands)
    if (w[0] == c.name) found = &c;
  if (!found) {
    std::vector<std::string> names;
    for (const auto& c : kCommands) names.emplace_back(c.name);
    std::string hint = ClosestName(w[0], names);
    error = "unknown command " + Quote(w[0]) + (hint.empty() ? "" : " (did you mean " + Quote(hint) + "?)");
    return false;
  }
  cmd.op = found->op;
  LineParser p(w, cmd);
  bool ok = true;
  switch (cmd.op) {
    case Op::Seed: {
      int64_t v;
      ok = p.TakeCount("a seed (a whole number of 0 or more)", v, error);
      cmd.seed = static_cast<uint64_t>(v);
      break;
    }
    case Op::Scene: ok = p.TakeWord("a scene name", cmd.name, error); break;
    case Op::Frames: ok = p.TakeCount("a number of frames (a whole number of 0 or more)", cmd.frames, error); break;
    case Op::Wait: ok = p.TakeNumber("a number of seconds (0 or more)", cmd.seconds, error, true); break;
    case Op::Touch: ok = p.TakePoint("a point: X Y in world units or @SELECTOR", cmd.at, error); break;
    case Op::Drag:
      // The default is set first and replaced only if a further word follows: `drag 0 0 3 4` moves
      // over 10 frames, `drag 0 0 3 4 5` over 5.
      cmd.frames = 10;
      ok = p.TakePoint("a start point: X Y or @SELECTOR", cmd.at, error) &&
           p.TakePoint("an end point: X Y or @SELECTOR", cmd.to, error) &&
           (!p.More() || p.TakeCount("a number of moved frames (1 or more)", cmd.frames, error, 1));
      break;
    case Op::Press:
      ok = p.TakePath("a selector of the button's object", cmd.selector, error);
      cmd.hasSelector = true;
      break;
    case Op::Set:
      ok = p.TakeField(cmd.field, error) && p.TakeValue(cmd.value, error);
      // TakeField accepts `count SEL` because expect and until share it, so set has to refuse it
      // separately.
      if (ok && cmd.field.count) {
        error = "a count cannot be set";
        ok = false;
      }
      break;
    case Op::Spawn:
      ok = p.TakeWord("a template path under templates/, without .json", cmd.name, error) &&
           p.TakePoint("a point: X Y in world units or @SELECTOR", cmd.at, error);
      break;
    case Op::Expect: ok = p.TakeCondition(error); break;
    case Op::Until:
      // The limit is 600 seconds unless a number follows the condition, as in `until count
      // tag:Coin == 0 30`.
      cmd.seconds = 600;
      ok = p.TakeCondition(error) &&
           (!p.More() || p.TakeNumber("a time limit in seconds (0 or more)", cmd.seconds, error, true));
      break;
    case Op::Dump:
      // A bare dump is valid and leaves hasSelector false.
      if (p.More()) {
        ok = p.TakePath("a selector", cmd.selector, error);
        cmd.hasSelector = true;
      }
      break;
  }
  // Done runs only if the arguments were good, so it cannot overwrite their message. It turns
  // leftover words into an error instead of ignoring them.
  return ok && p.Done(error);
}

}  // namespace

bool ParseScript(std::string_view text, const std::string& file, Script& out, std::vector<std::string>& errors) {
  out = Script{};
  out.file = file;
  // `errors` is appended to, not cleared, so the result compares with the count at entry and
  // earlier messages of the caller do not make this script fail.
  size_t before = errors.size();
  int lineNo = 0;
  std::vector<std::string> words;
  while (!text.empty()) {
    // Counted before any `continue`, so blank, comment and bad lines keep the numbers in messages
    // in step with the file.
    ++lineNo;
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // Without a '\n' this was the last line, and the empty view ends the loop. A newline at the
    // very end of the text does not produce an extra line.
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ScriptCommand cmd;
    cmd.line = lineNo;
    std::string error;
    if (!Tokenize(line, words, cmd.text, error)) {
      errors.push_back(file + ":" + std::to_string(lineNo) + ": " + error);
      continue;
    }
    if (words.empty()) continue;
    if (!ParseCommand(words, cmd, error)) {
      errors.push_back(file + ":" + std::to_string(lineNo) + ": " + error);
      // A bad line is left out and parsing goes on, so one run reports the errors of the whole
      // file. `out` then still holds the good commands, so a caller must check the result before
      // running them.
      continue;
    }
    out.commands.push_back(std::move(cmd));
  }
  return errors.size() == before;
}

}  // namespace td
