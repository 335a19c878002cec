// The pack's lists and their lookups, matching for completion, suggestions, and the words.

#include "pack/pack.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QSet>

#include <algorithm>
#include <cstring>

namespace tf::pack {

const KindList& Snapshot::list(Kind kind) const {
  static const KindList kEmpty;
  const auto& list = lists_[int(kind)];
  return list ? *list : kEmpty;
}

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

qsizetype KindList::heldBytes() const {
  return pool_.capacity() * qsizetype(sizeof(QChar)) +
         qsizetype(records_.capacity() * sizeof(Record) +
                   (byId_.capacity() + byRegistryName_.capacity() + byNamespace_.capacity()) *
                       sizeof(quint32));
}

void KindList::write(QDataStream& out) const {
  out << quint8(caseInsensitive_) << quint64(records_.size()) << quint64(pool_.size());
  for (const Record& r : records_) out << r.at << r.idLength << r.nameLength << r.extraLength;
  out.writeRawData(reinterpret_cast<const char*>(pool_.constData()),
                   int(pool_.size() * qsizetype(sizeof(QChar))));
}

bool KindList::read(QDataStream& in) {
  quint8 caseInsensitive = 0;
  quint64 count = 0, poolSize = 0;
  in >> caseInsensitive >> count >> poolSize;
  // Each record takes 10 bytes of the file, each character 2: sizes beyond what a list can hold
  // mean a damaged file.
  if (in.status() != QDataStream::Ok || count > (quint64(1) << 31) || poolSize > 0xFFFFFFFFull)
    return false;
  std::vector<Record> records;
  QString pool;
  try {
    records.resize(size_t(count));
    pool.resize(qsizetype(poolSize));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Entries follow each other in the text, as a list is built: anything else is damage.
  quint64 next = 0;
  for (Record& r : records) {
    in >> r.at >> r.idLength >> r.nameLength >> r.extraLength;
    if (r.at != next || r.idLength == 0) return false;
    next += quint64(r.idLength) + r.nameLength + r.extraLength;
  }
  if (next != poolSize) return false;
  const int bytes = int(pool.size() * qsizetype(sizeof(QChar)));
  if (poolSize > quint64(std::numeric_limits<int>::max() / 2) ||
      in.readRawData(reinterpret_cast<char*>(pool.data()), bytes) != bytes)
    return false;
  loaded_ = true;
  caseInsensitive_ = caseInsensitive != 0;
  records_ = std::move(records);
  pool_ = std::move(pool);
  return in.status() == QDataStream::Ok;
}

size_t KindList::contentHash() const {
  size_t h = qHash(QStringView(pool_));
  for (const Record& r : records_) h = qHashMulti(h, r.at, r.idLength, r.nameLength, r.extraLength);
  return h;
}

qsizetype Snapshot::heldBytes() const {
  qsizetype bytes = 0;
  for (const auto& list : lists_)
    if (list) bytes += list->heldBytes();
  return bytes;
}

QStringView KindList::keyOf(QStringView id, KeyPart part) {
  if (part == KeyPart::Whole) return id;
  const qsizetype first = id.indexOf(u':');
  if (first < 0) return id;
  if (part == KeyPart::Namespace) return id.first(first);
  const qsizetype second = id.indexOf(u':', first + 1);
  return second < 0 ? id : id.first(second);
}

size_t KindList::hashOf(QStringView key) const {
  return caseInsensitive_ ? qHash(key.toString().toCaseFolded()) : qHash(key);
}

bool KindList::same(QStringView a, QStringView b) const {
  // Exact ids compare their lengths first, which tells most of them apart at once.
  return caseInsensitive_ ? a.compare(b, Qt::CaseInsensitive) == 0 : a == b;
}

void KindList::buildIndex(std::vector<quint32>& table, KeyPart part,
                          const std::vector<quint32>* among) {
  // Whole ids are nearly all distinct: a table of twice their number at once. Registry names
  // and namespaces are far fewer: their tables grow with them and stay small.
  size_t capacity = 16;
  if (part == KeyPart::Whole)
    while (capacity < records_.size() * 2) capacity <<= 1;
  table.assign(capacity, 0);
  size_t used = 0;
  const auto place = [this, part](std::vector<quint32>& into, QStringView key, quint32 record) {
    const size_t mask = into.size() - 1;
    size_t at = hashOf(key) & mask;
    while (into[at] != 0) {
      if (same(keyOf(id(into[at] - 1), part), key)) return false;
      at = (at + 1) & mask;
    }
    into[at] = record + 1;
    return true;
  };
  const auto add = [&](quint32 record, QStringView key) {
    if (!place(table, key, record) || ++used * 2 <= table.size()) return;
    std::vector<quint32> larger(table.size() * 2, 0);
    for (quint32 slot : table)
      if (slot != 0) place(larger, keyOf(id(slot - 1), part), slot - 1);
    table.swap(larger);
  };
  if (among) {
    // Only the entries of another table (one per registry name): far fewer than the list's.
    for (quint32 slot : *among)
      if (slot != 0) add(slot - 1, keyOf(id(slot - 1), part));
    return;
  }
  QStringView last;
  for (size_t i = 0; i < records_.size(); ++i) {
    const QStringView key = keyOf(id(qsizetype(i)), part);
    // The same item at its next meta: known already.
    if (i > 0 && same(key, last)) continue;
    last = key;
    add(quint32(i), key);
  }
}

bool KindList::find(const std::vector<quint32>& table, QStringView key, KeyPart part) const {
  if (table.empty()) return false;
  const size_t mask = table.size() - 1;
  for (size_t at = hashOf(key) & mask; table[at] != 0; at = (at + 1) & mask)
    if (same(keyOf(id(table[at] - 1), part), key)) return true;
  return false;
}

bool KindList::contains(QStringView key) const { return find(byId_, key, KeyPart::Whole); }

bool KindList::containsNamespace(QStringView ns) const {
  return find(byNamespace_, ns, KeyPart::Namespace);
}

bool KindList::containsRegistryName(QStringView registryName) const {
  return find(byRegistryName_, registryName, KeyPart::RegistryName);
}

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
  return false;
}

bool LoadSummary::anyList() const {
  for (const KindSummary& k : kinds)
    if (k.source != Source::None) return true;
  return false;
}

QString Snapshot::scriptsFolder() const {
  return gameFolder_.isEmpty() ? QString() : QDir(gameFolder_).filePath(QStringLiteral("scripts"));
}

// Reads the log's lists line by line.
// ---------------------------------------------------------------------------------------------
// Matching and suggestions

std::span<const BracketPrefix> bracketPrefixes() {
  static constexpr BracketPrefix kPrefixes[] = {
      {"ore:", Kind::OreName}, {"liquid:", Kind::Liquid}, {"fluid:", Kind::Liquid},
      {"gas:", Kind::Gas},     {"entity:", Kind::Entity}, {"blockstate:", Kind::Block},
      {"block:", Kind::Block}, {"item:", Kind::Item},
  };
  return kPrefixes;
}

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

std::vector<Match> Snapshot::match(KindSet kinds, QStringView text, int limit,
                                   qsizetype* total) const {
  std::vector<Match> ranked[3];
  qsizetype count = 0;
  // Text that starts with a kind's bracket prefix ("ore:", "liquid:"…) looks in that kind only.
  for (const BracketPrefix& p : bracketPrefixes()) {
    if (!(kinds & kindBit(p.kind)) || !text.startsWith(QLatin1String(p.text))) continue;
    // "minecraft:…" is no prefix for items, whose ids start with their mod.
    kinds = kindBit(p.kind);
    text = text.mid(qsizetype(std::strlen(p.text)));
    break;
  }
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
        if (qsizetype(ranked[rank].size()) < limit) ranked[rank].push_back(Match{Kind(k), i, rank});
      }
    }
  }
  std::vector<Match> out;
  for (auto& group : ranked)
    for (const Match& m : group)
      if (qsizetype(out.size()) < limit) out.push_back(m);
  if (total) *total = count;
  return out;
}

namespace {

// An item id's registry name ("mod:name") and what follows it (":meta" or empty).
std::pair<QStringView, QStringView> splitItem(QStringView id) {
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
  std::vector<KindList::Near> best = list.near(folded, bound, kind == Kind::Item);
  std::stable_sort(best.begin(), best.end(), [](const KindList::Near& a, const KindList::Near& b) {
    return a.distance < b.distance;
  });
  QStringList out;
  for (const KindList::Near& c : best) {
    // Only the nearest: a farther id beside a near one is noise.
    if (out.size() >= max || c.distance > best.front().distance) break;
    QStringView base = list.id(c.index);
    if (kind == Kind::Item) base = splitItem(base).first;
    QString s = base.toString() + tail.toString();
    if (kind == Kind::Item && !tail.isEmpty() && !knows(kind, s)) s = base.toString();
    if (s.compare(id, list.caseInsensitive() ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
      continue;
    if (!out.contains(s)) out.append(s);
  }
  return out;
}

bool Snapshot::knows(Kind kind, QStringView id) const {
  const KindList& list = this->list(kind);
  if (kind == Kind::Item) return list.containsRegistryName(splitItem(id).first);
  return list.contains(id);
}

QString Snapshot::example(Kind kind) const {
  const KindList& list = this->list(kind);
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
  lines.append(describeRecipeSummary(summary.recipes));
  if (summary.unreadableLines > 0)
    lines.append(QCoreApplication::translate("Pack", "有 %1 行无法读取（第一处在第 %2 行），已跳过")
                     .arg(summary.unreadableLines)
                     .arg(summary.firstUnreadableLine));
  if (!summary.zsrcError.isEmpty())
    lines.append(
        QCoreApplication::translate("Pack", "scripts/.zsrc 无法读取：%1").arg(summary.zsrcError));
  if (summary.logError.isEmpty() && summary.logFound && !summary.anyList())
    lines.append(QCoreApplication::translate(
        "Pack", "日志里没有任何列表：请进入游戏输入上面的命令，再重新加载"));
  return lines.join(u'\n');
}

QString describeUnknown(QStringView id, const QStringList& suggestions) {
  if (suggestions.isEmpty()) return QCoreApplication::translate("Pack", "整合包里没有 %1").arg(id);
  return QCoreApplication::translate("Pack", "整合包里没有 %1，是不是 %2？")
      .arg(id, suggestions.join(QCoreApplication::translate("Pack", "、")));
}

}  // namespace tf::pack
