#pragma once

// Names and short texts as hash keys, hashed by the program itself: Qt's string hash costs
// several times more per short name on some processors (measured: 20 to 30 ns for an 8-letter
// name under a hypervisor, against 5 to 8 for this one), and the checker and the script API's
// reader look names up for nearly every token and line. The hash takes the table's seed into
// every step, so texts made to collide need the seed, which is random per run.

#include <QByteArray>
#include <QByteArrayView>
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

// A key that owns its text in a table: converts from and to a QString, so a table keyed by it
// is used as one keyed by QString. A key made from a QString to look something up only views
// it (no reference taken and dropped for every lookup); the table's copy of a key always owns.
class TextKey {
 public:
  QString text;  // empty in a key that views

  TextKey() = default;
  TextKey(const QString& t) : view_(t), owns_(false) {}           // NOLINT: a lookup's key
  TextKey(QString&& t) : text(std::move(t)), view_(text) {}       // NOLINT
  TextKey(const char16_t* t) : TextKey(QString::fromUtf16(t)) {}  // NOLINT
  TextKey(const char* t) : TextKey(QString::fromUtf8(t)) {}       // NOLINT
  TextKey(QLatin1String t) : TextKey(QString(t)) {}               // NOLINT
  TextKey(const TextKey& o) : text(o.owned()), view_(text) {}
  TextKey(TextKey&& o) noexcept
      : text(o.owns_ ? std::move(o.text) : o.view_.toString()), view_(text) {
    o.view_ = QStringView(o.text);
  }
  TextKey& operator=(const TextKey& o) {
    if (this != &o) {
      text = o.owned();
      view_ = QStringView(text);
      owns_ = true;
    }
    return *this;
  }
  TextKey& operator=(TextKey&& o) noexcept {
    if (this != &o) {
      text = o.owns_ ? std::move(o.text) : o.view_.toString();
      view_ = QStringView(text);
      owns_ = true;
      o.view_ = QStringView(o.text);
    }
    return *this;
  }
  ~TextKey() = default;

  operator const QString&() const { return text; }  // NOLINT: and back (a table's keys own)
  QStringView view() const { return view_; }
  friend bool operator==(const TextKey& a, const TextKey& b) noexcept { return a.view_ == b.view_; }
  friend bool operator<(const TextKey& a, const TextKey& b) noexcept { return a.view_ < b.view_; }

 private:
  QString owned() const { return owns_ ? text : view_.toString(); }
  QStringView view_;
  bool owns_ = true;
};

namespace detail {
inline std::uint64_t foldMultiply(std::uint64_t a, std::uint64_t b) noexcept {
  const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
  return static_cast<std::uint64_t>(r) ^ static_cast<std::uint64_t>(r >> 64);
}
}  // namespace detail

// Any bytes, eight a step.
inline size_t bytesHash(const void* data, size_t size, size_t seed) noexcept {
  const std::uint64_t s1 = std::uint64_t(seed) * 0x9E3779B97F4A7C15ull + 0x243F6A8885A308D3ull;
  const std::uint64_t s2 = (std::uint64_t(seed) ^ 0xA0761D6478BD642Full) * 0xE7037ED1A0B428DBull;
  const unsigned char* p = static_cast<const unsigned char*>(data);
  size_t n = size;
  std::uint64_t h = detail::foldMultiply(std::uint64_t(n) ^ s1, s2);
  while (n >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = detail::foldMultiply(w ^ s1, h ^ s2);
    p += 8;
    n -= 8;
  }
  std::uint64_t w = 0;
  if (n > 0) std::memcpy(&w, p, n);
  h = detail::foldMultiply(w ^ s2, h ^ s1);
  return size_t(h ^ (h >> 29));
}

inline size_t textHash(QStringView text, size_t seed) noexcept {
  return bytesHash(text.utf16(), size_t(text.size()) * 2, seed);
}

inline size_t qHash(NameKey key, size_t seed = 0) noexcept { return textHash(key.text, seed); }
inline size_t qHash(const TextKey& key, size_t seed = 0) noexcept {
  return textHash(key.view(), seed);
}

// The same for bytes (the pack's lists are UTF-8): a view, and a key that owns its bytes.
struct BytesView {
  QByteArrayView bytes;
  BytesView() = default;
  BytesView(QByteArrayView b) : bytes(b) {}  // NOLINT: a view converts to its key
  friend bool operator==(BytesView a, BytesView b) noexcept { return a.bytes == b.bytes; }
};

struct BytesKey {
  QByteArray bytes;
  BytesKey() = default;
  BytesKey(const QByteArray& b) : bytes(b) {}           // NOLINT: bytes convert to their key
  BytesKey(QByteArray&& b) : bytes(std::move(b)) {}     // NOLINT
  BytesKey(const char* b) : bytes(b) {}                 // NOLINT
  operator const QByteArray&() const { return bytes; }  // NOLINT: and back
  friend bool operator==(const BytesKey& a, const BytesKey& b) noexcept {
    return a.bytes == b.bytes;
  }
  friend bool operator<(const BytesKey& a, const BytesKey& b) noexcept { return a.bytes < b.bytes; }
};

inline size_t qHash(BytesView key, size_t seed = 0) noexcept {
  return bytesHash(key.bytes.data(), size_t(key.bytes.size()), seed);
}
inline size_t qHash(const BytesKey& key, size_t seed = 0) noexcept {
  return bytesHash(key.bytes.constData(), size_t(key.bytes.size()), seed);
}

}  // namespace tf::check
