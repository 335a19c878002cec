// The pack: reading a large game log against reading and splitting the same file into lines,
// the memory the lists hold against the log's size, and one keystroke's matching over 100,000
// ids against a plain case-insensitive substring scan of the same ids. Then a log of 3,000,000
// items (after an earlier copy of 1,000,000): reading it against splitting it into lines, the
// peak memory of reading it and of reading it again beside the lists in use, and checking a
// script of 50 unknown ids (each with its suggestions) against one of 50 known ids, the pack
// read each time, as the command line does. All in one run.

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include "pack/pack.h"
#include "pack/packcommand.h"
#include "pack/resolver.h"
#include "support/benchkit.h"
#include "support/packlog.h"

#ifdef Q_OS_LINUX
#include <malloc.h>
#endif

using namespace tf;
using namespace tf::bench;

namespace {

constexpr int kRuns = 5;

double linesNs(const QString& path, qsizetype* lines) {
  const qint64 start = nowNs();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read the log");
  qsizetype n = 0;
  while (!f.atEnd()) {
    const QByteArray line = f.readLine();
    n += line.isEmpty() ? 0 : 1;
  }
  *lines = n;
  return double(nowNs() - start);
}

// The process's peak resident memory since the last reset, in bytes (Linux; 0 elsewhere).
qint64 peakResident() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').value(0).toLongLong() << 10;
  return 0;
}
qint64 resident() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toLongLong() << 10;
  return 0;
}
// Starts a new peak at the present resident size.
bool resetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// A script of one line per id, each removing the item's recipes.
QString writeScript(const QString& path, const QStringList& ids) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write the script");
  for (const QString& id : ids) f.write("recipes.remove(<" + id.toUtf8() + ">);\n");
  return path;
}

double checkNs(const QString& game, const QString& script, int* exitCode) {
  QString outText, errText;
  QTextStream out(&outText), err(&errText);
  const qint64 start = nowNs();
  *exitCode = packcli::runCheckWithPack({"--check", "--pack", game, script}, out, err);
  return double(nowNs() - start);
}

void scale(Report& report, const QTemporaryDir& dir) {
#ifdef Q_OS_LINUX
  // Freed blocks go back to the system, so that resident memory follows what is held.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024);
#endif
  const QString game = dir.filePath(QStringLiteral("large"));
  constexpr int kEarlier = 1'000'000, kLast = 3'000'000;
  const qint64 size = writeItemCopies(game, kEarlier, kLast);
  if (size < 0) {
    report.fail("could not write the large log");
    return;
  }
  const QString log = game + QStringLiteral("/crafttweaker.log");
  report.figure("large log: items in the last copy", kLast, "");
  report.figure("large log: size", double(size) / (1 << 20), "MiB");
  std::vector<double> plain, reading;
  qsizetype lines = 0;
  linesNs(log, &lines);
  pack::SnapshotPtr snapshot;
  for (int r = 0; r < 3; ++r) {
    plain.push_back(linesNs(log, &lines));
    snapshot.reset();
    const qint64 start = nowNs();
    snapshot = pack::readPack(game);
    reading.push_back(double(nowNs() - start));
  }
  if (snapshot->list(pack::Kind::Item).size() != kLast) {
    report.fail("the large log's last copy was not read whole");
    return;
  }
  report.figure("large log: splitting into lines", median(plain) / 1e6, "ms");
  report.figure("large log: reading the lists", median(reading) / 1e6, "ms");
  report.ratio("large log: reading / splitting into lines", median(reading) / median(plain), 3.0);

  // Peak memory: reading with nothing else held, then reading again beside the lists in use.
  const qint64 oneCopy = snapshot->heldBytes();
  report.figure("large log: memory held by the lists", double(oneCopy) / (1 << 20), "MiB");
  snapshot.reset();
  const qint64 before = resident();
  if (before > 0 && resetPeak()) {
    snapshot = pack::readPack(game);
    const qint64 peak = peakResident() - before;
    report.figure("large log: peak memory while reading", double(peak) / (1 << 20), "MiB");
    report.ratio("large log: peak while reading / the log's size", double(peak) / double(size),
                 2.0);
    const qint64 held = resident();
    resetPeak();
    pack::ReadOptions again;
    again.previous = snapshot;
    pack::SnapshotPtr second = pack::readPack(game, again);
    const qint64 peakAgain = peakResident() - before;
    second.reset();
    report.figure("large log: peak memory reading again beside it", double(peakAgain) / (1 << 20),
                  "MiB");
    report.ratio("large log: peak reading again / one copy held",
                 double(peakAgain) / double(std::max<qint64>(1, held - before)), 1.5);
  } else {
    report.skip("peak memory: no /proc/self/clear_refs here");
  }

  // Suggestions: each unknown id against the lists in use, then whole checks as the command line
  // runs them (the pack read each time).
  QStringList known, unknown;
  for (int i = 0; i < 50; ++i) {
    const int item = (i * 59'999) % kLast;
    const QString id = QStringLiteral("mod%1:m%2").arg(item % 7).arg(item / 16) +
                       (item % 16 ? QStringLiteral(":%1").arg(item % 16) : QString());
    known.append(id);
    QString wrong = id;
    wrong.insert(5, u'x');  // a slip after the mod's name
    unknown.append(wrong);
  }
  // The first unknown id builds the suggestions' index; the others use it.
  const pack::PackResolver resolver(snapshot);
  qint64 start = nowNs();
  qsizetype suggestions = resolver.resolve(unknown.first()).args.size() - 1;
  const double first = double(nowNs() - start) / 1e6;
  start = nowNs();
  for (const QString& id : unknown.mid(1)) suggestions += resolver.resolve(id).args.size() - 1;
  const double each = double(nowNs() - start) / 1e6 / double(unknown.size() - 1);
  report.figure("suggestions found for 50 unknown ids", double(suggestions), "");
  report.figure("large log: the first unknown id (builds the index)", first, "ms");
  report.figure("large log: each further unknown id's suggestions", each, "ms");
  if (each > 20.0) report.fail("an unknown id's suggestions took more than 20 ms");
  if (suggestions < 50) report.fail("unknown ids were not given their near ids");
  snapshot.reset();
  const QString knownScript = writeScript(dir.filePath(QStringLiteral("known.zs")), known);
  const QString unknownScript = writeScript(dir.filePath(QStringLiteral("unknown.zs")), unknown);
  int knownExit = 0, unknownExit = 0;
  std::vector<double> knownRuns, unknownRuns;
  for (int r = 0; r < 3; ++r) {
    knownRuns.push_back(checkNs(game, knownScript, &knownExit));
    unknownRuns.push_back(checkNs(game, unknownScript, &unknownExit));
  }
  if (knownExit != 0 || unknownExit != 1) report.fail("the checks did not judge the ids");
  report.figure("large log: checking 50 known ids", median(knownRuns) / 1e6, "ms");
  report.figure("large log: checking 50 unknown ids", median(unknownRuns) / 1e6, "ms");
  report.ratio("large log: 50 unknown ids / 50 known ids", median(unknownRuns) / median(knownRuns),
               2.0);
}

}  // namespace

int main(int argc, char* argv[]) {
  headlessUnlessChosen();
  QCoreApplication app(argc, argv);
  Report report("pack: reading a large log, the lists' memory, one keystroke's matching");
  QTemporaryDir dir;
  const QString game = dir.filePath(QStringLiteral("game"));
  const qint64 size = writeLargePack(game);
  if (size < 0) {
    report.fail("could not write the log");
    return report.exitCode();
  }
  const QString log = game + QStringLiteral("/crafttweaker.log");

  std::vector<double> plain, reading;
  pack::SnapshotPtr snapshot;
  qsizetype lines = 0;
  linesNs(log, &lines);  // the file into the page cache
  for (int r = 0; r < kRuns; ++r) {
    plain.push_back(linesNs(log, &lines));
    const qint64 start = nowNs();
    snapshot = pack::readPack(game);
    reading.push_back(double(nowNs() - start));
  }
  if (snapshot->list(pack::Kind::Item).size() != kPackItems ||
      snapshot->list(pack::Kind::Liquid).size() != kPackLiquids ||
      snapshot->list(pack::Kind::OreName).size() != kPackOreNames) {
    report.fail("the log's lists were not read whole");
    return report.exitCode();
  }
  report.figure("log size", double(size) / (1 << 20), "MiB");
  report.figure("reading and splitting into lines", median(plain) / 1e6, "ms");
  report.figure("reading the pack's lists", median(reading) / 1e6, "ms");
  report.ratio("reading the lists / splitting into lines", median(reading) / median(plain), 3.0);
  report.figure("memory held by the lists", double(snapshot->heldBytes()) / (1 << 20), "MiB");
  report.ratio("memory held / log size", double(snapshot->heldBytes()) / double(size), 3.0);

  // One keystroke: the popup's matching against a plain scan of the same 100,000 ids.
  const pack::KindList& items = snapshot->list(pack::Kind::Item);
  QStringList ids;
  ids.reserve(items.size());
  for (qsizetype i = 0; i < items.size(); ++i) ids.append(items.id(i).toString());
  const QStringList queries = {"m", "material_12", "STONE", "锇", "ingot", "zzz", "Copper"};
  std::vector<double> scan, matching;
  qsizetype sink = 0;
  for (int r = 0; r < kRuns; ++r) {
    for (const QString& q : queries) {
      qint64 start = nowNs();
      qsizetype found = 0;
      for (const QString& id : ids)
        if (id.contains(q, Qt::CaseInsensitive)) ++found;
      scan.push_back(double(nowNs() - start));
      start = nowNs();
      sink += qsizetype(snapshot->match(pack::kindBit(pack::Kind::Item), q, 50).size());
      matching.push_back(double(nowNs() - start));
      sink += found;
    }
  }
  report.figure("plain substring scan, one keystroke", median(scan) / 1e6, "ms");
  report.figure("matching ids and names, one keystroke", median(matching) / 1e6, "ms");
  report.ratio("matching / plain scan", median(matching) / median(scan), 3.0);
  if (sink == 0) report.fail("nothing matched");
  snapshot.reset();
  scale(report, dir);
  return report.exitCode();
}
