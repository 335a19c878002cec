#pragma once
// A monotonic clock and waiting for a window's first paint; Qt only, so that the minimal
// program of the start-up benchmark can use it without linking anything of Tessaform.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

// The peak memory, asked of the system (the minimal program links nothing of Tessaform's).
#ifdef Q_OS_WIN
#include <psapi.h>
#include <windows.h>
#else
#include <sys/resource.h>
#endif

namespace tf::bench {

inline qint64 nowNs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock.nsecsElapsed();
}

// Waits until w has been painted once and that paint has ended (its flush to the screen
// included); false after ten seconds without a paint. painted, when given, is called the moment
// the paint has ended: before whatever the window's own handlers queued during the paint (a
// zero timer queued by the first handler of the paint runs before those queued after it).
inline bool waitUntilPainted(QWidget& w, const std::function<void()>& painted = {}) {
  struct PaintSpy : QObject {
    bool seen = false;
    bool ended = false;
    std::function<void()> painted;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && !seen) {
        seen = true;
        QTimer::singleShot(0, this, [this] {
          ended = true;
          if (painted) painted();
        });
      }
      return false;
    }
  } spy;
  spy.painted = painted;
  w.installEventFilter(&spy);  // installed last, so it sees the paint first
  const qint64 deadline = nowNs() + 10'000'000'000LL;
  while (!spy.ended && nowNs() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  w.removeEventFilter(&spy);
  return spy.ended;
}

// What a child of the start-up benchmark prints the moment its window's first paint has ended:
// the time since clock started and its peak memory. The parent times the process until this
// line arrives.
inline void reportShown(const QElapsedTimer& clock) {
  const qint64 shownNs = clock.nsecsElapsed();
#ifdef Q_OS_WIN
  PROCESS_MEMORY_COUNTERS counters{};
  ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
  const long peakKb = long(counters.PeakWorkingSetSize / 1024);
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const long peakKb = usage.ru_maxrss;
#endif
  std::printf("shown_ns=%lld maxrss_kb=%ld\n", static_cast<long long>(shownNs), peakKb);
  std::fflush(stdout);
}

}  // namespace tf::bench
