// tessaform-screenshot WINDOW OUT.png [STEP...]: builds one window of the program by its name,
// takes the steps a user would, and saves a picture of it. scripts/screenshots.sh makes the
// documentation's pictures with it under a virtual X server. The steps, in the order given:
//
//   --pack GAMEDIR        reads the game folder's lists, as the pack window does
//   --set CONTROL=TEXT    puts TEXT in a box (a combo box takes its declared item)
//   --click CONTROL       presses a button, and waits until it can be pressed again
//
// Without steps, the window is pictured as it opens.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTextStream>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/windowicon.h"
#include "ui/fakeplatform.h"
#include "ui/formwindow.h"
#include "ui/language.h"
#include "ui/packservice.h"
#include "ui/registry.h"

namespace {

// Runs events for the given time, or until done() holds.
void runEvents(int ms, const std::function<bool()>& done = {}) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < ms && !(done && done()))
    QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Takes one step on the window; false with a message when it cannot.
bool takeStep(tf::FormWindow& window, const QString& option, const QString& value,
              QTextStream& err) {
  if (option == QLatin1String("--pack")) {
    tf::PackService::instance().load(value);
    if (!tf::PackService::instance().waitUntilLoaded(60000) ||
        !tf::PackService::instance().snapshot()) {
      err << "the game folder " << value << " could not be read\n";
      return false;
    }
    runEvents(300);
    return true;
  }
  const QString name = option == QLatin1String("--set") ? value.section(u'=', 0, 0) : value;
  const auto& controls = window.declaration().controls;
  if (std::none_of(controls.begin(), controls.end(),
                   [&name](const tf::ControlDeclaration& c) { return c.name == name; })) {
    err << window.windowName() << " has no control named " << name << "\n";
    return false;
  }
  if (option == QLatin1String("--set")) {
    window.setText(name, value.section(u'=', 1));
    // A script box checks once typing pauses.
    runEvents(800);
    return true;
  }
  if (option == QLatin1String("--click")) {
    auto* button = qobject_cast<QAbstractButton*>(window.control(name));
    if (!button) {
      err << name << " is not a button\n";
      return false;
    }
    button->click();
    // A button that starts work in the background is pressable again once the work is done.
    runEvents(200);
    runEvents(60000, [button] { return button->isEnabled(); });
    runEvents(300);
    return true;
  }
  err << "unknown step " << option << "\n";
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tessaform"));
  tf::setProgramIdentity();
  tf::useSystemLanguage();  // as the program does: LANG and the other locale variables decide
  QTextStream err(stderr);

  const QStringList args = QApplication::arguments();
  if (args.size() < 3 || args.size() % 2 == 0) {
    err << "usage: tessaform-screenshot WINDOW OUT.png [--pack GAMEDIR] [--set CONTROL=TEXT] "
           "[--click CONTROL]...\nwindows: "
        << tf::registeredWindows().join(QStringLiteral(" ")) << "\n";
    return 2;
  }
  const QString& name = args.at(1);
  const QString& out = args.at(2);

  // A platform that never waits on a user, so that a notice a window shows as it opens cannot
  // hold the picture up.
  tf::FakePlatform quiet;
  tf::setPlatform(&quiet);

  std::unique_ptr<tf::FormWindow> window = tf::buildWindow(name);
  if (!window) {
    err << "no window is named " << name
        << "; windows: " << tf::registeredWindows().join(QStringLiteral(" ")) << "\n";
    return 1;
  }
  window->show();
  runEvents(5000, [&window] { return window->windowHandle()->isExposed(); });
  QApplication::processEvents();

  for (qsizetype i = 3; i + 1 < args.size(); i += 2) {
    if (!takeStep(*window, args.at(i), args.at(i + 1), err)) return 1;
  }
  QApplication::processEvents();

  const QPixmap picture = window->grab();
  window.reset();
  tf::PackService::instance().reset();
  tf::setPlatform(nullptr);
  if (!picture.save(out, "PNG")) {
    err << "cannot write " << out << "\n";
    return 1;
  }
  return 0;
}
