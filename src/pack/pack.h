#pragma once
// A modpack's own ids, as the game lists them in crafttweaker.log (and scripts/.zsrc): read once
// as a stream, then held as an immutable snapshot that every box and the checker share.
// Qt Core only.

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "pack/api.h"
#include "pack/recipes.h"

class QDataStream;
class QIODevice;

namespace tf::pack {

// The kinds of ids a pack lists. Kept in this order in summaries.
enum class Kind : int { Item, Liquid, OreName, Gas, Entity, Block, Mod };
inline constexpr int kKindCount = 7;

// A set of kinds, for a box that takes more than one (an item or an ore name).
using KindSet = unsigned;
constexpr KindSet kindBit(Kind k) { return 1u << unsigned(k); }

// The kind's name in the interface's language ("物品"…).
QString kindName(Kind kind);
// The command typed in the game that writes the kind's list into crafttweaker.log.
QString kindCommand(Kind kind);

// The prefixes that name a kind inside a bracket ("ore:" in "<ore:ingotIron>"); items need
// none ("<minecraft:stone>") but may have "item:".
struct BracketPrefix {
  const char* text;
  Kind kind;
};
std::span<const BracketPrefix> bracketPrefixes();
// The prefix a script writes before an id of the kind: "" for items (and mods, which have no
// brackets), "ore:", "liquid:", "gas:", "entity:", "blockstate:".
const char* bracketPrefix(Kind kind);

// One kind's ids in the order the game listed them (the last copy of the list), with their
// display names. Text lives in one pool, so a large list costs little more than its text.
class KindList {
 public:
  bool loaded() const { return loaded_; }
  qsizetype size() const { return qsizetype(records_.size()); }
  // The id as a box takes it inside <...> without its kind's prefix: "minecraft:stone:1",
  // "ingotIron", "water", "hydrogen", "minecraft:zombie", "mekanism".
  QStringView id(qsizetype i) const;
  QStringView name(qsizetype i) const;
  // More about the entry: an item's ".withTag({...})", an ore name's first members.
  QStringView extra(qsizetype i) const;

  // Whether the id is listed (gases: case-insensitively).
  bool contains(QStringView id) const;
  // Items: whether a registry name ("mod:name") is listed, with any meta.
  bool containsRegistryName(QStringView registryName) const;
  // Items: whether some id belongs to the namespace ("minecraft" for the game's own items).
  bool containsNamespace(QStringView ns) const;
  // Items: whether the item's meta tells its stacks apart: it is listed at a meta other than 0,
  // or the list's damageable column (/ct names damageable) says it takes damage. firstMeta (when
  // given) receives the meta of its first listed sub-item (0 when listed bare). False for an
  // item that is not listed.
  bool hasSubtypes(QStringView registryName, int* firstMeta = nullptr) const;
  // Items: whether the list has a damageable column.
  bool listsDamageable() const { return !damageable_.empty(); }
  bool caseInsensitive() const { return caseInsensitive_; }
  // The memory the list holds: its text, its records and its lookup order.
  qsizetype heldBytes() const;

  // The list as bytes and back (the copy kept between game starts); read() is false for bytes
  // that are no such list, and leaves the list empty then.
  void write(QDataStream& out) const;
  bool read(QDataStream& in);
  // A hash of the entries, to tell whether two copies of a list differ.
  size_t contentHash() const;

  // The distinct ids (items: registry names) whose case-folded text is within bound edits of
  // the folded key, with their distance, in list order. Uses an index of the ids' trigrams,
  // built on the first call. nearestOnly: only those at the smallest distance found (found
  // nearest first, which spares most of the work when a near id exists); for registry names,
  // those one slip away in the query's own mod come first and alone, found without the index.
  struct Near {
    qsizetype index;  // the first entry with that id
    int distance;
  };
  std::vector<Near> near(QStringView folded, int bound, bool registryNames,
                         bool nearestOnly = false) const;

 private:
  friend class ListBuilder;
  struct TrigramIndex;
  struct Record {
    quint32 at;
    quint16 idLength, nameLength, extraLength;
    quint16 keyLength;  // the registry name's part of the id ("mod:name" of "mod:name:meta")
  };
  // An open-addressed hash index of records. A slot holds record + 1 (0: empty) in its low
  // recordBits and the top bits of the key's hash above them, so that a probe reads a key only
  // when those bits agree.
  struct HashIndex {
    std::vector<quint32> entries;
    int recordBits = 31;
    size_t used = 0;
    void reset(size_t capacity, size_t records);
    size_t home(quint64 hash) const {
      return size_t((quint64(quint32(hash)) * entries.size()) >> 32);
    }
    quint32 tag(quint64 hash) const { return quint32(hash >> 32) >> recordBits; }
    quint32 record(quint32 slot) const { return (slot & ((1u << recordBits) - 1)) - 1; }
    bool full() const { return used * 4 >= entries.size() * 3; }
  };
  // The part of an id that an index looks up.
  enum class KeyPart { Whole, RegistryName, Namespace };
  QStringView keyOf(qsizetype record, KeyPart part) const;
  quint64 hashOf(QStringView key) const;
  // The hash an index keeps a key under: a whole id's is made of its registry name's and the
  // rest's, so that an item's two indexes hash its registry name once.
  quint64 keyHash(QStringView key, KeyPart part) const;
  static quint64 combine(quint64 name, quint64 rest);
  bool same(QStringView a, QStringView b) const;
  static quint16 registryNameLength(QStringView id);
  // The first record whose key is the key, or -1.
  qint64 find(const HashIndex& index, QStringView key, KeyPart part) const;
  // Adds the record under its key unless a record with that key is there; returns that record,
  // or -1 when the record was added. Grows the index when it fills up.
  qint64 insert(HashIndex& index, quint32 record, quint64 hash, KeyPart part);
  void buildIndexes(bool items);
  static bool bit(const std::vector<quint64>& bits, qsizetype i) {
    return size_t(i >> 6) < bits.size() && (bits[size_t(i >> 6)] >> (i & 63)) & 1;
  }
  static void setBit(std::vector<quint64>& bits, qsizetype i) {
    bits[size_t(i >> 6)] |= quint64(1) << (i & 63);
  }

  bool loaded_ = false;
  bool caseInsensitive_ = false;
  QString pool_;
  QList<Record> records_;
  // By whole id and, for items, by registry name and by namespace; each holds the first record
  // of its key.
  HashIndex byId_, byRegistryName_, byNamespace_;
  // Items, one bit per record: the first record of its registry name, whether that item has
  // subtypes (set on its first record), whether the damageable column says it takes damage
  // (empty without the column).
  std::vector<quint64> firstOfKey_, subtypes_, damageable_;
  // While a copy being read holds the same entries as the list it replaces (same_), they are not
  // stored again: its first sameCount_ entries are those of same_. Reading a log again after a
  // change then holds one copy of each unchanged list, not two.
  std::shared_ptr<const KindList> same_;
  qsizetype sameCount_ = 0;
  // The suggestions' index, made when first asked for (lists are shared between threads).
  mutable std::once_flag trigramsOnce_;
  mutable std::shared_ptr<const TrigramIndex> trigrams_;
  // Items: the registry names of each mod, looked through first for an id whose mod is listed
  // (a slip seldom changes the mod); made when first asked for, far smaller than the index.
  struct ModKeys;
  mutable std::once_flag modKeysOnce_;
  mutable std::shared_ptr<const ModKeys> modKeys_;
  std::vector<Near> nearInOwnMod(QStringView folded, qsizetype colon) const;
};

// Where a kind's list came from: this log, scripts/.zsrc, or the copy kept from the log of an
// earlier game start (the log was written again since and lacks the list so far).
enum class Source { None, Log, Zsrc, Earlier };

struct KindSummary {
  Source source = Source::None;
  qsizetype count = 0;
  QDateTime earlierStart;  // Source::Earlier: when the game start that wrote the list began
  // The log is being written a new copy of the list; the last complete one stands meanwhile.
  bool newCopyPending = false;
};

// What reading a pack found, for the pack window's summary.
struct LoadSummary {
  QString gameFolder;   // the folder read (empty when reading a device)
  QString folderError;  // the game folder itself cannot be read (gone, a file, no permission)
  bool logFound = false;
  QString logError;  // the log could not be opened or read (empty when it was read)
  bool zsrcFound = false;
  QString zsrcError;  // scripts/.zsrc was there but could not be read
  qint64 logBytes = 0;
  qint64 unreadableLines = 0;  // list lines that were damaged, cut short or not UTF-8
  qint64 firstUnreadableLine = 0;
  qint64 skippedLongLines = 0;  // lines too long to be an entry, skipped unread
  KindSummary kinds[kKindCount];
  RecipeSummary recipes;
  // The last game start the log records: the scripts it loaded, and the errors and warnings it
  // reported at a script's file and line.
  qsizetype loadedScripts = 0;
  qsizetype gameReports = 0;
  ApiSummary api;  // the pack's script API
  bool anyList() const;
  // Something of use was read: an id list, a recipe list, a game start's scripts or reports, or
  // the script API. A folder with nothing of use is refused.
  bool anyUse() const;
  // Some list is still being written: reading again after a second of quiet may complete it.
  bool copiesPending() const;
};

// A completion candidate: an entry of one kind's list.
struct Match {
  Kind kind;
  qsizetype index;
  int rank;  // 0: the id itself, 1: id or name starts with the text, 2: contains it
};

class Snapshot;
struct ModsReading;
using SnapshotPtr = std::shared_ptr<const Snapshot>;

// Progress in percent of the log read; return false to stop reading. It is called at least
// once for every megabyte read, whatever the file's size, so that a reading can always be
// stopped.
using Progress = std::function<bool(int percent)>;

struct ReadOptions {
  Progress progress;
  // Where each kind's last complete list is kept between game starts (keptListsFolder()); empty
  // keeps nothing.
  QString keepFolder;
  // The snapshot this reading replaces: lists kept from an earlier start are taken from it
  // instead of being read from the data folder again.
  SnapshotPtr previous;
};

// The pack's lists at one moment. Never changes once read; a newer reading is a new snapshot.
class Snapshot {
 public:
  const KindList& list(Kind kind) const;
  const LoadSummary& summary() const { return summary_; }
  // The recipe lists and the ore dictionary's members.
  const RecipeBook& recipes() const { return recipes_; }
  // The pack's script API (see api.h), or nullptr without a dump; never changes once read, and
  // shared with the snapshots that read the same dump.
  const std::shared_ptr<const check::ScriptApi>& api() const { return api_; }
  const QString& gameFolder() const { return gameFolder_; }
  QString scriptsFolder() const;

  // Entries of the kinds whose id or display name holds the text, case-insensitively: the id
  // itself first, then those that start with it (the id, its part after "mod:" or the name),
  // then the others, each group in list order; at most limit of them. total (when given)
  // receives how many entries match in all.
  std::vector<Match> match(KindSet kinds, QStringView text, int limit,
                           qsizetype* total = nullptr) const;

  // The listed ids nearest to an unknown one (edit distance, within a few slips), the nearest
  // only, at most max.
  // Items are compared by registry name and keep the meta the unknown id was written with.
  QStringList suggest(Kind kind, QStringView id, int max = 3) const;

  // Whether the id is known to its kind's list (items: the registry name, any meta).
  // Unloaded kinds know nothing.
  bool knows(Kind kind, QStringView id) const;

  // The memory the lists hold.
  qsizetype heldBytes() const;

  // An id of the kind from the pack, for a tooltip's example; empty when none is listed.
  QString example(Kind kind) const;

 private:
  friend class PackReader;
  friend class LogReader;
  friend SnapshotPtr readPack(const QString&, const ReadOptions&);
  friend SnapshotPtr readLog(QIODevice&, qint64, const QString&, const Progress&, bool);
  std::shared_ptr<const KindList> lists_[kKindCount];
  LoadSummary summary_;
  RecipeBook recipes_;
  std::shared_ptr<const check::ScriptApi> api_;
  // What the mods folder's jars gave (kept for the next reading, which opens only the jars
  // changed since).
  std::shared_ptr<const ModsReading> mods_;
  QString gameFolder_;
};

// Reads the game folder's crafttweaker.log as a stream, then scripts/.zsrc for the kinds the log
// does not list. Never fails: what could not be read is said in the summary.
// Every file is opened only when it is a regular file (never a pipe or a device), and every
// read can be stopped through the progress.
SnapshotPtr readPack(const QString& gameFolder, const ReadOptions& options);
SnapshotPtr readPack(const QString& gameFolder, const Progress& progress = {});

// Reads a log from a device (tests and benchmarks); zsrcPath may be empty. settled: the log is
// no longer being written, so a list at its end is complete (see LogReader).
SnapshotPtr readLog(QIODevice& log, qint64 size, const QString& zsrcPath = QString(),
                    const Progress& progress = {}, bool settled = true);

// Reads a log fed in pieces as they arrive. A new copy of a list replaces the last complete one
// only once it is complete: the item list at its "A total of" line, the others when a line of
// another shape follows, or, at the end of what was fed, when the log is settled (has not
// changed for a second). Until then the previous copy stands.
class LogReader {
 public:
  LogReader();
  ~LogReader();
  void feed(QByteArrayView bytes);
  SnapshotPtr finish(bool settled);

 private:
  std::unique_ptr<Snapshot> snapshot_;
  std::unique_ptr<class PackReader> reader_;
};

// What keeps the game folder from being read, in words ("文件夹已不存在",
// "这是一个文件，不是文件夹", "没有权限读取"); empty when it can be read.
QString folderProblem(const QString& folder);

// Where the lists of the game folder's pack are kept between game starts: a folder of its own
// in the program's data folder.
QString keptListsFolder(const QString& gameFolder);

// The game folder meant by a path the user chose: the folder itself, or, for the scripts, mods
// or config folder or a file inside the game folder, the game folder above it.
QString gameFolderFor(const QString& chosen);

// The pack's summary in the interface's language, a line per kind plus what went wrong.
QString describeSummary(const LoadSummary& summary);

// "整合包里没有 X，是不是 Y？" (or without the question when nothing is near).
QString describeUnknown(QStringView id, const QStringList& suggestions);

}  // namespace tf::pack
