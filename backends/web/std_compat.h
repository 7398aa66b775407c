#pragma once
// The few C++20 library pieces the browser toolchain's standard library (clang 14's libc++) lacks,
// included into every source of the browser build (cmake/Web.cmake):
//  - std::bit_cast (the state hash counts floats by their bits);
//  - the float forms of <charconv>: the game writes floats with std::to_chars (tower and fighter
//    numbers, the state dump) and reads them with std::from_chars (scenario scripts). These give
//    the same results: the shortest text that reads back as the same float, fixed or scientific,
//    whichever is shorter.
#include <bit>
#include <charconv>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace td::charconv {

// The shortest significant digits of `v` (finite, > 0) that read back as `v`, and the decimal
// exponent of the first one.
inline void ShortestDigits(float v, std::string& digits, int& exponent) {
  char buf[64];
  for (int precision = 0; precision < 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v || precision == 8) break;
  }
  const char* e = std::strchr(buf, 'e');
  exponent = std::atoi(e + 1);
  digits.clear();
  for (const char* p = buf; p < e; ++p)
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

inline std::string Fixed(const std::string& digits, int exponent) {
  const int n = static_cast<int>(digits.size());
  if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  if (exponent + 1 >= n) return digits + std::string(static_cast<size_t>(exponent + 1 - n), '0');
  return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
}

inline std::string Scientific(const std::string& digits, int exponent) {
  std::string s = digits.substr(0, 1);
  if (digits.size() > 1) s += "." + digits.substr(1);
  char e[16];
  std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  return s + e;
}

inline std::to_chars_result Write(char* first, char* last, const std::string& s) {
  if (static_cast<size_t>(last - first) < s.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, s.data(), s.size());
  return {first + s.size(), std::errc()};
}

// fixedOnly: std::chars_format::fixed; otherwise the shorter of fixed and scientific.
inline std::to_chars_result FloatToChars(char* first, char* last, float v, bool fixedOnly) {
  std::string sign = std::signbit(v) ? "-" : "";
  if (std::isnan(v)) return Write(first, last, sign + "nan");
  if (std::isinf(v)) return Write(first, last, sign + "inf");
  if (v == 0) return Write(first, last, sign + "0");
  std::string digits;
  int exponent = 0;
  ShortestDigits(std::fabs(v), digits, exponent);
  std::string fixed = Fixed(digits, exponent);
  if (fixedOnly) return Write(first, last, sign + fixed);
  std::string scientific = Scientific(digits, exponent);
  return Write(first, last, sign + (scientific.size() < fixed.size() ? scientific : fixed));
}

inline std::from_chars_result DoubleFromChars(const char* first, const char* last, double& out) {
  // As the standard form reads: an optional minus, then digits (no spaces, plus sign or hex).
  const char* p = first;
  if (p < last && *p == '-') ++p;
  if (p >= last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' ||
                     *p == 'n' || *p == 'N') ||
      (last - p > 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')))
    return {first, std::errc::invalid_argument};
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  if (errno == ERANGE && (v == HUGE_VAL || v == -HUGE_VAL)) return {ptr, std::errc::result_out_of_range};
  out = v;
  return {ptr, std::errc()};
}

}  // namespace td::charconv

namespace std {
inline to_chars_result to_chars(char* first, char* last, float v) {
  return td::charconv::FloatToChars(first, last, v, false);
}
inline to_chars_result to_chars(char* first, char* last, float v, chars_format format) {
  return td::charconv::FloatToChars(first, last, v, format == chars_format::fixed);
}
inline from_chars_result from_chars(const char* first, const char* last, double& out) {
  return td::charconv::DoubleFromChars(first, last, out);
}
}  // namespace std
#endif
