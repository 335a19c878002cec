// The pack's script API: reading the dump of "/ct dumpzs log" from crafttweaker.log against
// reading and splitting the same file into lines, and the memory the API read from it holds
// against the dump's size. Measured on the sample dump (CraftTweaker alone) and on a large pack's
// shape: the sample's types and tree repeated under 20 other packages, as 20 mods would add
// theirs. The html dump's reading is shown beside it. All in one run.

#include <QFile>
#include <QTemporaryDir>

#include "pack/api.h"
#include "pack/pack.h"
#include "support/benchkit.h"

#ifdef Q_OS_LINUX
#include <malloc.h>
#endif

using namespace tf;
using namespace tf::bench;

namespace {

constexpr int kRuns = 5;
constexpr int kMods = 20;

QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return f.readAll();
}

// The dump of the sample log, from its first section on.
QByteArray sampleDump(const QByteArray& log) { return log.mid(log.indexOf("\nBracket Handlers:")); }

// The sample dump with its Types: and tree lines repeated under kMods other package names.
QByteArray largeDump(const QByteArray& dump) {
  const qsizetype types = dump.indexOf("\nTypes:\n") + 8;
  const qsizetype typesEnd = dump.indexOf("\n\nGlobals:");
  const qsizetype root = dump.indexOf("\nRoot (Symbol Package):\n") + 24;
  const QByteArray typeLines = dump.mid(types, typesEnd - types + 1);
  QByteArray tree = dump.mid(root);
  tree.truncate(tree.lastIndexOf('\n') + 1);
  QByteArray out = dump.left(typesEnd + 1);
  for (int m = 0; m < kMods; ++m)
    out += QByteArray(typeLines).replace("crafttweaker.", "mod" + QByteArray::number(m) + ".");
  out += dump.mid(typesEnd + 1, root - typesEnd - 1) + tree;
  for (int m = 0; m < kMods; ++m)
    out += QByteArray(tree).replace("crafttweaker.", "mod" + QByteArray::number(m) + ".");
  return out + "[SERVERSTARTED][SERVER][INFO] done\n";
}

double linesNs(const QString& path) {
  const qint64 start = nowNs();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read the log");
  qsizetype n = 0;
  while (!f.atEnd()) n += f.readLine().isEmpty() ? 0 : 1;
  if (n == 0) qFatal("no lines");
  return double(nowNs() - start);
}

pack::SnapshotPtr readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read the log");
  return pack::readLog(f, f.size());
}

// The bytes the allocator hands out (Linux; 0 elsewhere).
qint64 allocated() {
#ifdef Q_OS_LINUX
  return qint64(mallinfo2().uordblks);
#else
  return 0;
#endif
}

void measure(Report& report, const char* name, const QString& path, qint64 dumpBytes,
             qsizetype types) {
  std::vector<double> plain, reading;
  pack::SnapshotPtr s;
  for (int i = 0; i < kRuns; ++i) {
    plain.push_back(linesNs(path));
    s.reset();
    const qint64 start = nowNs();
    s = readFile(path);
    reading.push_back(double(nowNs() - start));
  }
  const QByteArray prefix(name);
  if (!s->api() || s->summary().api.types < types) {
    report.fail(QByteArray(prefix + ": the dump was not read whole, types: " +
                           QByteArray::number(s->api() ? s->summary().api.types : -1))
                    .constData());
    return;
  }
  report.figure(QByteArray(prefix + ": dump size").constData(), double(dumpBytes) / (1 << 20),
                "MiB");
  report.figure(QByteArray(prefix + ": types").constData(), double(s->summary().api.types), "");
  report.figure(QByteArray(prefix + ": method overloads").constData(),
                double(s->summary().api.methods), "");
  report.figure(QByteArray(prefix + ": splitting into lines").constData(), median(plain) / 1e6,
                "ms");
  report.figure(QByteArray(prefix + ": reading the dump").constData(), median(reading) / 1e6, "ms");
  report.ratio(QByteArray(prefix + ": reading / splitting into lines").constData(),
               median(reading) / median(plain), 3.0);
  // What the API holds: the allocator's count before and after reading it once more, the
  // reading's own buffers gone.
  s.reset();
  const qint64 before = allocated();
  s = readFile(path);
  const qint64 held = allocated() - before;
  report.figure(QByteArray(prefix + ": memory held by the API (counted)").constData(),
                double(pack::heldBytes(*s->api())) / (1 << 20), "MiB");
  if (held > 0) {
    report.figure(QByteArray(prefix + ": memory held by the API (allocator)").constData(),
                  double(held) / (1 << 20), "MiB");
    report.ratio(QByteArray(prefix + ": memory held / the dump's size").constData(),
                 double(held) / double(dumpBytes), 3.0);
  } else {
    report.ratio(QByteArray(prefix + ": memory held (counted) / the dump's size").constData(),
                 double(pack::heldBytes(*s->api())) / double(dumpBytes), 3.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  headlessUnlessChosen();
  QCoreApplication app(argc, argv);
  Report report("script API: reading the game's dump, the memory it holds");
  QTemporaryDir dir;
  const QByteArray log = readAll(QStringLiteral(TESSAFORM_API_SAMPLE "/crafttweaker.log"));
  const QByteArray dump = sampleDump(log);
  const QByteArray large = largeDump(dump);
  const QString samplePath = dir.filePath("sample.log");
  const QString largePath = dir.filePath("large.log");
  {
    QFile a(samplePath), b(largePath);
    if (!a.open(QIODevice::WriteOnly) || a.write(dump) != dump.size() ||
        !b.open(QIODevice::WriteOnly) || b.write(large) != large.size()) {
      report.fail("could not write the logs");
      return report.exitCode();
    }
  }
  measure(report, "sample", samplePath, dump.size(), 240);
  measure(report, "20 mods", largePath, large.size(), 200 * kMods);

  // The html dump: read whole (its 12 lines split in no time), for comparison only.
  const QByteArray html =
      readAll(QStringLiteral(TESSAFORM_API_SAMPLE "/crafttweaker_dump/tree3.html"));
  std::vector<double> htmlRuns, marksRuns;
  for (int i = 0; i < kRuns; ++i) {
    qint64 start = nowNs();
    const pack::HtmlDumpReading r = pack::readHtmlDump(html);
    htmlRuns.push_back(double(nowNs() - start));
    if (!r.dump || r.optionalMarks == 0) report.fail("the html dump was not read");
    pack::SnapshotPtr s = readFile(samplePath);
    check::ScriptApi api = *s->api();
    start = nowNs();
    pack::applyHtmlMarks(html, api);
    marksRuns.push_back(double(nowNs() - start));
  }
  report.figure("html: size", double(html.size()) / (1 << 20), "MiB");
  report.figure("html: reading it as the whole API", median(htmlRuns) / 1e6, "ms");
  report.figure("html: taking its optional marks onto the log's API", median(marksRuns) / 1e6,
                "ms");
  return report.exitCode();
}
