#include "app/windowicon.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tf {

QIcon programIcon() {
  // Each picture in the icon folder is one size of the icon; QIcon reads its size from it.
  QIcon icon;
  const QDir folder(QStringLiteral(":/assets/icons"));
  for (const QString& file : folder.entryList({QStringLiteral("*.png")}, QDir::Files))
    icon.addFile(folder.filePath(file));
  return icon;
}

void setProgramIdentity() {
  QApplication::setWindowIcon(programIcon());
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
}

namespace {

// Sets the application's icon once the window it watches has been painted, or is gone.
class IconAfterPaint : public QObject {
 public:
  explicit IconAfterPaint(QWidget& first) : QObject(qApp), first_(&first) {
    first.installEventFilter(this);
    connect(&first, &QObject::destroyed, this, &IconAfterPaint::setIcon);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == first_ && event->type() == QEvent::Paint) {
      first_->removeEventFilter(this);
      QTimer::singleShot(0, this, &IconAfterPaint::setIcon);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void setIcon() {
    if (done_) return;
    done_ = true;
    if (first_) first_->removeEventFilter(this);
    QApplication::setWindowIcon(programIcon());
    deleteLater();
  }

  QPointer<QWidget> first_;
  bool done_ = false;
};

}  // namespace

void setProgramIdentityAfterFirstPaint(QWidget& first) {
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
  new IconAfterPaint(first);
}

}  // namespace tf
