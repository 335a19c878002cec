// Start: the whole process, from spawning it until the main window has been painted once (the
// child says so on its output the moment it is painted; the time is taken by this program), and
// the peak memory at that moment, against a minimal Qt Widgets program that shows one window of the
// same size with one Chinese label: any Chinese interface pays for setting up its fonts. The
// same program with an empty window is shown for comparison. All run as fresh child processes,
// in turns, in the same run.
//
// Run with --child it is the program's start itself, as main() does it, and prints its figures.

#include <QElapsedTimer>
#include <QIcon>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include "app/windowicon.h"
#include "forms/values.h"
#include "support/benchkit.h"
#include "support/packlog.h"
#include "ui/language.h"
#include "ui/packservice.h"
#include "ui/registry.h"

using namespace tf;
using namespace tf::bench;

namespace {

constexpr int kRuns = 9;

// Qt's platform, except that no message box waits for a user (the New Year's greeting).
class NoWaitingPlatform : public QtPlatform {
 public:
  void showMessage(QWidget*, const QString&, int, const QString&) override {}
};

// The program's settings, in the test-only place that the child reads them from.
void useTestSettings() {
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication::setOrganizationName(QStringLiteral("tessaform"));
  QCoreApplication::setApplicationName(QStringLiteral("tessaform"));
}

// The start as main() does it, with the pack the parent left remembered in the settings.
int child(int argc, char* argv[]) {
  QElapsedTimer clock;
  clock.start();
  QApplication app(argc, argv);
  useTestSettings();
  useLanguage(QStringLiteral("zh_CN"));  // as on a Chinese desktop, whose start it measures
  qAddPostRoutine(tf::resetValues);
  NoWaitingPlatform platform;
  setPlatform(&platform);
  std::unique_ptr<FormWindow> mainWindow = buildWindow(QStringLiteral("MainWindow"));
  setProgramIdentityAfterFirstPaint(*mainWindow);
  mainWindow->show();
  PackService::instance().loadRemembered();  // as main() does: in the background
  if (!waitUntilPainted(*mainWindow, [&clock] { reportShown(clock); })) return 2;
  setPlatform(nullptr);
  return 0;
}

struct Start {
  double shownNs = 0;
  double maxRssKb = 0;
};

// Leaves the pack remembered for the next start of the child (none when empty), as a user's
// next run after choosing a pack. Written here: the program itself only reads it at its start.
void rememberPack(const QString& game) {
  QSettings().setValue(QStringLiteral("pack/folder"), game);
}

bool runChild(const QString& program, const QStringList& args, Start& out) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  p.start(program, args);
  // Spawn to first paint: the time the child's line arrives, whatever its start-up did before
  // its own clock began (loading libraries, the dynamic linker).
  QByteArray output;
  qint64 paintedNs = -1;
  while (paintedNs < 0 && p.waitForReadyRead(60'000)) {
    output += p.readAllStandardOutput();
    if (output.contains('\n')) paintedNs = clock.nsecsElapsed();
  }
  if (!p.waitForFinished(60'000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return false;
  output += p.readAllStandardOutput();
  static const QRegularExpression figures(QStringLiteral("shown_ns=(\\d+) maxrss_kb=(\\d+)"));
  const QRegularExpressionMatch m = figures.match(QString::fromLatin1(output));
  if (!m.hasMatch() || paintedNs < 0) return false;
  out.shownNs = double(paintedNs);
  out.maxRssKb = m.captured(2).toDouble();
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  headlessUnlessChosen();
  if (argc > 1 && qstrcmp(argv[1], "--child") == 0) return child(argc, argv);

  QCoreApplication app(argc, argv);
  useTestSettings();
  Report report("start: spawning the process to the main window painted once, and peak memory");
  const QString self = QCoreApplication::applicationFilePath();
  const QString minimal = QStringLiteral(TESSAFORM_MINIMAL_WINDOW);
  std::vector<double> ownNs, ownKb, minimalNs, minimalKb, labelNs, labelKb, packNs;
  QTemporaryDir packDir;
  const QString game = packDir.filePath(QStringLiteral("game"));
  if (writeLargePack(game) < 0) {
    report.fail("could not write the remembered pack");
    return report.exitCode();
  }
  Start s;
  rememberPack(QString());
  // One start of each first, so that all find the libraries in the page cache.
  if (!runChild(self, {QStringLiteral("--child")}, s) || !runChild(minimal, {}, s) ||
      !runChild(minimal, {QStringLiteral("--label")}, s)) {
    report.fail("a child program did not start and show its window");
    return report.exitCode();
  }
  for (int r = 0; r < kRuns; ++r) {
    if (!runChild(self, {QStringLiteral("--child")}, s)) report.fail("Tessaform's start failed");
    ownNs.push_back(s.shownNs);
    ownKb.push_back(s.maxRssKb);
    if (!runChild(minimal, {}, s)) report.fail("the minimal program failed");
    minimalNs.push_back(s.shownNs);
    minimalKb.push_back(s.maxRssKb);
    if (!runChild(minimal, {QStringLiteral("--label")}, s)) report.fail("the label program failed");
    labelNs.push_back(s.shownNs);
    labelKb.push_back(s.maxRssKb);
    rememberPack(game);
    if (!runChild(self, {QStringLiteral("--child")}, s))
      report.fail("Tessaform's start with a pack failed");
    rememberPack(QString());
    packNs.push_back(s.shownNs);
  }
  report.figure("Tessaform: main window shown after", median(ownNs) / 1e6, "ms");
  report.figure("minimal program: empty window shown after", median(minimalNs) / 1e6, "ms");
  report.figure("minimal program, one Chinese label: shown after", median(labelNs) / 1e6, "ms");
  report.figure("Tessaform: peak memory", median(ownKb) / 1024, "MiB");
  report.figure("minimal program: peak memory", median(minimalKb) / 1024, "MiB");
  report.figure("minimal program, one Chinese label: peak memory", median(labelKb) / 1024, "MiB");
  report.ratio("start time, Tessaform / one Chinese label", median(ownNs) / median(labelNs), 1.3);
  report.ratio("peak memory, Tessaform / one Chinese label", median(ownKb) / median(labelKb), 1.3);
  report.note("with the font set-up that any Chinese text pays, against an empty window:");
  report.ratio("start time, Tessaform / empty window", median(ownNs) / median(minimalNs));
  report.ratio("peak memory, Tessaform / empty window", median(ownKb) / median(minimalKb));
  report.figure("Tessaform with a remembered 100,000-item pack: shown after", median(packNs) / 1e6,
                "ms");
  report.ratio("start time with that pack, Tessaform / one Chinese label",
               median(packNs) / median(labelNs), 1.3);
  report.ratio("start time with that pack / without", median(packNs) / median(ownNs));
  return report.exitCode();
}
