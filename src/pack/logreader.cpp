// Reading the game's log (and scripts/.zsrc) into the pack's lists, and the lists kept between
// game starts. The log is a file another program may be writing while it is read.

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <utility>

#include "forms/files.h"
#include "pack/copies.h"
#include "pack/jarapi.h"
#include "pack/pack.h"
#include "pack/scriptcopies.h"

namespace tf::pack {
namespace {

// A line longer than this is no list entry: it is skipped without being held.
constexpr qsizetype kMaxLine = 1 << 20;
// One field of an entry (an id, a name, a tag) fits a record's 16-bit length.
constexpr qsizetype kMaxField = 0xFFFF;
// A .zsrc larger than this is not read (it would be held whole to be parsed).
constexpr qint64 kMaxZsrc = qint64(256) << 20;
// Nor an html dump larger than this (a pack with every mod's API writes some tens of megabytes).
constexpr qint64 kMaxHtml = qint64(256) << 20;
// The log is read no further than this (a log linked to a file of the system that never ends).
constexpr qint64 kMaxLog = qint64(2) << 30;

// Opens the file for reading only when it is a regular file: never a pipe, a socket or a device
// (nor a link to one), which could block the open or never end. The game may go on writing (and
// rotating) its log while it is open. error receives why not.
bool openRegular(QFile& file, QString* error) {
  const int code = sys::openShared(file);
  if (code == 0) return true;
  if (code == sys::kNotRegularFile)
    *error = QCoreApplication::translate("Pack", "不是普通文件（可能是管道或设备），不会读取");
  else if (code == EACCES || code == EPERM)
    *error = QCoreApplication::translate("Pack", "没有权限读取");
  else
    *error = sys::errorText(code);
  return false;
}

// Whether the bytes are valid UTF-8 (no overlong forms, no surrogates, at most U+10FFFF);
// ascii receives whether they are all below 0x80.
bool validUtf8(const char* data, qsizetype n, bool* ascii) {
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  const auto* end = p + n;
  bool allAscii = true;
  while (p < end) {
    // Eight ASCII bytes at a time.
    while (end - p >= 8) {
      quint64 word;
      std::memcpy(&word, p, 8);
      if (word & 0x8080808080808080ull) break;
      p += 8;
    }
    if (p >= end) break;
    const unsigned c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    allAscii = false;
    int more;
    unsigned min;
    unsigned cp;
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1, min = 0x80, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2, min = 0x800, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3, min = 0x10000, cp = c & 0x07;
    } else {
      return false;
    }
    if (end - p <= more) return false;
    for (int i = 1; i <= more; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    p += more + 1;
  }
  if (ascii) *ascii = allAscii;
  return true;
}

struct Bytes {
  const char* data = nullptr;
  qsizetype size = 0;
  bool empty() const { return size == 0; }
  bool startsWith(const char* s) const {
    const qsizetype n = qsizetype(std::strlen(s));
    return size >= n && std::memcmp(data, s, size_t(n)) == 0;
  }
  bool endsWith(const char* s) const {
    const qsizetype n = qsizetype(std::strlen(s));
    return size >= n && std::memcmp(data + size - n, s, size_t(n)) == 0;
  }
  bool equals(const char* s) const {
    return size == qsizetype(std::strlen(s)) && std::memcmp(data, s, size_t(size)) == 0;
  }
  qsizetype indexOf(const char* s, qsizetype from = 0) const {
    const qsizetype n = qsizetype(std::strlen(s));
    for (qsizetype i = from; i + n <= size; ++i)
      if (data[i] == s[0] && std::memcmp(data + i, s, size_t(n)) == 0) return i;
    return -1;
  }
  qsizetype indexOf(char c, qsizetype from = 0) const {
    if (from >= size) return -1;
    const void* hit = std::memchr(data + from, c, size_t(size - from));
    return hit ? qsizetype(static_cast<const char*>(hit) - data) : -1;
  }
  Bytes mid(qsizetype from, qsizetype n = -1) const {
    if (n < 0 || from + n > size) n = size - from;
    return Bytes{data + from, n};
  }
  QByteArrayView view() const { return QByteArrayView(data, size); }
  Bytes trimmed() const {
    qsizetype b = 0, e = size;
    while (b < e && (data[b] == ' ' || data[b] == '\t')) ++b;
    while (e > b && (data[e - 1] == ' ' || data[e - 1] == '\t')) --e;
    return Bytes{data + b, e - b};
  }
};

// Splits one CSV line (every field quoted, "" inside a field is one "; unquoted fields are
// taken as they are). False when a quote is not closed or text follows a closing quote. A field
// without doubled quotes is a view into the line; the others are unescaped into their own
// storage in fields.
struct CsvFields {
  std::vector<Bytes> views;
  std::deque<QByteArray> unescaped;  // never moves what the views point into
  void clear() {
    views.clear();
    unescaped.clear();
  }
  size_t size() const { return views.size(); }
};

bool splitCsv(Bytes line, CsvFields& fields) {
  fields.clear();
  qsizetype i = 0;
  while (true) {
    Bytes field;
    if (i < line.size && line.data[i] == '"') {
      const qsizetype start = ++i;
      bool escaped = false;
      qsizetype close = -1;
      while (i < line.size) {
        const qsizetype q = line.indexOf('"', i);
        if (q < 0) break;
        if (q + 1 < line.size && line.data[q + 1] == '"') {
          escaped = true;
          i = q + 2;
          continue;
        }
        close = q;
        break;
      }
      if (close < 0) return false;
      i = close + 1;
      if (i < line.size && line.data[i] != ',') return false;
      field = Bytes{line.data + start, close - start};
      if (escaped) {
        QByteArray copy(field.data, field.size);
        copy.replace("\"\"", "\"");
        fields.unescaped.push_back(std::move(copy));
        field = Bytes{fields.unescaped.back().constData(), fields.unescaped.back().size()};
      }
    } else {
      qsizetype c = line.indexOf(',', i);
      if (c < 0) c = line.size;
      field = Bytes{line.data + i, c - i};
      i = c;
    }
    fields.views.push_back(field);
    if (i >= line.size) return true;
    ++i;  // the comma
  }
}

// Decodes UTF-8 already known to be valid into out; returns the end of what it wrote (at most
// n units: UTF-8 never takes fewer bytes than UTF-16 takes units).
char16_t* decodeUtf8(const char* data, qsizetype n, char16_t* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  const auto* end = p + n;
  while (p < end) {
    const unsigned c = *p;
    if (c < 0x80) {
      *out++ = char16_t(c);
      ++p;
    } else if (c < 0xE0) {
      *out++ = char16_t(((c & 0x1F) << 6) | (p[1] & 0x3F));
      p += 2;
    } else if (c < 0xF0) {
      *out++ = char16_t(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
      p += 3;
    } else {
      const unsigned cp =
          ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
      *out++ = char16_t(0xD800 + ((cp - 0x10000) >> 10));
      *out++ = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
      p += 4;
    }
  }
  return out;
}

}  // namespace

// Builds one kind's list: entries appended as read.
class ListBuilder {
 public:
  explicit ListBuilder(KindList& list) : list_(list) { list_.loaded_ = true; }

  // Compares the entries with those of the list this copy replaces, and stores them only from
  // the first that differs.
  void compareWith(std::shared_ptr<const KindList> earlier) {
    if (earlier && earlier->size() > 0 && list_.records_.empty()) list_.same_ = std::move(earlier);
  }
  // Whether the copy read so far holds the whole list it replaces, and nothing more.
  bool sameAsEarlier() const { return list_.same_ && list_.sameCount_ == list_.same_->size(); }
  const std::shared_ptr<const KindList>& earlier() const { return list_.same_; }
  // Stores the entries that were the same as the earlier list's.
  void storeSame() {
    const std::shared_ptr<const KindList> earlier = std::move(list_.same_);
    const qsizetype n = std::exchange(list_.sameCount_, 0);
    if (!earlier || n == 0) return;
    const qsizetype end =
        n < earlier->size() ? qsizetype(earlier->records_[size_t(n)].at) : earlier->pool_.size();
    list_.pool_ = QStringView(earlier->pool_).first(end).toString();
    list_.records_ = earlier->records_.first(n);
    if (earlier->listsDamageable()) {
      list_.damageable_.assign(earlier->damageable_.begin(),
                               earlier->damageable_.begin() + (n + 63) / 64);
      if (n % 64) list_.damageable_.back() &= (quint64(1) << (n % 64)) - 1;
    }
  }

  // False when a field is too long to be kept.
  bool add(QStringView id, QStringView name, QStringView extra = {}) {
    if (id.isEmpty() || id.size() > kMaxField || name.size() > kMaxField ||
        extra.size() > kMaxField)
      return false;
    if (list_.same_) {
      if (sameAsNext(id, name, extra)) return true;
      storeSame();
    }
    list_.records_.push_back(KindList::Record{quint32(list_.pool_.size()), quint16(id.size()),
                                              quint16(name.size()), quint16(extra.size()),
                                              KindList::registryNameLength(id)});
    list_.pool_.append(id);
    list_.pool_.append(name);
    list_.pool_.append(extra);
    return true;
  }

  // From UTF-8 bytes already known to be valid. damageable: what the item list's damageable
  // column says (1 or 0), -1 without the column.
  bool addUtf8(Bytes id, Bytes name, Bytes extra, bool ascii, int damageable = -1) {
    if (id.empty() || id.size > kMaxField || name.size > kMaxField || extra.size > kMaxField)
      return false;
    if (list_.same_) {
      if (ascii ? sameAsNext(QLatin1StringView(id.data, id.size),
                             QLatin1StringView(name.data, name.size),
                             QLatin1StringView(extra.data, extra.size), damageable)
                : sameAsNext(QString::fromUtf8(id.data, id.size),
                             QString::fromUtf8(name.data, name.size),
                             QString::fromUtf8(extra.data, extra.size), damageable))
        return true;
      storeSame();
    }
    if (damageable >= 0) {
      const qsizetype i = list_.records_.size();
      if (list_.damageable_.size() <= size_t(i >> 6)) list_.damageable_.resize(size_t(i >> 6) + 1);
      if (damageable) KindList::setBit(list_.damageable_, i);
    }
    // The three fields straight into the pool, in one step of its growth.
    QString& pool = list_.pool_;
    const qsizetype at = pool.size();
    const qsizetype most = id.size + name.size + extra.size;
    if (pool.capacity() < at + most) pool.reserve(std::max(at + most, pool.capacity() * 2));
    pool.resize(at + most);
    char16_t* const start = reinterpret_cast<char16_t*>(pool.data()) + at;
    char16_t* const idEnd = decodeUtf8(id.data, id.size, start);
    char16_t* const nameEnd = decodeUtf8(name.data, name.size, idEnd);
    char16_t* const end = decodeUtf8(extra.data, extra.size, nameEnd);
    pool.resize(at + (end - start));
    const QStringView idText(start, idEnd - start);
    list_.records_.push_back(KindList::Record{quint32(at), quint16(idEnd - start),
                                              quint16(nameEnd - idEnd), quint16(end - nameEnd),
                                              KindList::registryNameLength(idText)});
    return true;
  }

  void finish(bool caseInsensitive, bool items) {
    storeSame();
    list_.caseInsensitive_ = caseInsensitive;
    list_.pool_.squeeze();
    list_.records_.squeeze();
    if (list_.listsDamageable())
      list_.damageable_.resize(std::max<size_t>(1, (size_t(list_.size()) + 63) / 64));
    list_.buildIndexes(items);
  }

 private:
  // Whether the entry is the earlier list's next one; counts it when it is.
  template <class Text>
  bool sameAsNext(const Text& id, const Text& name, const Text& extra, int damageable = -1) {
    const KindList& earlier = *list_.same_;
    const qsizetype n = list_.sameCount_;
    if (n >= earlier.size() || earlier.id(n).size() != id.size() ||
        earlier.id(n).compare(id) != 0 || earlier.name(n).compare(name) != 0 ||
        earlier.extra(n).compare(extra) != 0 || earlier.listsDamageable() != (damageable >= 0) ||
        KindList::bit(earlier.damageable_, n) != (damageable == 1))
      return false;
    ++list_.sameCount_;
    return true;
  }

  KindList& list_;
};

namespace {

// The name of a kind's file among the kept lists.
const char* keptName(Kind kind) {
  switch (kind) {
    case Kind::Item: return "items";
    case Kind::Liquid: return "liquids";
    case Kind::OreName: return "orenames";
    case Kind::Gas: return "gases";
    case Kind::Entity: return "entities";
    case Kind::Block: return "blocks";
    case Kind::Mod: return "mods";
  }
  return "";
}

constexpr quint32 kKeptMagic = 0x54464b4c;  // "TFKL"
constexpr quint32 kKeptVersion = 1;

}  // namespace

// Lists kept between game starts: one file per list (NAME.list) in the pack's own folder of the
// program's data folder, holding the start of the game that wrote it, a hash of its entries and
// the list as its write() makes it. A list type joins with write(QDataStream&), read(QDataStream&)
// and contentHash().
class KeptLists {
 public:
  explicit KeptLists(QString folder) : folder_(std::move(folder)) {}
  bool enabled() const { return !folder_.isEmpty(); }

  struct Header {
    bool valid = false;
    QDateTime start;
    quint64 hash = 0;
  };

  Header header(const QString& name) const {
    QFile file(path(name));
    Header h;
    QString error;
    if (!enabled() || !openRegular(file, &error)) return h;
    QDataStream in(&file);
    readHeader(in, h);
    return h;
  }

  template <class List>
  std::shared_ptr<List> load(const QString& name, QDateTime* start) const {
    QFile file(path(name));
    QString error;
    if (!enabled() || !openRegular(file, &error)) return nullptr;
    QDataStream in(&file);
    Header h;
    if (!readHeader(in, h)) return nullptr;
    auto list = std::make_shared<List>();
    if (!list->read(in) || in.status() != QDataStream::Ok) return nullptr;
    *start = h.start;
    return list;
  }

  // Writes the list unless the kept copy holds the same entries. False when it could not.
  template <class List>
  bool save(const QString& name, const List& list, const QDateTime& start) const {
    if (!enabled()) return true;
    const quint64 hash = list.contentHash();
    const Header kept = header(name);
    if (kept.valid && kept.hash == hash) return true;
    if (!QDir().mkpath(folder_)) return false;
    QSaveFile file(path(name));
    if (!file.open(QIODevice::WriteOnly)) return false;
    QDataStream out(&file);
    out << kKeptMagic << kKeptVersion << qint64(start.toMSecsSinceEpoch()) << hash;
    list.write(out);
    return out.status() == QDataStream::Ok && file.commit();
  }

 private:
  QString path(const QString& name) const {
    return folder_ + u'/' + name + QStringLiteral(".list");
  }

  static bool readHeader(QDataStream& in, Header& h) {
    quint32 magic = 0, version = 0;
    qint64 start = 0;
    in >> magic >> version >> start >> h.hash;
    h.valid = in.status() == QDataStream::Ok && magic == kKeptMagic && version == kKeptVersion;
    h.start = QDateTime::fromMSecsSinceEpoch(start);
    return h.valid;
  }

  QString folder_;
};

// Reads the log's lists line by line.
class PackReader {
 public:
  explicit PackReader(Snapshot& s) : s_(s), recipes_(s.recipes_) {
    copies_[int(Kind::Item)] = Copies<KindList>(/*endMarker=*/true);
  }

  void setProgress(const Progress& progress) { progress_ = progress; }
  // The lists in use, which new copies are compared with (see ListBuilder::compareWith).
  void setEarlier(const SnapshotPtr& previous) {
    if (previous)
      for (int k = 0; k < kKindCount; ++k) earlier_[k] = previous->lists_[k];
  }
  bool stopped() const { return stopped_; }

  // Whether to go on; asks the progress at most once per call.
  bool keepGoing(int percent) {
    if (!stopped_ && progress_ && !progress_(percent)) stopped_ = true;
    return !stopped_;
  }

  void readLog(QIODevice& device, qint64 size) {
    api_.expectBytes(size);
    std::vector<char> buffer;
    // A megabyte at a time (less for a small log): the reading can be stopped after each.
    const qint64 chunk = std::clamp<qint64>(size + 1, 4096, 1 << 20);
    buffer.resize(size_t(chunk));
    qint64 done = 0;
    while (true) {
      const qint64 got = device.read(buffer.data(), chunk);
      if (got < 0) {
        s_.summary_.logError = device.errorString();
        break;
      }
      if (got == 0) break;
      if (done + got > kMaxLog) {
        s_.summary_.logError = tooLargeReason(kMaxLog);
        break;
      }
      done += got;
      feed(buffer.data(), got);
      // Every chunk, whatever the size said, so that a reading can always be stopped.
      if (!keepGoing(size > 0 ? int(std::min<qint64>(100, done * 100 / size)) : 0)) break;
    }
    endOfInput();
    s_.summary_.logBytes = done;
  }

  // The next bytes of the log.
  void feed(const char* data, qsizetype n) {
    const char* p = data;
    const char* end = p + n;
    while (p < end) {
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
      const char* lineEnd = nl ? nl : end;
      if (overlong_) {
        // The rest of a line too long to be an entry: skipped unread.
      } else if (!carry_.isEmpty() || !nl) {
        if (carry_.size() + (lineEnd - p) > kMaxLine) {
          overlong_ = true;
          carry_.clear();
        } else {
          carry_.append(p, lineEnd - p);
        }
      }
      if (!nl) break;
      if (overlong_) {
        overlong_ = false;
        tooLong();
      } else if (!carry_.isEmpty()) {
        line(Bytes{carry_.constData(), carry_.size()}, true);
        carry_.clear();
      } else {
        line(Bytes{p, lineEnd - p}, true);
      }
      p = nl + 1;
    }
  }

  // The end of what there is to read: a last line without its line break is read as cut short.
  void endOfInput() {
    if (overlong_)
      tooLong();
    else if (!carry_.isEmpty())
      line(Bytes{carry_.constData(), carry_.size()}, false);
    overlong_ = false;
    carry_.clear();
    // The end of the file is no line of another shape: the list read last stays open.
    flushPending();
    current_ = -1;
    state_ = State::None;
  }

  // Takes each kind's last complete copy; a copy still being written leaves the last complete
  // one standing (settled: the log is no longer being written, so a copy at its end is whole).
  void takeCopies(bool settled) {
    for (int k = 0; k < kKindCount; ++k) {
      KindSummary& summary = s_.summary_.kinds[k];
      summary.newCopyPending = copies_[k].finish(settled);
      if (const auto& copy = copies_[k].completeCopy()) adopt(Kind(k), copy, Source::Log);
    }
    recipes_.takeCopies(settled);
    logApi_ = api_.finish(settled, s_.summary_.api);
  }

  // The script API: this log's dump (with the html's optional marks), else the html dump when
  // it is newer than the dump kept from an earlier start, else that kept dump. Keeps this log's
  // dump for the next starts.
  // The API the jars of the mods folder describe: the API itself without a dump, else what they
  // add to the dump's.
  void takeJars(const QString& gameFolder, const ReadOptions& options);

  void takeApi(const KeptLists& kept, const SnapshotPtr& previous, const QString& htmlPath,
               const QDateTime& start);

  // The API of a log read without its game folder (readLog, LogReader): the log's dump only.
  void takeLogApi() {
    if (!logApi_) return;
    std::shared_ptr<ApiDump> dump = std::move(logApi_);
    s_.summary_.api.source = ApiSource::Log;
    addCraftTweakerKnowledge(dump->api);
    setApi(dump);
  }

  void readZsrc(const QString& path);

  // Lists this log lacks take the list kept from an earlier start, when there is one.
  void takeKept(const KeptLists& kept, const SnapshotPtr& previous) {
    for (int k = 0; k < kKindCount; ++k) {
      KindSummary& summary = s_.summary_.kinds[k];
      if (summary.source != Source::None) continue;
      const bool same = previous && previous->summary_.kinds[k].source == Source::Earlier;
      const auto index = [k](KindList& list) {
        ListBuilder(list).finish(Kind(k) == Kind::Gas, Kind(k) == Kind::Item);
      };
      if (takeKeptList(kept, keptName(Kind(k)), s_.lists_[k], summary.earlierStart,
                       same ? previous->lists_[k] : nullptr,
                       same ? previous->summary_.kinds[k].earlierStart : QDateTime(), index))
        summary.source = Source::Earlier;
    }
    RecipeBook& book = s_.recipes_;
    const RecipeBook* before = previous ? &previous->recipes_ : nullptr;
    if (!book.summary_.craftingListed)
      book.summary_.craftingListed =
          takeKeptList(kept, "crafting", book.crafting_, book.summary_.craftingEarlierStart,
                       before ? before->crafting_ : nullptr,
                       before ? before->summary_.craftingEarlierStart : QDateTime());
    if (!book.summary_.furnaceListed)
      book.summary_.furnaceListed =
          takeKeptList(kept, "furnace", book.furnace_, book.summary_.furnaceEarlierStart,
                       before ? before->furnace_ : nullptr,
                       before ? before->summary_.furnaceEarlierStart : QDateTime());
  }

  // A list this log lacks, kept from an earlier start: taken from the previous snapshot when it
  // holds that one (previousStart, the start it came from), else from the data folder and made
  // ready by prepare. start receives the start it came from.
  template <class List, class Prepare = void (*)(List&)>
  bool takeKeptList(
      const KeptLists& kept, const char* name, std::shared_ptr<const List>& into, QDateTime& start,
      const std::shared_ptr<const List>& previous, const QDateTime& previousStart,
      const Prepare& prepare = [](List&) {}) {
    if (!kept.enabled() || !keepGoing(100)) return false;
    const KeptLists::Header header = kept.header(QLatin1String(name));
    if (!header.valid) return false;
    if (previous && previousStart.isValid() && previousStart == header.start) {
      into = previous;
    } else {
      QDateTime loaded;
      std::shared_ptr<List> list = kept.load<List>(QLatin1String(name), &loaded);
      if (!list) return false;
      prepare(*list);
      into = std::move(list);
    }
    start = header.start;
    return true;
  }

  // Kinds still without a list take a copy that ended without its end marker, if any.
  void takeUnterminated() {
    for (int k = 0; k < kKindCount; ++k)
      if (s_.summary_.kinds[k].source == Source::None)
        if (const auto& copy = copies_[k].unterminatedCopy()) adopt(Kind(k), copy, Source::Log);
  }

  // Indexes the lists this reading made.
  void finishLists() {
    for (int k = 0; k < kKindCount; ++k) {
      if (fresh_[k] && keepGoing(100))
        ListBuilder(*fresh_[k]).finish(Kind(k) == Kind::Gas, Kind(k) == Kind::Item);
      fresh_[k] = nullptr;
      if (s_.lists_[k]) s_.summary_.kinds[k].count = s_.lists_[k]->size();
    }
    recipes_.finish(s_.lists_[int(Kind::Item)]);
    s_.summary_.recipes = s_.recipes_.summary();
    s_.summary_.loadedScripts = s_.recipes_.loadedScripts().size();
    s_.summary_.gameReports = qsizetype(s_.recipes_.gameReports().size());
  }

  // Keeps the complete lists of this log for the next starts.
  void keep(const KeptLists& kept, const QDateTime& start) {
    if (!kept.enabled()) return;
    for (int k = 0; k < kKindCount; ++k)
      if (s_.summary_.kinds[k].source == Source::Log && copies_[k].completeCopy() && keepGoing(100))
        kept.save(QLatin1String(keptName(Kind(k))), *s_.lists_[k], start);
    const RecipeBook& book = s_.recipes_;
    if (recipes_.craftingFromLog() && book.crafting_ && keepGoing(100))
      kept.save(QStringLiteral("crafting"), *book.crafting_, start);
    if (recipes_.furnaceFromLog() && book.furnace_ && keepGoing(100))
      kept.save(QStringLiteral("furnace"), *book.furnace_, start);
  }

 private:
  enum class State { None, ItemColumns, Items, Liquids, Blocks, Entities, Ores, Mods, Gases };

  void adopt(Kind k, const std::shared_ptr<KindList>& list, Source source) {
    ListBuilder builder(*list);
    if (builder.sameAsEarlier()) {
      // The list in use, read again: shared, already indexed.
      s_.lists_[int(k)] = builder.earlier();
      fresh_[int(k)] = nullptr;
    } else {
      builder.storeSame();
      s_.lists_[int(k)] = list;
      fresh_[int(k)] = list.get();
    }
    s_.summary_.kinds[int(k)].source = source;
  }

  // Starts a new copy of the kind's list, compared with the one in use.
  void startCopy(Kind k) { ListBuilder(copies_[int(k)].start()).compareWith(earlier_[int(k)]); }

  // The copy of the kind being read.
  ListBuilder builder(Kind k) { return ListBuilder(*copies_[int(k)].building()); }

  void startList(Kind k, State state) {
    endList();
    startCopy(k);
    current_ = int(k);
    state_ = state;
  }

  void unreadable() {
    ++s_.summary_.unreadableLines;
    if (s_.summary_.firstUnreadableLine == 0) s_.summary_.firstUnreadableLine = lineNumber_;
  }

  void tooLong() {
    ++lineNumber_;
    ++s_.summary_.skippedLongLines;
    if (state_ != State::None) unreadable();
  }

  // Ends the list being read (a line of another shape followed it); a pending liquid or ore
  // name is kept.
  void endList() {
    flushPending();
    if (current_ >= 0) copies_[current_].close();
    current_ = -1;
    state_ = State::None;
  }

  void flushPending() {
    const int k = int(pendingKind_);
    if ((pendingKind_ == Kind::Liquid || pendingKind_ == Kind::OreName) && copies_[k].building()) {
      if (pendingKind_ == Kind::Liquid) {
        if (!builder(Kind::Liquid).add(pendingId_, pendingName_)) unreadable();
      } else {
        QString members = pendingMembers_.join(QStringLiteral(", "));
        if (pendingMemberCount_ > pendingMembers_.size()) members += QStringLiteral(", …");
        if (!builder(Kind::OreName).add(pendingId_, members)) unreadable();
      }
    }
    pendingKind_ = Kind::Mod;  // nothing pending
    pendingId_.clear();
    pendingName_.clear();
    pendingMembers_.clear();
    pendingMemberCount_ = 0;
  }

  // A header line starts a list (true), whatever list was being read. The lists are recognised
  // here, by their header lines.
  bool header(Bytes l) {
    if (l.equals("List of all registered Items:")) {
      startList(Kind::Item, State::ItemColumns);
      idColumn_ = 0;
      nameColumn_ = -1;
      damageableColumn_ = -1;
      return true;
    }
    struct Head {
      const char* text;
      Kind kind;
      State state;
    };
    static constexpr Head kHeads[] = {
        {"Liquids:", Kind::Liquid, State::Liquids},   {"Blocks:", Kind::Block, State::Blocks},
        {"Entities:", Kind::Entity, State::Entities}, {"Mods list:", Kind::Mod, State::Mods},
        {"Gases:", Kind::Gas, State::Gases},
    };
    for (const Head& h : kHeads)
      if (l.equals(h.text)) {
        startList(h.kind, h.state);
        return true;
      }
    if (l.startsWith("Ore entries for <ore:") && l.endsWith("> :")) {
      endList();
      const Bytes name = l.mid(21, l.size - 21 - 3);
      bool ascii = false;
      if (name.empty() || repaired_ || !validUtf8(name.data, name.size, &ascii)) {
        unreadable();
        return true;
      }
      const QString ore = QString::fromUtf8(name.data, name.size);
      // The game lists every ore name once per /ct oredict: a name seen again starts a new copy.
      Copies<KindList>& ores = copies_[int(Kind::OreName)];
      if (!ores.building() || oreNamesThisCopy_.contains(ore)) {
        startCopy(Kind::OreName);
        oreNamesThisCopy_.clear();
      } else {
        ores.reopen();
      }
      oreNamesThisCopy_.insert(ore);
      current_ = int(Kind::OreName);
      state_ = State::Ores;
      pendingKind_ = Kind::OreName;
      pendingId_ = ore;
      return true;
    }
    return false;
  }

  // One line without its line break; complete is false for a last line the file cut short.
  void line(Bytes l, bool complete) {
    ++lineNumber_;
    repaired_ = false;
    if (l.size > 0 && l.data[l.size - 1] == '\r') --l.size;
    // The script API's dump ("/ct dumpzs log") has a reader of its own.
    if (api_.line(l.view(), lineNumber_, complete)) {
      endList();
      return;
    }
    // The recipe lists (and the ore dictionary's members) have their own reader.
    switch (recipes_.line(l.view(), complete, lineNumber_)) {
      case RecipeListReader::Taken::Header: endList(); return;
      case RecipeListReader::Taken::Line: return;
      case RecipeListReader::Taken::No: break;
    }
    if (l.startsWith("[")) {  // an ordinary log line
      endList();
      return;
    }
    bool ascii = false;
    if (!validUtf8(l.data, l.size, &ascii)) {
      if (state_ == State::None) {
        if (!complete) unreadable();
        return;
      }
      // Bytes that are not UTF-8 become U+FFFD: an entry keeps its id when the id is whole.
      repair_ = QString::fromUtf8(l.data, l.size).toUtf8();
      l = Bytes{repair_.constData(), repair_.size()};
      repaired_ = true;
    }
    if (header(l)) return;
    if (state_ == State::None) return;
    if (!entry(l, ascii)) {
      // A line of another shape ends the list; one cut short by the end of the file was an
      // entry that could not be read.
      if (!complete) unreadable();
      endList();
    }
  }

  // Adds an entry to the kind's copy being read; a damaged id makes the line unreadable.
  void add(Kind kind, Bytes id, Bytes name, Bytes extra, bool ascii, int damageable = -1) {
    if ((repaired_ && id.indexOf("\xEF\xBF\xBD") >= 0) ||
        !builder(kind).addUtf8(id, name, extra, ascii, damageable))
      unreadable();
  }

  // An entry of the list being read; false when the line is of another shape.
  bool entry(Bytes l, bool ascii) {
    switch (state_) {
      case State::ItemColumns:
        if (l.startsWith("\"REGISTRY_NAME\"")) {
          if (!splitCsv(l, fields_)) return false;
          for (size_t i = 0; i < fields_.size(); ++i) {
            if (fields_.views[i].equals("REGISTRY_NAME")) idColumn_ = int(i);
            if (fields_.views[i].equals("DISPLAY_NAME")) nameColumn_ = int(i);
            if (fields_.views[i].view().compare("DAMAGEABLE", Qt::CaseInsensitive) == 0)
              damageableColumn_ = int(i);
          }
          state_ = State::Items;
          return true;
        }
        // A list without a column line: the id first, then the display name when there is one.
        nameColumn_ = 1;
        state_ = State::Items;
        return entry(l, ascii);
      case State::Items: return itemEntry(l, ascii);
      case State::Liquids:
        if (l.startsWith("<liquid:") && l.endsWith(">")) {
          flushPending();
          if (repaired_ && l.indexOf("\xEF\xBF\xBD") >= 0) {
            unreadable();
            return true;
          }
          pendingKind_ = Kind::Liquid;
          pendingId_ = QString::fromUtf8(l.data + 8, l.size - 9);
          return true;
        }
        if (l.startsWith("- ")) {
          if (pendingKind_ != Kind::Liquid) {
            unreadable();
          } else if (l.startsWith("- Display Name:")) {
            pendingName_ = QString::fromUtf8(l.data + 15, l.size - 15).trimmed();
          }
          return true;
        }
        return false;
      case State::Blocks: return bracketEntry(l, "<block:", Kind::Block, ascii);
      case State::Gases: return bracketEntry(l, "<gas:", Kind::Gas, ascii);
      case State::Entities: {
        const qsizetype sep = l.indexOf(" -- ");
        if (sep <= 0) return false;
        const Bytes id = l.mid(0, sep).trimmed();
        if (id.indexOf(' ') >= 0) return false;
        add(Kind::Entity, id, l.mid(sep + 4).trimmed(), {}, ascii);
        return true;
      }
      case State::Mods: {
        const qsizetype sep = l.indexOf(" - ");
        if (sep <= 0) return false;
        Bytes rest = l.mid(sep + 3);
        const qsizetype sep2 = rest.indexOf(" - ");
        const Bytes name = sep2 >= 0 ? rest.mid(0, sep2) : rest;
        const Bytes version = sep2 >= 0 ? rest.mid(sep2 + 3) : Bytes{};
        add(Kind::Mod, l.mid(0, sep).trimmed(), name.trimmed(), version, ascii);
        return true;
      }
      case State::Ores:
        if (l.startsWith("-<") && l.endsWith(">")) {
          ++pendingMemberCount_;
          if (pendingMembers_.size() < 3)
            pendingMembers_.append(QString::fromUtf8(l.data + 2, l.size - 3));
          return true;
        }
        return false;
      case State::None: return false;
    }
    return false;
  }

  // "<block:minecraft:stone>, 石头" or "<gas:hydrogen>, 氢气" (the name may be missing).
  bool bracketEntry(Bytes l, const char* prefix, Kind kind, bool ascii) {
    if (!l.startsWith(prefix)) return false;
    const qsizetype start = qsizetype(std::strlen(prefix));
    const qsizetype close = l.indexOf('>', start);
    if (close < 0) {
      unreadable();
      return true;
    }
    Bytes name = l.mid(close + 1);
    if (name.startsWith(",")) name = name.mid(1);
    add(kind, l.mid(start, close - start).trimmed(), name.trimmed(), {}, ascii);
    return true;
  }

  bool itemEntry(Bytes l, bool ascii) {
    if (l.startsWith("A total of ")) {
      // The list's end marker: the copy is complete.
      copies_[int(Kind::Item)].complete();
      current_ = -1;
      state_ = State::None;
      return true;
    }
    if (!l.startsWith("\"") && !l.startsWith("<")) return false;
    if (!splitCsv(l, fields_) || int(fields_.size()) <= idColumn_) {
      unreadable();
      return true;
    }
    const Bytes reg = fields_.views[size_t(idColumn_)];
    const qsizetype close = reg.indexOf('>');
    if (!reg.startsWith("<") || close < 2) {
      unreadable();
      return true;
    }
    const Bytes id{reg.data + 1, close - 1};
    const Bytes extra = reg.mid(close + 1);
    Bytes name;
    if (nameColumn_ >= 0 && nameColumn_ < int(fields_.size()))
      name = fields_.views[size_t(nameColumn_)];
    // /ct names damageable: "true" for an item that takes damage.
    int damageable = -1;
    if (damageableColumn_ >= 0)
      damageable = damageableColumn_ < int(fields_.size()) &&
                   fields_.views[size_t(damageableColumn_)].trimmed().view().compare(
                       "true", Qt::CaseInsensitive) == 0;
    add(Kind::Item, id.trimmed(), name, extra, ascii, damageable);
    return true;
  }

  void setApi(const std::shared_ptr<const ApiDump>& dump) {
    s_.api_ = std::shared_ptr<const check::ScriptApi>(dump, &dump->api);
    countApi(*s_.api_, s_.summary_.api);
  }
  // Reads the html dump whole (it is one file of a few megabytes, written at once); false when
  // it cannot be read (the summary says why).
  bool readHtml(const QString& path, QByteArray& bytes);

  Snapshot& s_;
  ApiLogReader api_;
  std::shared_ptr<ApiDump> logApi_;  // this log's dump, until taken
  RecipeListReader recipes_;
  Progress progress_;
  bool stopped_ = false;
  Copies<KindList> copies_[kKindCount];
  std::shared_ptr<const KindList> earlier_[kKindCount];  // the lists in use
  KindList* fresh_[kKindCount] = {};                     // lists this reading made, to be indexed
  int current_ = -1;                                     // the kind whose list is being read
  QByteArray carry_;  // the start of a line that continues in the next piece
  bool overlong_ = false;
  QByteArray repair_;      // a line that was not UTF-8, with U+FFFD for what could not be read
  bool repaired_ = false;  // the line being read is repair_
  State state_ = State::None;
  qint64 lineNumber_ = 0;
  int idColumn_ = 0;
  int nameColumn_ = -1;
  int damageableColumn_ = -1;  // the item list's damageable column, when it has one
  CsvFields fields_;
  Kind pendingKind_ = Kind::Mod;  // Liquid or OreName while an entry waits for its last line
  QString pendingId_;
  QString pendingName_;
  QStringList pendingMembers_;
  qsizetype pendingMemberCount_ = 0;
  QSet<QString> oreNamesThisCopy_;
};

bool PackReader::readHtml(const QString& path, QByteArray& bytes) {
  ApiSummary& summary = s_.summary_.api;
  QFile file(path);
  QString error;
  if (!openRegular(file, &error)) {
    summary.htmlError = error;
    return false;
  }
  if (file.size() > kMaxHtml) {
    summary.htmlError = QCoreApplication::translate("Pack", "文件太大");
    return false;
  }
  // In pieces, each of which may stop the reading; never more than the limit.
  while (bytes.size() <= kMaxHtml) {
    const QByteArray piece = file.read(1 << 20);
    if (piece.isEmpty()) break;
    bytes += piece;
    if (!keepGoing(100)) return false;
  }
  if (bytes.size() > kMaxHtml) {
    summary.htmlError = QCoreApplication::translate("Pack", "文件太大");
    return false;
  }
  return true;
}

void PackReader::takeApi(const KeptLists& kept, const SnapshotPtr& previous,
                         const QString& htmlPath, const QDateTime& start) {
  ApiSummary& summary = s_.summary_.api;
  const QFileInfo html(htmlPath);
  summary.htmlFound = html.exists() || html.isSymLink();
  QByteArray htmlBytes;
  const auto htmlRead = [&] {
    return summary.htmlFound && summary.htmlError.isEmpty() &&
           (!htmlBytes.isEmpty() || readHtml(htmlPath, htmlBytes));
  };
  // A dump of this log that is not whole (cut where the game stopped writing, or without some
  // section) gives way to a whole one kept from an earlier start.
  const KeptLists::Header header =
      kept.enabled() ? kept.header(QStringLiteral("api")) : KeptLists::Header{};
  const bool logWhole = summary.missingSections.isEmpty() && summary.overBudgetFrom == 0 &&
                        (summary.cutAtLine == 0 || summary.cutSetAside);
  if (logApi_ && !logWhole && header.valid) {
    logApi_.reset();
    summary.cutSetAside = summary.cutAtLine > 0;
    summary.missingSections.clear();
    summary.overBudgetFrom = summary.overBudgetLines = 0;
    summary.unreadable = 0;
    summary.firstUnreadableLine = 0;
  }
  if (logApi_) {
    std::shared_ptr<ApiDump> dump = std::move(logApi_);
    if (htmlRead()) {
      const HtmlDumpReading marks = applyHtmlMarks(htmlBytes, dump->api);
      summary.unreadable += marks.unreadable;
    }
    if (start.isValid() && logWhole && keepGoing(100))
      kept.save(QStringLiteral("api"), *dump, start);
    summary.source = ApiSource::Log;
    addCraftTweakerKnowledge(dump->api);
    setApi(dump);
    return;
  }
  // A dump kept from an earlier start stands unless the html was written after that start.
  const bool htmlNewer = summary.htmlFound && (!header.valid || html.lastModified() > header.start);
  if (header.valid && !htmlNewer && keepGoing(100)) {
    const LoadSummary* before = previous ? &previous->summary_ : nullptr;
    if (before && previous->api_ && before->api.source == ApiSource::Earlier &&
        before->api.earlierStart == header.start) {
      s_.api_ = previous->api_;
      countApi(*s_.api_, summary);
    } else {
      QDateTime loaded;
      std::shared_ptr<ApiDump> dump = kept.load<ApiDump>(QStringLiteral("api"), &loaded);
      if (!dump) return;
      addCraftTweakerKnowledge(dump->api);
      setApi(dump);
    }
    summary.source = ApiSource::Earlier;
    summary.earlierStart = header.start;
    return;
  }
  if (!htmlRead() || !keepGoing(100)) return;
  HtmlDumpReading reading = readHtmlDump(htmlBytes);
  if (!reading.anyRoot || !reading.dump || reading.dump->api.isEmpty()) {
    summary.htmlError = QCoreApplication::translate("Pack", "里面没有脚本 API 的导出");
    return;
  }
  summary.unreadable += reading.unreadable;
  summary.source = ApiSource::Html;
  addCraftTweakerKnowledge(reading.dump->api);
  setApi(reading.dump);
}

void PackReader::takeJars(const QString& gameFolder, const ReadOptions& options) {
  const ModsReading* before = options.previous ? options.previous->mods_.get() : nullptr;
  auto mods = std::make_shared<ModsReading>(
      readModsFolder(gameFolder, options.keepFolder, before, [this] { return keepGoing(100); }));
  ApiSummary& summary = s_.summary_.api;
  summary.jars = mods->jarCount;
  summary.jarsOpened = mods->jarsOpened;
  summary.jarProblems = mods->problems;
  if (mods->stopped || !mods->jars) return;
  s_.mods_ = mods;
  check::ScriptApi fromJars = buildJarApi(*mods->jars);
  if (fromJars.isEmpty()) return;
  // A jar that could not be read may provide any mod: the jars then answer no #modloaded.
  for (const auto& jar : *mods->jars)
    if (!jar->error.isEmpty()) fromJars.modIds.clear();
  auto dump = std::make_shared<ApiDump>();
  summary.fromJars = true;
  if (s_.api_) {
    // The dump is the game's actual registry: its types stand, the jars add what it lacks.
    dump->api = *s_.api_;
    addJarKnowledge(dump->api, fromJars);
  } else {
    dump->api = std::move(fromJars);
    summary.source = ApiSource::Jars;
  }
  setApi(dump);
}

namespace {

QString resourceId(const QJsonObject& o) {
  const QJsonObject rl = o.value(QLatin1String("resourceLocation")).toObject();
  const QJsonObject& from = rl.isEmpty() ? o : rl;
  const QString domain = from.value(QLatin1String("domain")).toString();
  const QString path = from.value(QLatin1String("path")).toString();
  if (domain.isEmpty() || path.isEmpty()) return QString();
  return domain + u':' + path;
}

QString displayName(const QJsonObject& o) {
  const QJsonValue localized = o.value(QLatin1String("localizedName"));
  if (localized.isString()) return localized.toString();
  return o.value(QLatin1String("name")).toString();
}

}  // namespace

void PackReader::readZsrc(const QString& path) {
  QFile file(path);
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return;
  s_.summary_.zsrcFound = true;
  QString error;
  if (!openRegular(file, &error)) {
    s_.summary_.zsrcError = error;
    return;
  }
  if (file.size() > kMaxZsrc) {
    s_.summary_.zsrcError = tooLargeReason(kMaxZsrc);
    return;
  }
  // Read in pieces, each of which may stop the reading; never more than the limit.
  QByteArray bytes;
  while (bytes.size() <= kMaxZsrc) {
    const QByteArray piece = file.read(1 << 20);
    if (piece.isEmpty()) break;
    bytes += piece;
    if (!keepGoing(100)) return;
  }
  if (bytes.size() > kMaxZsrc) {
    s_.summary_.zsrcError = tooLargeReason(kMaxZsrc);
    return;
  }
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
  if (!doc.isObject()) {
    s_.summary_.zsrcError = parseError.error != QJsonParseError::NoError
                                ? parseError.errorString()
                                : QCoreApplication::translate("Pack", "不是 JSON 对象");
    return;
  }
  const QJsonObject root = doc.object();
  const auto take = [&](Kind kind, const char* key, const auto& each) {
    const QJsonValue v = root.value(QLatin1String(key));
    if (!v.isArray() || s_.summary_.kinds[int(kind)].source != Source::None) return;
    auto list = std::make_shared<KindList>();
    ListBuilder b(*list);
    for (const QJsonValue& e : v.toArray())
      if (!each(b, e)) ++s_.summary_.unreadableLines;
    adopt(kind, list, Source::Zsrc);
  };
  take(Kind::Item, "items", [](ListBuilder& b, const QJsonValue& e) {
    const QJsonObject o = e.toObject();
    QString id = resourceId(o);
    const int meta = o.value(QLatin1String("metadata")).toInt(0);
    if (meta != 0) id += u':' + QString::number(meta);
    return b.add(id, displayName(o));
  });
  take(Kind::Entity, "entities", [](ListBuilder& b, const QJsonValue& e) {
    const QJsonObject o = e.toObject();
    return b.add(resourceId(o), displayName(o));
  });
  take(Kind::Liquid, "fluids", [](ListBuilder& b, const QJsonValue& e) {
    return b.add(e.toObject().value(QLatin1String("name")).toString(), QString());
  });
  take(Kind::OreName, "oredictionary",
       [](ListBuilder& b, const QJsonValue& e) { return b.add(e.toString(), QString()); });
  take(Kind::Mod, "mods", [](ListBuilder& b, const QJsonValue& e) {
    const QJsonObject o = e.toObject();
    return b.add(o.value(QLatin1String("modid")).toString(),
                 o.value(QLatin1String("name")).toString(),
                 o.value(QLatin1String("version")).toString());
  });
}

SnapshotPtr readLog(QIODevice& log, qint64 size, const QString& zsrcPath, const Progress& progress,
                    bool settled) {
  auto s = std::make_shared<Snapshot>();
  PackReader reader(*s);
  reader.setProgress(progress);
  s->summary_.logFound = true;
  reader.readLog(log, size);
  reader.takeCopies(settled);
  if (!zsrcPath.isEmpty()) reader.readZsrc(zsrcPath);
  reader.takeUnterminated();
  reader.takeLogApi();
  reader.finishLists();
  return s;
}

LogReader::LogReader()
    : snapshot_(std::make_unique<Snapshot>()), reader_(std::make_unique<PackReader>(*snapshot_)) {
  snapshot_->summary_.logFound = true;
}

LogReader::~LogReader() = default;

void LogReader::feed(QByteArrayView bytes) {
  snapshot_->summary_.logBytes += bytes.size();
  reader_->feed(bytes.data(), bytes.size());
}

SnapshotPtr LogReader::finish(bool settled) {
  reader_->endOfInput();
  reader_->takeCopies(settled);
  reader_->takeUnterminated();
  reader_->takeLogApi();
  reader_->finishLists();
  reader_.reset();
  return SnapshotPtr(std::move(snapshot_));
}

QString folderProblem(const QString& folder) {
  const QFileInfo info(folder);
  if (!info.exists()) return QCoreApplication::translate("Pack", "文件夹已不存在");
  if (!info.isDir()) return QCoreApplication::translate("Pack", "这是一个文件，不是文件夹");
  if (!info.isReadable() || !info.isExecutable() || !QDir(folder).isReadable())
    return QCoreApplication::translate("Pack", "没有权限读取");
  return QString();
}

SnapshotPtr readPack(const QString& gameFolder, const ReadOptions& options) {
  auto s = std::make_shared<Snapshot>();
  s->gameFolder_ = gameFolder;
  s->summary_.gameFolder = gameFolder;
  s->summary_.folderError = folderProblem(gameFolder);
  if (!s->summary_.folderError.isEmpty()) return s;
  PackReader reader(*s);
  reader.setProgress(options.progress);
  reader.setEarlier(options.previous);
  const QDir dir(gameFolder);
  const QString logPath = dir.filePath(QStringLiteral("crafttweaker.log"));
  const QFileInfo info(logPath);
  QDateTime start;
  bool settled = true;
  if (info.exists() || info.isSymLink()) {
    s->summary_.logFound = true;
    QFile log(logPath);
    QString error;
    if (!openRegular(log, &error)) {
      s->summary_.logError = error;
    } else {
      // The game writes its log from scratch at each start, but into the same file: its birth
      // stays that of the first start ever. The last change falls within this start, and a kept
      // list keeps the time it was first kept (a list kept unchanged is not written again).
      start = info.lastModified();
      reader.readLog(log, log.size());
      // Settled when the log has not changed for a second since it was read. A time ahead of
      // the clock (a shared drive's) cannot tell: taken as settled, never waited for forever.
      const QFileInfo after(logPath);
      const qint64 quiet = after.lastModified().msecsTo(QDateTime::currentDateTime());
      settled = after.size() == log.pos() && (quiet >= 1000 || quiet < -2000);
    }
  }
  if (reader.stopped()) return s;
  reader.takeCopies(settled);
  reader.readZsrc(dir.filePath(QStringLiteral("scripts/.zsrc")));
  const KeptLists kept(options.keepFolder);
  reader.takeKept(kept, options.previous);
  reader.takeUnterminated();
  reader.takeApi(kept, options.previous,
                 dir.filePath(QStringLiteral("crafttweaker_dump/tree3.html")), start);
  reader.takeJars(gameFolder, options);
  if (reader.stopped()) return s;
  reader.finishLists();
  if (start.isValid()) reader.keep(kept, start);
  // The scripts as this start ran them, to tell the lines typed since.
  if (s->summary_.logFound && s->summary_.logError.isEmpty())
    keepScriptCopies(options.keepFolder, gameFolder, s->recipes_.loadedScripts());
  return s;
}

SnapshotPtr readPack(const QString& gameFolder, const Progress& progress) {
  ReadOptions options;
  options.progress = progress;
  return readPack(gameFolder, options);
}

QString keptListsFolder(const QString& gameFolder) {
  // The program's own data folder, named here because the command line runs before the
  // application has its name.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty()) return QString();
  const QByteArray key = QCryptographicHash::hash(QFileInfo(gameFolder).absoluteFilePath().toUtf8(),
                                                  QCryptographicHash::Sha1);
  const QString name = QString::fromLatin1(key.toHex().left(16));
  // ~/.local/share/tessaform/packs on Linux, %LOCALAPPDATA%\tessaform\packs on Windows.
  const QString folder = data + QStringLiteral("/tessaform/packs/") + name;
  // Earlier versions kept them one folder deeper (the program's name twice): a pack kept there
  // moves here the first time it is asked for, and stays there if it cannot be moved.
  const QString earlier = data + QStringLiteral("/tessaform/tessaform/packs/") + name;
  if (!QFileInfo::exists(folder) && QFileInfo(earlier).isDir()) {
    QDir().mkpath(data + QStringLiteral("/tessaform/packs"));
    if (!QDir().rename(earlier, folder)) return earlier;
    // The earlier folders go once empty (rmdir leaves a folder that is not).
    QDir().rmdir(data + QStringLiteral("/tessaform/tessaform/packs"));
    QDir().rmdir(data + QStringLiteral("/tessaform/tessaform"));
  }
  return folder;
}

QString gameFolderFor(const QString& chosen) {
  QString folder = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
  const QFileInfo info(folder);
  if (info.exists() && !info.isDir()) folder = info.absolutePath();
  // The nearest folder above that holds the game's log is the game folder.
  for (QDir dir(folder);;) {
    if (QFileInfo(dir.filePath(QStringLiteral("crafttweaker.log"))).exists())
      return QDir::cleanPath(dir.absolutePath());
    if (!dir.cdUp()) break;
  }
  // Without a log yet: the game's own subfolders name the folder above them.
  static const char* const kSubfolders[] = {"scripts", "mods", "config"};
  const QFileInfo picked(folder);
  for (const char* sub : kSubfolders)
    if (picked.fileName().compare(QLatin1String(sub), Qt::CaseInsensitive) == 0)
      return QDir::cleanPath(picked.absolutePath());
  return folder;
}

}  // namespace tf::pack
