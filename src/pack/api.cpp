// Reading the pack's script API from the game's dumps; see api.h.

#include "pack/api.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_set>

namespace tf::pack {

using check::ApiGlobal;
using check::ApiMember;
using check::ApiMethod;
using check::ApiOrigin;
using check::ApiType;
using check::BytesView;
using check::ScriptApi;
using check::TextKey;

namespace {

// A tree line deeper than this is no line of the game's dump.
constexpr qsizetype kMaxDepth = 64;

QByteArrayView trimmed(QByteArrayView v) {
  qsizetype b = 0, e = v.size();
  while (b < e && (v[b] == ' ' || v[b] == '\t')) ++b;
  while (e > b && (v[e - 1] == ' ' || v[e - 1] == '\t')) --e;
  return v.sliced(b, e - b);
}

// What a string costs beyond its characters: its header, the allocator's share, its entry in
// a table.
constexpr qint64 kStringBytes = 64;

// Strings made once and shared by every place that names them: a dump names the same few
// hundred classes thousands of times.
class Interner {
 public:
  // What the strings made so far hold, about (their text, header and table entry): a reader
  // weighs it against a dump's size.
  qint64 madeBytes = 0;

  // The text stays where it is while the interner lives (the table may grow meanwhile).
  const QString& get(QByteArrayView bytes) {
    const auto it = map_.constFind(BytesView(bytes));
    if (it != map_.constEnd()) return **it;
    madeBytes += 2 * bytes.size() + kStringBytes;
    const QString& made = texts_.emplace_back(QString::fromUtf8(bytes));
    map_.insert(BytesView(keep(bytes)), &made);
    return made;
  }
  QString get(const QString& text) {
    const auto it = strings_.constFind(text);
    if (it != strings_.constEnd()) return *it;
    madeBytes += 2 * text.size() + kStringBytes;
    strings_.insert(text);
    return text;
  }
  // A method's parameter list by its text between the parentheses: the overloads of a dump
  // share a few thousand lists, so equal ones share one.
  QStringList list(QByteArrayView text, const std::vector<QByteArrayView>& parts) {
    const auto it = lists_.constFind(BytesView(text));
    if (it != lists_.constEnd()) return *it;
    madeBytes += qsizetype(sizeof(QString)) * qsizetype(parts.size()) + kStringBytes;
    QStringList made;
    made.reserve(qsizetype(parts.size()));
    for (QByteArrayView p : parts) made.append(get(p));
    lists_.insert(BytesView(keep(text)), made);
    return made;
  }

 private:
  // A copy of a key's bytes that stays where it is while the interner lives.
  QByteArrayView keep(QByteArrayView bytes) {
    const size_t n = size_t(bytes.size());
    if (arena_.empty() || arena_.back().size() + n > arena_.back().capacity()) {
      arena_.emplace_back();
      arena_.back().reserve(std::max<size_t>(n, 64 * 1024));
    }
    std::string& block = arena_.back();
    const size_t at = block.size();
    block.append(bytes.data(), n);  // within the capacity: the block does not move
    return QByteArrayView(block.data() + at, bytes.size());
  }

  std::vector<std::string> arena_;  // blocks never grown past their capacity
  std::deque<QString> texts_;       // never moves a text
  QHash<BytesView, const QString*> map_;
  QHash<BytesView, QStringList> lists_;
  QSet<TextKey> strings_;
};

// A Java class as a method's text writes it ("int", "java.lang.String",
// "crafttweaker.api.item.IIngredient[][]") from the internal spelling of a class name
// ("[[Lcrafttweaker.api.item.IIngredient;", "[I"), as the html's titles and the Types: section
// write array classes. Other names are returned as they are.
QByteArray javaFromInternal(QByteArrayView name) {
  qsizetype dims = 0;
  while (dims < name.size() && name[dims] == '[') ++dims;
  if (dims == 0) return name.toByteArray();
  QByteArrayView rest = name.sliced(dims);
  QByteArray base;
  if (rest.size() >= 2 && rest.front() == 'L' && rest.back() == ';') {
    base = rest.sliced(1, rest.size() - 2).toByteArray();
  } else if (rest.size() == 1) {
    static constexpr struct {
      char code;
      const char* name;
    } kPrimitives[] = {{'Z', "boolean"}, {'B', "byte"}, {'C', "char"},  {'S', "short"},
                       {'I', "int"},     {'J', "long"}, {'F', "float"}, {'D', "double"}};
    for (const auto& p : kPrimitives)
      if (p.code == rest.front()) base = p.name;
  }
  if (base.isEmpty()) return name.toByteArray();
  for (qsizetype i = 0; i < dims; ++i) base += "[]";
  return base;
}

// A Java method as the dump writes it: "public abstract void crafttweaker.api.X.name(int,T[])".
struct JavaMethodText {
  QByteArrayView returnType, declaring, name;
  std::vector<QByteArrayView> parameters;
  QByteArrayView parameterText;  // between the parentheses, as written (empty: not known)
};

// The last place of a character (Qt's lastIndexOf searches for a one-byte needle as for a
// longer one, and a dump has a method line for every overload).
qsizetype lastOf(QByteArrayView v, char c) {
  for (qsizetype i = v.size(); i-- > 0;)
    if (v[i] == c) return i;
  return -1;
}

bool parseJavaMethod(QByteArrayView text, JavaMethodText& out) {
  const qsizetype open = text.indexOf('(');
  if (open <= 0) return false;
  const qsizetype close = text.indexOf(')', open);
  if (close < 0) return false;
  const QByteArrayView head = trimmed(text.first(open));
  const qsizetype lastSpace = lastOf(head, ' ');
  if (lastSpace <= 0) return false;
  const QByteArrayView qualified = head.sliced(lastSpace + 1);
  QByteArrayView before = trimmed(head.first(lastSpace));
  const qsizetype typeSpace = lastOf(before, ' ');
  out.returnType = typeSpace >= 0 ? before.sliced(typeSpace + 1) : before;
  const qsizetype dot = lastOf(qualified, '.');
  if (out.returnType.isEmpty() || dot <= 0 || dot + 1 >= qualified.size()) return false;
  out.declaring = qualified.first(dot);
  out.name = qualified.sliced(dot + 1);
  out.parameters.clear();
  const QByteArrayView params = text.sliced(open + 1, close - open - 1);
  out.parameterText = params;
  qsizetype at = 0;
  while (at < params.size()) {
    qsizetype comma = params.indexOf(',', at);
    if (comma < 0) comma = params.size();
    const QByteArrayView p = trimmed(params.sliced(at, comma - at));
    if (p.isEmpty()) return false;
    out.parameters.push_back(p);
    at = comma + 1;
  }
  return true;
}

// A script type name that is a primitive, an array, a boxed number or a map: no type of its own
// in the API's types.
bool builtinName(QStringView zs) {
  return !zs.contains(u'.') || zs.endsWith(u']') || zs.endsWith(u'?');
}

QStringView lastSegment(QStringView name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot >= 0 ? name.sliced(dot + 1) : name;
}

void addPackages(ScriptApi& api, QStringView dotted) {
  qsizetype dot = dotted.indexOf(u'.');
  while (dot > 0) {
    api.packages.insert(dotted.first(dot).toString());
    dot = dotted.indexOf(u'.', dot + 1);
  }
}

// Java names to script names, as the dump's Types: section maps them.
class JavaNames {
 public:
  explicit JavaNames(ScriptApi& api, Interner& strings) : api_(api), strings_(strings) {}

  // "JAVA: ZS" of the Types: section (array classes are left to the rule below).
  void map(QByteArrayView java, QByteArrayView zs) {
    if (java.startsWith('[')) return;
    if (zs.startsWith("ZenTypeNative: ")) zs = zs.sliced(15);
    if (java.isEmpty() || zs.isEmpty()) return;
    api_.javaToScript.insert(strings_.get(java), strings_.get(zs));
  }

  // The script name of a Java class: looked up in Types: (for X[] look up X and add []);
  // primitives are their own names but boolean; an unmapped class keeps its Java name as
  // "java:NAME".
  QString script(const QString& java) {
    const auto cached = cache_.constFind(java.constData());
    if (cached != cache_.constEnd()) return cached->second;
    QStringView base(java);
    qsizetype dims = 0;
    while (base.endsWith(u"[]")) {
      base.chop(2);
      ++dims;
    }
    QString zs;
    const auto it = api_.javaToScript.constFind(base.toString());
    if (it != api_.javaToScript.constEnd()) {
      zs = *it;
    } else if (base == u"boolean") {
      zs = QStringLiteral("bool");
    } else if (base == u"int" || base == u"long" || base == u"short" || base == u"byte" ||
               base == u"float" || base == u"double" || base == u"void" || base == u"char") {
      zs = base.toString();
    } else {
      zs = QStringLiteral("java:") + base.toString();
    }
    for (qsizetype i = 0; i < dims; ++i) zs += QStringLiteral("[]");
    zs = strings_.get(zs);
    cache_.insert(java.constData(), {java, zs});
    return zs;
  }

 private:
  ScriptApi& api_;
  Interner& strings_;
  // By the Java name's characters: the names are interned, so an equal name is mostly the same
  // text. Each entry holds its name, so no other text takes its place in memory meanwhile.
  QHash<const QChar*, std::pair<QString, QString>> cache_;
};

// The Globals: entry "NAME: WHAT" (the log's line, or the html's name and leaf).
bool addGlobal(ScriptApi& api, Interner& strings, QByteArrayView name, QByteArrayView what) {
  name = trimmed(name);
  if (name.isEmpty()) return false;
  ApiGlobal& g = api.globals[strings.get(name)];
  g.name = strings.get(name);
  static constexpr QByteArrayView kField = "SymbolJavaStaticField: ";
  static constexpr QByteArrayView kMethod = "SymbolJavaStaticMethod: JavaMethod: ";
  if (what.startsWith(kField)) {
    // "public static [final] TYPE CLASS.field"
    const QByteArrayView rest = trimmed(what.sliced(kField.size()));
    const qsizetype last = rest.lastIndexOf(' ');
    if (last <= 0) return false;
    const QByteArrayView head = trimmed(rest.first(last));
    const qsizetype space = head.lastIndexOf(' ');
    g.type = strings.get(space >= 0 ? head.sliced(space + 1) : head);  // a Java name for now
    return true;
  }
  if (what.startsWith(kMethod)) {
    JavaMethodText m;
    if (!parseJavaMethod(what.sliced(kMethod.size()), m)) return false;
    ApiMethod f;
    f.returnType = strings.get(m.returnType);
    for (QByteArrayView p : m.parameters) f.parameters.append(strings.get(p));
    f.declaringType = strings.get(m.declaring);
    g.functions.push_back(std::move(f));
    return true;
  }
  // A global the dump names only by its object ("…SymbolJavaStaticGetter@6ac13091"): its type
  // is not known.
  g.type = QStringLiteral("any");
  return true;
}

// Every Java name a reading left in the API (returns, parameters, declaring classes, globals'
// types) made a script name; the declaring types other than the type itself become its
// supertypes.
void resolveJavaNames(ScriptApi& api, Interner& strings) {
  JavaNames names(api, strings);
  // A list shared by several overloads is resolved once and stays shared.
  QHash<const QString*, std::pair<QStringList, QStringList>> resolvedLists;
  const auto resolveMethod = [&](ApiMethod& m) {
    m.returnType = names.script(m.returnType);
    if (!m.parameters.isEmpty()) {
      auto& [original, resolved] = resolvedLists[m.parameters.constData()];
      if (original.isEmpty()) {
        original = m.parameters;
        for (const QString& p : std::as_const(original)) resolved.append(names.script(p));
      }
      m.parameters = resolved;
    }
    if (!m.declaringType.isEmpty()) m.declaringType = names.script(m.declaringType);
  };
  QHash<QString, QString> javaOf;
  for (auto it = api.javaToScript.cbegin(); it != api.javaToScript.cend(); ++it)
    if (!javaOf.contains(it.value())) javaOf.insert(it.value(), it.key());
  QSet<TextKey> supers;  // a type's supertypes so far: a type may have thousands of members
  for (ApiType& type : api.types) {
    if (type.javaName.isEmpty()) type.javaName = javaOf.value(type.name);
    supers = QSet<TextKey>(type.supertypes.cbegin(), type.supertypes.cend());
    for (check::ApiMembers* members : {&type.members, &type.statics})
      for (ApiMember& member : *members) {
        for (ApiMethod& m : member.methods) {
          resolveMethod(m);
          if (m.declaringType.isEmpty()) m.declaringType = type.name;
          if (m.declaringType != type.name && !m.declaringType.startsWith(u"java:") &&
              !supers.contains(m.declaringType)) {
            supers.insert(m.declaringType);
            type.supertypes.append(m.declaringType);
          }
        }
        if (member.hasGetter) member.getterType = names.script(member.getterType);
        if (member.hasSetter) member.setterType = names.script(member.setterType);
      }
  }
  for (ApiGlobal& g : api.globals) {
    if (!g.type.isEmpty() && g.type != u"any") g.type = names.script(g.type);
    for (ApiMethod& f : g.functions) resolveMethod(f);
  }
}

// Without declaring classes (the html has none), a Java class the Types list does not map is
// taken for the one type of the API whose last name segment is the class's simple name.
void mapBySimpleName(ScriptApi& api, Interner& strings) {
  QHash<QString, QString> bySegment;  // segment → the one type with it, or empty when several
  QSet<QString> mapped(api.javaToScript.cbegin(), api.javaToScript.cend());
  for (const ApiType& t : api.types) {
    if (builtinName(t.name)) continue;
    const QString segment = lastSegment(t.name).toString();
    const auto it = bySegment.find(segment);
    if (it == bySegment.end())
      bySegment.insert(segment, mapped.contains(t.name) ? QString() : t.name);
    else
      it->clear();
  }
  QSet<QString> java;
  const auto collect = [&](const QString& name) {
    QStringView base(name);
    while (base.endsWith(u"[]")) base.chop(2);
    if (base.contains(u'.') && !api.javaToScript.contains(base.toString()))
      java.insert(base.toString());
  };
  const auto collectMethod = [&](const ApiMethod& m) {
    collect(m.returnType);
    for (const QString& p : m.parameters) collect(p);
  };
  for (const ApiType& t : api.types)
    for (const auto* members : {&t.members, &t.statics})
      for (const ApiMember& m : *members) {
        for (const ApiMethod& f : m.methods) collectMethod(f);
        if (m.hasGetter) collect(m.getterType);
        if (m.hasSetter) collect(m.setterType);
      }
  for (const ApiGlobal& g : api.globals) {
    collect(g.type);
    for (const ApiMethod& f : g.functions) collectMethod(f);
  }
  for (const QString& name : java) {
    const QString type = bySegment.value(lastSegment(name).toString());
    if (!type.isEmpty()) api.javaToScript.insert(strings.get(name), type);
  }
}

// Types the Types: section names that the tree has no node for (no members of their own): still
// types a script may import or name.
void addListedTypes(ScriptApi& api, Interner& strings) {
  for (auto it = api.javaToScript.cbegin(); it != api.javaToScript.cend(); ++it) {
    const QString& zs = it.value();
    if (builtinName(zs) || zs.startsWith(u"null.") || api.types.contains(zs)) continue;
    ApiType& t = api.types[zs];
    t.name = strings.get(zs);
    t.javaName = it.key();
  }
  for (const ApiType& t : api.types) addPackages(api, t.name);
}

// A member kind of a tree line or an html node.
enum class MemberKind { Method, Getter, Setter };

// Adds one overload or property accessor (its types still Java names) to a type.
void addTo(ApiMember& into, MemberKind kind, const JavaMethodText& m, Interner& strings,
           std::vector<bool>* optional) {
  switch (kind) {
    case MemberKind::Method: {
      ApiMethod method;
      method.returnType = strings.get(m.returnType);
      if (!m.parameterText.isNull()) {
        method.parameters = strings.list(m.parameterText, m.parameters);
      } else {
        method.parameters.reserve(qsizetype(m.parameters.size()));
        for (QByteArrayView p : m.parameters) method.parameters.append(strings.get(p));
      }
      if (!m.declaring.isEmpty()) method.declaringType = strings.get(m.declaring);
      if (optional && std::find(optional->begin(), optional->end(), true) != optional->end())
        method.optional = std::move(*optional);
      into.methods.push_back(std::move(method));
      break;
    }
    case MemberKind::Getter:
      into.hasGetter = true;
      into.getterType = strings.get(m.returnType);
      break;
    case MemberKind::Setter:
      into.hasSetter = true;
      if (!m.parameters.empty()) into.setterType = strings.get(m.parameters.front());
      break;
  }
}

void addAccessor(ApiType& type, const QString& member, bool isStatic, MemberKind kind,
                 const JavaMethodText& m, Interner& strings, std::vector<bool>* optional) {
  addTo((isStatic ? type.statics : type.members)[strings.get(member)], kind, m, strings, optional);
}

// Gives back what building left over: spare capacity of lists and hashes.
void compact(ScriptApi& api) {
  for (ApiType& t : api.types) {
    for (check::ApiMembers* members : {&t.members, &t.statics}) {
      for (ApiMember& m : *members) {
        m.methods.shrink_to_fit();
        for (ApiMethod& f : m.methods)
          if (f.parameters.isDetached()) f.parameters.squeeze();
      }
      members->squeeze();
    }
    t.supertypes.squeeze();
  }
  api.types.squeeze();
  api.globals.squeeze();
  api.packages.squeeze();
  api.javaToScript.squeeze();
}

}  // namespace

// --- The log's dump ------------------------------------------------------------------------

// The memory a dump's API may hold: at most kMaxHeldPerByte times the dump's text (a real
// dump holds less: it names the same classes over and over; while it is read, the log's size
// stands for its text), at least kApiHeldFloor, and never more than kMaxApiHeld however large
// the log. The lines of a copy past it are not taken, and
// the summary says from which line. Estimated as it is read: what a type, a member, an
// overload, a global and a name of the Types: section hold, beside their strings.
constexpr qint64 kMaxHeldPerByte = 3;
constexpr qint64 kApiHeldFloor = qint64(4) << 20;
constexpr qint64 kMaxApiHeld = qint64(256) << 20;
constexpr qint64 kEntryBytes = 160;
constexpr qint64 kTypeBytes = 256;  // a type of the Types: section, made for it when named

class ApiLogCopy {
 public:
  ApiDump dump;
  Interner strings;
  unsigned sections = 0;  // bit per section seen
  qint64 cutAt = 0;       // the line the end of the file cut short, when it did
  // The memory the copy's API will hold, weighed against its text as it is read (see
  // kMaxHeldPerByte): the entries made (their strings are counted by the interner).
  qint64 textBytes = 0;
  qint64 entries = 0;    // types, members, overloads, globals, names: each about kEntryBytes
  qint64 overFrom = 0;   // the first line not taken because the copy would hold too much
  qint64 overLines = 0;  // how many
  std::unordered_set<const QChar*> typesCounted;  // by their interned names
  qint64 held() const { return strings.madeBytes + entries * kEntryBytes; }
  // A type named by the dump (in its Types: section or its tree), counted once.
  void countType(const QString& name) {
    if (!builtinName(name) && typesCounted.insert(name.constData()).second)
      entries += kTypeBytes / kEntryBytes + 1;
  }
  // Whether the copy may take the line of that many bytes (its text counted either way);
  // expected: the bytes the whole dump may have (the log's size), when known.
  bool fits(qsizetype bytes, qint64 number, qint64 expected) {
    textBytes += bytes + 1;
    if (overFrom > 0) {  // the rest of the copy, once past: a tree line may need the one before
      ++overLines;
      return false;
    }
    const qint64 budget = std::min(
        kMaxApiHeld, std::max(kApiHeldFloor, kMaxHeldPerByte * std::max(expected, textBytes)));
    if (held() <= budget) return true;
    if (overFrom == 0) overFrom = number;
    ++overLines;
    return false;
  }
  qint64 unreadable = 0;
  qint64 firstUnreadable = 0;
  // The tree: the type of each depth's node (empty for a package), and the member being read.
  std::vector<QString> nodes;
  QString memberType, memberName;
  // How many lines of a type name each declaring class (the interned name): a type has a few.
  using DeclaringCounts = std::vector<std::pair<QString, int>>;
  ApiMember* member = nullptr;        // memberName's entry: valid until the next tree line
  DeclaringCounts* counts = nullptr;  // memberType's declaring classes, likewise
  // The type of the last Members: line and its counts, for the next member of the same type:
  // valid until a line adds a type.
  QString lastOwner;
  ApiType* lastType = nullptr;
  DeclaringCounts* lastCounts = nullptr;
  qsizetype memberDepth = -1;
  bool memberStatic = false;
  JavaMethodText method;  // reused for every line
  // Per type, how many of its lines name each declaring class: the Types: section leaves out
  // many classes, whose script names are told by the types that declare their members.
  QHash<TextKey, DeclaringCounts> declaring;

  // Where each (type, declaring class) pair is in its type's counts, once the type has many:
  // by the interned texts' places.
  QHash<std::pair<const QChar*, const QChar*>, qsizetype> countAt;

  void declares(const QString& javaClass) {
    if (counts->size() < 16) {
      for (auto& [name, count] : *counts)
        if (name.constData() == javaClass.constData() || name == javaClass) {
          ++count;
          return;
        }
    } else {
      if (counts->size() == 16)  // the short list becomes indexed
        for (qsizetype i = 0; i < 16; ++i)
          countAt.insert({memberType.constData(), (*counts)[size_t(i)].first.constData()}, i);
      const auto at = countAt.constFind({memberType.constData(), javaClass.constData()});
      if (at != countAt.cend()) {
        ++(*counts)[size_t(*at)].second;
        return;
      }
      countAt.insert({memberType.constData(), javaClass.constData()}, qsizetype(counts->size()));
    }
    counts->emplace_back(javaClass, 1);
  }

  // Maps the Java class that declares most of a type's members to the type, for each type the
  // Types: section does not map; types with fewer declaring classes (supertypes) first, so
  // that a subtype does not take its supertype's class.
  void inferJavaNames() {
    ScriptApi& api = dump.api;
    QSet<QString> named(api.javaToScript.cbegin(), api.javaToScript.cend());
    std::vector<std::pair<qsizetype, QString>> order;
    for (auto it = declaring.cbegin(); it != declaring.cend(); ++it)
      if (!named.contains(it.key())) order.emplace_back(it->size(), it.key());
    std::sort(order.begin(), order.end());
    for (const auto& [size, type] : order) {
      QString best;
      int most = 0;
      for (const auto& [javaClass, count] : declaring[type])
        if (!api.javaToScript.contains(javaClass) &&
            (count > most || (count == most && javaClass < best))) {
          best = javaClass;
          most = count;
        }
      if (!best.isEmpty()) api.javaToScript.insert(best, type);
    }
  }

  void bad(qint64 number) {
    ++unreadable;
    if (firstUnreadable == 0) firstUnreadable = number;
  }

  void handler(QByteArrayView l, qint64 number) {
    const qsizetype comma = l.indexOf(", priority:");
    const QByteArrayView name = trimmed(comma >= 0 ? l.first(comma) : l);
    if (name.isEmpty() || name.contains(' ')) return bad(number);
    dump.api.bracketHandlers.append(strings.get(name));
  }

  void type(QByteArrayView l, qint64 number) {
    // "JAVA: ZS"; an array class's Java name holds no ": " either ("[Lx.Y;: …").
    const qsizetype sep = l.indexOf(": ");
    if (sep <= 0) return bad(number);
    QByteArrayView zs = trimmed(l.sliced(sep + 2));
    JavaNames(dump.api, strings).map(l.first(sep), zs);
    // The name's entry, and the type made for it when the tree has none.
    ++entries;
    if (zs.startsWith("ZenTypeNative: ")) zs = zs.sliced(15);
    if (!zs.isEmpty() && !l.startsWith('[')) countType(strings.get(zs));
  }

  void global(QByteArrayView l, qint64 number) {
    const qsizetype sep = l.indexOf(": ");
    ++entries;
    if (sep <= 0 || !addGlobal(dump.api, strings, l.first(sep), l.sliced(sep + 2))) bad(number);
  }

  void expansion(QByteArrayView l, qint64 number) {
    const qsizetype sep = l.indexOf(": ");
    if (sep <= 0) return bad(number);
    const QString& name = strings.get(trimmed(l.first(sep)));
    lastType = nullptr;  // the table may grow
    ApiType& t = dump.api.types[name];
    t.name = name;
    t.expanded = true;
    countType(name);
  }

  void tree(QByteArrayView l, qint64 number) {
    qsizetype depth = 0;
    while (depth < l.size() && l[depth] == '\t') ++depth;
    if (depth > kMaxDepth) return bad(number);
    const QByteArrayView text = l.sliced(depth);
    ScriptApi& api = dump.api;
    static constexpr QByteArrayView kJava = "JavaMethod: ";
    if (text.startsWith(kJava)) {
      // One overload of the member above, one tab deeper than its Members: line.
      if (memberDepth != depth - 1 || !parseJavaMethod(text.sliced(kJava.size()), method))
        return bad(number);
      addTo(*member, MemberKind::Method, method, strings, nullptr);
      ++entries;
      declares(member->methods.back().declaringType);
      return;
    }
    struct Shape {
      const char* prefix;
      bool isStatic;
      int what;  // 0 members, 1 getter, 2 setter
    };
    static constexpr Shape kShapes[] = {
        {"Members: ", false, 0},
        {"Static Members: ", true, 0},
        {"Getter: JavaMethod: ", false, 1},
        {"Setter: JavaMethod: ", false, 2},
        {"Static Getter: JavaMethod: ", true, 1},
        {"Static Setter: JavaMethod: ", true, 2},
    };
    for (const Shape& s : kShapes) {
      const QByteArrayView prefix(s.prefix);
      if (!text.startsWith(prefix)) continue;
      if (depth < 1 || size_t(depth - 1) >= nodes.size() || nodes[size_t(depth - 1)].isEmpty())
        return bad(number);
      const QString& owner = nodes[size_t(depth - 1)];
      const QByteArrayView rest = text.sliced(prefix.size());
      if (s.what == 0) {
        const QByteArrayView name = trimmed(rest);
        if (name.isEmpty()) return bad(number);
        memberType = owner;
        memberName = strings.get(name);
        memberDepth = depth;
        memberStatic = s.isStatic;
        // A member with neither overloads nor accessors is still a name of the type. Only this
        // line and a type's line add entries: the pointers stay valid until the next of them.
        if (!lastType || lastOwner.constData() != owner.constData()) {
          lastType = &api.types[owner];
          lastCounts = &declaring[owner];
          lastOwner = owner;
        }
        member = &(s.isStatic ? lastType->statics : lastType->members).add(memberName);
        ++entries;
        counts = lastCounts;
        return;
      }
      // A property's accessor: at the depth of its Members: line.
      if (memberDepth != depth || memberType != owner || memberStatic != s.isStatic ||
          !parseJavaMethod(rest, method))
        return bad(number);
      addTo(*member, s.what == 1 ? MemberKind::Getter : MemberKind::Setter, method, strings,
            nullptr);
      declares(strings.get(method.declaring));
      return;
    }
    // "NAME: SymbolPackage: FULL" or "NAME: SymbolType: [ZenTypeNative: ]FULL".
    const qsizetype sep = text.indexOf(": ");
    if (sep <= 0) return bad(number);
    QByteArrayView what = text.sliced(sep + 2);
    nodes.resize(size_t(depth) + 1);
    memberDepth = -1;
    if (what.startsWith("SymbolPackage: ")) {
      const QByteArrayView full = trimmed(what.sliced(15));
      if (full.isEmpty()) return bad(number);
      const QString& name = strings.get(full);
      api.packages.insert(name);
      addPackages(api, name);
      nodes[size_t(depth)] = QString();
      return;
    }
    if (what.startsWith("SymbolType: ")) {
      what = what.sliced(12);
      if (what.startsWith("ZenTypeNative: ")) what = what.sliced(15);
      what = trimmed(what);
      if (what.isEmpty()) return bad(number);
      const QString& name = strings.get(what);
      lastType = nullptr;  // the table may grow
      ApiType& t = api.types[name];
      t.name = name;
      countType(name);
      addPackages(api, name);
      nodes[size_t(depth)] = name;
      return;
    }
    // Some other symbol (a global's value placed in the tree): no type, no package.
    nodes[size_t(depth)] = QString();
  }
};

ApiLogReader::ApiLogReader() = default;
ApiLogReader::~ApiLogReader() = default;

namespace {

struct Header {
  const char* text;
  unsigned bit;
};
constexpr Header kHeaders[] = {
    {"Bracket Handlers:", 1},       {"Types:", 2}, {"Globals:", 4}, {"Expansions:", 8},
    {"Root (Symbol Package):", 16},
};

// Whether a line of the Types: section starting with '[' is an array class's entry
// ("[Lx.Y;: …", "[I: …"), not an ordinary log line ("[INITIALIZATION][CLIENT][INFO] …").
bool arrayTypeLine(QByteArrayView l) {
  qsizetype i = 0;
  while (i < l.size() && l[i] == '[') ++i;
  if (i >= l.size()) return false;
  if (l[i] == 'L') {
    const qsizetype semi = l.indexOf(';', i);
    return semi > i && l.sliced(semi + 1).startsWith(": ");
  }
  return l.sliced(i + 1).startsWith(": ") && std::strchr("ZBCSIJFD", l[i]) != nullptr;
}

}  // namespace

void ApiLogReader::startSection(Section section) { section_ = section; }

bool ApiLogReader::line(QByteArrayView l, qint64 number, bool complete) {
  // A header: the dump's first section starts a new copy, any other continues the copy being
  // read unless that copy had it already (a dump whose first section is missing).
  if (section_ != Section::Root && !l.isEmpty() && l.back() == ':') {
    for (int i = 0; i < 5; ++i) {
      if (l != QByteArrayView(kHeaders[i].text)) continue;
      ApiLogCopy* copy = copies_.building();
      if (i == 0 || !copy || (copy->sections & kHeaders[i].bit)) copy = &copies_.start();
      copy->sections |= kHeaders[i].bit;
      startSection(Section(i + 1));
      return true;
    }
  }
  ApiLogCopy* copy = copies_.building();
  if (section_ == Section::None || !copy) {
    section_ = Section::None;
    return false;
  }
  // The game ends every line of a dump with a line break: a line without one is where it
  // stopped writing, and the copy can never be complete.
  // Past the memory the copy may hold, an entry is the dump's line, not taken (the lines that
  // end a section or the tree are read as below).
  const bool logLine = l.startsWith('[') && !(section_ == Section::Types && arrayTypeLine(l));
  const bool ends = section_ == Section::Root
                        ? !l.startsWith('\t')
                        : l.isEmpty() || logLine || section_ == Section::Between;
  if (!complete && !ends) copy->cutAt = number;
  if (!ends && !copy->fits(l.size(), number, expectedBytes_)) return true;
  if (section_ == Section::Root) {
    if (l.startsWith('\t')) {
      copy->tree(l, number);
      return true;
    }
    // The tree ends at the first line without a tab: the dump is complete.
    copies_.complete();
    section_ = Section::None;
    return false;
  }
  if (l.isEmpty()) {
    section_ = Section::Between;
    return true;
  }
  if (section_ == Section::Between || logLine) {
    // The dump ended before its tree: a copy cut short.
    copies_.close();
    section_ = Section::None;
    return false;
  }
  switch (section_) {
    case Section::Handlers: copy->handler(l, number); break;
    case Section::Types: copy->type(l, number); break;
    case Section::Globals: copy->global(l, number); break;
    case Section::Expansions: copy->expansion(l, number); break;
    default: break;
  }
  return true;
}

std::shared_ptr<ApiDump> ApiLogReader::finish(bool settled, ApiSummary& summary) {
  // A tree at the end of a log no longer written is complete when its last line is whole.
  // (A log still being written ends where the game is writing: no copy of it is cut.)
  const ApiLogCopy* last = copies_.building();
  const qint64 lastCut = settled && last ? last->cutAt : 0;
  if (settled && section_ == Section::Root && last && last->cutAt == 0) copies_.complete();
  section_ = Section::None;
  summary.newCopyPending = copies_.finish(settled);
  std::shared_ptr<ApiLogCopy> copy = copies_.completeCopy();
  if (!copy) copy = copies_.unterminatedCopy();
  summary.cutAtLine = copy && copy->cutAt > 0 ? copy->cutAt : lastCut;
  if (!copy) return nullptr;
  // A cut copy after a complete one: told, not used.
  summary.cutSetAside = copy->cutAt == 0 && lastCut > 0;
  summary.unreadable += copy->unreadable;
  if (summary.firstUnreadableLine == 0) summary.firstUnreadableLine = copy->firstUnreadable;
  summary.overBudgetFrom = copy->overFrom;
  summary.overBudgetLines = copy->overLines;
  for (const Header& h : kHeaders)
    if (!(copy->sections & h.bit)) summary.missingSections.append(QString::fromLatin1(h.text));
  copy->inferJavaNames();
  ScriptApi& api = copy->dump.api;
  // The types' own names first (a type of the tree the Types: section lacks keeps them).
  addListedTypes(api, copy->strings);
  resolveJavaNames(api, copy->strings);
  compact(api);
  // The copy is not read again: its dump is handed on, the reading state dropped.
  auto dump = std::make_shared<ApiDump>();
  dump->api = std::move(api);
  copies_ = Copies<ApiLogCopy>(/*endMarker=*/true);
  return dump;
}

// --- The html dump -------------------------------------------------------------------------

namespace {

// One method leaf of the html's tree: its place and what its spans say.
struct HtmlMethod {
  std::vector<QByteArrayView> path;  // the labels from the Root's first child to the member
  QByteArrayView member;
  bool isStatic = false;
  MemberKind kind = MemberKind::Method;
  QByteArray returnType;
  std::vector<QByteArray> parameters;  // Java names, arrays as X[]
  std::vector<bool> optional;
};

// Walks the html's nested lists, and hands each leaf to the visitor with the labels above it.
// Text is not escaped in the html: a '<' that starts no tag (followed by neither a letter nor
// '/') is text, and tags the dump does not write are ignored.
class HtmlWalker {
 public:
  struct Leaf {
    const std::vector<QByteArrayView>* labels;  // from the section down to the leaf's parent
    QByteArrayView text;                        // the leaf's text outside its spans
    struct Span {
      QByteArrayView title, color, text;
    };
    const std::vector<Span>* spans;
  };

  template <class Visit>
  qint64 walk(QByteArrayView html, const Visit& visit) {
    qint64 unreadable = 0;
    qsizetype i = 0;
    const qsizetype n = html.size();
    std::vector<Node> stack;
    std::vector<QByteArrayView> labels;
    std::vector<Leaf::Span> spans;
    qsizetype textStart = -1;  // where the open leaf's text starts
    QByteArray text;
    qsizetype labelStart = -1;
    qsizetype spanStart = -1;
    Leaf::Span span;
    while (i < n) {
      const qsizetype lt = html.indexOf('<', i);
      if (lt < 0) break;
      if (lt + 1 >= n || !(std::isalpha(uchar(html[lt + 1])) || html[lt + 1] == '/')) {
        i = lt + 1;
        continue;
      }
      const qsizetype gt = html.indexOf('>', lt);
      if (gt < 0) break;
      const QByteArrayView tag = html.sliced(lt + 1, gt - lt - 1);
      const bool closing = tag.startsWith('/');
      QByteArrayView name = closing ? tag.sliced(1) : tag;
      qsizetype nameEnd = 0;
      while (nameEnd < name.size() && std::isalnum(uchar(name[nameEnd]))) ++nameEnd;
      name = name.first(nameEnd);
      // Text before the tag belongs to the open leaf (outside its spans).
      if (textStart >= 0 && spanStart < 0 && lt > i) text += html.sliced(i, lt - i);
      i = gt + 1;
      if (name == "li") {
        if (!closing) {
          stack.push_back(Node{});
          textStart = i;
          text.clear();
          spans.clear();
        } else if (!stack.empty()) {
          const Node node = stack.back();
          stack.pop_back();
          if (!node.labelled && !node.list && textStart >= 0 && stack.size() <= size_t(kMaxDepth)) {
            labels.clear();
            for (const Node& s : stack) labels.push_back(s.label);
            visit(Leaf{&labels, QByteArrayView(text), &spans});
          }
          textStart = -1;
        } else {
          ++unreadable;
        }
      } else if (name == "label") {
        if (!closing) {
          labelStart = i;
          textStart = -1;
        } else if (labelStart >= 0 && !stack.empty()) {
          stack.back().label = html.sliced(labelStart, lt - labelStart);
          stack.back().labelled = true;
          labelStart = -1;
        }
      } else if (name == "ul") {
        if (!closing && !stack.empty()) stack.back().list = true;
        textStart = -1;
      } else if (name == "span" && textStart >= 0) {
        if (!closing) {
          span = Leaf::Span{attribute(tag, "title=\""), color(tag), {}};
          spanStart = i;
        } else if (spanStart >= 0) {
          span.text = html.sliced(spanStart, lt - spanStart);
          spans.push_back(span);
          spanStart = -1;
        }
      }
    }
    return unreadable;
  }

 private:
  struct Node {
    QByteArrayView label;
    bool labelled = false;
    bool list = false;
  };
  static QByteArrayView attribute(QByteArrayView tag, const char* key) {
    const qsizetype at = tag.indexOf(key);
    if (at < 0) return {};
    const qsizetype start = at + qsizetype(std::strlen(key));
    const qsizetype end = tag.indexOf('"', start);
    return end < 0 ? QByteArrayView() : tag.sliced(start, end - start);
  }
  static QByteArrayView color(QByteArrayView tag) {
    const QByteArrayView style = attribute(tag, "style=\"");
    return style.startsWith("color:") ? style.sliced(6) : QByteArrayView();
  }
};

// A method leaf as the html writes it: modifiers, the return type's span, the name in red, then
// each parameter's span, an "@Optional " gold span in front of an optional one.
bool methodLeaf(const HtmlWalker::Leaf& leaf, HtmlMethod& out) {
  const auto& labels = *leaf.labels;
  // Root, …, type, member, kind.
  if (labels.size() < 4) return false;
  const QByteArrayView kindLabel = labels.back();
  if (kindLabel == "Java Method")
    out.kind = MemberKind::Method;
  else if (kindLabel == "Getter")
    out.kind = MemberKind::Getter;
  else if (kindLabel == "Setter")
    out.kind = MemberKind::Setter;
  else
    return false;
  QByteArrayView member = labels[labels.size() - 2];
  out.isStatic = member.startsWith("[STATIC] ");
  if (out.isStatic) member = member.sliced(9);
  out.member = trimmed(member);
  out.path.assign(labels.begin() + 1, labels.end() - 2);
  out.returnType.clear();
  out.parameters.clear();
  out.optional.clear();
  bool named = false, optionalNext = false;
  for (const HtmlWalker::Leaf::Span& s : *leaf.spans) {
    if (s.color == "red") {
      named = true;
    } else if (s.color == "gold") {
      if (s.text.contains("@Optional")) optionalNext = true;
    } else if (!s.title.isEmpty()) {
      if (!named) {
        out.returnType = javaFromInternal(s.title);
      } else {
        out.parameters.push_back(javaFromInternal(s.title));
        out.optional.push_back(optionalNext);
        optionalNext = false;
      }
    }
  }
  return named && !out.returnType.isEmpty() && !out.member.isEmpty() && !out.path.empty();
}

// The key a method is matched by: its type's last name segment, static or not, its member name
// and its parameters' script names.
QString methodKey(QStringView typeSegment, bool isStatic, QStringView member,
                  const QStringList& parameters) {
  return typeSegment.toString() + QLatin1StringView(isStatic ? "|s|" : "|m|") + member.toString() +
         u'|' + parameters.join(u',');
}

}  // namespace

HtmlDumpReading applyHtmlMarks(QByteArrayView html, ScriptApi& api) {
  HtmlDumpReading reading;
  // Every overload of the API by its key.
  QHash<QString, std::vector<ApiMethod*>> byKey;
  for (ApiType& type : api.types) {
    const QStringView segment = lastSegment(type.name);
    for (bool isStatic : {false, true}) {
      check::ApiMembers& members = isStatic ? type.statics : type.members;
      for (auto it = members.begin(); it != members.end(); ++it)
        for (ApiMethod& m : it->methods)
          byKey[methodKey(segment, isStatic, it.key(), m.parameters)].push_back(&m);
    }
  }
  Interner strings;
  JavaNames names(api, strings);
  HtmlMethod method;
  QStringList parameters;
  reading.unreadable = HtmlWalker().walk(html, [&](const HtmlWalker::Leaf& leaf) {
    const auto& labels = *leaf.labels;
    if (labels.empty() || labels.front() != "Root (Symbol Package)") return;
    reading.anyRoot = true;
    if (!methodLeaf(leaf, method)) {
      ++reading.unreadable;
      return;
    }
    if (method.kind != MemberKind::Method) return;
    const qsizetype marks = std::count(method.optional.begin(), method.optional.end(), true);
    reading.optionalMarks += marks;
    if (marks == 0) return;
    parameters.clear();
    for (const QByteArray& p : method.parameters)
      parameters.append(names.script(QString::fromUtf8(p)));
    const QString key = methodKey(QString::fromUtf8(method.path.back()), method.isStatic,
                                  QString::fromUtf8(method.member), parameters);
    const auto it = byKey.constFind(key);
    if (it == byKey.constEnd()) return;
    for (ApiMethod* m : *it) m->optional = method.optional;
  });
  if (reading.anyRoot) {
    api.fromHtml = true;
    api.optionalMarks = int(reading.optionalMarks);
  }
  return reading;
}

HtmlDumpReading readHtmlDump(QByteArrayView html) {
  HtmlDumpReading reading;
  auto dump = std::make_shared<ApiDump>();
  ScriptApi& api = dump->api;
  Interner strings;
  std::vector<HtmlMethod> methods;
  HtmlMethod method;
  reading.unreadable = HtmlWalker().walk(html, [&](const HtmlWalker::Leaf& leaf) {
    const auto& labels = *leaf.labels;
    if (labels.empty()) return;
    const QByteArrayView section = labels.front();
    const QByteArrayView text = trimmed(leaf.text);
    if (section == "Bracket Handlers" && labels.size() == 1) {
      const qsizetype comma = text.indexOf(", priority:");
      api.bracketHandlers.append(strings.get(trimmed(comma >= 0 ? text.first(comma) : text)));
    } else if (section == "Types" && labels.size() == 2) {
      JavaNames(api, strings).map(text, trimmed(labels[1]));
    } else if (section == "Globals" && labels.size() == 2) {
      if (!addGlobal(api, strings, labels[1], text)) ++reading.unreadable;
    } else if (section == "Expansions" && labels.size() == 2) {
      const QString& name = strings.get(trimmed(labels[1]));
      api.types[name].name = name;
      api.types[name].expanded = true;
    } else if (section == "Root (Symbol Package)") {
      reading.anyRoot = true;
      if (!methodLeaf(leaf, method)) {
        ++reading.unreadable;
        return;
      }
      reading.optionalMarks += std::count(method.optional.begin(), method.optional.end(), true);
      methods.push_back(method);
    }
  });
  // A type's name: the script name of the Types list whose last segment is the node's label
  // (the tree misplaces types); the path in the tree only when the list has no such name.
  QHash<QString, QStringList> bySegment;
  for (const QString& zs : api.javaToScript)
    if (!builtinName(zs)) {
      QStringList& names = bySegment[lastSegment(zs).toString()];
      if (!names.contains(zs)) names.append(zs);
    }
  for (HtmlMethod& m : methods) {
    const QString segment = QString::fromUtf8(m.path.back());
    QString name;
    const QStringList candidates = bySegment.value(segment);
    QString path;
    for (QByteArrayView p : m.path) {
      if (!path.isEmpty()) path += u'.';
      path += QString::fromUtf8(p);
    }
    if (candidates.size() == 1) {
      name = candidates.front();
    } else {
      // Several types share the segment: the one whose full name ends the path, else the path.
      for (const QString& c : candidates)
        if (path.endsWith(c) || path == c) name = c;
      if (name.isEmpty()) name = path;
    }
    ApiType& type = api.types[strings.get(name)];
    type.name = strings.get(name);
    JavaMethodText text;
    text.returnType = m.returnType;
    for (const QByteArray& p : m.parameters) text.parameters.push_back(p);
    addAccessor(type, QString::fromUtf8(m.member), m.isStatic, m.kind, text, strings, &m.optional);
  }
  addListedTypes(api, strings);
  mapBySimpleName(api, strings);
  resolveJavaNames(api, strings);
  compact(api);
  if (reading.anyRoot) {
    api.fromHtml = true;
    api.optionalMarks = int(reading.optionalMarks);
  }
  reading.dump = std::move(dump);
  return reading;
}

// --- Counting, keeping ---------------------------------------------------------------------

void countApi(const ScriptApi& api, ApiSummary& summary) {
  summary.types = api.types.size();
  summary.globals = api.globals.size();
  summary.packages = api.packages.size();
  summary.optionalMarks = api.optionalMarks;
  summary.htmlMarks = api.fromHtml;
  qsizetype methods = 0;
  for (const ApiType& t : api.types)
    for (const auto* members : {&t.members, &t.statics})
      for (const ApiMember& m : *members) methods += qsizetype(m.methods.size());
  summary.methods = methods;
}

namespace {

// Counts each distinct string's data once.
class HeldCounter {
 public:
  qsizetype total = 0;
  void string(const QString& s) {
    if (s.isEmpty() || !seen_.insert(s.constData()).second) return;
    total += qsizetype(sizeof(QChar)) * (s.capacity() + 1) + 16;
  }
  void list(const QStringList& l) {
    if (l.isEmpty()) return;
    total += qsizetype(sizeof(QString)) * l.capacity() + 16;
    for (const QString& s : l) string(s);
  }
  void method(const ApiMethod& f) {
    string(f.returnType);
    string(f.declaringType);
    list(f.parameters);
    list(f.parameterNames);
    list(f.defaults);
    if (f.optional.capacity()) total += qsizetype(f.optional.capacity() / 8) + 24;
  }
  template <class Hash>
  void hashTable(const Hash& h) {
    // A node per entry (key and value) and about one and a half bytes of span per slot.
    total += qsizetype(h.size()) *
                 qsizetype(sizeof(typename Hash::key_type) + sizeof(typename Hash::mapped_type)) +
             qsizetype(h.capacity()) * 2;
  }

 private:
  std::unordered_set<const void*> seen_;
};

}  // namespace

qsizetype heldBytes(const ScriptApi& api) {
  // The hashes' keys are the types' own names (the same strings), counted once.
  HeldCounter c;
  c.hashTable(api.types);
  for (auto t = api.types.cbegin(); t != api.types.cend(); ++t) {
    c.string(t.key());
    c.string(t->name);
    c.string(t->javaName);
    c.list(t->supertypes);
    for (const auto* members : {&t->members, &t->statics}) {
      if (members->capacity())
        c.total += members->capacity() * qsizetype(sizeof(check::ApiMembers::Entry)) + 16;
      for (auto m = members->cbegin(); m != members->cend(); ++m) {
        c.string(m.key());
        c.string(m->getterType);
        c.string(m->setterType);
        if (m->methods.capacity())
          c.total += qsizetype(m->methods.capacity() * sizeof(ApiMethod)) + 16;
        for (const ApiMethod& f : m->methods) c.method(f);
      }
    }
    const qsizetype one = qsizetype(sizeof(ApiMethod));
    c.total += qsizetype(t->operators.capacity()) * (one + qsizetype(sizeof(QString))) +
               qsizetype(t->casters.capacity() + t->constructors.capacity()) * one;
    for (const auto& [op, f] : t->operators) {
      c.string(op);
      c.method(f);
    }
    for (const auto* list : {&t->casters, &t->constructors})
      for (const ApiMethod& f : *list) c.method(f);
  }
  c.hashTable(api.globals);
  for (auto g = api.globals.cbegin(); g != api.globals.cend(); ++g) {
    c.string(g.key());
    c.string(g->type);
    for (const ApiMethod& f : g->functions) {
      c.total += qsizetype(sizeof(ApiMethod));
      c.string(f.returnType);
      c.list(f.parameters);
    }
  }
  c.total += qsizetype(api.packages.size()) * qsizetype(sizeof(QString)) +
             qsizetype(api.packages.capacity()) * 2;
  for (const QString& p : api.packages) c.string(p);
  c.list(api.bracketHandlers);
  c.list(api.modIds);
  c.hashTable(api.bracketTypes);
  for (auto it = api.bracketTypes.cbegin(); it != api.bracketTypes.cend(); ++it) {
    c.string(it.key());
    c.string(it.value());
  }
  c.hashTable(api.javaToScript);
  for (auto it = api.javaToScript.cbegin(); it != api.javaToScript.cend(); ++it) {
    c.string(it.key());
    c.string(it.value());
  }
  return c.total;
}

namespace {

constexpr quint32 kApiFormat = 1;
// A count read from a kept file larger than this is a damaged file.
constexpr quint32 kMaxCount = 1u << 24;

template <class Key, class Value>
QStringList sortedKeys(const QHash<Key, Value>& hash) {
  QStringList keys;
  keys.reserve(hash.size());
  for (auto it = hash.keyBegin(); it != hash.keyEnd(); ++it) keys.append(*it);
  std::sort(keys.begin(), keys.end());
  return keys;
}

void writeMethods(QDataStream& out, const std::vector<ApiMethod>& methods) {
  out << quint32(methods.size());
  for (const ApiMethod& m : methods) {
    out << m.returnType << m.parameters << quint32(m.optional.size());
    for (bool b : m.optional) out << b;
    out << m.declaringType << quint8(m.origin);
  }
}

void writeMembers(QDataStream& out, const check::ApiMembers& members) {
  out << quint32(members.size());
  for (auto it = members.cbegin(); it != members.cend(); ++it) {  // in name order
    const ApiMember& m = *it;
    out << it.key() << m.hasGetter << m.getterType << m.hasSetter << m.setterType
        << quint8(m.origin);
    writeMethods(out, m.methods);
  }
}

// Reads what write() wrote, sharing equal strings.
class ApiStreamReader {
 public:
  explicit ApiStreamReader(QDataStream& in) : in_(in) {}
  bool ok() const { return in_.status() == QDataStream::Ok; }
  QString string() {
    QString s;
    in_ >> s;
    return strings_.get(s);
  }
  QStringList list() {
    QStringList l;
    const quint32 n = count();
    for (quint32 i = 0; i < n && ok(); ++i) l.append(string());
    return l;
  }
  quint32 count() {
    quint32 n = 0;
    in_ >> n;
    if (n > kMaxCount) in_.setStatus(QDataStream::ReadCorruptData);
    return ok() ? n : 0;
  }
  bool flag() {
    bool b = false;
    in_ >> b;
    return b;
  }
  ApiOrigin origin() {
    quint8 o = 0;
    in_ >> o;
    if (o > quint8(ApiOrigin::CraftTweakerExpansion)) in_.setStatus(QDataStream::ReadCorruptData);
    return ApiOrigin(o);
  }
  void methods(std::vector<ApiMethod>& into) {
    const quint32 n = count();
    for (quint32 i = 0; i < n && ok(); ++i) {
      ApiMethod m;
      m.returnType = string();
      m.parameters = list();
      const quint32 marks = count();
      for (quint32 k = 0; k < marks && ok(); ++k) m.optional.push_back(flag());
      m.declaringType = string();
      m.origin = origin();
      into.push_back(std::move(m));
    }
  }
  void members(check::ApiMembers& into) {
    const quint32 n = count();
    for (quint32 i = 0; i < n && ok(); ++i) {
      const QString name = string();
      ApiMember& m = into[name];
      m.hasGetter = flag();
      m.getterType = string();
      m.hasSetter = flag();
      m.setterType = string();
      m.origin = origin();
      methods(m.methods);
    }
  }

 private:
  QDataStream& in_;
  Interner strings_;
};

}  // namespace

void ApiDump::write(QDataStream& out) const {
  out << kApiFormat << quint32(api.types.size());
  for (const QString& name : sortedKeys(api.types)) {
    const ApiType& t = api.types[name];
    out << t.name << t.javaName << t.supertypes << t.expanded;
    writeMembers(out, t.members);
    writeMembers(out, t.statics);
  }
  out << quint32(api.globals.size());
  for (const QString& name : sortedKeys(api.globals)) {
    const ApiGlobal& g = api.globals[name];
    out << g.name << g.type;
    writeMethods(out, g.functions);
  }
  QStringList packages(api.packages.cbegin(), api.packages.cend());
  std::sort(packages.begin(), packages.end());
  out << packages << api.bracketHandlers << quint32(api.javaToScript.size());
  for (const QString& java : sortedKeys(api.javaToScript)) out << java << api.javaToScript[java];
  out << api.fromHtml << qint32(api.optionalMarks);
}

bool ApiDump::read(QDataStream& in) {
  api = ScriptApi();
  ApiStreamReader r(in);
  quint32 format = 0;
  in >> format;
  if (format != kApiFormat) return false;
  const quint32 types = r.count();
  for (quint32 i = 0; i < types && r.ok(); ++i) {
    ApiType t;
    t.name = r.string();
    t.javaName = r.string();
    t.supertypes = r.list();
    t.expanded = r.flag();
    r.members(t.members);
    r.members(t.statics);
    if (!r.ok()) break;
    const QString name = t.name;
    api.types.insert(name, std::move(t));
  }
  const quint32 globals = r.count();
  for (quint32 i = 0; i < globals && r.ok(); ++i) {
    ApiGlobal g;
    g.name = r.string();
    g.type = r.string();
    r.methods(g.functions);
    const QString name = g.name;
    api.globals.insert(name, std::move(g));
  }
  for (const QString& p : r.list()) api.packages.insert(p);
  api.bracketHandlers = r.list();
  const quint32 javaNames = r.count();
  for (quint32 i = 0; i < javaNames && r.ok(); ++i) {
    const QString java = r.string();
    api.javaToScript.insert(java, r.string());
  }
  api.fromHtml = r.flag();
  qint32 marks = 0;
  in >> marks;
  api.optionalMarks = marks;
  if (!r.ok()) {
    api = ScriptApi();
    return false;
  }
  return true;
}

size_t ApiDump::contentHash() const {
  QByteArray bytes;
  {
    QDataStream out(&bytes, QIODevice::WriteOnly);
    write(out);
  }
  return qHashBits(bytes.constData(), size_t(bytes.size()), 0);
}

QString describeApi(const ApiSummary& s) {
  QString line;
  if (s.source == ApiSource::None && s.newCopyPending)
    return QCoreApplication::translate(
        "Pack", "脚本 API：日志里的导出还在写入（游戏正在写），还没有完整的一份可用");
  if (s.source == ApiSource::None) {
    line = s.htmlError.isEmpty()
               ? QCoreApplication::translate(
                     "Pack", "脚本 API：没有找到（在游戏里输入 /ct dumpzs html log）")
               : QCoreApplication::translate(
                     "Pack", "脚本 API：%1 读不了（%2）；在游戏里输入 /ct dumpzs html log")
                     .arg(QStringLiteral("crafttweaker_dump/tree3.html"), s.htmlError);
    return line;
  }
  line = QCoreApplication::translate("Pack", "脚本 API：%1 个类型，%2 个方法，%3 个全局名")
             .arg(s.types)
             .arg(s.methods)
             .arg(s.globals);
  switch (s.source) {
    case ApiSource::Log:
      line += s.htmlMarks ? QCoreApplication::translate("Pack", "（来自日志，可选参数来自 html）")
                          : QCoreApplication::translate("Pack", "（来自日志）");
      break;
    case ApiSource::Html:
      line += QCoreApplication::translate("Pack", "（来自 crafttweaker_dump/tree3.html）");
      break;
    case ApiSource::Earlier:
      line += QCoreApplication::translate("Pack", "（来自 %1 那次启动的日志）")
                  .arg(QLocale().toString(s.earlierStart, QLocale::ShortFormat));
      break;
    case ApiSource::Jars:
      line += QCoreApplication::translate("Pack", "（来自 mods 文件夹的 %1 个 jar）").arg(s.jars);
      break;
    case ApiSource::None: break;
  }
  if (s.fromJars && s.source != ApiSource::Jars)
    line += QCoreApplication::translate(
                "Pack", "；mods 文件夹的 %1 个 jar 补上了扩展成员、父类型、参数名和默认值")
                .arg(s.jars);
  if (!s.jarProblems.isEmpty())
    line += QCoreApplication::translate("Pack", "；有 %1 个 jar 没能完整读取：%2")
                .arg(s.jarProblems.size())
                .arg(s.jarProblems.join(QCoreApplication::translate("Pack", "、")));
  if (!s.htmlMarks && !s.fromJars)
    line += QCoreApplication::translate("Pack",
                                        "；不知道哪些参数可省略（在游戏里输入 /ct dumpzs html）");
  if (!s.missingSections.isEmpty())
    line += QCoreApplication::translate("Pack", "；导出不完整，缺少 %1")
                .arg(s.missingSections.join(QStringLiteral(", ")));
  if (s.unreadable > 0)
    line += s.firstUnreadableLine > 0
                ? QCoreApplication::translate("Pack", "；%1 行读不了（第一处在第 %2 行）")
                      .arg(s.unreadable)
                      .arg(s.firstUnreadableLine)
                : QCoreApplication::translate("Pack", "；%1 处读不了").arg(s.unreadable);
  if (s.overBudgetFrom > 0)
    line +=
        QCoreApplication::translate(
            "Pack",
            "；导出的条目又短又多，超出了按它的大小能用的内存（大小的 3 倍，最多 256 MB）：从第 "
            "%1 行起有 %2 行没有读取")
            .arg(s.overBudgetFrom)
            .arg(s.overBudgetLines);
  if (s.cutAtLine > 0)
    line +=
        s.cutSetAside
            ? QCoreApplication::translate(
                  "Pack",
                  "；日志里最后一份导出在第 %1 行中断（游戏写到一半停了），用的是之前完整的那份")
                  .arg(s.cutAtLine)
            : QCoreApplication::translate(
                  "Pack", "；导出在第 %1 行中断（游戏写到一半停了），不会保存给以后的启动用")
                  .arg(s.cutAtLine);
  if (s.newCopyPending) line += QCoreApplication::translate("Pack", "；新的导出还在写入");
  return line;
}

}  // namespace tf::pack
