// The pack's lists and their lookups, matching for completion, suggestions, and the words.

#include "pack/pack.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QSet>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace tf::pack {

// A kind with no list gets a shared, function-static empty list, so callers always receive a valid
// reference and never have to test for null.
const KindList& Snapshot::list(Kind kind) const {
  static const KindList kEmpty;
  const auto& list = lists_[int(kind)];
  return list ? *list : kEmpty;
}

// Each record's id, name and extra text sit back to back in the one pool, starting at at; for
// example, the id "minecraft:stone" (15 units) followed by the name "Stone" means the name starts
// at at + 15.
QStringView KindList::id(qsizetype i) const {
  const Record& r = records_[size_t(i)];
  return QStringView(pool_).mid(r.at, r.idLength);
}
QStringView KindList::name(qsizetype i) const {
  const Record& r = records_[size_t(i)];
  return QStringView(pool_).mid(r.at + r.idLength, r.nameLength);
}
QStringView KindList::extra(qsizetype i) const {
  const Record& r = records_[size_t(i)];
  return QStringView(pool_).mid(r.at + r.idLength + r.nameLength, r.extraLength);
}

// Counts reserved capacity rather than used size, so room kept by the vectors, the indexes (one
// quint32 per slot) and the bit columns (64 records per word) is included.
qsizetype KindList::heldBytes() const {
  const auto bits = [](const std::vector<quint64>& v) { return v.capacity() * sizeof(quint64); };
  return pool_.capacity() * qsizetype(sizeof(QChar)) +
         qsizetype(records_.capacity()) * qsizetype(sizeof(Record)) +
         qsizetype((byId_.entries.capacity() + byRegistryName_.entries.capacity() +
                    byNamespace_.entries.capacity()) *
                       sizeof(quint32) +
                   bits(firstOfKey_) + bits(subtypes_) + bits(damageable_));
}

// The layout is a case flag, the record count, the pool length in characters, four fields per
// record, then the pool's raw UTF-16 bytes; read expects exactly this order.
void KindList::write(QDataStream& out) const {
  out << quint8(caseInsensitive_) << quint64(records_.size()) << quint64(pool_.size());
  for (const Record& r : records_) out << r.at << r.idLength << r.nameLength << r.extraLength;
  out.writeRawData(reinterpret_cast<const char*>(pool_.constData()),
                   int(pool_.size() * qsizetype(sizeof(QChar))));
  // What the damageable column said, after the entries (a list without the column ends here).
  if (!damageable_.empty()) {
    // The marker byte lets read tell that the column follows; read rejects any other value there.
    out << quint8(1);
    for (quint64 word : damageable_) out << word;
  }
}

// Everything is parsed into locals first, and the members change only after every check has
// passed, so a failed read leaves the list as it was.
bool KindList::read(QDataStream& in) {
  quint8 caseInsensitive = 0;
  quint64 count = 0, poolSize = 0;
  in >> caseInsensitive >> count >> poolSize;
  // Each record takes 10 bytes of the file, each character 2: sizes beyond what a list can hold
  // mean a damaged file.
  if (in.status() != QDataStream::Ok || count > (quint64(1) << 31) || poolSize > 0xFFFFFFFFull)
    return false;
  QList<Record> records;
  QString pool;
  try {
    // A count that passed the limits can still be too large to allocate; the bad_alloc is caught,
    // and the read fails instead of throwing.
    records.resize(qsizetype(count));
    pool.resize(qsizetype(poolSize));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Entries follow each other in the text, as a list is built: anything else is damage.
  quint64 next = 0;
  for (Record& r : records) {
    in >> r.at >> r.idLength >> r.nameLength >> r.extraLength;
    // For example, if the first record has at 0 and lengths 15, 5 and 0, the next record must
    // start at 20; an empty id is also rejected.
    if (r.at != next || r.idLength == 0) return false;
    next += quint64(r.idLength) + r.nameLength + r.extraLength;
  }
  // The records must cover the pool exactly, with no gap and no unused text at the end.
  if (next != poolSize) return false;
  const int bytes = int(pool.size() * qsizetype(sizeof(QChar)));
  // readRawData takes an int byte count, and each character is two bytes, so the pool is limited
  // to half of int's maximum.
  if (poolSize > quint64(std::numeric_limits<int>::max() / 2) ||
      in.readRawData(reinterpret_cast<char*>(pool.data()), bytes) != bytes)
    return false;
  std::vector<quint64> damageable;
  if (!in.atEnd()) {
    quint8 marker = 0;
    in >> marker;
    if (marker != 1) return false;
    // One bit per record, rounded up to whole 64-bit words, and at least one word: 130 records
    // give 3 words, 0 records give 1.
    damageable.resize(std::max<size_t>(1, (size_t(count) + 63) / 64));
    for (quint64& word : damageable) in >> word;
  }
  if (in.status() != QDataStream::Ok) return false;
  // The key length is not stored in the file; it is recomputed from each id, exactly as
  // registryNameLength splits it.
  for (Record& r : records)
    r.keyLength = registryNameLength(QStringView(pool).mid(r.at, r.idLength));
  loaded_ = true;
  caseInsensitive_ = caseInsensitive != 0;
  records_ = std::move(records);
  pool_ = std::move(pool);
  damageable_ = std::move(damageable);
  return true;
}

// Covers the text, the record layout and the damageable column, but not the case flag or the
// indexes.
size_t KindList::contentHash() const {
  size_t h = qHash(QStringView(pool_));
  for (const Record& r : records_) h = qHashMulti(h, r.at, r.idLength, r.nameLength, r.extraLength);
  for (quint64 word : damageable_) h = qHashMulti(h, word);
  return h;
}

qsizetype Snapshot::heldBytes() const {
  qsizetype bytes = 0;
  for (const auto& list : lists_)
    if (list) bytes += list->heldBytes();
  return bytes;
}

// Returns the position of the second colon: "minecraft:wool:3" gives 14, while an id with fewer
// than two colons gives its whole length.
quint16 KindList::registryNameLength(QStringView id) {
  const QChar* p = id.data();
  int colons = 0;
  for (qsizetype i = 0; i < id.size(); ++i)
    if (p[i] == u':' && ++colons == 2) return quint16(i);
  return quint16(id.size());
}

// Whole is the full id, RegistryName is the id cut at its second colon, and Namespace is cut at
// the first colon; an id without a colon is its own namespace.
QStringView KindList::keyOf(qsizetype record, KeyPart part) const {
  const Record& r = records_[record];
  const QStringView whole = QStringView(pool_).mid(r.at, r.idLength);
  switch (part) {
    case KeyPart::Whole: return whole;
    case KeyPart::RegistryName: return whole.first(r.keyLength);
    case KeyPart::Namespace: {
      const qsizetype colon = whole.indexOf(u':');
      return colon < 0 ? whole : whole.first(colon);
    }
  }
  return whole;
}

// In a case-insensitive list the key is case-folded before hashing, so keys that same() treats as
// equal also hash alike; the fold costs a temporary string.
quint64 KindList::hashOf(QStringView key) const {
  QString folded;
  if (caseInsensitive_) {
    folded = key.toString().toCaseFolded();
    key = folded;
  }
  // Four UTF-16 units at a time, each step mixed; then a final avalanche, so that both halves
  // of the hash (the home slot and the tag) depend on every unit.
  const char16_t* p = key.utf16();
  qsizetype n = key.size();
  // The length goes into the seed so that keys differing only by trailing zero units still hash
  // differently.
  quint64 h = 0x9E3779B97F4A7C15ull ^ quint64(n);
  while (n >= 4) {
    quint64 w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    p += 4;
    n -= 4;
  }
  // The remaining 0 to 3 units are copied into a zeroed word: a 15-unit key takes 3 full steps and
  // then copies 6 bytes here.
  quint64 w = 0;
  std::memcpy(&w, p, size_t(n) * 2);
  h = (h ^ w) * 0x94D049BB133111EBull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return h;
}

// Mixes a registry-name hash with the hash of the id's remainder into one value for the whole id.
quint64 KindList::combine(quint64 name, quint64 rest) {
  quint64 h = name ^ (rest * 0x9E3779B97F4A7C15ull);
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return h;
}

// A whole id with a meta part hashes as combine(hash of "mod:name", hash of ":meta"), the same
// value buildIndexes computes from keyLength. The two must stay identical, or lookups would miss
// the entries that were built.
quint64 KindList::keyHash(QStringView key, KeyPart part) const {
  if (part == KeyPart::Whole) {
    const qsizetype name = registryNameLength(key);
    if (name < key.size()) return combine(hashOf(key.first(name)), hashOf(key.mid(name)));
  }
  return hashOf(key);
}

bool KindList::same(QStringView a, QStringView b) const {
  // Exact ids compare their lengths first, which tells most of them apart at once.
  return caseInsensitive_ ? a.compare(b, Qt::CaseInsensitive) == 0 : a == b;
}

// Slots start at zero, which marks them empty, and there are at least 16. recordBits is the width
// needed for record + 1: for 1000 records bit_width gives 10, and 1000 still fits in 10 bits.
void KindList::HashIndex::reset(size_t capacity, size_t records) {
  entries.assign(std::max<size_t>(capacity, 16), 0);
  used = 0;
  recordBits = std::max(1, int(std::bit_width(quint32(records))));
}

// Linear probing from the home slot, wrapping at the end. An empty slot ends the search, and the
// cheap tag check runs before the text comparison. An index that was never built returns -1.
qint64 KindList::find(const HashIndex& index, QStringView key, KeyPart part) const {
  if (index.entries.empty()) return -1;
  const quint64 h = keyHash(key, part);
  const quint32 tag = index.tag(h);
  const size_t size = index.entries.size();
  for (size_t at = index.home(h);;) {
    const quint32 slot = index.entries[at];
    if (slot == 0) return -1;
    if ((slot >> index.recordBits) == tag && same(keyOf(index.record(slot), part), key))
      return index.record(slot);
    if (++at == size) at = 0;
  }
}

// Returns -1 when the record was placed, or the earlier record with the same key, in which case
// nothing is added. A full index is rebuilt at twice the size by rehashing each stored key with
// keyHash, which matches the hashes the callers pass.
qint64 KindList::insert(HashIndex& index, quint32 record, quint64 hash, KeyPart part) {
  if (index.full()) {
    // Twice the room; every record moves to its home in the larger index.
    HashIndex larger;
    larger.reset(index.entries.size() * 2, records_.size());
    for (quint32 slot : index.entries)
      if (slot != 0) {
        const quint32 r = index.record(slot);
        insert(larger, r, keyHash(keyOf(r, part), part), part);
      }
    index = std::move(larger);
  }
  const quint32 tag = index.tag(hash);
  const size_t size = index.entries.size();
  const QStringView key = keyOf(record, part);
  for (size_t at = index.home(hash);;) {
    const quint32 slot = index.entries[at];
    if (slot == 0) {
      // The tag sits above the record bits, and record + 1 keeps zero free for "empty": record 0
      // with tag 5 and recordBits 10 is stored as 5121.
      index.entries[at] = (tag << index.recordBits) | (record + 1);
      ++index.used;
      return -1;
    }
    if ((slot >> index.recordBits) == tag && same(keyOf(index.record(slot), part), key))
      return index.record(slot);
    if (++at == size) at = 0;
  }
}

// Every list gets the whole-id index; only item lists also get the registry-name index, the
// namespace index and the first-of-key and subtype bit columns. With 1000 records the id index
// starts at 1516 slots.
void KindList::buildIndexes(bool items) {
  const qsizetype n = records_.size();
  // Whole ids are nearly all distinct: room for all of them at once, two thirds full at most.
  byId_.reset(size_t(n) + size_t(n) / 2 + 16, size_t(n));
  if (items) {
    // Registry names: the number of times the name changes from one entry to the next bounds
    // how many there are, so their index too is made large enough at once (and smaller
    // afterwards when they were far fewer).
    size_t changes = 0;
    // Every distinct name begins at least one run of equal neighbours, so the count of changes is
    // never below the number of distinct names.
    for (qsizetype i = 0; i < n; ++i)
      if (i == 0 || !same(keyOf(i, KeyPart::RegistryName), keyOf(i - 1, KeyPart::RegistryName)))
        ++changes;
    byRegistryName_.reset(changes + changes / 2 + 16, size_t(n));
    firstOfKey_.assign((size_t(n) + 63) / 64, 0);
    subtypes_.assign((size_t(n) + 63) / 64, 0);
  }
  // The hashes of the entries a few ahead of the one being added, each with its home slots
  // fetched into the cache meanwhile: the misses of indexes far larger than the cache overlap
  // instead of following each other.
  constexpr qsizetype kAhead = 16;
  struct Hashes {
    quint64 whole = 0, name = 0;
  };
  // A ring of 16 hash pairs indexed by i % 16. The loop copies slot i before fetch(i + 16)
  // overwrites that same slot, so the order of those two lines matters.
  Hashes ahead[kAhead];
  const auto fetch = [&](qsizetype i) {
    const Record& r = records_[i];
    const QStringView id = QStringView(pool_).mid(r.at, r.idLength);
    Hashes& h = ahead[i % kAhead];
    h.name = hashOf(id.first(r.keyLength));
    h.whole = r.keyLength < r.idLength ? combine(h.name, hashOf(id.mid(r.keyLength))) : h.name;
    // __builtin_prefetch is a GCC/Clang builtin that only hints the cache and does not change
    // results.
    __builtin_prefetch(byId_.entries.data() + byId_.home(h.whole));
    if (items) __builtin_prefetch(byRegistryName_.entries.data() + byRegistryName_.home(h.name));
  };
  for (qsizetype i = 0; i < std::min(n, kAhead); ++i) fetch(i);
  qint64 first = -1;
  for (qsizetype i = 0; i < n; ++i) {
    const Hashes h = ahead[i % kAhead];
    if (i + kAhead < n) fetch(i + kAhead);
    // The same id again right after itself (an item's variants by tag) is known already.
    if (i == 0 || !same(keyOf(i, KeyPart::Whole), keyOf(i - 1, KeyPart::Whole)))
      insert(byId_, quint32(i), h.whole, KeyPart::Whole);
    if (!items) continue;
    if (i == 0 || !same(keyOf(i, KeyPart::RegistryName), keyOf(i - 1, KeyPart::RegistryName))) {
      // When the name was already indexed by an earlier, non-adjacent record, insert returns that
      // record, so first always names the name's first record, and only new names get their
      // first-of-key bit.
      first = insert(byRegistryName_, quint32(i), h.name, KeyPart::RegistryName);
      if (first < 0) {
        first = i;
        setBit(firstOfKey_, i);
      }
    }
    // Listed with a meta: the item has subtypes.
    if (records_[i].keyLength < records_[i].idLength) setBit(subtypes_, first);
  }
  if (!items) return;
  // Rebuilt only when under a quarter full with more than 64 names; inserting in order over the
  // first-of-key bits maps each name to its first record again.
  if (byRegistryName_.used * 4 < byRegistryName_.entries.size() && byRegistryName_.used > 64) {
    // Far fewer than the bound: a smaller index, from the first entry of each name in order.
    const size_t used = byRegistryName_.used;
    byRegistryName_.reset(used + used / 2 + 16, size_t(n));
    for (qsizetype i = 0; i < n; ++i)
      if (bit(firstOfKey_, i))
        insert(byRegistryName_, quint32(i), hashOf(keyOf(i, KeyPart::RegistryName)),
               KeyPart::RegistryName);
  }
  // Drops unused capacity, which heldBytes would otherwise count.
  byRegistryName_.entries.shrink_to_fit();

  // Namespaces: few, each the namespace of some registry name.
  byNamespace_.reset(16, size_t(n));
  QStringView last;
  for (qsizetype i = 0; i < n; ++i) {
    if (!bit(firstOfKey_, i)) continue;
    const QStringView ns = keyOf(i, KeyPart::Namespace);
    if (i > 0 && same(ns, last)) continue;
    last = ns;
    insert(byNamespace_, quint32(i), hashOf(ns), KeyPart::Namespace);
  }
}

bool KindList::contains(QStringView key) const { return find(byId_, key, KeyPart::Whole) >= 0; }

bool KindList::containsNamespace(QStringView ns) const {
  return find(byNamespace_, ns, KeyPart::Namespace) >= 0;
}

bool KindList::containsRegistryName(QStringView registryName) const {
  return find(byRegistryName_, registryName, KeyPart::RegistryName) >= 0;
}

// True when the name has a meta-listed variant or its first record is marked damageable; firstMeta
// defaults to 0.
bool KindList::hasSubtypes(QStringView registryName, int* firstMeta) const {
  if (firstMeta) *firstMeta = 0;
  const qint64 first = find(byRegistryName_, registryName, KeyPart::RegistryName);
  if (first < 0) return false;
  const bool subtypes = bit(subtypes_, first);
  if (!subtypes && !bit(damageable_, first)) return false;
  // Meta 0 is listed bare ("minecraft:planks"), before or after the others.
  if (firstMeta && subtypes && !contains(registryName)) {
    const Record& r = records_[first];
    *firstMeta =
        QStringView(pool_).mid(r.at + r.keyLength + 1, r.idLength - r.keyLength - 1).toInt();
  }
  return true;
}

// The source texts are translation keys in the "Pack" context; each kind has its own label.
QString kindName(Kind kind) {
  switch (kind) {
    case Kind::Item: return QCoreApplication::translate("Pack", "物品");
    case Kind::Liquid: return QCoreApplication::translate("Pack", "流体");
    case Kind::OreName: return QCoreApplication::translate("Pack", "矿物词典");
    case Kind::Gas: return QCoreApplication::translate("Pack", "气体");
    case Kind::Entity: return QCoreApplication::translate("Pack", "实体");
    case Kind::Block: return QCoreApplication::translate("Pack", "方块");
    case Kind::Mod: return QCoreApplication::translate("Pack", "模组");
  }
  return QString();
}

// The in-game command that prints each kind's list, named in describeSummary when a list is
// missing or old.
QString kindCommand(Kind kind) {
  switch (kind) {
    case Kind::Item: return QStringLiteral("/ct names display");
    case Kind::Liquid: return QStringLiteral("/ct liquids");
    case Kind::OreName: return QStringLiteral("/ct oredict");
    case Kind::Gas: return QStringLiteral("/ct gases");
    case Kind::Entity: return QStringLiteral("/ct entities");
    case Kind::Block: return QStringLiteral("/ct blocks");
    case Kind::Mod: return QStringLiteral("/ct mods");
  }
  return QString();
}

bool LoadSummary::copiesPending() const {
  for (const KindSummary& k : kinds)
    if (k.newCopyPending) return true;
  // Also true when only the API data has a newer copy pending.
  return api.newCopyPending;
}

bool LoadSummary::anyList() const {
  for (const KindSummary& k : kinds)
    if (k.source != Source::None) return true;
  return false;
}

bool LoadSummary::anyUse() const {
  // Counts recipes, scripts, game reports or API data as use even when no id list was found.
  return anyList() || recipes.craftingListed || recipes.furnaceListed || loadedScripts > 0 ||
         gameReports > 0 || api.source != ApiSource::None;
}

QString Snapshot::scriptsFolder() const {
  // Without a known game folder there is no scripts folder, and an empty string is returned.
  return gameFolder_.isEmpty() ? QString() : QDir(gameFolder_).filePath(QStringLiteral("scripts"));
}

// Reads the log's lists line by line.
// ---------------------------------------------------------------------------------------------
// Matching and suggestions

std::span<const BracketPrefix> bracketPrefixes() {
  // "item:" is accepted when typed, although bracketPrefix writes items with no prefix.
  static constexpr BracketPrefix kPrefixes[] = {
      {"ore:", Kind::OreName}, {"liquid:", Kind::Liquid}, {"fluid:", Kind::Liquid},
      {"gas:", Kind::Gas},     {"entity:", Kind::Entity}, {"blockstate:", Kind::Block},
      {"block:", Kind::Block}, {"item:", Kind::Item},
  };
  return kPrefixes;
}

// The prefix written before an id of each kind: items and mods have none, and blocks use
// "blockstate:" though "block:" is also accepted when matching.
const char* bracketPrefix(Kind kind) {
  switch (kind) {
    case Kind::Item: return "";
    case Kind::Liquid: return "liquid:";
    case Kind::OreName: return "ore:";
    case Kind::Gas: return "gas:";
    case Kind::Entity: return "entity:";
    case Kind::Block: return "blockstate:";
    case Kind::Mod: return "";
  }
  return "";
}

// Rank 0 is an exact id. Rank 1 is an id starting with the text, text right after a colon, or a
// name starting with it. Rank 2 is the text anywhere in the id or name. For "stone",
// "minecraft:stone" and "minecraft:stonebrick" rank 1 and "minecraft:cobblestone" ranks 2.
std::vector<Match> Snapshot::match(KindSet kinds, QStringView text, int limit,
                                   qsizetype* total) const {
  std::vector<Match> ranked[3];
  qsizetype count = 0;
  // Text that starts with a kind's bracket prefix ("ore:", "liquid:"…) looks in that kind only.
  for (const BracketPrefix& p : bracketPrefixes()) {
    // The prefix is matched case-sensitively and only for kinds that were asked for; the first
    // matching entry wins.
    if (!(kinds & kindBit(p.kind)) || !text.startsWith(QLatin1String(p.text))) continue;
    // "minecraft:…" is no prefix for items, whose ids start with their mod.
    kinds = kindBit(p.kind);
    text = text.mid(qsizetype(std::strlen(p.text)));
    break;
  }
  // Empty text or a limit of zero or less yields no matches and a total of 0.
  if (!text.isEmpty() && limit > 0) {
    for (int k = 0; k < kKindCount; ++k) {
      if (!(kinds & kindBit(Kind(k)))) continue;
      const KindList& list = this->list(Kind(k));
      for (qsizetype i = 0; i < list.size(); ++i) {
        const QStringView id = list.id(i);
        int rank = 3;
        const qsizetype at = id.indexOf(text, 0, Qt::CaseInsensitive);
        if (at == 0)
          rank = id.size() == text.size() ? 0 : 1;
        else if (at > 0)
          rank = id[at - 1] == u':' ? 1 : 2;
        if (rank > 1) {
          const qsizetype n = list.name(i).indexOf(text, 0, Qt::CaseInsensitive);
          if (n == 0)
            rank = 1;
          else if (n > 0)
            rank = std::min(rank, 2);
        }
        if (rank > 2) continue;
        ++count;
        // Each rank keeps at most limit matches, in kind and list order, while count goes on
        // counting every hit.
        if (qsizetype(ranked[rank].size()) < limit) ranked[rank].push_back(Match{Kind(k), i, rank});
      }
    }
  }
  std::vector<Match> out;
  // Lower ranks come first, and the output is cut to limit.
  for (auto& group : ranked)
    for (const Match& m : group)
      if (qsizetype(out.size()) < limit) out.push_back(m);
  if (total) *total = count;
  return out;
}

namespace {

// An item id's registry name ("mod:name") and what follows it (":meta" or empty).
std::pair<QStringView, QStringView> splitItem(QStringView id) {
  // "minecraft:wool:3" splits into "minecraft:wool" and ":3"; an id with fewer than two colons is
  // all name with an empty tail.
  const qsizetype first = id.indexOf(u':');
  if (first < 0) return {id, {}};
  const qsizetype second = id.indexOf(u':', first + 1);
  if (second < 0) return {id, {}};
  return {id.first(second), id.mid(second)};
}

}  // namespace

QStringList Snapshot::suggest(Kind kind, QStringView id, int max) const {
  const KindList& list = this->list(kind);
  QStringView key = id;
  QStringView tail;
  if (kind == Kind::Item) std::tie(key, tail) = splitItem(id);
  const QString folded = key.toString().toCaseFolded();
  // A slip of a key or two, more in longer ids; never a different word.
  const int bound = std::clamp(int(folded.size()) / 5, 1, 3);
  std::vector<KindList::Near> best = list.near(folded, bound, kind == Kind::Item, true);
  // A stable sort keeps near's own order among candidates at the same distance.
  std::stable_sort(best.begin(), best.end(), [](const KindList::Near& a, const KindList::Near& b) {
    return a.distance < b.distance;
  });
  QStringList out;
  for (const KindList::Near& c : best) {
    // Only the nearest: a farther id beside a near one is noise.
    if (out.size() >= max || c.distance > best.front().distance) break;
    // For items the candidate's registry name gets the typed meta tail reattached.
    QStringView base = list.id(c.index);
    if (kind == Kind::Item) base = splitItem(base).first;
    QString s = base.toString() + tail.toString();
    if (kind == Kind::Item && !tail.isEmpty() && !knows(kind, s)) s = base.toString();
    // The typed id itself is never suggested; the comparison follows the list's case setting.
    if (s.compare(id, list.caseInsensitive() ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
      continue;
    // Several metas of one item can produce the same text, so duplicates are dropped.
    if (!out.contains(s)) out.append(s);
  }
  return out;
}

bool Snapshot::knows(Kind kind, QStringView id) const {
  const KindList& list = this->list(kind);
  // Items count as known by registry name alone, so "minecraft:wool:99" is known whenever any
  // "minecraft:wool" is listed.
  if (kind == Kind::Item) return list.containsRegistryName(splitItem(id).first);
  return list.contains(id);
}

QString Snapshot::example(Kind kind) const {
  const KindList& list = this->list(kind);
  // The first listed id, or an empty string when the kind has no list.
  return list.size() > 0 ? list.id(0).toString() : QString();
}

// ---------------------------------------------------------------------------------------------
// Words

QString describeSummary(const LoadSummary& summary) {
  QStringList lines;
  // A folder that cannot be read at all: what it is, and nothing about commands in the game.
  if (!summary.folderError.isEmpty())
    return QCoreApplication::translate("Pack", "游戏文件夹 %1：%2")
        .arg(QDir::toNativeSeparators(summary.gameFolder), summary.folderError);
  // Only when a game folder was given but holds no log.
  if (!summary.logFound && !summary.gameFolder.isEmpty())
    lines.append(QCoreApplication::translate(
                     "Pack",
                     "在 %1 里没有找到 crafttweaker.log：请先装好 CraftTweaker 启动一次游戏，"
                     "再在游戏里输入下面的命令")
                     .arg(QDir::toNativeSeparators(summary.gameFolder)));
  if (!summary.logError.isEmpty())
    lines.append(
        QCoreApplication::translate("Pack", "crafttweaker.log 无法读取：%1").arg(summary.logError));
  for (int k = 0; k < kKindCount; ++k) {
    const KindSummary& s = summary.kinds[k];
    const Kind kind = Kind(k);
    // One line per kind, depending on where its list came from, plus a note while a newer copy is
    // still being written.
    switch (s.source) {
      case Source::Log:
        lines.append(
            QCoreApplication::translate("Pack", "%1：%2 个").arg(kindName(kind)).arg(s.count));
        break;
      case Source::Zsrc:
        lines.append(QCoreApplication::translate("Pack", "%1：%2 个（来自 scripts/.zsrc）")
                         .arg(kindName(kind))
                         .arg(s.count));
        break;
      case Source::Earlier:
        lines.append(
            QCoreApplication::translate(
                "Pack", "%1：%2 个（来自 %3 那次游戏启动；这次启动后还没有输入 %4）")
                .arg(kindName(kind))
                .arg(s.count)
                .arg(s.earlierStart.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                     kindCommand(kind)));
        break;
      case Source::None:
        lines.append(QCoreApplication::translate("Pack", "%1：日志里没有，请在游戏里输入 %2")
                         .arg(kindName(kind), kindCommand(kind)));
        break;
    }
    if (s.newCopyPending)
      lines.append(
          QCoreApplication::translate("Pack", "%1：游戏正在写入新的一份列表，写完之前用上一份")
              .arg(kindName(kind)));
  }
  // The recipe summary always gets its own line.
  lines.append(describeRecipeSummary(summary.recipes));
  if (summary.loadedScripts > 0 || summary.gameReports > 0)
    lines.append(
        QCoreApplication::translate("Pack", "上次启动：读了 %1 个脚本，游戏报告了 %2 处问题")
            .arg(summary.loadedScripts)
            .arg(summary.gameReports));
  // The API line is shown when a log, an API source or an HTML page was found.
  if (summary.logFound || summary.api.source != ApiSource::None || summary.api.htmlFound)
    lines.append(describeApi(summary.api));
  if (summary.unreadableLines > 0)
    lines.append(QCoreApplication::translate("Pack", "有 %1 行无法读取（第一处在第 %2 行），已跳过")
                     .arg(summary.unreadableLines)
                     .arg(summary.firstUnreadableLine));
  if (!summary.zsrcError.isEmpty())
    lines.append(
        QCoreApplication::translate("Pack", "scripts/.zsrc 无法读取：%1").arg(summary.zsrcError));
  // A log that offered nothing usable gets a hint to run the commands; otherwise, if something was
  // used but no id list was found, a note says script ids go unchecked.
  if (summary.logError.isEmpty() && summary.logFound && !summary.anyUse())
    lines.append(QCoreApplication::translate(
        "Pack", "日志里没有任何列表：请进入游戏输入上面的命令，再重新加载"));
  else if (summary.anyUse() && !summary.anyList())
    lines.append(QCoreApplication::translate(
        "Pack", "没有 id 列表：脚本里的 id 不会被检查；请进入游戏输入上面的命令，再重新加载"));
  // All lines become one newline-separated text.
  return lines.join(u'\n');
}

QString describeUnknown(QStringView id, const QStringList& suggestions) {
  // Without suggestions, only the missing id is reported.
  if (suggestions.isEmpty()) return QCoreApplication::translate("Pack", "整合包里没有 %1").arg(id);
  return QCoreApplication::translate("Pack", "整合包里没有 %1，是不是 %2？")
      .arg(id, suggestions.join(QCoreApplication::translate("Pack", "、")));
}

}  // namespace tf::pack
