#pragma once

// Names and short texts as hash keys, hashed by the program itself: Qt's string hash costs
// several times more per short name on some processors (measured: 20 to 30 ns for an 8-letter
// name under a hypervisor, against 5 to 8 for this one), and the checker and the script API's
// reader look names up for nearly every token and line. The hash takes the table's seed into
// every step, so texts made to collide need the seed, which is random per run.

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <utility>

namespace tf::check {

struct NameKey {
  QStringView text;
  NameKey() = default;
  NameKey(QStringView t) : text(t) {}  // NOLINT: a view converts to its key
  friend bool operator==(NameKey a, NameKey b) noexcept { return a.text == b.text; }
};

// A key that owns its text: converts from and to a QString, so a table keyed by it is used as
// one keyed by QString.
struct TextKey {
  QString text;
  TextKey() = default;
  TextKey(const QString& t) : text(t) {}                       // NOLINT: a text converts to its key
  TextKey(QString&& t) : text(std::move(t)) {}                 // NOLINT
  TextKey(const char16_t* t) : text(QString::fromUtf16(t)) {}  // NOLINT
  TextKey(const char* t) : text(QString::fromUtf8(t)) {}       // NOLINT
  TextKey(QLatin1String t) : text(t) {}                        // NOLINT
  operator const QString&() const { return text; }             // NOLINT: and back
  friend bool operator==(const TextKey& a, const TextKey& b) noexcept { return a.text == b.text; }
  friend bool operator<(const TextKey& a, const TextKey& b) noexcept { return a.text < b.text; }
};

namespace detail {
inline std::uint64_t foldMultiply(std::uint64_t a, std::uint64_t b) noexcept {
  const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
  return static_cast<std::uint64_t>(r) ^ static_cast<std::uint64_t>(r >> 64);
}
}  // namespace detail

inline size_t textHash(QStringView text, size_t seed) noexcept {
  const std::uint64_t s1 = std::uint64_t(seed) * 0x9E3779B97F4A7C15ull + 0x243F6A8885A308D3ull;
  const std::uint64_t s2 = (std::uint64_t(seed) ^ 0xA0761D6478BD642Full) * 0xE7037ED1A0B428DBull;
  const char16_t* p = text.utf16();
  qsizetype n = text.size();
  std::uint64_t h = detail::foldMultiply(std::uint64_t(n) ^ s1, s2);
  while (n >= 4) {  // four UTF-16 units a step
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = detail::foldMultiply(w ^ s1, h ^ s2);
    p += 4;
    n -= 4;
  }
  std::uint64_t w = 0;
  if (n > 0) std::memcpy(&w, p, size_t(n) * 2);
  h = detail::foldMultiply(w ^ s2, h ^ s1);
  return size_t(h ^ (h >> 29));
}

inline size_t qHash(NameKey key, size_t seed = 0) noexcept { return textHash(key.text, seed); }
inline size_t qHash(const TextKey& key, size_t seed = 0) noexcept {
  return textHash(key.text, seed);
}

}  // namespace tf::check
