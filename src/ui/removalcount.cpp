/*
 * Keeps a remove row's count label current: each edit or combo box named in watched, and each new
 * pack snapshot, recounts the row's line against the current snapshot.
 */
#include "ui/removalcount.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "check/checker.h"
#include "effects/findings.h"
#include "ui/formwindow.h"
#include "ui/packservice.h"

namespace tf {

void showRemovalCount(FormWindow& f, const QString& label, const QStringList& watched,
                      std::function<QString()> line) {
  auto* shown = qobject_cast<QLabel*>(f.control(label));
  if (!shown) return;
  const auto update = [shown, line] {
    const pack::SnapshotPtr pack = PackService::instance().snapshot();
    // Any negative count, including the -1 used when no pack is loaded, leaves the label empty.
    const int count = pack ? effects::removalCount(*pack, line()) : -1;
    shown->setText(count < 0 ? QString() : check::removesRecipes(count));
  };
  for (const QString& name : watched) {
    QWidget* w = f.control(name);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
      QObject::connect(edit, &QLineEdit::textChanged, shown, update);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
      QObject::connect(combo, &QComboBox::currentTextChanged, shown, update);
  }
  // The label is the context object, so these connections end when it is destroyed.
  QObject::connect(&PackService::instance(), &PackService::snapshotChanged, shown, update);
  update();
}

}  // namespace tf
