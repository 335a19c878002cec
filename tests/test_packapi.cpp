// The pack's script API read from the game's dumps: the sample game folder (the log's dump and
// the html dump of CraftTweaker's own registry), the html alone, the log alone, damaged dumps,
// and the dump kept across game starts. No windows.

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "pack/api.h"
#include "pack/pack.h"
#include "pack/resolver.h"

using namespace tf::pack;
using tf::check::ApiMember;
using tf::check::ApiMethod;
using tf::check::ApiOrigin;
using tf::check::ApiType;
using tf::check::ScriptApi;

namespace {

const QString kGame = QStringLiteral(TESSAFORM_TEST_DATA "/api/game");

QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) qFatal("a sample file is missing");
  return f.readAll();
}
QByteArray sampleLog() { return readAll(kGame + "/crafttweaker.log"); }
QByteArray sampleHtml() { return readAll(kGame + "/crafttweaker_dump/tree3.html"); }

// Writes the file as the game left it some time ago (a log no longer being written).
void writeFile(const QString& path, const QByteArray& bytes,
               const QDateTime& written = QDateTime::currentDateTime().addSecs(-60)) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write a file");
  f.write(bytes);
  f.setFileTime(written, QFileDevice::FileModificationTime);
}

// A game folder with the given log and html dump (none when empty).
QString gameFolder(const QTemporaryDir& dir, const QByteArray& log, const QByteArray& html) {
  const QString game = dir.filePath("game");
  QDir().mkpath(game + "/scripts");
  writeFile(game + "/crafttweaker.log", log);
  if (!html.isEmpty()) writeFile(game + "/crafttweaker_dump/tree3.html", html);
  return game;
}

SnapshotPtr readBytes(const QByteArray& log) {
  QByteArray copy = log;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  return readLog(buffer, copy.size());
}

// The overloads of a member, each as "(p1, p2?)": an optional parameter is marked "?" after it.
QStringList overloads(const ScriptApi& api, const QString& type, const QString& member,
                      bool isStatic = false) {
  QStringList out;
  const ApiType t = api.types.value(type);
  const ApiMember m = (isStatic ? t.statics : t.members).value(member);
  for (const ApiMethod& f : m.methods) {
    QStringList params;
    for (qsizetype i = 0; i < f.parameters.size(); ++i)
      params.append(f.parameters[i] +
                    (size_t(i) < f.optional.size() && f.optional[size_t(i)] ? "?" : ""));
    out.append(u'(' + params.join(u", ") + u')');
  }
  out.sort();
  return out;
}

const QString kShapedWithName =
    "(string, crafttweaker.item.IItemStack, crafttweaker.item.IIngredient[][], "
    "crafttweaker.recipes.IRecipeFunction?, crafttweaker.recipes.IRecipeAction?)";
const QString kShaped =
    "(crafttweaker.item.IItemStack, crafttweaker.item.IIngredient[][], "
    "crafttweaker.recipes.IRecipeFunction?, crafttweaker.recipes.IRecipeAction?)";

}  // namespace

class PackApi : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The sample game folder: the log's dump gives the types, the html the optional marks.
  void readsTheSampleGameFolder() {
    QTemporaryDir dir;
    const SnapshotPtr s = readPack(gameFolder(dir, sampleLog(), sampleHtml()));
    const ApiSummary& summary = s->summary().api;
    QVERIFY(s->api());
    const ScriptApi& api = *s->api();
    QCOMPARE(summary.source, ApiSource::Log);
    QVERIFY(summary.htmlMarks);
    QCOMPARE(summary.unreadable, 0);
    QVERIFY(summary.missingSections.isEmpty());
    QCOMPARE(overloads(api, "crafttweaker.recipes.IRecipeManager", "addShaped"),
             QStringList({kShaped, kShapedWithName}));
  }
};

QTEST_MAIN(PackApi)
#include "test_packapi.moc"
