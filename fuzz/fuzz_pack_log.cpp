// The pack reader on any log: read whole and read in random pieces, as a file the game is still
// writing grows, it gives the same lists (settled or not); every id a list holds is found by its
// own lookup; suggestions for a near id never fail.

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "pack/pack.h"

using namespace tf::pack;

namespace {

void sameLists(const Snapshot& a, const Snapshot& b) {
  for (int k = 0; k < kKindCount; ++k) {
    const KindList& x = a.list(Kind(k));
    const KindList& y = b.list(Kind(k));
    FUZZ_CHECK(a.summary().kinds[k].source == b.summary().kinds[k].source);
    FUZZ_CHECK(a.summary().kinds[k].newCopyPending == b.summary().kinds[k].newCopyPending);
    FUZZ_CHECK(x.size() == y.size());
    for (qsizetype i = 0; i < x.size(); ++i) {
      FUZZ_CHECK(x.id(i) == y.id(i));
      FUZZ_CHECK(x.name(i) == y.name(i));
      FUZZ_CHECK(x.extra(i) == y.extra(i));
    }
  }
  FUZZ_CHECK(a.summary().unreadableLines == b.summary().unreadableLines);
}

void everyIdFound(const Snapshot& s) {
  for (int k = 0; k < kKindCount; ++k) {
    const KindList& list = s.list(Kind(k));
    for (qsizetype i = 0; i < list.size(); ++i) {
      FUZZ_CHECK(list.contains(list.id(i)));
      FUZZ_CHECK(s.knows(Kind(k), list.id(i)));
      if (i < 4) (void)s.suggest(Kind(k), list.id(i).toString() + u'x');
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte seeds the pieces' sizes; the rest is the log.
  quint32 seed = data[0] * 2654435761u + 1;
  QByteArray log(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  for (const bool settled : {true, false}) {
    QBuffer buffer(&log);
    buffer.open(QIODevice::ReadOnly);
    const SnapshotPtr whole = readLog(buffer, log.size(), QString(), {}, settled);
    LogReader reader;
    for (qsizetype at = 0; at < log.size();) {
      seed = seed * 1664525u + 1013904223u;
      const qsizetype piece =
          std::min<qsizetype>(1 + qsizetype((seed >> 16) % 97), log.size() - at);
      reader.feed(QByteArrayView(log.constData() + at, piece));
      at += piece;
    }
    const SnapshotPtr pieces = reader.finish(settled);
    sameLists(*whole, *pieces);
    everyIdFound(*whole);
  }
  return 0;
}
