/*
 * Writes sprites into a single pack file and reads them back by name. WriteArtPack sorts and
 * checks the sprites and sends each through PackPixels; Open loads the file and leaves the
 * checking to Parse, which indexes the sprites but keeps their pixels packed. Find then searches
 * that index, and Unpack expands one entry at a time. PackPixels and UnpackPixels must keep the
 * same previous pixel and table of recent colours at every step, so a change to one needs the
 * matching change in the other.
 */
#include "backends/web/art_pack.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace td {

namespace {

constexpr char kMagic[8] = {'T', 'D', 'A', 'R', 'T', 'P', 'K', '2'};
// No sprite is drawn larger than 4096 pixels a side; anything beyond is a damaged file.
constexpr uint32_t kMaxSide = 8192;

// The packing's codes, one per leading byte:
//   00iiiiii          the colour in slot i of the recent colours
//   01rrggbb          r, g, b each differ from the previous pixel by -2..1, alpha the same
//   10gggggg rrrrbbbb green differs by -32..31, red and blue by green's change -8..7, alpha the same
//   11nnnnnn          the previous pixel again, n + 1 times (1..61)
//   11111101 d        the same colour, alpha changed by d (signed): soft glows and shadows
//   11111110 r g b    a new colour, alpha the same
//   11111111 r g b a  a new colour and alpha
constexpr uint8_t kIndex = 0x00, kDiff = 0x40, kLuma = 0x80, kRun = 0xc0, kAlpha = 0xfd, kRgb = 0xfe, kRgba = 0xff;
// A run of 61 gives the byte 0xfc; 62 would give 0xfd, which is kAlpha.
constexpr int kMaxRun = 61;

struct Px {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Px& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
// Packer and unpacker must agree on this hash: (10, 20, 30, 255) sums to 3145 and lands in slot 9.
int Slot(const Px& p) { return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) % 64; }

// Shifting out the lowest byte first makes the file the same on any host: 258 becomes 02 01 00 00.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutF32(std::string& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  PutU32(out, v);
}

// Reads little-endian fields off the pack's bytes, remembering whether it ever ran short.
struct Reader {
  const std::vector<uint8_t>& b;
  size_t at = 0;
  bool ok = true;
  // Tests without advancing. `at` never passes the end, so the subtraction cannot wrap, and once
  // `ok` is false it stays false.
  bool Need(size_t n) {
    if (ok && b.size() - at < n) ok = false;
    return ok;
  }
  // Takes at most 4 bytes. A short read gives 0, so callers must look at `ok` before trusting the
  // value.
  uint32_t U(int bytes) {
    if (!Need(bytes)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(b[at + i]) << (8 * i);
    at += bytes;
    return v;
  }
  float F() {
    uint32_t v = U(4);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
};

}  // namespace

std::vector<uint8_t> PackPixels(const uint8_t* rgba, size_t pixels) {
  std::vector<uint8_t> out;
  out.reserve(pixels / 4 + 16);
  std::array<Px, 64> recent{};
  // Transparent black, as in the unpacker, so a picture with a clear top edge starts with a run.
  Px prev;
  int run = 0;
  for (size_t i = 0; i < pixels; ++i) {
    const Px p{rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
    if (p == prev) {
      // A full run is written at once: 70 repeats become 0xfc (61) and later 0xc8 (9).
      if (++run == kMaxRun) {
        out.push_back(static_cast<uint8_t>(kRun | (run - 1)));
        run = 0;
      }
      continue;
    }
    // The pending run has to go out before this pixel's code, or the pixels would unpack in the
    // wrong order.
    if (run > 0) {
      out.push_back(static_cast<uint8_t>(kRun | (run - 1)));
      run = 0;
    }
    const int slot = Slot(p);
    if (recent[slot] == p) {
      out.push_back(static_cast<uint8_t>(kIndex | slot));
    } else if (p.a == prev.a) {
      // The cast wraps the difference to the short way round: 255 to 0 counts as +1, and the
      // unpacker's byte addition wraps back the same way.
      const int dr = int8_t(p.r - prev.r), dg = int8_t(p.g - prev.g), db = int8_t(p.b - prev.b);
      const int rg = dr - dg, bg = db - dg;
      if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
        // Changes of +1, 0, -1 are stored as 3, 2, 1, giving 0x79.
        out.push_back(static_cast<uint8_t>(kDiff | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
      } else if (dg >= -32 && dg <= 31 && rg >= -8 && rg <= 7 && bg >= -8 && bg <= 7) {
        // From (100, 100, 100) to (110, 112, 109) green moves by 12, red by 2 less and blue by 3
        // less: bytes 0xac 0x65.
        out.push_back(static_cast<uint8_t>(kLuma | (dg + 32)));
        out.push_back(static_cast<uint8_t>((rg + 8) << 4 | (bg + 8)));
      } else {
        out.insert(out.end(), {kRgb, p.r, p.g, p.b});
      }
    } else if (p.r == prev.r && p.g == prev.g && p.b == prev.b) {
      // Alpha 200 to 190 stores 246; adding that to 200 in a byte gives 190 again.
      out.insert(out.end(), {kAlpha, static_cast<uint8_t>(p.a - prev.a)});
    } else {
      out.insert(out.end(), {kRgba, p.r, p.g, p.b, p.a});
    }
    // Runs skip this step, since the repeated pixel is already in its slot.
    recent[slot] = p;
    prev = p;
  }
  if (run > 0) out.push_back(static_cast<uint8_t>(kRun | (run - 1)));
  return out;
}

bool UnpackPixels(const uint8_t* in, size_t size, size_t pixels, std::vector<uint8_t>& rgba) {
  rgba.resize(pixels * 4);
  std::array<Px, 64> recent{};
  Px p;
  size_t at = 0, done = 0;
  uint8_t* out = rgba.data();
  while (done < pixels) {
    if (at >= size) return false;
    const uint8_t c = in[at++];
    // The three full-byte codes share their top bits with runs, so they must be tested before the
    // two-bit tags.
    if (c == kAlpha) {
      if (at >= size) return false;
      p.a = static_cast<uint8_t>(p.a + in[at++]);
    } else if (c == kRgb || c == kRgba) {
      const size_t n = c == kRgb ? 3 : 4;
      if (size - at < n) return false;
      p.r = in[at];
      p.g = in[at + 1];
      p.b = in[at + 2];
      if (c == kRgba) p.a = in[at + 3];
      at += n;
    } else if ((c & 0xc0) == kIndex) {
      // The top bits are zero here, so the byte itself is a slot from 0 to 63.
      p = recent[c];
    } else if ((c & 0xc0) == kDiff) {
      p.r = static_cast<uint8_t>(p.r + ((c >> 4) & 3) - 2);
      p.g = static_cast<uint8_t>(p.g + ((c >> 2) & 3) - 2);
      p.b = static_cast<uint8_t>(p.b + (c & 3) - 2);
    } else if ((c & 0xc0) == kLuma) {
      if (at >= size) return false;
      const int dg = (c & 0x3f) - 32, second = in[at++];
      p.r = static_cast<uint8_t>(p.r + dg + (second >> 4) - 8);
      p.g = static_cast<uint8_t>(p.g + dg);
      p.b = static_cast<uint8_t>(p.b + dg + (second & 0x0f) - 8);
    } else {  // a run of the previous pixel
      const size_t n = (c & 0x3f) + 1u;
      // Refusing a run that is too long before writing keeps `out` inside the buffer.
      if (pixels - done < n) return false;
      for (size_t k = 0; k < n; ++k, out += 4) {
        out[0] = p.r;
        out[1] = p.g;
        out[2] = p.b;
        out[3] = p.a;
      }
      done += n;
      continue;
    }
    recent[Slot(p)] = p;
    out[0] = p.r;
    out[1] = p.g;
    out[2] = p.b;
    out[3] = p.a;
    out += 4;
    ++done;
  }
  // Bytes left over after the last pixel count as damage too.
  return at == size;
}

bool WriteArtPack(const std::string& path, std::vector<PackedSprite> sprites, std::string& error) {
  // Find's binary search relies on this order, and it puts equal names side by side for the
  // duplicate check below.
  std::sort(sprites.begin(), sprites.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = path + ": cannot be written";
    return false;
  }
  std::string head(kMagic, sizeof kMagic);
  PutU32(head, static_cast<uint32_t>(sprites.size()));
  out.write(head.data(), static_cast<std::streamsize>(head.size()));
  for (size_t i = 0; i < sprites.size(); ++i) {
    const PackedSprite& s = sprites[i];
    if (s.name.empty() || s.name.size() > 0xffff || s.width <= 0 || s.height <= 0 ||
        s.rgba.size() != size_t(s.width) * s.height * 4 || (i > 0 && s.name == sprites[i - 1].name)) {
      error = path + ": sprite \"" + s.name + "\" has no proper name or picture";
      return false;
    }
    const std::vector<uint8_t> packed = PackPixels(s.rgba.data(), size_t(s.width) * s.height);
    std::string h;
    h.push_back(static_cast<char>(s.name.size() & 0xff));
    h.push_back(static_cast<char>(s.name.size() >> 8));
    h += s.name;
    PutU32(h, static_cast<uint32_t>(s.width));
    PutU32(h, static_cast<uint32_t>(s.height));
    PutF32(h, s.worldWidth);
    PutF32(h, s.worldHeight);
    PutU32(h, static_cast<uint32_t>(packed.size()));
    out.write(h.data(), static_cast<std::streamsize>(h.size()));
    out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
  }
  // Stream errors stick, so this one test also catches failed writes from the loop.
  if (!out.flush()) {
    error = path + ": writing failed";
    return false;
  }
  return true;
}

bool ArtPack::Open(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *this = ArtPack();
    error = path + ": cannot be read";
    return false;
  }
  // One read of the whole file: the pack is tens of megabytes.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  // An empty file passes here and is turned down by Parse for its missing magic.
  if (size < 0 || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    *this = ArtPack();
    error = path + ": cannot be read";
    return false;
  }
  return Parse(std::move(bytes), path, error);
}

bool ArtPack::Parse(std::vector<uint8_t> bytes, const std::string& where, std::string& error) {
  *this = ArtPack();
  bytes_ = std::move(bytes);
  // Callers build the message before the reset, so it can still use names_.
  auto fail = [&](const std::string& what) {
    *this = ArtPack();
    error = where + ": " + what;
    return false;
  };
  if (bytes_.size() < sizeof kMagic || std::memcmp(bytes_.data(), kMagic, sizeof kMagic) != 0)
    return fail("not an art pack (expected it to start with TDARTPK2)");
  Reader r{bytes_, sizeof kMagic};
  const uint32_t count = r.U(4);
  for (uint32_t i = 0; i < count && r.ok; ++i) {
    const uint32_t nameLength = r.U(2);
    // Must come before the string is built, which would otherwise read past the bytes.
    if (!r.Need(nameLength)) break;
    std::string name(reinterpret_cast<const char*>(bytes_.data() + r.at), nameLength);
    r.at += nameLength;
    Entry e;
    const uint32_t w = r.U(4), h = r.U(4);
    e.worldWidth = r.F();
    e.worldHeight = r.F();
    e.size = r.U(4);
    // Only the length is checked; damage within the packed pixels shows up when Unpack runs.
    if (!r.Need(e.size)) break;
    const std::string which = "sprite " + std::to_string(i + 1) + " (\"" + name + "\")";
    if (name.empty() || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
      return fail(which + ": expected a name and a size of 1 to 8192 pixels a side");
    // `<=` refuses duplicates as well as names out of order.
    if (!names_.empty() && name <= names_.back()) return fail(which + ": expected the names in sorted order");
    e.width = static_cast<int>(w);
    e.height = static_cast<int>(h);
    // An offset, unlike a pointer, still holds after the pack is copied or moved.
    e.offset = r.at;
    r.at += e.size;
    names_.push_back(std::move(name));
    entries_.push_back(e);
  }
  // Every shortfall in the loop ends here, with names_ counting the sprites read whole.
  if (!r.ok)
    return fail("cut short after " + std::to_string(names_.size()) + " of " + std::to_string(count) + " sprites");
  if (r.at != bytes_.size()) return fail("unexpected bytes after the last sprite");
  return true;
}

// The result points into entries_, so it is good only until the next Open or Parse.
const ArtPack::Entry* ArtPack::Find(const std::string& name) const {
  auto it = std::lower_bound(names_.begin(), names_.end(), name);
  if (it == names_.end() || *it != name) return nullptr;
  return &entries_[static_cast<size_t>(it - names_.begin())];
}

// `e` must come from this pack, as its offset and size were checked against these bytes only.
bool ArtPack::Unpack(const Entry& e, std::vector<uint8_t>& rgba) const {
  return UnpackPixels(bytes_.data() + e.offset, e.size, size_t(e.width) * e.height, rgba);
}

}  // namespace td
