// The floor of the start-up benchmark: a Qt Widgets program that shows one empty window of the
// main window's size, prints how long that took from creating the application object, and its
// peak memory, then ends. With --label the window holds one label with a Chinese caption: the
// cost of the first text that any window shows (Qt's font database and a CJK fallback font).

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QWidget>

#include "support/painted.h"

int main(int argc, char* argv[]) {
  QElapsedTimer clock;
  clock.start();
  QApplication app(argc, argv);
  QWidget window;
  window.resize(554, 449);
  if (argc > 1 && qstrcmp(argv[1], "--label") == 0)
    (new QLabel(QStringLiteral("功能"), &window))->setGeometry(8, 56, 304, 32);
  window.show();
  return tf::bench::waitUntilPainted(window, [&clock] { tf::bench::reportShown(clock); }) ? 0 : 2;
}
