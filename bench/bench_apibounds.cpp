// The script API's readers and checks on hostile input, each against an ordinary input of the
// same size measured in the same run:
// - a 1.6 MB dump whose types form a supertype chain 4,000 long, against the sample dump
//   repeated under other package names to the same size: reading time;
// - a dump whose Types: section is tens of megabytes of short names: the memory its API holds
//   against its size;
// - a log of 300 MB, nearly all of it one dump's Types: section: read whole, without a signal,
//   the API held within its bound (256 MiB);
// - 1,000 calls that fit none of a method's 20,000 overloads, against 1,000 calls that fit
//   none of a method's 2: the findings' text and the memory they hold.

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include "check/checker.h"
#include "check/syntax.h"
#include "check/typecheck.h"
#include "pack/api.h"
#include "pack/pack.h"
#include "support/benchkit.h"

#ifdef Q_OS_LINUX
#include <malloc.h>
#endif

using namespace tf;
using namespace tf::bench;

namespace {

constexpr int kRuns = 3;

QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return f.readAll();
}

// The bytes the allocator hands out (Linux; 0 elsewhere).
qint64 allocated() {
#ifdef Q_OS_LINUX
  return qint64(mallinfo2().uordblks);
#else
  return 0;
#endif
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

pack::SnapshotPtr readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read the log");
  return pack::readLog(f, f.size());
}

double readingNs(const QString& path, pack::SnapshotPtr* out) {
  std::vector<double> runs;
  for (int i = 0; i < kRuns; ++i) {
    out->reset();
    const qint64 start = nowNs();
    *out = readFile(path);
    runs.push_back(double(nowNs() - start));
  }
  return median(runs);
}

// The sample's dump, its Types: and tree lines repeated under other package names until the
// dump is `size` bytes.
QByteArray scaledSample(const QByteArray& dump, qsizetype size) {
  const qsizetype types = dump.indexOf("\nTypes:\n") + 8;
  const qsizetype typesEnd = dump.indexOf("\n\nGlobals:");
  const qsizetype root = dump.indexOf("\nRoot (Symbol Package):\n") + 24;
  const QByteArray typeLines = dump.mid(types, typesEnd - types + 1);
  QByteArray tree = dump.mid(root);
  tree.truncate(tree.lastIndexOf('\n') + 1);
  const qsizetype copies = std::max<qsizetype>(0, size / dump.size() - 1);
  QByteArray out = dump.left(typesEnd + 1);
  for (qsizetype m = 0; m < copies; ++m)
    out += QByteArray(typeLines).replace("crafttweaker.", "mod" + QByteArray::number(m) + ".");
  out += dump.mid(typesEnd + 1, root - typesEnd - 1) + tree;
  for (qsizetype m = 0; m < copies; ++m)
    out += QByteArray(tree).replace("crafttweaker.", "mod" + QByteArray::number(m) + ".");
  return out;
}

// A dump of `types` types, each inheriting the one before: each type's members include one
// declared by the type before it, as the game lists inherited members.
QByteArray chainDump(int types, qsizetype size) {
  QByteArray out =
      "Bracket Handlers:\ncrafttweaker.mc1120.brackets.BracketHandlerItem, priority: 100\n\n"
      "Types:\n";
  for (int i = 0; i < types; ++i)
    out += "chain.api.J" + QByteArray::number(i) + ": chain.T" + QByteArray::number(i) + "\n";
  out += "\nGlobals:\n\nExpansions:\n\nRoot (Symbol Package):\n\tchain: SymbolPackage: chain\n";
  const qsizetype perType = std::max<qsizetype>(0, (size - out.size()) / types);
  for (int i = 0; i < types; ++i) {
    const QByteArray n = QByteArray::number(i);
    const QByteArray before = QByteArray::number(std::max(0, i - 1));
    QByteArray type = "\t\tT" + n + ": SymbolType: ZenTypeNative: chain.T" + n + "\n";
    type += "\t\t\tMembers: inherited\n\t\t\t\tJavaMethod: public abstract int chain.api.J" +
            before + ".inherited()\n";
    for (int m = 0; type.size() + 48 < perType; ++m)
      type += "\t\t\tMembers: own" + QByteArray::number(m) +
              "\n\t\t\t\tJavaMethod: public abstract int chain.api.J" + n + ".own" +
              QByteArray::number(m) + "(int)\n";
    out += type;
  }
  return out + "[SERVERSTARTED][SERVER][INFO] done\n";
}

// A dump whose Types: section is `size` bytes of short names.
QByteArray shortNamesDump(qsizetype size) {
  QByteArray out = "Bracket Handlers:\nx.B, priority: 1\n\nTypes:\n";
  out.reserve(size + 200);
  for (qint64 i = 0; out.size() < size; ++i) {
    const QByteArray n = QByteArray::number(i, 36);
    out += "j." + n + ": s." + n + "\n";
  }
  return out + "\nGlobals:\n\nExpansions:\n\nRoot (Symbol Package):\n\ts: SymbolPackage: s\n" +
         "[SERVERSTARTED][SERVER][INFO] done\n";
}

qint64 peakResident() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').value(0).toLongLong() << 10;
  return 0;
}

// A log of about 300 MB, read first (its peak is this process's).
void hugeLog(Report& report, const QTemporaryDir& dir) {
  const QString path = dir.filePath("huge.log");
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
      report.fail("could not write the log");
      return;
    }
    f.write("[INITIALIZATION][CLIENT][INFO] a start\n");
    const QByteArray dump = shortNamesDump(qsizetype(300) << 20);
    if (f.write(dump) != dump.size()) {
      report.fail("could not write the log");
      return;
    }
  }
  const qint64 size = QFileInfo(path).size();
  const qint64 before = allocated();
  const qint64 start = nowNs();
  pack::SnapshotPtr s = readFile(path);
  const double took = double(nowNs() - start);
  const qint64 held = allocated() - before;
  const int mark = report.mark();
  if (!s->api() || s->summary().api.overBudgetFrom == 0)
    report.fail("a dump past its bound was taken whole, or not at all");
  if (!report.measured(mark)) return;
  report.figure("300 MB log: size", double(size) / (1 << 20), "MiB");
  report.figure("300 MB log: reading it", took / 1e6, "ms");
  report.figure("300 MB log: the API's types", double(s->summary().api.types), "");
  report.figure("300 MB log: memory held after reading", double(held) / (1 << 20), "MiB");
  report.figure("300 MB log: peak resident while reading", double(peakResident()) / (1 << 20),
                "MiB");
  report.ratio("300 MB log: memory held / its bound (256 MiB)",
               double(held) / double(qint64(256) << 20), 1.0);
  s.reset();
  QFile::remove(path);
}

void chain(Report& report, const QTemporaryDir& dir, const QByteArray& sampleDump) {
  const QByteArray hostile = chainDump(4000, 1600 * 1024);
  const QByteArray plain = scaledSample(sampleDump, hostile.size());
  const QString hostilePath = dir.filePath("chain.log"), plainPath = dir.filePath("plain.log");
  if (!writeFile(hostilePath, hostile) || !writeFile(plainPath, plain)) {
    report.fail("could not write the logs");
    return;
  }
  const int mark = report.mark();
  pack::SnapshotPtr s;
  const double chainNs = readingNs(hostilePath, &s);
  if (!s->api() || s->summary().api.types < 4000) report.fail("the chain's dump was not read");
  const double plainNs = readingNs(plainPath, &s);
  if (!s->api()) report.fail("the sample dump was not read");
  if (!report.measured(mark)) return;
  report.figure("chain: dump size", double(hostile.size()) / (1 << 20), "MiB");
  report.figure("chain: reading the sample dump scaled to its size", plainNs / 1e6, "ms");
  report.figure("chain: reading the dump with a 4,000-long supertype chain", chainNs / 1e6, "ms");
  report.ratio("chain / sample of the same size", chainNs / plainNs, 3.0);
}

void shortNames(Report& report, const QTemporaryDir& dir) {
  const QByteArray dump = shortNamesDump(qsizetype(40) << 20);
  const QString path = dir.filePath("types.log");
  if (!writeFile(path, dump)) {
    report.fail("could not write the log");
    return;
  }
  const qint64 before = allocated();
  pack::SnapshotPtr s = readFile(path);
  const qint64 held = allocated() - before;
  const int mark = report.mark();
  if (!s->api()) report.fail("the dump was not read");
  if (!report.measured(mark)) return;
  report.figure("Types: section of short names: dump size", double(dump.size()) / (1 << 20), "MiB");
  report.figure("Types: section of short names: names read",
                double(s->api() ? s->api()->javaToScript.size() : 0), "");
  report.figure("Types: section of short names: memory held", double(held) / (1 << 20), "MiB");
  report.ratio("Types: section of short names: held / dump size", double(held) / dump.size(), 3.0);
}

// The findings of 1,000 calls of the method that fit none of its overloads.
void overloadFindings(Report& report) {
  const auto measure = [&](int overloads, qint64* outputBytes, qint64* heldBytes) {
    check::ScriptApi api;
    api.fromHtml = true;
    check::ApiType& type = api.types[QStringLiteral("x.Many")];
    type.name = QStringLiteral("x.Many");
    check::ApiMember& m = type.members[QStringLiteral("pick")];
    for (int i = 0; i < overloads; ++i) {
      check::ApiMethod f;
      f.returnType = QStringLiteral("void");
      // Each overload of its own: its last parameter an array nested 1 to 7 deep.
      f.parameters = {QStringLiteral("int"), QStringLiteral("x.Many"),
                      QStringLiteral("int") + QStringLiteral("[]").repeated(i % 7 + 1)};
      f.optional.assign(3, false);
      m.methods.push_back(std::move(f));
    }
    api.packages.insert(QStringLiteral("x"));
    api.globals[QStringLiteral("many")] = {QStringLiteral("many"), QStringLiteral("x.Many"), {}};
    QString script;
    for (int i = 0; i < 1000; ++i) script += QStringLiteral("many.pick(\"no\", %1);\n").arg(i);
    check::SyntaxTree tree;
    check::checkText(script, tree, nullptr);
    const qint64 before = allocated();
    std::vector<check::Problem> problems;
    check::checkApiFindings(tree, &api, problems);
    *heldBytes = allocated() - before;
    *outputBytes = 0;
    for (const check::Problem& p : problems) *outputBytes += check::describe(p).toUtf8().size();
    return problems.size();
  };
  qint64 manyOut = 0, manyHeld = 0, fewOut = 0, fewHeld = 0;
  const int mark = report.mark();
  const size_t many = measure(20000, &manyOut, &manyHeld);
  const size_t few = measure(2, &fewOut, &fewHeld);
  if (many != 1000 || few != 1000) report.fail("not every call was found to fit none");
  if (fewOut <= 0 || fewHeld <= 0) report.fail("nothing measured of the calls to 2 overloads");
  if (!report.measured(mark)) return;
  report.figure("no form fits, 20,000 overloads: findings' text", double(manyOut) / 1024, "KiB");
  report.figure("no form fits, 2 overloads: findings' text", double(fewOut) / 1024, "KiB");
  report.ratio("no form fits: text, 20,000 overloads / 2", double(manyOut) / double(fewOut), 10.0);
  report.figure("no form fits, 20,000 overloads: memory held", double(manyHeld) / (1 << 20), "MiB");
  report.figure("no form fits, 2 overloads: memory held", double(fewHeld) / (1 << 20), "MiB");
  report.ratio("no form fits: memory, 20,000 overloads / 2", double(manyHeld) / double(fewHeld),
               10.0);
}

}  // namespace

int main(int argc, char** argv) {
  headlessUnlessChosen();
  QCoreApplication app(argc, argv);
  Report report("script API on hostile dumps and calls: time and memory against ordinary ones");
  QTemporaryDir dir;
  const QByteArray log = readAll(QStringLiteral(TESSAFORM_API_SAMPLE "/crafttweaker.log"));
  const QByteArray sampleDump = log.mid(log.indexOf("\nBracket Handlers:") + 1);
  hugeLog(report, dir);
  chain(report, dir, sampleDump);
  shortNames(report, dir);
  overloadFindings(report);
  return report.exitCode();
}
