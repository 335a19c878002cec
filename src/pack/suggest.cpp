// Suggestions for an unknown id: the listed ids within a few slips of it, found through an index
// of the ids' trigrams instead of a walk over the whole list.

#include <algorithm>
#include <cstdlib>

#include "pack/pack.h"

namespace tf::pack {
namespace {

// Edit distance (insertions, deletions, substitutions, swaps of neighbours) when at most
// bound, else bound + 1. Rows live in one buffer per thread: no allocation per candidate.
int distance(QStringView a, QStringView b, int bound) {
  const qsizetype n = a.size(), m = b.size();
  if (std::abs(n - m) > bound) return bound + 1;
  thread_local std::vector<int> rows;
  rows.assign(size_t(3 * (m + 1)), 0);
  int* prev2 = rows.data();
  int* prev = prev2 + (m + 1);
  int* cur = prev + (m + 1);
  for (qsizetype j = 0; j <= m; ++j) prev[j] = int(j);
  for (qsizetype i = 1; i <= n; ++i) {
    cur[0] = int(i);
    int rowMin = cur[0];
    for (qsizetype j = 1; j <= m; ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      int v = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        v = std::min(v, prev2[j - 2] + 1);
      cur[j] = v;
      rowMin = std::min(rowMin, v);
    }
    if (rowMin > bound) return bound + 1;
    int* oldest = prev2;
    prev2 = prev;
    prev = cur;
    cur = oldest;
  }
  return std::min(prev[m], bound + 1);
}

// At most this many trigram buckets; a small list takes fewer.
constexpr quint32 kMaxBuckets = 1u << 18;
// One edit (a swap of neighbours included) changes at most this many of a text's trigrams.
constexpr int kTrigramsPerEdit = 4;

// The distinct buckets of the text's trigrams, the text padded with two marks on each side so
// that its ends count too; sorted.
void trigramBuckets(QStringView text, quint32 mask, std::vector<quint32>& out) {
  out.clear();
  const qsizetype n = text.size() + 4;
  const auto at = [&](qsizetype i) -> quint32 {
    if (i < 2) return 0x110000u;
    if (i >= text.size() + 2) return 0x110001u;
    return text[i - 2].unicode();
  };
  for (qsizetype i = 0; i + 2 < n; ++i) {
    quint64 h = (quint64(at(i)) * 0x9E3779B97F4A7C15ull) ^
                (quint64(at(i + 1)) * 0xC2B2AE3D27D4EB4Full) ^
                (quint64(at(i + 2)) * 0x165667B19E3779F9ull);
    h ^= h >> 29;
    out.push_back(quint32(h) & mask);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace

// The distinct keys of a list (items: registry names), case-folded, and for each trigram bucket
// the keys that hold one of its trigrams.
struct KindList::TrigramIndex {
  std::vector<quint32> entry;     // the first entry of each key, in list order
  QString folded;                 // the folded keys one after another
  std::vector<quint32> keyStart;  // key i is folded[keyStart[i], keyStart[i + 1])
  quint32 mask = 0;               // a trigram's bucket: its hash & mask
  std::vector<quint32> bucketStart;
  std::vector<quint32> postings;  // bucket b's keys: postings[bucketStart[b], bucketStart[b + 1])

  QStringView key(size_t i) const {
    return QStringView(folded).mid(keyStart[i], keyStart[i + 1] - keyStart[i]);
  }
};

std::vector<KindList::Near> KindList::near(QStringView query, int bound, bool registryNames) const {
  std::call_once(trigramsOnce_, [&] {
    auto index = std::make_shared<TrigramIndex>();
    const KeyPart part = registryNames ? KeyPart::RegistryName : KeyPart::Whole;
    const std::vector<quint32>& table = registryNames ? byRegistryName_ : byId_;
    // The lookup table holds the first entry of each distinct key.
    for (quint32 slot : table)
      if (slot != 0) index->entry.push_back(slot - 1);
    std::sort(index->entry.begin(), index->entry.end());
    index->keyStart.reserve(index->entry.size() + 1);
    for (quint32 e : index->entry) {
      index->keyStart.push_back(quint32(index->folded.size()));
      index->folded += keyOf(id(e), part).toString().toCaseFolded();
    }
    index->keyStart.push_back(quint32(index->folded.size()));
    // Each key's trigram buckets, then the keys of each bucket in key order.
    std::vector<quint32> keyBuckets, buckets;
    std::vector<quint32> keyBucketsStart{0};
    keyBucketsStart.reserve(index->entry.size() + 1);
    quint32 bucketCount = 64;
    while (bucketCount < kMaxBuckets && bucketCount < index->entry.size() * 4) bucketCount <<= 1;
    index->mask = bucketCount - 1;
    index->bucketStart.assign(size_t(bucketCount) + 1, 0);
    for (size_t k = 0; k < index->entry.size(); ++k) {
      trigramBuckets(index->key(k), index->mask, buckets);
      for (quint32 b : buckets) ++index->bucketStart[b + 1];
      keyBuckets.insert(keyBuckets.end(), buckets.begin(), buckets.end());
      keyBucketsStart.push_back(quint32(keyBuckets.size()));
    }
    for (size_t b = 1; b < index->bucketStart.size(); ++b)
      index->bucketStart[b] += index->bucketStart[b - 1];
    index->postings.resize(index->bucketStart.back());
    std::vector<quint32> fill(index->bucketStart.begin(), index->bucketStart.end() - 1);
    for (size_t k = 0; k < index->entry.size(); ++k)
      for (quint32 i = keyBucketsStart[k]; i < keyBucketsStart[k + 1]; ++i)
        index->postings[fill[keyBuckets[i]]++] = quint32(k);
    trigrams_ = std::move(index);
  });
  const TrigramIndex& index = *trigrams_;
  std::vector<Near> out;
  const auto consider = [&](size_t k) {
    const QStringView key = index.key(k);
    if (std::abs(key.size() - query.size()) > bound) return;
    const int d = distance(query, key, bound);
    if (d <= bound) out.push_back(Near{qsizetype(index.entry[k]), d});
  };
  std::vector<quint32> buckets;
  trigramBuckets(query, index.mask, buckets);
  // A key within bound edits shares all but kTrigramsPerEdit trigrams per edit with the query.
  const int needed = int(buckets.size()) - kTrigramsPerEdit * bound;
  if (needed <= 0) {
    // Too short for the trigrams to tell: every key of a near length.
    for (size_t k = 0; k < index.entry.size(); ++k) consider(k);
    return out;
  }
  std::vector<quint16> shared(index.entry.size(), 0);
  for (quint32 b : buckets)
    for (quint32 i = index.bucketStart[b]; i < index.bucketStart[b + 1]; ++i)
      ++shared[index.postings[i]];
  for (size_t k = 0; k < shared.size(); ++k)
    if (shared[k] >= needed) consider(k);
  return out;
}

}  // namespace tf::pack
