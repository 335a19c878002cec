// The pack's script API from its mods folder; see jarapi.h.

#include "pack/jarapi.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <deque>
#include <minizip/unzip.h>

namespace tf::pack {

using check::ApiMember;
using check::ApiMethod;
using check::ApiOrigin;
using check::ApiType;
using check::ScriptApi;
using jvm::Annotation;
using jvm::ClassFile;
using jvm::Member;

namespace {

// The annotations the reader knows, by descriptor.
constexpr QByteArrayView kZenRegister = "Lcrafttweaker/annotations/ZenRegister;";
// A registered class carrying this annotation is skipped in build when its "value" names a mod id
// that no jar without an error declared; an empty value never skips it.
constexpr QByteArrayView kModOnly = "Lcrafttweaker/annotations/ModOnly;";
// Classes with this annotation keep all their public members through prune and become bracket
// handlers in build, ordered by their "priority" element, which is taken as 10 when absent.
constexpr QByteArrayView kBracketHandler = "Lcrafttweaker/annotations/BracketHandler;";
// Gives a registered class its script type: the annotation's "value", or the dotted internal name
// when that is empty.
constexpr QByteArrayView kZenClass = "Lstanhebben/zenscript/annotations/ZenClass;";
// Its "value" names the script type whose members the class's public static methods add; a class
// whose value is empty adds nothing.
constexpr QByteArrayView kZenExpansion = "Lstanhebben/zenscript/annotations/ZenExpansion;";
constexpr QByteArrayView kZenMethod = "Lstanhebben/zenscript/annotations/ZenMethod;";
// Read only inside expansion classes: the method becomes a static of the expanded type and keeps
// all its parameters.
constexpr QByteArrayView kZenMethodStatic = "Lstanhebben/zenscript/annotations/ZenMethodStatic;";
constexpr QByteArrayView kZenGetter = "Lstanhebben/zenscript/annotations/ZenGetter;";
constexpr QByteArrayView kZenSetter = "Lstanhebben/zenscript/annotations/ZenSetter;";
constexpr QByteArrayView kZenProperty = "Lstanhebben/zenscript/annotations/ZenProperty;";
constexpr QByteArrayView kZenMemberGetter = "Lstanhebben/zenscript/annotations/ZenMemberGetter;";
constexpr QByteArrayView kZenMemberSetter = "Lstanhebben/zenscript/annotations/ZenMemberSetter;";
constexpr QByteArrayView kZenOperator = "Lstanhebben/zenscript/annotations/ZenOperator;";
constexpr QByteArrayView kZenCaster = "Lstanhebben/zenscript/annotations/ZenCaster;";
constexpr QByteArrayView kZenConstructor = "Lstanhebben/zenscript/annotations/ZenConstructor;";
// A parameter annotation: makeMethod marks that parameter optional and asks optionalDefault for
// its default.
constexpr QByteArrayView kOptional = "Lstanhebben/zenscript/annotations/Optional;";
// Survives pruning like the script annotations; its "modid" element adds to the jar's mod ids
// after all entries are read.
constexpr QByteArrayView kForgeMod = "Lnet/minecraftforge/fml/common/Mod;";

// Bytes every class with one of these annotations holds: the annotations' common part, and
// Forge's @Mod. A class holding neither is not read further.
constexpr QByteArrayView kZenMarker = "annotations/Zen";
// Both markers are matched as raw bytes anywhere in the class file, so a class that only mentions
// them in its constant pool is also parsed; prune and worthKeeping then drop it when nothing known
// remains.
constexpr QByteArrayView kModMarker = "fml/common/Mod;";

// The globals a mod registers by code rather than by annotation.
enum class GlobalKind { Field, Getter, Methods, AllStatics };
// One row of kCodeGlobals. The member field means, by kind: Field, the static field whose type is
// the global's type; Getter, the method whose return type is; Methods, the public static overloads
// of that name; AllStatics, nothing.
struct CodeGlobal {
  const char* name;   // the global's name (for AllStatics: none, each method's own)
  const char* owner;  // the class, internal form
  GlobalKind kind;
  const char* member;
};
// Besides feeding addGlobals, the owners listed here are parsed even without a marker and kept
// whole by prune, since their members carry no annotations to find them by.
constexpr CodeGlobal kCodeGlobals[] = {
    {"logger", "crafttweaker/CraftTweakerAPI", GlobalKind::Getter, "getLogger"},
    {"recipes", "crafttweaker/CraftTweakerAPI", GlobalKind::Field, "recipes"},
    {"furnace", "crafttweaker/CraftTweakerAPI", GlobalKind::Field, "furnace"},
    {"oreDict", "crafttweaker/CraftTweakerAPI", GlobalKind::Field, "oreDict"},
    {"events", "crafttweaker/CraftTweakerAPI", GlobalKind::Field, "events"},
    {"server", "crafttweaker/CraftTweakerAPI", GlobalKind::Field, "server"},
    {"client", "crafttweaker/CraftTweakerAPI", GlobalKind::Field, "client"},
    {"game", "crafttweaker/CraftTweakerAPI", GlobalKind::Field, "game"},
    {"loadedMods", "crafttweaker/CraftTweakerAPI", GlobalKind::Field, "loadedMods"},
    {"format", "crafttweaker/CraftTweakerAPI", GlobalKind::Field, "format"},
    {"vanilla", "crafttweaker/CraftTweakerAPI", GlobalKind::Field, "vanilla"},
    {"itemUtils", "crafttweaker/CraftTweakerAPI", GlobalKind::Field, "itemUtils"},
    {"brewing", "crafttweaker/CraftTweakerAPI", GlobalKind::Field, "brewingManager"},
    {"print", "crafttweaker/runtime/GlobalFunctions", GlobalKind::Methods, "print"},
    {"totalActions", "crafttweaker/runtime/GlobalFunctions", GlobalKind::Methods, "totalActions"},
    {"enableDebug", "crafttweaker/runtime/GlobalFunctions", GlobalKind::Methods, "enableDebug"},
    {"isNull", "crafttweaker/runtime/GlobalFunctions", GlobalKind::Methods, "isNull"},
    // ZenUtils makes every public static method of its globals class a global function.
    {"", "youyihj/zenutils/api/util/ZenUtilsGlobal", GlobalKind::AllStatics, ""},
};
// java.lang.Math's functions CraftTweaker registers beside its own (Math is in no mod's jar).
struct MathGlobal {
  // The type serves as the return type and as both parameters: {"max", "int"} becomes max(int,
  // int) returning int.
  const char* name;
  const char* type;
};
// Added by addGlobals only when the jars hold the class crafttweaker/CraftTweakerAPI.
constexpr MathGlobal kMathGlobals[] = {{"max", "int"}, {"min", "int"}, {"pow", "double"}};

// A linear scan of kCodeGlobals' owners: "crafttweaker/runtime/GlobalFunctions" gives true, any
// class not listed gives false.
bool codeGlobalsClass(QByteArrayView internalName) {
  for (const CodeGlobal& g : kCodeGlobals)
    if (internalName == QByteArrayView(g.owner)) return true;
  return false;
}

bool hasZenAnnotation(const std::vector<Annotation>& list) {
  for (const Annotation& a : list)
    if (a.type.startsWith("Lstanhebben/zenscript/annotations/") ||
        a.type.startsWith("Lcrafttweaker/annotations/") || a.type == kForgeMod)
      return true;
  return false;
}

// Drops what building the API never asks for: members without ZenScript annotations, except in
// the classes whose members count whatever they carry (types, expansions, globals' classes);
// annotations of other libraries.
void prune(ClassFile& c) {
  // Erase-remove over one annotation list: only descriptors under the two script annotation
  // packages, or equal to @Mod, stay.
  const auto keepAnnotations = [](std::vector<Annotation>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Annotation& a) {
                                return !a.type.startsWith("Lstanhebben/zenscript/annotations/") &&
                                       !a.type.startsWith("Lcrafttweaker/annotations/") &&
                                       a.type != kForgeMod;
                              }),
               list.end());
  };
  keepAnnotations(c.annotations);
  // A whole class keeps every public member, annotated or not, so the getter and setter lookups of
  // addProperty, the globals' fields and methods, and getReturnedClass can still find them.
  const bool whole = c.annotation(kZenClass) || c.annotation(kZenExpansion) ||
                     codeGlobalsClass(c.name) || c.annotation(kBracketHandler);
  // Fields and methods go through the same predicate by pointer, so both lists are pruned by one
  // rule.
  for (std::vector<Member>* members : {&c.fields, &c.methods}) {
    members->erase(std::remove_if(members->begin(), members->end(),
                                  [&](Member& m) {
                                    // The member's own annotation lists are pruned inside the
                                    // predicate, before it decides, so a member kept only for a
                                    // foreign annotation is not kept.
                                    keepAnnotations(m.annotations);
                                    bool params = false;
                                    for (auto& list : m.parameterAnnotations) {
                                      keepAnnotations(list);
                                      // A member counts as annotated when any parameter keeps a
                                      // known annotation, such as @Optional.
                                      params |= !list.empty();
                                    }
                                    // Non-public members go whatever they carry, except
                                    // constructors, which pass this test and then face the same
                                    // annotation rule as the rest.
                                    if (!(m.access & jvm::kPublic) && m.name != "<init>")
                                      return true;
                                    // In a whole class every surviving member stays; elsewhere
                                    // only those with a known annotation of their own or on a
                                    // parameter.
                                    return !whole && m.annotations.empty() && !params;
                                  }),
                   members->end());
    // After pruning, returnsClass survives only on annotated members and on getReturnedClass,
    // which build reads from bracket handlers and their superclasses.
    for (Member& m : *members) {
      if (!m.annotations.empty() || m.name == "getReturnedClass") continue;
      m.returnsClass.clear();
    }
  }
  // A plain class (no annotation of its own, no annotated member) adds nothing.
}

// Decides after prune whether a parsed class goes into the jar's list: a known class annotation, a
// globals owner, or any member with a known annotation of its own; parameter annotations alone do
// not count.
bool worthKeeping(const ClassFile& c) {
  if (!c.annotations.empty() || codeGlobalsClass(c.name)) return true;
  for (const auto* members : {&c.fields, &c.methods})
    for (const Member& m : *members)
      if (!m.annotations.empty()) return true;
  return false;
}

// The mod ids of an mcmod.info (a list of mods, or an object with a "modList").
QStringList modIdsOfInfo(const QByteArray& bytes) {
  // Unparsable JSON gives a null document whose array is empty, so the result is empty rather than
  // an error; entries without a string "modid" are skipped and repeats dropped in first-seen
  // order.
  QStringList ids;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes);
  QJsonArray list = doc.array();
  // An object has no array, so its "modList" replaces the empty one.
  if (doc.isObject()) list = doc.object().value(QLatin1String("modList")).toArray();
  for (const QJsonValue& v : list) {
    const QString id = v.toObject().value(QLatin1String("modid")).toString().trimmed();
    if (!id.isEmpty() && !ids.contains(id)) ids.append(id);
  }
  return ids;
}

}  // namespace

// --- The mods folder -------------------------------------------------------------------------

QStringList modJars(const QString& modsFolder) {
  // Archives of the folder itself plus those in subfolders named like versions; the paths are
  // sorted so a folder yields the same order on every reading.
  QStringList out;
  const QDir dir(modsFolder);
  const QStringList filters{QStringLiteral("*.jar"), QStringLiteral("*.zip")};
  const auto add = [&](const QDir& d) {
    for (const QFileInfo& f : d.entryInfoList(filters, QDir::Files | QDir::Readable))
      out.append(f.absoluteFilePath());
  };
  add(dir);
  // Needs at least one dotted group: "1.12.2" matches, "1" and "1.x" do not.
  static const QRegularExpression kVersion(QStringLiteral("^\\d+(\\.\\d+)+$"));
  for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (kVersion.match(sub.fileName()).hasMatch()) add(QDir(sub.absoluteFilePath()));
  std::sort(out.begin(), out.end());
  return out;
}

// The path, size and modification time are filled before any check, so even a jar that fails is
// recorded and can be matched against the file later; an error here means the classes list is
// empty.
JarContents readJar(const QString& path, const JarLimits& limits) {
  JarContents jar;
  const QFileInfo info(path);
  jar.path = info.absoluteFilePath();
  jar.size = info.size();
  jar.modified = info.lastModified().toMSecsSinceEpoch();
  if (!info.isFile()) {
    jar.error = QCoreApplication::translate("Pack", "不是普通文件");
    return jar;
  }
  // Opened through minizip's 64-bit interface with the path in the file system's encoding.
  unzFile zip = unzOpen64(QFile::encodeName(jar.path).constData());
  if (!zip) {
    jar.error = QCoreApplication::translate("Pack", "不是 zip 文件，或已损坏");
    return jar;
  }
  // Closes the archive on every return below.
  struct Closer {
    unzFile z;
    ~Closer() { unzClose(z); }
  } closer{zip};
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
    jar.error = QCoreApplication::translate("Pack", "不是 zip 文件，或已损坏");
    return jar;
  }
  // The directory's own count is checked first; the walk counts again at each entry, since the
  // walk can reach more entries than the count claims.
  if (qint64(global.number_entry) > limits.maxEntries) {
    jar.error = QCoreApplication::translate("Pack", "条目太多（%1 个，上限 %2 个）")
                    .arg(global.number_entry)
                    .arg(limits.maxEntries);
    return jar;
  }
  // The inflation budget grows with the archive's size: a base of 64 MiB and a ratio of 20 allow a
  // 10 MiB jar 264 MiB in all.
  const qint64 maxInflated = limits.maxInflatedBase + limits.maxInflatedRatio * jar.size;
  qint64 inflated = 0;
  QByteArray bytes;
  // minizip copies at most this many bytes of a name; the view at the entry is clamped to it.
  char name[1024];
  // Counts every entry that could not be used and keeps only the first reason; such damage never
  // sets the jar's error.
  const auto damage = [&](const QString& reason) {
    if (jar.damagedClasses++ == 0) jar.firstDamage = reason;
  };
  // Reads the current entry whole: at most its declared size, which the caller bounded.
  const auto readEntry = [&](qint64 size) -> bool {
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    bytes.resize(qsizetype(size));
    qint64 got = 0;
    while (got < size) {
      const int n = unzReadCurrentFile(zip, bytes.data() + got,
                                       unsigned(std::min<qint64>(size - got, 1 << 30)));
      if (n <= 0) break;
      got += n;
    }
    // Counted even when the read falls short, so a failing entry still spends the budget.
    inflated += got;
    const int closed = unzCloseCurrentFile(zip);
    // Success needs exactly the declared size and a clean close; minizip's close also reports a
    // checksum mismatch after a whole entry is read.
    return got == size && closed == UNZ_OK;
  };
  int status = unzGoToFirstFile(zip);
  qint64 entries = 0;
  while (status == UNZ_OK) {
    // The walk's own count, stopping at the limit even when the directory's count was lower.
    if (++entries > limits.maxEntries) {
      jar.error =
          QCoreApplication::translate("Pack", "条目太多（上限 %1 个）").arg(limits.maxEntries);
      // A whole-jar error leaves no classes behind, so nothing half-read is used.
      jar.classes.clear();
      return jar;
    }
    unz_file_info64 file{};
    if (unzGetCurrentFileInfo64(zip, &file, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
      jar.error = QCoreApplication::translate("Pack", "目录损坏");
      jar.classes.clear();
      return jar;
    }
    const QByteArrayView entry(name, qsizetype(std::min<uLong>(file.size_filename, sizeof name)));
    const bool isClass = entry.endsWith(".class");
    // Only an mcmod.info at the archive's root counts.
    const bool isInfo = entry == "mcmod.info";
    if (isClass || isInfo) {
      const qint64 size = qint64(file.uncompressed_size);
      // mcmod.info is capped at 1 MiB, classes at the configured limit.
      const qint64 bound = isInfo ? (1 << 20) : limits.maxClassBytes;
      if (isClass) ++jar.classEntries;
      // An entry claiming more than its bound is skipped without inflating anything and counted as
      // damage.
      if (size > bound) {
        damage(QCoreApplication::translate("Pack", "%1 声称有 %2 字节，超过上限")
                   .arg(QString::fromUtf8(entry))
                   .arg(size));
      } else if (inflated + size > maxInflated) {
        jar.error = QCoreApplication::translate("Pack", "解压后超过 %1 MB，可能是 zip 炸弹")
                        .arg(maxInflated >> 20);
        jar.classes.clear();
        return jar;
      } else if (!readEntry(size)) {
        damage(QCoreApplication::translate("Pack", "%1 无法解压或校验不符")
                   .arg(QString::fromUtf8(entry)));
      } else if (isInfo) {
        jar.modIds += modIdsOfInfo(bytes);
      } else {
        // Drops ".class": "a/b/C.class" gives "a/b/C".
        const QByteArrayView internal = entry.first(entry.size() - 6);
        const std::string_view view(bytes.constData(), size_t(bytes.size()));
        const bool marked = view.find(std::string_view(kZenMarker.data(), kZenMarker.size())) !=
                                std::string_view::npos ||
                            view.find(std::string_view(kModMarker.data(), kModMarker.size())) !=
                                std::string_view::npos;
        // A globals owner is parsed even without a marker, since it registers its globals by code.
        if (marked || codeGlobalsClass(internal)) {
          ClassFile c;
          QString error;
          // Parsed with every member kept; prune narrows the class afterwards.
          if (!jvm::readClass(bytes, c, &error)) {
            damage(QString::fromUtf8(entry) + QStringLiteral("：") + error);
          } else {
            prune(c);
            if (worthKeeping(c)) jar.classes.push_back(std::move(c));
          }
        }
      }
    }
    // Returns UNZ_END_OF_LIST_OF_FILE after the last entry, which ends the loop.
    status = unzGoToNextFile(zip);
  }
  // Any other stopping status means the directory walk broke midway.
  if (status != UNZ_END_OF_LIST_OF_FILE) {
    jar.error = QCoreApplication::translate("Pack", "目录损坏");
    jar.classes.clear();
    return jar;
  }
  // @Mod(modid = …) names a mod as well as mcmod.info does.
  for (const ClassFile& c : jar.classes)
    if (const Annotation* mod = c.annotation(kForgeMod)) {
      // The modid element's text, trimmed; empty when the annotation lacks it or it is of another
      // kind.
      const QString id = QString::fromUtf8(mod->string("modid")).trimmed();
      if (!id.isEmpty() && !jar.modIds.contains(id)) jar.modIds.append(id);
    }
  // Drops any repeat left after merging the mcmod.info and @Mod ids.
  jar.modIds.removeDuplicates();
  return jar;
}

// The field order here must match read exactly; the class count is written as a quint32 ahead of
// the classes.
void JarContents::write(QDataStream& out) const {
  out << path << size << modified << error << damagedClasses << firstDamage << modIds
      << classEntries << quint32(classes.size());
  for (const ClassFile& c : classes) c.write(out);
}

// Returns false on any stream error; the object is then partly filled and its caller discards it.
bool JarContents::read(QDataStream& in) {
  quint32 n = 0;
  in >> path >> size >> modified >> error >> damagedClasses >> firstDamage >> modIds >>
      classEntries >> n;
  // More than 1<<20 classes is refused before the vector is sized, so a damaged file cannot ask
  // for a vast allocation.
  if (in.status() != QDataStream::Ok || n > (1u << 20)) return false;
  classes.resize(n);
  for (ClassFile& c : classes)
    if (!c.read(in)) return false;
  return in.status() == QDataStream::Ok;
}

// --- Building the API ----------------------------------------------------------------------

namespace {

// Both package separators and inner-class separators become dots: "a/b/C$D" gives "a.b.C.D".
QString dotted(QByteArrayView internal) {
  QString s = QString::fromUtf8(internal);
  s.replace(u'/', u'.');
  s.replace(u'$', u'.');
  return s;
}

// The parts of a generic signature the API needs: a type's script name, with List<T> and
// Map<K, V> typed by their arguments.
class Namer {
 public:
  // Holds a reference to the builder's hash, not a copy, so script names inserted during build are
  // seen by later lookups; ApiBuilder declares names_ before namer_, so the hash is constructed
  // first.
  explicit Namer(const QHash<QByteArray, QString>& scriptNames) : names_(scriptNames) {}

  // A class by its internal name.
  QString ofClass(QByteArrayView internal) const {
    const auto it = names_.constFind(internal.toByteArray());
    if (it != names_.constEnd()) return *it;
    static const QHash<QByteArray, QString> kKnown = {
        {"java/lang/String", QStringLiteral("string")},
        {"java/lang/Integer", QStringLiteral("int?")},
        {"java/lang/Long", QStringLiteral("long?")},
        {"java/lang/Short", QStringLiteral("short?")},
        {"java/lang/Byte", QStringLiteral("byte?")},
        {"java/lang/Boolean", QStringLiteral("bool?")},
        {"java/lang/Float", QStringLiteral("float?")},
        {"java/lang/Double", QStringLiteral("double?")},
        {"stanhebben/zenscript/value/IAny", QStringLiteral("any")},
        {"java/util/List", QStringLiteral("any[]")},
        {"java/util/Map", QStringLiteral("any[any]")},
    };
    const auto known = kKnown.constFind(internal.toByteArray());
    if (known != kKnown.constEnd()) return *known;
    return QStringLiteral("java:") + dotted(internal);
  }

  // One type of a descriptor or signature at d[at], which is moved past it; empty when
  // malformed.
  QString type(QByteArrayView d, qsizetype& at) const {
    // Past the end is malformed, which lets callers stop on the empty result.
    if (at >= d.size()) return QString();
    switch (d[at]) {
      case 'Z': ++at; return QStringLiteral("bool");
      case 'B': ++at; return QStringLiteral("byte");
      case 'C': ++at; return QStringLiteral("char");
      case 'S': ++at; return QStringLiteral("short");
      case 'I': ++at; return QStringLiteral("int");
      case 'J': ++at; return QStringLiteral("long");
      case 'F': ++at; return QStringLiteral("float");
      case 'D': ++at; return QStringLiteral("double");
      case 'V': ++at; return QStringLiteral("void");
      // Arrays recurse on the element type: "[[I" gives "int[][]"; an empty inner type stays
      // empty.
      case '[': {
        ++at;
        const QString inner = type(d, at);
        return inner.isEmpty() ? inner : inner + QStringLiteral("[]");
      }
      // "TT;" is stepped over whole and named as Object.
      case 'T': {  // a type variable: its erasure is not known here
        const qsizetype semi = d.indexOf(';', at);
        if (semi < 0) return QString();
        at = semi + 1;
        return QStringLiteral("java:java.lang.Object");
      }
      // Collects the internal name up to ';', parsing each <...> list recursively; '*' becomes
      // "any" and a '+' or '-' bound is dropped so the bound itself is the argument.
      case 'L': {
        qsizetype i = at + 1;
        QByteArray name;
        std::vector<QString> arguments;
        while (i < d.size() && d[i] != ';') {
          if (d[i] == '<') {
            ++i;
            // Cleared at each '<', so for an inner class of a generic class only the innermost
            // argument list counts.
            arguments.clear();
            while (i < d.size() && d[i] != '>') {
              if (d[i] == '*') {
                ++i;
                arguments.push_back(QStringLiteral("any"));
                continue;
              }
              if (d[i] == '+' || d[i] == '-') ++i;
              const QString a = type(d, i);
              if (a.isEmpty()) return a;
              arguments.push_back(a);
            }
            if (i >= d.size()) return QString();
            ++i;                     // '>'
          } else if (d[i] == '.') {  // an inner class of a generic class
            name += '$';
            ++i;
          } else {
            name += d[i++];
          }
        }
        if (i >= d.size()) return QString();
        at = i + 1;
        // An argument with no script name becomes "any" inside the List and Map forms.
        const auto plain = [](const QString& t) {
          return t.startsWith(u"java:") ? QStringLiteral("any") : t;
        };
        // "Ljava/util/List<Ljava/lang/String;>;" gives "string[]";
        // "Ljava/util/Map<Ljava/lang/String;Ljava/lang/Integer;>;" gives "int?[string]"; a raw
        // List falls to ofClass and gives "any[]".
        if (name == "java/util/List" && arguments.size() == 1)
          return plain(arguments[0]) + QStringLiteral("[]");
        if (name == "java/util/Map" && arguments.size() == 2)
          return plain(arguments[1]) + u'[' + plain(arguments[0]) + u']';
        return ofClass(name);
      }
      default: return QString();
    }
  }

  // A method's return and parameter types: from its generic signature when it has one that
  // agrees with the descriptor, else from the descriptor.
  bool method(const Member& m, QString& returns, QStringList& parameters) const {
    // parse writes its outputs only when it succeeds, so a failed signature leaves them for the
    // descriptor; when both fail the outputs keep whatever they held before.
    return parse(m.signature, returns, parameters, -1) ||
           parse(m.descriptor, returns, parameters, -1);
  }
  // The signature is used only when it parses and is consumed to its last byte; otherwise the
  // descriptor decides, and an empty result means both failed.
  QString field(const Member& m) const {
    qsizetype at = 0;
    QString t = m.signature.isEmpty() ? QString() : type(m.signature, at);
    if (t.isEmpty() || at != m.signature.size()) {
      at = 0;
      t = type(m.descriptor, at);
    }
    return t;
  }

 private:
  // Type parameters are skipped by counting angle brackets: "<T:Ljava/lang/Object;>(TT;)V" moves
  // to the '(' before the parameters are read.
  bool parse(QByteArrayView d, QString& returns, QStringList& parameters, int) const {
    if (d.isEmpty()) return false;
    qsizetype at = 0;
    if (d[0] == '<') {  // type parameters: skipped
      int depth = 0;
      for (; at < d.size(); ++at) {
        if (d[at] == '<') ++depth;
        if (d[at] == '>' && --depth == 0) break;
      }
      ++at;
    }
    if (at >= d.size() || d[at] != '(') return false;
    ++at;
    QStringList params;
    while (at < d.size() && d[at] != ')') {
      const QString t = type(d, at);
      if (t.isEmpty()) return false;
      params.append(t);
    }
    if (at >= d.size()) return false;
    ++at;
    const QString r = type(d, at);
    if (r.isEmpty()) return false;
    returns = r;
    parameters = params;
    return true;
  }

  const QHash<QByteArray, QString>& names_;
};

// An @Optional parameter's default, as its annotation writes it.
QString optionalDefault(const Annotation& a, const QString& type) {
  // Three sources in turn: a methodClass other than @Optional itself gives a call such as
  // foo.Bar.getValue("x") for methodClass "Lfoo/Bar;" and value "x"; else the "value" string; else
  // a typed element chosen by the parameter's script type. Empty when none applies.
  const QByteArray value = a.string("value");
  const jvm::ElementValue* methodClass = a.element("methodClass");
  if (methodClass && methodClass->tag == 'c' &&
      methodClass->text != "Lstanhebben/zenscript/annotations/Optional;") {
    QByteArray method = a.string("methodName");
    if (method.isEmpty()) method = "getValue";
    QByteArrayView cls = methodClass->text;
    // Strips the descriptor's 'L' and ';' to get the internal name.
    if (cls.startsWith('L') && cls.endsWith(';')) cls = cls.sliced(1, cls.size() - 2);
    return dotted(cls) + u'.' + QString::fromUtf8(method) + QStringLiteral("(\"") +
           QString::fromUtf8(value) + QStringLiteral("\")");
  }
  if (!value.isEmpty()) return QString::fromUtf8(value);
  if (type == u"int" || type == u"long" || type == u"short" || type == u"byte") {
    const jvm::ElementValue* v = a.element("valueLong");
    return v ? QString::number(v->integer) : QString();
  }
  if (type == u"bool") {
    const jvm::ElementValue* v = a.element("valueBoolean");
    return v ? (v->integer ? QStringLiteral("true") : QStringLiteral("false")) : QString();
  }
  if (type == u"float" || type == u"double") {
    const jvm::ElementValue* v = a.element("valueDouble");
    return v ? QString::number(v->real) : QString();
  }
  return QString();
}

// Collects the classes of every jar without an error into one table by internal name; the pointers
// point into those jars, which must outlive the builder. build fills api_ once and moves it out.
class ApiBuilder {
 public:
  explicit ApiBuilder(const std::vector<std::shared_ptr<const JarContents>>& jars) {
    for (const auto& jar : jars) {
      if (!jar->error.isEmpty()) continue;
      for (const QString& id : jar->modIds) mods_.insert(id);
      // insert replaces, so when jars share a class name, the later jar's class is used.
      for (const ClassFile& c : jar->classes) classes_.insert(c.name, &c);
    }
  }

  // All script names are assigned before any members are added, so a type's members can name types
  // that sort after it.
  ScriptApi build() {
    api_.fromJars = true;
    api_.modIds = QStringList(mods_.cbegin(), mods_.cend());
    std::sort(api_.modIds.begin(), api_.modIds.end());
    // The registered classes, and the script name of each type.
    std::vector<const ClassFile*> types, expansions;
    std::vector<std::pair<qint64, const ClassFile*>> handlers;
    // Only classes with @ZenRegister are considered at all.
    for (const ClassFile* c : std::as_const(classes_)) {
      if (!c->annotation(kZenRegister)) continue;
      if (const Annotation* only = c->annotation(kModOnly)) {
        const QString mod = QString::fromUtf8(only->string("value"));
        if (!mod.isEmpty() && !mods_.contains(mod)) continue;
      }
      if (const Annotation* zc = c->annotation(kZenClass)) {
        QString name = QString::fromUtf8(zc->string("value"));
        if (name.isEmpty()) name = dotted(c->name);
        names_.insert(c->name, name);
        types.push_back(c);
      }
      if (c->annotation(kZenExpansion)) expansions.push_back(c);
      if (const Annotation* h = c->annotation(kBracketHandler)) {
        const jvm::ElementValue* p = h->element("priority");
        handlers.emplace_back(p ? p->integer : 10, c);
      }
    }
    // Sorted by internal name, since the hash's iteration order does not fix the output's order.
    std::sort(types.begin(), types.end(),
              [](const ClassFile* a, const ClassFile* b) { return a->name < b->name; });
    // Each type's entry is created here, before addType fills it.
    for (const ClassFile* c : types) {
      const QString& name = names_[c->name];
      api_.javaToScript.insert(dotted(c->name), name);
      ApiType& t = api_.types[name];
      t.name = name;
      t.javaName = dotted(c->name);
    }
    for (const ClassFile* c : types) addType(*c);
    std::sort(expansions.begin(), expansions.end(),
              [](const ClassFile* a, const ClassFile* b) { return a->name < b->name; });
    for (const ClassFile* c : expansions) addExpansion(*c);
    // Lower priority first, ties by internal name.
    std::sort(handlers.begin(), handlers.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first < b.first : a.second->name < b.second->name;
    });
    for (const auto& [priority, c] : handlers) {
      const QString java = dotted(c->name);
      api_.bracketHandlers.append(java);
      // Walks superclasses only (not interfaces), stopping at the first getReturnedClass that
      // returns a single class constant.
      for (const ClassFile* at = c; at; at = find(at->superName))
        if (const Member* m = method(*at, "getReturnedClass"); m && !m->returnsClass.isEmpty()) {
          api_.bracketTypes.insert(java, namer_.ofClass(m->returnsClass));
          break;
        }
    }
    addGlobals();
    // Package names come from the script names of all types, expanded ones included.
    for (const ApiType& t : api_.types) addPackages(t.name);
    for (ApiType& t : api_.types) {
      t.members.squeeze();
      t.statics.squeeze();
    }
    // api_ is moved out, so build is meant to run once per builder.
    return std::move(api_);
  }

 private:
  // Unknown or empty names give nullptr, which ends the superclass walks.
  const ClassFile* find(QByteArrayView internal) const {
    return internal.isEmpty() ? nullptr : classes_.value(internal.toByteArray());
  }
  // The first method of that name, whatever its descriptor.
  static const Member* method(const ClassFile& c, QByteArrayView name) {
    for (const Member& m : c.methods)
      if (m.name == name) return &m;
    return nullptr;
  }

  // Inserts each dotted prefix: "a.b.C" adds "a" and "a.b"; names ending in ']' or '?' are
  // skipped, and a name without a dot adds nothing.
  void addPackages(QStringView dotted) {
    if (dotted.endsWith(u']') || dotted.endsWith(u'?')) return;
    qsizetype dot = dotted.indexOf(u'.');
    while (dot > 0) {
      api_.packages.insert(dotted.first(dot).toString());
      dot = dotted.indexOf(u'.', dot + 1);
    }
  }

  // The class and its supertypes the jars hold, nearest first (each once).
  std::vector<const ClassFile*> hierarchy(const ClassFile& c, bool interfaces = true) const {
    std::vector<const ClassFile*> out{&c};
    for (size_t i = 0; i < out.size(); ++i) {
      const ClassFile* at = out[i];
      QList<QByteArray> next;
      if (!at->superName.isEmpty()) next.append(at->superName);
      if (interfaces) next += at->interfaces;
      for (const QByteArray& n : next)
        if (const ClassFile* s = find(n); s && std::find(out.begin(), out.end(), s) == out.end())
          out.push_back(s);
    }
    return out;
  }

  // skip drops leading descriptor parameters: expansions pass 1 for the expanded value, so a
  // static (IItemStack, int) method yields ["int"], with annotations and names read from index i +
  // skip. A failed parse leaves an empty return type and no parameters.
  ApiMethod makeMethod(const Member& m, const QString& declaring, int skip = 0) const {
    ApiMethod f;
    QStringList parameters;
    namer_.method(m, f.returnType, parameters);
    f.parameters = parameters.mid(skip);
    f.declaringType = declaring;
    f.origin = ApiOrigin::Jar;
    bool anyOptional = false, anyDefault = false;
    std::vector<bool> optional(size_t(f.parameters.size()), false);
    QStringList defaults;
    for (qsizetype i = 0; i < f.parameters.size(); ++i) {
      QString def;
      const size_t at = size_t(i + skip);
      if (at < m.parameterAnnotations.size())
        for (const Annotation& a : m.parameterAnnotations[at])
          if (a.type == kOptional) {
            optional[size_t(i)] = anyOptional = true;
            def = optionalDefault(a, f.parameters[i]);
            anyDefault |= !def.isEmpty();
          }
      defaults.append(def);
    }
    // optional and defaults stay empty unless some parameter has @Optional or some default is
    // known.
    if (anyOptional) f.optional = std::move(optional);
    if (anyDefault) f.defaults = defaults;
    // Names are taken only when their count matches the descriptor's parameters, then skipped the
    // same way as the types.
    if (m.parameterNames.size() == parameters.size())
      for (qsizetype i = skip; i < m.parameterNames.size(); ++i)
        f.parameterNames.append(QString::fromUtf8(m.parameterNames[i]));
    return f;
  }

  QString scriptOf(const ClassFile& c) const { return namer_.ofClass(c.name); }

  // Supertypes are the registered script names among the class's ancestors, each once; methods go
  // nearest first, so a redeclared name and descriptor keeps the class's own version.
  void addType(const ClassFile& c) {
    ApiType& t = api_.types[names_[c.name]];
    const std::vector<const ClassFile*> all = hierarchy(c);
    for (size_t i = 1; i < all.size(); ++i) {
      const auto it = names_.constFind(all[i]->name);
      if (it != names_.constEnd() && !t.supertypes.contains(*it)) t.supertypes.append(*it);
    }
    // Public methods, each signature once (the nearest declaration); statics of interfaces
    // are not inherited.
    QSet<QByteArray> seen;
    for (const ClassFile* at : all) {
      const QString declaring = scriptOf(*at);
      for (const Member& m : at->methods) {
        // Only public methods count; bridge and synthetic methods are skipped.
        if (!(m.access & jvm::kPublic) || (m.access & (jvm::kBridge | jvm::kSynthetic))) continue;
        if (m.name == "<init>" || m.name == "<clinit>") {
          // Constructors come only from the class itself and only with @ZenConstructor.
          if (at == &c && m.name == "<init>" && m.annotation(kZenConstructor))
            t.constructors.push_back(makeMethod(m, declaring));
          continue;
        }
        // A static method of an interface belongs only to that interface, so it is not added to
        // implementing types.
        if (at != &c && (m.access & jvm::kStatic) && (at->access & jvm::kInterface)) continue;
        // Name plus descriptor tells overloads apart while letting a nearer override hide a
        // farther one.
        const QByteArray key = m.name + m.descriptor;
        if (seen.contains(key)) continue;
        seen.insert(key);
        addNativeMember(t, m, declaring);
      }
    }
    // @ZenProperty fields, with the getter and setter the class has or the field itself.
    QSet<QByteArray> seenFields;
    // Properties by field name, nearest declaration first.
    for (const ClassFile* at : all)
      for (const Member& field : at->fields) {
        const Annotation* p = field.annotation(kZenProperty);
        if (!p || !(field.access & jvm::kPublic) || seenFields.contains(field.name)) continue;
        seenFields.insert(field.name);
        addProperty(t, c, all, field, *p, scriptOf(*at));
      }
  }

  // Each known annotation on the method adds one entry, so a method with two of them adds two;
  // statics and instance members are told apart by the static flag.
  void addNativeMember(ApiType& t, const Member& m, const QString& declaring) {
    for (const Annotation& a : m.annotations) {
      const QString value = QString::fromUtf8(a.string("value"));
      const QString name = value.isEmpty() ? QString::fromUtf8(m.name) : value;
      if (a.type == kZenMethod) {
        const bool isStatic = m.access & jvm::kStatic;
        (isStatic ? t.statics : t.members).add(name).methods.push_back(makeMethod(m, declaring));
      } else if (a.type == kZenGetter) {
        ApiMember& member = t.members.add(name);
        member.hasGetter = true;
        QStringList params;
        namer_.method(m, member.getterType, params);
        member.origin = ApiOrigin::Jar;
      } else if (a.type == kZenSetter) {
        ApiMember& member = t.members.add(name);
        QString returns;
        QStringList params;
        namer_.method(m, returns, params);
        member.hasSetter = true;
        // The setter's type is its first parameter; empty when the parse failed.
        member.setterType = params.value(0);
        member.origin = ApiOrigin::Jar;
      } else if (a.type == kZenOperator) {
        const jvm::ElementValue* op = a.element("value");
        t.operators.emplace_back(op ? QString::fromUtf8(op->text) : QString(),
                                 makeMethod(m, declaring));
      } else if (a.type == kZenMemberGetter) {
        t.operators.emplace_back(QStringLiteral("MEMBERGETTER"), makeMethod(m, declaring));
      } else if (a.type == kZenMemberSetter) {
        t.operators.emplace_back(QStringLiteral("MEMBERSETTER"), makeMethod(m, declaring));
      } else if (a.type == kZenCaster) {
        t.casters.push_back(makeMethod(m, declaring));
      }
    }
  }

  // Names follow the field unless the annotation gives them: field "count" gives getCount and
  // setCount, a boolean field "active" gives isActive. A method missing from the hierarchy is
  // added as a plain entry under that name; final fields get no setter.
  void addProperty(ApiType& t, const ClassFile& c, const std::vector<const ClassFile*>& all,
                   const Member& field, const Annotation& p, const QString& declaring) {
    const QString fieldType = namer_.field(field);
    QString name = QString::fromUtf8(p.string("value"));
    if (name.isEmpty()) name = QString::fromUtf8(field.name);
    const QString ending = name.left(1).toUpper() + name.mid(1);
    QString getter = QString::fromUtf8(p.string("getter"));
    if (getter.isEmpty())
      getter = (field.descriptor == "Z" || field.descriptor == "Ljava/lang/Boolean;"
                    ? QStringLiteral("is")
                    : QStringLiteral("get")) +
               ending;
    QString setter = QString::fromUtf8(p.string("setter"));
    if (setter.isEmpty()) setter = QStringLiteral("set") + ending;
    const bool isStatic = field.access & jvm::kStatic;
    check::ApiMembers& members = isStatic ? t.statics : t.members;
    (void)c;
    // Searches the whole hierarchy for a public method; an empty descriptor means any method
    // taking no parameters, whatever it returns.
    const auto findMethod = [&](const QString& n, const QByteArray& descriptor) -> const Member* {
      for (const ClassFile* at : all)
        for (const Member& m : at->methods)
          if ((m.access & jvm::kPublic) && m.name == n.toUtf8() &&
              (descriptor.isEmpty() ? m.descriptor.startsWith("()") : m.descriptor == descriptor))
            return &m;
      return nullptr;
    };
    ApiMember& property = members.add(name);
    property.origin = ApiOrigin::Jar;
    property.hasGetter = true;
    // With a real getter the property's type is the getter's return type, else the field's type.
    if (const Member* g = findMethod(getter, QByteArray())) {
      QStringList params;
      namer_.method(*g, property.getterType, params);
    } else {
      property.getterType = fieldType;
      ApiMethod m;
      m.returnType = fieldType;
      m.declaringType = declaring;
      m.origin = ApiOrigin::Jar;
      members.add(getter).methods.push_back(m);
    }
    if (field.access & jvm::kFinal) return;
    ApiMember& again = members.add(name);  // add() may have moved the entries
    again.hasSetter = true;
    again.setterType = fieldType;
    // The setter must match exactly: an int field needs "(I)V".
    if (!findMethod(setter, "(" + field.descriptor + ")V")) {
      ApiMethod m;
      m.returnType = QStringLiteral("void");
      m.parameters = QStringList{fieldType};
      m.declaringType = declaring;
      m.origin = ApiOrigin::Jar;
      members.add(setter).methods.push_back(m);
    }
  }

  // Only public static methods of the class and its superclasses count, nearest first;
  // instance-style entries drop the first parameter, which receives the expanded value.
  void addExpansion(const ClassFile& c) {
    const QString name = QString::fromUtf8(c.annotation(kZenExpansion)->string("value"));
    if (name.isEmpty()) return;
    ApiType& t = api_.types[name];
    t.name = name;
    t.expanded = true;
    QSet<QByteArray> seen;
    for (const ClassFile* at : hierarchy(c, /*interfaces=*/false))
      for (const Member& m : at->methods) {
        if (!(m.access & jvm::kPublic) || !(m.access & jvm::kStatic)) continue;
        const QByteArray key = m.name + m.descriptor;
        if (seen.contains(key)) continue;
        seen.insert(key);
        for (const Annotation& a : m.annotations) {
          const QString value = QString::fromUtf8(a.string("value"));
          const QString member = value.isEmpty() ? QString::fromUtf8(m.name) : value;
          if (a.type == kZenMethod) {
            t.members.add(member).methods.push_back(makeMethod(m, name, 1));
          } else if (a.type == kZenMethodStatic) {
            t.statics.add(member).methods.push_back(makeMethod(m, name));
          } else if (a.type == kZenGetter) {
            ApiMember& g = t.members.add(member);
            QStringList params;
            namer_.method(m, g.getterType, params);
            g.hasGetter = true;
            g.origin = ApiOrigin::Jar;
          } else if (a.type == kZenSetter) {
            ApiMember& s = t.members.add(member);
            QString returns;
            QStringList params;
            namer_.method(m, returns, params);
            s.hasSetter = true;
            // The second parameter, since the first is the expanded value.
            s.setterType = params.value(1);
            s.origin = ApiOrigin::Jar;
          } else if (a.type == kZenOperator) {
            const jvm::ElementValue* op = a.element("value");
            t.operators.emplace_back(op ? QString::fromUtf8(op->text) : QString(),
                                     makeMethod(m, name, 1));
          } else if (a.type == kZenCaster) {
            t.casters.push_back(makeMethod(m, name, 1));
          }
        }
      }
  }

  // Globals are filled from kCodeGlobals for every owner class the jars hold; entries sharing a
  // global's name append functions to it or overwrite its type.
  void addGlobals() {
    bool craftTweaker = false;
    for (const CodeGlobal& g : kCodeGlobals) {
      const ClassFile* c = find(g.owner);
      if (!c) continue;
      craftTweaker |= QByteArrayView(g.owner) == "crafttweaker/CraftTweakerAPI";
      const QString declaring = dotted(c->name);
      switch (g.kind) {
        case GlobalKind::Field:
          for (const Member& f : c->fields)
            if (f.name == g.member && (f.access & jvm::kStatic)) {
              // Every static field of that name writes the same global, so the last one found
              // decides its type.
              check::ApiGlobal& global = api_.globals[QString::fromLatin1(g.name)];
              global.name = QString::fromLatin1(g.name);
              global.type = namer_.field(f);
            }
          break;
        case GlobalKind::Getter:
          if (const Member* m = method(*c, g.member)) {
            check::ApiGlobal& global = api_.globals[QString::fromLatin1(g.name)];
            global.name = QString::fromLatin1(g.name);
            QStringList params;
            namer_.method(*m, global.type, params);
          }
          break;
        case GlobalKind::Methods:
        case GlobalKind::AllStatics:
          for (const Member& m : c->methods) {
            // Public statics only; the '<' test excludes <init> and <clinit>.
            if (!(m.access & jvm::kStatic) || !(m.access & jvm::kPublic) || m.name.startsWith('<'))
              continue;
            // Methods keeps the overloads of one name; AllStatics keeps them all, each under its
            // own name.
            if (g.kind == GlobalKind::Methods && m.name != g.member) continue;
            const QString name = QString::fromUtf8(m.name);
            check::ApiGlobal& global = api_.globals[name];
            global.name = name;
            global.functions.push_back(makeMethod(m, declaring));
          }
          break;
      }
    }
    // The Math functions come with the CraftTweakerAPI class, not with any jar's code.
    if (!craftTweaker) return;
    for (const MathGlobal& g : kMathGlobals) {
      check::ApiGlobal& global = api_.globals[QString::fromLatin1(g.name)];
      global.name = QString::fromLatin1(g.name);
      ApiMethod f;
      f.returnType = QString::fromLatin1(g.type);
      f.parameters = QStringList{f.returnType, f.returnType};
      f.declaringType = QStringLiteral("java.lang.Math");
      f.origin = ApiOrigin::Jar;
      global.functions.push_back(f);
    }
  }

  QHash<QByteArray, const ClassFile*> classes_;
  QSet<QString> mods_;
  QHash<QByteArray, QString> names_;  // a registered class's internal name → script name
  Namer namer_{names_};
  ScriptApi api_;
};

}  // namespace

check::ScriptApi buildJarApi(const std::vector<std::shared_ptr<const JarContents>>& jars) {
  return ApiBuilder(jars).build();
}

// Merges jar knowledge into an API read elsewhere: mod ids and bracket types are replaced; for
// types in both, supertypes the dump knows are appended, operators, casters and constructors are
// taken from the jars, and matching overloads gain names and defaults.
void addJarKnowledge(ScriptApi& dump, const ScriptApi& jars) {
  dump.fromJars = true;
  dump.modIds = jars.modIds;
  dump.bracketTypes = jars.bracketTypes;
  // Lenient by position: types match when equal, when either side is a "java:" type, or when the
  // dump side is "any[]". ["any[]"] matches ["string[]"]; ["int"] does not match ["long"].
  const auto sameParameters = [](const ApiMethod& a, const ApiMethod& b) {
    if (a.parameters.size() != b.parameters.size()) return false;
    for (qsizetype i = 0; i < a.parameters.size(); ++i)
      if (a.parameters[i] != b.parameters[i] && a.parameters[i] != u"any[]" &&
          !a.parameters[i].startsWith(u"java:") && !b.parameters[i].startsWith(u"java:"))
        return false;
    return true;
  };
  for (auto it = dump.types.begin(); it != dump.types.end(); ++it) {
    const auto from = jars.types.constFind(it.key());
    if (from == jars.types.cend()) continue;
    ApiType& t = it.value();
    for (const QString& s : from->supertypes)
      if (!t.supertypes.contains(s) && dump.types.contains(s)) t.supertypes.append(s);
    t.operators = from->operators;
    t.casters = from->casters;
    t.constructors = from->constructors;
    for (auto [into, members] :
         {std::pair{&t.members, &from->members}, std::pair{&t.statics, &from->statics}}) {
      for (auto m = members->cbegin(); m != members->cend(); ++m) {
        const auto existing = into->constFind(m.key());
        const bool inDump =
            existing != into->cend() &&
            (!existing->methods.empty() || existing->hasGetter || existing->hasSetter) &&
            existing->origin == ApiOrigin::Dump;
        // A member the dump lacks, or one it holds empty or from elsewhere, is ignored unless the
        // type is an expansion, where the jar's member is copied whole.
        if (!inDump) {
          // An expansion member the dump does not list (its expansions have no members).
          if (t.expanded || from->expanded) (*into)[m.key()] = *m;
          continue;
        }
        // The dump's overloads, with the jars' names and defaults where they agree.
        ApiMember& member = (*into)[m.key()];
        for (ApiMethod& f : member.methods)
          for (const ApiMethod& g : m->methods)
            if (sameParameters(f, g)) {
              f.parameterNames = g.parameterNames;
              f.defaults = g.defaults;
              // The dump's own optional flags win when it has any; names and defaults always come
              // from the jar.
              if (f.optional.empty()) f.optional = g.optional;
              // Only the first matching jar overload is used for each dump overload.
              break;
            }
      }
    }
  }
}

// --- Reading the mods folder, kept between starts ----------------------------------------------

namespace {

// Header checked by loadKept; a file whose magic or version differs is ignored and rebuilt from
// the jars.
constexpr quint32 kJarsMagic = 0x54464a41;  // "TFJA"
constexpr quint32 kJarsVersion = 1;

QString keptPath(const QString& keepFolder) { return keepFolder + QStringLiteral("/jars.list"); }

using JarList = std::vector<std::shared_ptr<const JarContents>>;

// All or nothing: a bad header, more than 1<<16 jars, or any jar that fails to read gives an empty
// list, never a partial one.
JarList loadKept(const QString& keepFolder) {
  JarList out;
  if (keepFolder.isEmpty()) return out;
  QFile file(keptPath(keepFolder));
  if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return out;
  QDataStream in(&file);
  quint32 magic = 0, version = 0, count = 0;
  in >> magic >> version >> count;
  if (magic != kJarsMagic || version != kJarsVersion || count > (1u << 16)) return out;
  for (quint32 i = 0; i < count; ++i) {
    auto jar = std::make_shared<JarContents>();
    if (!jar->read(in)) return JarList();
    out.push_back(std::move(jar));
  }
  return out;
}

// QSaveFile writes aside and replaces the old file only on commit, so a failed write leaves the
// previous copy in place.
void saveKept(const QString& keepFolder, const JarList& jars) {
  if (keepFolder.isEmpty() || !QDir().mkpath(keepFolder)) return;
  QSaveFile file(keptPath(keepFolder));
  if (!file.open(QIODevice::WriteOnly)) return;
  QDataStream out(&file);
  out << kJarsMagic << kJarsVersion << quint32(jars.size());
  for (const auto& jar : jars) jar->write(out);
  if (out.status() == QDataStream::Ok) file.commit();
}

}  // namespace

// A jar is reused when its size and modification time match a copy from the previous reading or
// the kept file; otherwise it is read again. keepGoing is asked before each jar, and stopping
// returns a reading with no jars.
ModsReading readModsFolder(const QString& gameFolder, const QString& keepFolder,
                           const ModsReading* previous, const std::function<bool()>& keepGoing,
                           const JarLimits& limits) {
  ModsReading reading;
  const QStringList paths = modJars(QDir(gameFolder).filePath(QStringLiteral("mods")));
  reading.jarCount = paths.size();
  QHash<QString, std::shared_ptr<const JarContents>> known;
  if (previous && previous->jars)
    for (const auto& jar : *previous->jars) known.insert(jar->path, jar);
  bool keptLoaded = false;
  auto jars = std::make_shared<JarList>();
  bool changed = false;
  for (const QString& path : paths) {
    if (keepGoing && !keepGoing()) {
      reading.stopped = true;
      return reading;
    }
    const QFileInfo info(path);
    const auto same = [&](const std::shared_ptr<const JarContents>& jar) {
      return jar && jar->size == info.size() &&
             jar->modified == info.lastModified().toMSecsSinceEpoch();
    };
    std::shared_ptr<const JarContents> jar = known.value(path);
    // The kept file is loaded at most once, at the first jar the previous reading cannot supply.
    if (!same(jar) && !keptLoaded) {
      keptLoaded = true;
      for (auto& kept : loadKept(keepFolder))
        if (!same(known.value(kept->path))) known.insert(kept->path, kept);
      jar = known.value(path);
    }
    // Neither source matched, so the archive is opened again and the kept copy must be rewritten.
    if (!same(jar)) {
      jar = std::make_shared<const JarContents>(readJar(path, limits));
      ++reading.jarsOpened;
      changed = true;
    }
    // A whole-jar error is reported alone; otherwise damaged classes are reported with their count
    // and the first reason.
    if (!jar->error.isEmpty())
      reading.problems.append(
          QCoreApplication::translate("Pack", "%1（%2）").arg(info.fileName(), jar->error));
    else if (jar->damagedClasses > 0)
      reading.problems.append(QCoreApplication::translate("Pack", "%1（%2 个类读不了：%3）")
                                  .arg(info.fileName())
                                  .arg(jar->damagedClasses)
                                  .arg(jar->firstDamage));
    jars->push_back(std::move(jar));
  }
  // A jar gone since is dropped from the kept copy too.
  if (!changed && previous && previous->jars && previous->jars->size() != jars->size())
    changed = true;
  // Reached only with an empty mods folder and no previous reading, since any jar would have
  // loaded the kept file; the kept copy is then rewritten as empty.
  if (!changed && !keptLoaded && !previous) changed = true;
  if (changed) saveKept(keepFolder, *jars);
  // Shared so the next reading can pass this one as previous and reuse its jars.
  reading.jars = std::move(jars);
  return reading;
}

}  // namespace tf::pack
