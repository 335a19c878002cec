// The pack's script API read from its mods folder: CraftTweaker's script-facing classes against
// the dump the game printed from the same registry, small jars built from the sources beside
// them, the jars kept between starts, and damaged or hostile jars. No windows.

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include "pack/api.h"
#include "pack/classfile.h"
#include "pack/jarapi.h"
#include "pack/pack.h"
#include "pack/resolver.h"

using namespace tf::pack;
using tf::check::ApiMember;
using tf::check::ApiMethod;
using tf::check::ApiOrigin;
using tf::check::ApiType;
using tf::check::ScriptApi;

namespace {

const QString kJars = QStringLiteral(TESSAFORM_TEST_DATA "/jars");
const QString kCraftTweakerJar = kJars + "/crafttweaker-script-api.jar";
const QString kGameLog = QStringLiteral(TESSAFORM_TEST_DATA "/api/game/crafttweaker.log");

std::shared_ptr<const JarContents> jar(const QString& path) {
  return std::make_shared<const JarContents>(readJar(path));
}

ScriptApi apiOf(const QStringList& paths) {
  std::vector<std::shared_ptr<const JarContents>> jars;
  for (const QString& p : paths) jars.push_back(jar(p));
  return buildJarApi(jars);
}

ScriptApi dumpApi() {
  QFile f(kGameLog);
  if (!f.open(QIODevice::ReadOnly)) qFatal("the sample log is missing");
  QByteArray bytes = f.readAll();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  const SnapshotPtr s = readLog(buffer, bytes.size());
  if (!s->api()) qFatal("the sample log has no dump");
  return *s->api();
}

// A type as both sides spell it: a class the API has no script name for is "java:NAME" in the
// jars' API and NAME in the dump's; the dump gives any Java list as "any[]".
QString normal(const QString& type) { return type.startsWith(u"java:") ? type.mid(5) : type; }
bool sameType(const QString& dump, const QString& jar) {
  if (dump == u"any[]" && jar.endsWith(u"[]")) return true;
  if ((dump == u"any[any]" || normal(dump) == u"java.util.Map") && jar.endsWith(u']')) return true;
  return normal(dump) == normal(jar);
}
QString signature(const ApiMethod& m) {
  QStringList p;
  for (const QString& t : m.parameters) p.append(normal(t));
  return u'(' + p.join(u',') + u')' + normal(m.returnType);
}

// What the dump lists of a member that the jars' API lacks or gives otherwise.
void compareMember(const QString& where, const ApiMember& d, const ApiMember* j,
                   QStringList& diffs) {
  if (!j) {
    diffs.append(where + " missing");
    return;
  }
  // What the jars add (an expansion's setter of the type's property) is no difference.
  if (d.hasGetter && (!j->hasGetter || !sameType(d.getterType, j->getterType)))
    diffs.append(where + " getter " + d.getterType + " vs " + j->getterType);
  if (d.hasSetter && (!j->hasSetter || !sameType(d.setterType, j->setterType)))
    diffs.append(where + " setter " + d.setterType + " vs " + j->setterType);
  if (d.methods.size() != j->methods.size()) {
    diffs.append(where +
                 QString(" overloads %1 vs %2").arg(d.methods.size()).arg(j->methods.size()));
    return;
  }
  for (const ApiMethod& dm : d.methods) {
    bool found = false;
    for (const ApiMethod& jm : j->methods) {
      if (dm.parameters.size() != jm.parameters.size() || !sameType(dm.returnType, jm.returnType))
        continue;
      bool all = true;
      for (qsizetype i = 0; i < dm.parameters.size(); ++i)
        all &= sameType(dm.parameters[i], jm.parameters[i]);
      found |= all;
    }
    if (!found) diffs.append(where + " no overload " + signature(dm));
  }
}

// Writes a zip of the given entries (name, bytes) with minizip; raw entries are written as
// they are with the sizes and checksum given.
struct Entry {
  QByteArray name, bytes;
  bool raw = false;
  quint64 declaredSize = 0;
  quint32 crc = 0;
};
void writeZip(const QString& path, const std::vector<Entry>& entries) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  zipFile z = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
  if (!z) qFatal("cannot write a zip");
  for (const Entry& e : entries) {
    zip_fileinfo info{};
    zipOpenNewFileInZip2_64(z, e.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                            Z_DEFLATED, e.raw ? 0 : 6, e.raw ? 1 : 0, 0);
    zipWriteInFileInZip(z, e.bytes.constData(), unsigned(e.bytes.size()));
    if (e.raw)
      zipCloseFileInZipRaw64(z, e.declaredSize, e.crc);
    else
      zipCloseFileInZip(z);
  }
  zipClose(z, nullptr);
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) qFatal("a sample file is missing");
  return f.readAll();
}

// A class entry's bytes: the test mod's machine class.
QByteArray machineClass() {
  // Through minizip's own reader, not the one under test.
  unzFile z = unzOpen64(QFile::encodeName(kJars + "/testmod.jar").constData());
  if (!z || unzLocateFile(z, "testmod/Machine.class", 1) != UNZ_OK) qFatal("no machine class");
  unz_file_info64 info{};
  unzGetCurrentFileInfo64(z, &info, nullptr, 0, nullptr, 0, nullptr, 0);
  QByteArray bytes(qsizetype(info.uncompressed_size), 0);
  unzOpenCurrentFile(z);
  unzReadCurrentFile(z, bytes.data(), unsigned(bytes.size()));
  unzCloseCurrentFile(z);
  unzClose(z);
  return bytes;
}

// Raw deflate of the bytes (what a zip entry holds), with its checksum.
QByteArray deflateRaw(const QByteArray& in, quint32* crc) {
  *crc = quint32(::crc32(0, reinterpret_cast<const Bytef*>(in.constData()), uInt(in.size())));
  z_stream s{};
  deflateInit2(&s, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  QByteArray out(qsizetype(deflateBound(&s, uLong(in.size()))), 0);
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
  s.avail_in = uInt(in.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = uInt(out.size());
  deflate(&s, Z_FINISH);
  out.resize(qsizetype(s.total_out));
  deflateEnd(&s);
  return out;
}

void copy(const QString& from, const QString& to) {
  QDir().mkpath(QFileInfo(to).absolutePath());
  QFile::remove(to);
  if (!QFile::copy(from, to)) qFatal("cannot copy a sample jar");
  QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

QStringList names(const std::vector<ApiMethod>& methods) {
  QStringList out;
  for (const ApiMethod& m : methods) out.append(m.parameterNames.join(u','));
  return out;
}

}  // namespace

class TestJarApi : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The jar of CraftTweaker's script-facing classes gives the types and members of the dump the
  // game printed from the same registry, and the potion recipe class that registry lacked.
  void craftTweakerJarGivesTheDumpsApi() {
    const ScriptApi fromJar = apiOf({kCraftTweakerJar});
    const ScriptApi fromDump = dumpApi();
    QStringList diffs;
    int compared = 0;
    for (auto t = fromDump.types.cbegin(); t != fromDump.types.cend(); ++t) {
      const auto dumpHas = [](const tf::check::ApiMembers& members) {
        for (const ApiMember& m : members)
          if (m.origin == ApiOrigin::Dump) return true;
        return false;
      };
      if (!dumpHas(t->members) && !dumpHas(t->statics)) continue;
      const auto j = fromJar.types.constFind(t.key());
      if (j == fromJar.types.cend()) {
        diffs.append(t.key() + " missing");
        continue;
      }
      ++compared;
      for (bool isStatic : {false, true}) {
        const auto& dm = isStatic ? t->statics : t->members;
        const auto& jm = isStatic ? j->statics : j->members;
        for (auto m = dm.cbegin(); m != dm.cend(); ++m) {
          if (m->origin != ApiOrigin::Dump) continue;
          const auto found = jm.constFind(m.key());
          compareMember(t.key() + (isStatic ? "::" : ".") + m.key(), *m,
                        found == jm.cend() ? nullptr : &*found, diffs);
        }
      }
    }
    for (auto g = fromDump.globals.cbegin(); g != fromDump.globals.cend(); ++g) {
      const auto j = fromJar.globals.constFind(g.key());
      if (j == fromJar.globals.cend())
        diffs.append("global " + g.key() + " missing");
      else if (g->type != u"any" && !sameType(g->type, j->type))
        diffs.append("global " + g.key() + " " + g->type + " vs " + j->type);
      else if (g->functions.size() != j->functions.size())
        diffs.append("global " + g.key() + " overloads");
    }
    QStringList handlers = fromDump.bracketHandlers;
    QCOMPARE(fromJar.bracketHandlers, handlers);
    if (!diffs.isEmpty()) qWarning().noquote() << diffs.join(u'\n');
    QCOMPARE(diffs.size(), 0);
    QVERIFY(compared > 200);
    // More than the dump: the potion recipe class, members of expansions, names and defaults.
    QVERIFY(fromJar.types.contains("crafttweaker.recipes.IPotionRecipe"));
    QVERIFY(!fromDump.types.contains("crafttweaker.recipes.IPotionRecipe"));
  }

  // The test mod's jar: every kind of member, with what no dump has.
  void testModMembers() {
    const ScriptApi api = apiOf({kCraftTweakerJar, kJars + "/testmod.jar"});
    const ApiType machine = api.types.value("mods.testmod.Machine");
    QCOMPARE(machine.javaName, QString("testmod.Machine"));
    // Statics with the parameter names and the optional parameters' defaults.
    const ApiMember add = machine.statics.value("addRecipe");
    QCOMPARE(add.methods.size(), size_t(1));
    const ApiMethod& f = add.methods[0];
    QCOMPARE(f.parameters, QStringList({"crafttweaker.item.IItemStack",
                                        "crafttweaker.item.IItemStack", "int", "bool"}));
    QCOMPARE(f.parameterNames, QStringList({"output", "input", "time", "shapeless"}));
    QCOMPARE(f.requiredCount(), 2);
    QCOMPARE(f.defaults, QStringList({"", "", "200", "true"}));
    QVERIFY(machine.statics.contains("remove"));
    QVERIFY(!machine.statics.contains("removeRecipe"));
    // Generic lists and maps are typed.
    QCOMPARE(machine.statics.value("outputs").methods[0].returnType,
             QString("crafttweaker.item.IItemStack[]"));
    QCOMPARE(machine.members.value("byName").methods[0].returnType,
             QString("crafttweaker.item.IItemStack[string]"));
    // A getter on a static method is an instance member; a property with its own getter.
    QVERIFY(machine.members.value("version").hasGetter);
    const ApiMember name = machine.members.value("name");
    QVERIFY(name.hasGetter && name.hasSetter);
    QCOMPARE(name.setterType, QString("string"));
    const ApiMember speed = machine.members.value("speed");
    QVERIFY(speed.hasGetter && speed.hasSetter);
    QCOMPARE(speed.getterType, QString("int"));
    QVERIFY(!machine.members.contains("getSpeed"));  // the class has it: no field method
    QVERIFY(machine.members.contains("setSpeed"));   // it has none: the field's own setter
    const ApiMember label = machine.members.value("label");
    QVERIFY(label.hasGetter && !label.hasSetter);  // final
    QVERIFY(machine.members.contains("getLabel"));
    // Inherited from an interface the jars hold; an override without the annotation hides it
    // (Java does not inherit a method's annotations); not annotated, not a member.
    QVERIFY(machine.members.value("energy").hasGetter);
    QCOMPARE(machine.members.value("drain").methods.size(), size_t(1));
    QCOMPARE(machine.members.value("drain").methods[0].declaringType,
             QString("java:testmod.IHasEnergy"));
    QVERIFY(!machine.members.contains("charge"));
    QVERIFY(!machine.members.contains("internal"));
    // Operators, casters, constructors.
    QCOMPARE(machine.operators.size(), size_t(2));
    QCOMPARE(machine.operators[0].first, QString("ADD"));
    QCOMPARE(machine.operators[1].first, QString("MEMBERGETTER"));
    QCOMPARE(machine.casters.size(), size_t(1));
    QCOMPARE(machine.casters[0].returnType, QString("string"));
    QCOMPARE(machine.constructors.size(), size_t(1));
    QCOMPARE(machine.constructors[0].parameterNames, QStringList({"name"}));
    // The expansion: the value parameter is the stack itself.
    const ApiType stack = api.types.value("crafttweaker.item.IItemStack");
    QVERIFY(stack.expanded);
    const ApiMember charged = stack.members.value("charged");
    QCOMPARE(charged.methods.size(), size_t(1));
    QCOMPARE(charged.methods[0].parameters, QStringList({"int"}));
    QCOMPARE(charged.methods[0].parameterNames, QStringList({"energy"}));
    QVERIFY(stack.members.value("machinePower").hasGetter);
    QVERIFY(stack.statics.contains("emptyBattery"));
    // CraftTweaker's own members of the type stay.
    QVERIFY(stack.members.contains("displayName"));
    QCOMPARE(stack.supertypes.value(0), QString("crafttweaker.item.IIngredient"));
    // Without @ZenRegister nothing; packages of the types.
    QVERIFY(!api.types.contains("mods.testmod.Hidden"));
    QVERIFY(api.packages.contains("mods.testmod"));
    QVERIFY(api.packages.contains("mods"));
    // The mods the jars provide: mcmod.info and @Mod (CraftTweaker's jar has three).
    QCOMPARE(api.modIds, QStringList({"crafttweaker", "crafttweakerjei", "ctgui", "testmod"}));
    // Bracket handlers give their types.
    QCOMPARE(api.bracketTypes.value("crafttweaker.mc1120.brackets.BracketHandlerItem"),
             QString("crafttweaker.item.IItemStack"));
  }

  // @ModOnly counts only with a jar that provides the mod; so does #modloaded.
  void modOnlyNeedsTheMod() {
    const QStringList without{kCraftTweakerJar, kJars + "/testmod.jar"};
    QVERIFY(!apiOf(without).types.contains("mods.othermod.Grinder"));
    QVERIFY(!apiOf(without).types.contains("mods.jei.JEI"));
    const ScriptApi with = apiOf(without + QStringList{kJars + "/othermod.jar"});
    QVERIFY(with.types.contains("mods.othermod.Grinder"));
    QVERIFY(with.packages.contains("mods.othermod"));
    QVERIFY(with.modIds.contains("othermod"));

    QTemporaryDir dir;
    const QString game = dir.filePath("game");
    copy(kJars + "/testmod.jar", game + "/mods/testmod.jar");
    copy(kJars + "/othermod.jar", game + "/mods/1.12.2/othermod.jar");
    QDir().mkpath(game + "/scripts");
    const SnapshotPtr pack = readPack(game);
    const PackResolver resolver(pack);
    QVERIFY(resolver.listsMods());
    QVERIFY(resolver.modLoaded(u"othermod"));
    QVERIFY(resolver.modLoaded(u"testmod"));
    QVERIFY(!resolver.modLoaded(u"jei"));
    // A jar that cannot be read may provide any mod: no #modloaded is judged by the jars then.
    QFile garbage(game + "/mods/broken.jar");
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a zip");
    garbage.close();
    const SnapshotPtr broken = readPack(game);
    QVERIFY(broken->api() && broken->api()->types.contains("mods.othermod.Grinder"));
    QVERIFY(!PackResolver(broken).listsMods());
  }

  // The API from the jars alone, kept between starts per jar; with a dump, the dump's types and
  // the jars' additions; the summary says where it came from.
  void keptBetweenStarts() {
    QTemporaryDir dir;
    const QString game = dir.filePath("game");
    const QString keep = dir.filePath("kept");
    QDir().mkpath(game + "/scripts");
    copy(kCraftTweakerJar, game + "/mods/1.12.2/crafttweaker.jar");
    copy(kJars + "/testmod.jar", game + "/mods/testmod.jar");
    ReadOptions options;
    options.keepFolder = keep;
    const SnapshotPtr first = readPack(game, options);
    const ApiSummary& s1 = first->summary().api;
    QCOMPARE(s1.source, ApiSource::Jars);
    QCOMPARE(s1.jars, 2);
    QCOMPARE(s1.jarsOpened, 2);
    QVERIFY(first->api() && first->api()->types.contains("mods.testmod.Machine"));
    QVERIFY(describeApi(s1).contains("2 个 jar"));

    // A new start of the program: nothing opened, the same API.
    const SnapshotPtr second = readPack(game, options);
    QCOMPARE(second->summary().api.jarsOpened, 0);
    QCOMPARE(second->summary().api.types, s1.types);
    QCOMPARE(second->summary().api.methods, s1.methods);
    // A reading in the same run takes the previous reading's jars.
    options.previous = second;
    QCOMPARE(readPack(game, options)->summary().api.jarsOpened, 0);
    // One jar changed: only it is read.
    {
      QFile jar(game + "/mods/testmod.jar");
      QVERIFY(jar.open(QIODevice::ReadWrite));
      QVERIFY(jar.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                              QFileDevice::FileModificationTime));
    }
    options.previous = nullptr;
    QCOMPARE(readPack(game, options)->summary().api.jarsOpened, 1);

    // With the game's dump: its types, and the jars' expansion members and names.
    QFile log(game + "/crafttweaker.log");
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write(fileBytes(kGameLog));
    QVERIFY(log.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                            QFileDevice::FileModificationTime));
    log.close();
    const SnapshotPtr both = readPack(game, options);
    const ApiSummary& s2 = both->summary().api;
    QCOMPARE(s2.source, ApiSource::Log);
    QVERIFY(s2.fromJars);
    QCOMPARE(s2.jarsOpened, 0);
    const ApiType stack = both->api()->types.value("crafttweaker.item.IItemStack");
    QVERIFY(stack.members.contains("charged"));
    QVERIFY(!both->api()->types.contains("crafttweaker.recipes.IPotionRecipe"));  // not in the dump
    QVERIFY(!both->api()->types.contains("mods.testmod.Machine"));
    QVERIFY(describeApi(s2).contains("来自日志"));
    QVERIFY(describeApi(s2).contains("2 个 jar"));
  }

  // A damaged or hostile jar costs at most its bound, is named, and the other jars count.
  void hostileJars_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("jarDropped");
    QTest::addColumn<QString>("said");
    QTest::newRow("not a zip") << "garbage" << true << "不是 zip";
    QTest::newRow("too many entries") << "entries" << true << "条目太多";
    QTest::newRow("zip bomb") << "bomb" << true << "zip 炸弹";
    QTest::newRow("class larger than allowed") << "huge" << false << "超过上限";
    QTest::newRow("entry lies about its size") << "lying entry" << false << "校验不符";
    QTest::newRow("class lies about its sizes") << "lying class" << false << "类文件损坏";
    QTest::newRow("class cut short") << "short class" << false << "类文件损坏";
  }
  void hostileJars() {
    QFETCH(QString, kind);
    QFETCH(bool, jarDropped);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString game = dir.filePath("game");
    QDir().mkpath(game + "/scripts");
    copy(kJars + "/testmod.jar", game + "/mods/testmod.jar");
    const QString bad = game + "/mods/bad.jar";
    const QByteArray machine = machineClass();
    std::vector<Entry> entries{{"good/Machine.class", machine}};
    JarLimits limits;
    limits.maxEntries = 1000;
    limits.maxClassBytes = 1 << 20;
    limits.maxInflatedBase = 4 << 20;
    limits.maxInflatedRatio = 0;
    if (kind == "garbage") {
      QFile f(bad);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QByteArray(5000, 'x'));
    } else if (kind == "entries") {
      for (int i = 0; i < 1001; ++i) entries.push_back({"e/" + QByteArray::number(i), {}});
      writeZip(bad, entries);
    } else if (kind == "bomb") {
      // Each entry within the class bound, all of them past the jar's bound.
      quint32 crc = 0;
      const QByteArray zeros((1 << 20) - 1, 0);
      const QByteArray packed = deflateRaw(zeros, &crc);
      for (int i = 0; i < 8; ++i)
        entries.push_back(
            {"b/" + QByteArray::number(i) + ".class", packed, true, quint64(zeros.size()), crc});
      writeZip(bad, entries);
      QVERIFY(QFileInfo(bad).size() < 64 * 1024);
    } else if (kind == "huge") {
      quint32 crc = 0;
      const QByteArray zeros(2 << 20, 0);
      entries.push_back(
          {"h/Huge.class", deflateRaw(zeros, &crc), true, quint64(zeros.size()), crc});
      writeZip(bad, entries);
    } else if (kind == "lying entry") {
      // Says 100 bytes; holds a megabyte.
      quint32 crc = 0;
      const QByteArray zeros(1 << 20, 'a');
      entries.push_back({"l/Lie.class", deflateRaw(zeros, &crc), true, 100, crc});
      writeZip(bad, entries);
    } else if (kind == "lying class") {
      // The machine class with a constant pool count far past its bytes.
      QByteArray lie = machine;
      lie[8] = char(0xFF);
      lie[9] = char(0xFF);
      entries.push_back({"l/Lie.class", lie});
      writeZip(bad, entries);
    } else {
      entries.push_back({"s/Short.class", machine.left(machine.size() / 2)});
      writeZip(bad, entries);
    }
    const JarContents contents = readJar(bad, limits);
    QCOMPARE(!contents.error.isEmpty(), jarDropped);
    if (!jarDropped) {
      QCOMPARE(contents.damagedClasses, 1);
      // The rest of the jar counts.
      QCOMPARE(contents.classes.size(), size_t(1));
    }
    // Through the pack: one message names the jar, the other jar's API counts.
    const ModsReading mods = readModsFolder(game, QString(), nullptr, {}, limits);
    QCOMPARE(mods.problems.size(), 1);
    QVERIFY2(mods.problems[0].startsWith("bad.jar") && mods.problems[0].contains(said),
             qPrintable(mods.problems[0]));
    const ScriptApi api = buildJarApi(*mods.jars);
    QVERIFY(api.modIds.contains("testmod"));
    QVERIFY(api.types.contains("mods.testmod.Machine"));
  }

  // The class reader refuses every cut of a class and every byte changed in its header
  // without reading past the bytes.
  void classReaderChecksEveryCount() {
    const QByteArray machine = machineClass();
    jvm::ClassFile c;
    QString error;
    QVERIFY2(jvm::readClass(machine, c, &error), qPrintable(error));
    QCOMPARE(c.name, QByteArray("testmod/Machine"));
    QCOMPARE(c.interfaces, QList<QByteArray>({"testmod/IHasEnergy"}));
    for (qsizetype cut = 0; cut < machine.size(); ++cut) {
      jvm::ClassFile part;
      // A copy of its own size, so that a read past the end is a fault the sanitizers see.
      const QByteArray bytes = machine.left(cut);
      QVERIFY(!jvm::readClass(bytes, part, &error));
    }
    for (qsizetype at = 0; at < machine.size(); ++at) {
      QByteArray changed = machine;
      changed[at] = char(~changed[at]);
      jvm::ClassFile part;
      jvm::readClass(changed, part, &error);  // either way, never past the bytes
    }
  }
};

QTEST_GUILESS_MAIN(TestJarApi)
#include "test_jarapi.moc"
