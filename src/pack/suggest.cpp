// Suggestions for an unknown id: the listed ids within a few slips of it, found first among the
// registry names of the id's own mod, then through an index of the ids' trigrams instead of a
// walk over the whole list.

#include <QHash>

#include <algorithm>
#include <cstdlib>

#include "check/spelling.h"
#include "pack/pack.h"

namespace tf::pack {
namespace {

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

// The registry names of each mod: the first entry of each, grouped by the first record of
// their namespace (in list order within a mod).
struct KindList::ModKeys {
  std::vector<quint32> entries;
  QHash<quint32, std::pair<quint32, quint32>> byMod;  // [from, to) in entries
};

namespace {

// editDistance(a, b, 1) in one pass: 0 for equal texts, 1 for one insertion, deletion,
// substitution or swap of neighbours, else 2.
int distanceWithinOne(QStringView a, QStringView b) {
  if (a.size() < b.size()) std::swap(a, b);
  const qsizetype n = a.size(), m = b.size();
  if (n - m > 1) return 2;
  qsizetype i = 0;
  while (i < m && a[i] == b[i]) ++i;
  if (n != m) return a.sliced(i + 1) == b.sliced(i) ? 1 : 2;
  if (i == n) return 0;
  if (a.sliced(i + 1) == b.sliced(i + 1)) return 1;
  return i + 1 < n && a[i] == b[i + 1] && a[i + 1] == b[i] && a.sliced(i + 2) == b.sliced(i + 2)
             ? 1
             : 2;
}

// The key as the index holds it (case-folded), without a copy when folding changes nothing.
QStringView foldedKey(QStringView key, QString& buffer) {
  for (const QChar c : key)
    if (c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z')) {
      buffer = key.toString().toCaseFolded();
      return buffer;
    }
  return key;
}

}  // namespace

std::vector<KindList::Near> KindList::nearInOwnMod(QStringView query, qsizetype colon) const {
  std::call_once(modKeysOnce_, [&] {
    auto mods = std::make_shared<ModKeys>();
    std::vector<std::pair<quint32, quint32>> pairs;  // (mod, entry)
    QStringView last;
    qint64 mod = -1;
    for (qsizetype i = 0; i < size(); ++i) {
      if (!bit(firstOfKey_, i)) continue;
      const QStringView ns = keyOf(i, KeyPart::Namespace);
      if (mod < 0 || !same(ns, last)) mod = find(byNamespace_, ns, KeyPart::Namespace);
      last = ns;
      if (mod >= 0) pairs.emplace_back(quint32(mod), quint32(i));
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    mods->entries.reserve(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) {
      if (k == 0 || pairs[k].first != pairs[k - 1].first)
        mods->byMod.insert(pairs[k].first, {quint32(k), quint32(k)});
      mods->entries.push_back(pairs[k].second);
      mods->byMod[pairs[k].first].second = quint32(k + 1);
    }
    modKeys_ = std::move(mods);
  });
  std::vector<Near> out;
  const qint64 mod = find(byNamespace_, query.first(colon), KeyPart::Namespace);
  if (mod < 0) return out;
  const auto range = modKeys_->byMod.constFind(quint32(mod));
  if (range == modKeys_->byMod.cend()) return out;
  QString buffer;
  for (quint32 k = range->first; k < range->second; ++k) {
    const quint32 e = modKeys_->entries[k];
    const QStringView raw = keyOf(e, KeyPart::RegistryName);
    if (std::abs(raw.size() - query.size()) > 1) continue;
    const int d = distanceWithinOne(query, foldedKey(raw, buffer));
    if (d <= 1) out.push_back(Near{qsizetype(e), d});
  }
  return out;
}

std::vector<KindList::Near> KindList::near(QStringView query, int bound, bool registryNames,
                                           bool nearestOnly) const {
  // An item one slip away in its own mod: found there without the index of the whole list.
  if (registryNames && nearestOnly) {
    const qsizetype colon = query.indexOf(u':');
    if (colon > 0) {
      std::vector<Near> own = nearInOwnMod(query, colon);
      if (!own.empty()) {
        int best = 1;
        for (const Near& n : own) best = std::min(best, n.distance);
        own.erase(std::remove_if(own.begin(), own.end(),
                                 [&](const Near& n) { return n.distance > best; }),
                  own.end());
        return own;
      }
    }
  }
  std::call_once(trigramsOnce_, [&] {
    auto index = std::make_shared<TrigramIndex>();
    const KeyPart part = registryNames ? KeyPart::RegistryName : KeyPart::Whole;
    // The first entry of each distinct key, in list order.
    if (registryNames) {
      for (qsizetype i = 0; i < size(); ++i)
        if (bit(firstOfKey_, i)) index->entry.push_back(quint32(i));
    } else {
      for (quint32 slot : byId_.entries)
        if (slot != 0) index->entry.push_back(byId_.record(slot));
      std::sort(index->entry.begin(), index->entry.end());
    }
    index->keyStart.reserve(index->entry.size() + 1);
    for (quint32 e : index->entry) {
      index->keyStart.push_back(quint32(index->folded.size()));
      index->folded += keyOf(e, part).toString().toCaseFolded();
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
  const size_t keys = index.entry.size();
  std::vector<quint32> buckets;
  trigramBuckets(query, index.mask, buckets);
  // The query's buckets, rarest first.
  const auto length = [&](quint32 b) {
    return size_t(index.bucketStart[b + 1] - index.bucketStart[b]);
  };
  std::sort(buckets.begin(), buckets.end(),
            [&](quint32 a, quint32 b) { return length(a) < length(b); });
  // Working room of this thread, kept between calls: a count and a mark per key.
  thread_local std::vector<quint16> shared;
  thread_local std::vector<quint32> marks;
  thread_local quint32 mark = 0;
  if (shared.size() < keys) shared.resize(keys);
  if (marks.size() < keys) marks.resize(keys);

  std::vector<Near> out;
  const auto consider = [&](size_t k, int within) {
    const QStringView key = index.key(k);
    if (std::abs(key.size() - query.size()) > within) return;
    const int d = check::editDistance(query, key, within);
    if (d <= within) out.push_back(Near{qsizetype(index.entry[k]), d});
  };
  // Every key within the bound, found by the cheapest of three ways. A key within `within`
  // edits shares all but kTrigramsPerEdit of the query's trigrams per edit (needed), so it
  // holds at least one of the query's rarest (buckets - needed + 1) trigrams.
  const auto search = [&](int within) {
    out.clear();
    const int needed = int(buckets.size()) - kTrigramsPerEdit * within;
    if (needed <= 0) {
      // Too short for the trigrams to tell: every key of a near length.
      for (size_t k = 0; k < keys; ++k) consider(k, within);
      return;
    }
    const size_t rare = buckets.size() - size_t(needed) + 1;
    size_t rareLength = 0, allLength = 0;
    for (size_t i = 0; i < buckets.size(); ++i) {
      allLength += length(buckets[i]);
      if (i < rare) rareLength += length(buckets[i]);
    }
    // A candidate of the rare lists costs an edit distance; a posting of the count, an add.
    if (rareLength * 16 < allLength + keys) {
      if (++mark == 0) {
        std::fill(marks.begin(), marks.end(), 0);
        mark = 1;
      }
      for (size_t i = 0; i < rare; ++i)
        for (quint32 p = index.bucketStart[buckets[i]]; p < index.bucketStart[buckets[i] + 1];
             ++p) {
          const quint32 k = index.postings[p];
          if (marks[k] == mark) continue;
          marks[k] = mark;
          consider(k, within);
        }
      std::sort(out.begin(), out.end(),
                [](const Near& a, const Near& b) { return a.index < b.index; });
      return;
    }
    std::fill(shared.begin(), shared.begin() + qsizetype(keys), 0);
    for (quint32 b : buckets)
      for (quint32 p = index.bucketStart[b]; p < index.bucketStart[b + 1]; ++p)
        ++shared[index.postings[p]];
    for (size_t k = 0; k < keys; ++k)
      if (shared[k] >= needed) consider(k, within);
  };
  // The nearest only: a key one edit away is found from few candidates; only without one the
  // whole bound is searched.
  if (nearestOnly && bound > 1) search(1);
  if (out.empty()) search(bound);
  if (nearestOnly && !out.empty()) {
    int best = bound;
    for (const Near& n : out) best = std::min(best, n.distance);
    out.erase(
        std::remove_if(out.begin(), out.end(), [&](const Near& n) { return n.distance > best; }),
        out.end());
  }
  return out;
}

}  // namespace tf::pack
