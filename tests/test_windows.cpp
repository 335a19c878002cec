// Every window of the program, built from its declaration: title, size, place, every control
// at its place with its name, and each control that a user clicks or types into reachable at
// its centre (no label or box lying on top of it).

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "support/harness.h"

using namespace tf;

class AllWindows : public QObject {
  Q_OBJECT

 private slots:
  void eachWindow_data() {
    QTest::addColumn<QString>("window");
    for (const QString& name : registeredWindows()) QTest::newRow(qPrintable(name)) << name;
  }

  void eachWindow() {
    QFETCH(QString, window);
    test::Harness h;
    std::unique_ptr<FormWindow> f = test::open(window);
    QCOMPARE(f->objectName(), window);
    QCOMPARE(f->size(), QSize(f->declaration().width, f->declaration().height));
    QCOMPARE(f->pos(), QPoint(50, 50));
    QCOMPARE(f->windowTitle(), f->declaration().title);
    for (const ControlDeclaration& c : f->declaration().controls) {
      if (c.kind == ControlKind::FileDialog) continue;
      QWidget* w = f->control(c.name);
      QCOMPARE(w->objectName(), c.name);
      QCOMPARE(w->geometry(), QRect(c.x, c.y, c.w, c.h));
      if (auto* b = qobject_cast<QAbstractButton*>(w)) QCOMPARE(b->text(), c.text);
      // A label that reports (declared without a caption) shows what its window fills in.
      if (c.kind == ControlKind::Label && !c.text.isEmpty())
        QCOMPARE(qobject_cast<QLabel*>(w)->text(), c.text);
      if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QCOMPARE(combo->currentText(), QString());
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        QCOMPARE(items, c.items);
        // the list reads whole: as wide as its widest item
        for (const QString& item : items)
          QVERIFY2(combo->view()->minimumWidth() >= combo->fontMetrics().horizontalAdvance(item),
                   qPrintable(item));
      }
      // Separator bars (caption-less buttons) only draw a bar; captions may lie across them.
      const bool separatorBar = c.kind == ControlKind::Button && c.text.isEmpty();
      const bool interactive = c.kind != ControlKind::Label && c.kind != ControlKind::Picture &&
                               c.kind != ControlKind::Progress && !separatorBar;
      const bool inSight = c.x + c.w / 2 < f->width() && c.y + c.h / 2 < f->height();
      if (interactive && inSight && !test::topmostAtCentre(*f, c.name))
        QFAIL(qPrintable(c.name + " is covered at its centre"));
    }
  }

  // Every box a button's line needs: left empty (or blank) while the others hold what the line
  // needs, the press writes nothing, frames that box and names it; filled, nothing is framed.
  void neededBoxes_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    for (const QString& name : registeredWindows())
      for (const ControlDeclaration& c : windowDeclaration(name)->controls)
        for (const QString& box : c.needed)
          QTest::addRow("%s %s %s", qPrintable(name), qPrintable(c.name), qPrintable(box))
              << name << c.name << box;
  }
  void neededBoxes() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, box);
    test::Harness h;
    std::unique_ptr<FormWindow> f = test::open(window);
    const QStringList needed = f->controlDeclaration(button).needed;
    const auto fill = [&f, &needed](const QString& blank) {
      for (const QString& name : needed) {
        const ControlDeclaration& c = f->controlDeclaration(name);
        QString value = QStringLiteral("mod:thing");
        if (c.options & (kWholeNumber | kNumber)) value = QStringLiteral("5");
        if (c.options & kSignedWholeNumber) value = QStringLiteral("-1");
        if (c.options & kOneOfItems) value = c.items.first();
        test::type(*f, name, name == blank ? QStringLiteral("  ") : value);
      }
    };
    const QString scriptBox = f->declaration().scriptBox;
    const QString script = scriptBox.isEmpty() ? QString() : f->text(scriptBox);
    fill(box);
    test::click(*f, button);
    QVERIFY(f->framedMissing(box));
    QCOMPARE(f->focusWidget(), f->control(box));
    QCOMPARE(h.fake.messages.size(), 1);
    const QString what = QCoreApplication::translate(
        "Required", f->controlDeclaration(box).what.toUtf8().constData());
    QVERIFY2(h.fake.messages[0].text.contains(what), qPrintable(h.fake.messages[0].text));
    if (!scriptBox.isEmpty()) QCOMPARE(f->text(scriptBox), script);
    QCOMPARE(values().mekanismScript, QString());

    fill(QString());
    test::click(*f, button);
    for (const QString& name : needed) QVERIFY2(!f->framedMissing(name), qPrintable(name));
  }

  // A button lying on a multi-line box covers neither the box's text nor its scroll bar, even
  // with the box full: what shows there can be read, clicked and scrolled.
  void boxesClearOfButtons_data() {
    QTest::addColumn<QString>("window");
    for (const QString& name : registeredWindows()) QTest::newRow(qPrintable(name)) << name;
  }
  void boxesClearOfButtons() {
    QFETCH(QString, window);
    test::Harness h;
    std::unique_ptr<FormWindow> f = test::open(window);
    for (const ControlDeclaration& m : f->declaration().controls) {
      if (m.kind != ControlKind::Memo) continue;
      auto* box = qobject_cast<QPlainTextEdit*>(f->control(m.name));
      box->setPlainText(QString(200, u'x') + QStringLiteral("\n").repeated(200));
      QCoreApplication::processEvents();
      const auto inWindow = [&f](const QWidget* w) {
        return QRect(w->mapTo(f.get(), QPoint(0, 0)), w->size());
      };
      for (const ControlDeclaration& b : f->declaration().controls) {
        if (b.kind != ControlKind::Button || b.text.isEmpty()) continue;
        const QRect button(b.x, b.y, b.w, b.h);
        QVERIFY2(!inWindow(box->viewport()).intersects(button), qPrintable(m.name + " " + b.name));
        if (box->verticalScrollBar()->isVisible())
          QVERIFY2(!inWindow(box->verticalScrollBar()).intersects(button),
                   qPrintable(m.name + " " + b.name));
      }
    }
  }

  // A number box takes what its line can use as it is typed; the line's check does the rest.
  void numberBoxesTakeDigits_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("count") << "CrusherWindow"
                           << "编辑框4"
                           << "1a2.-3"
                           << "1123";
    QTest::newRow("ticks") << "ModularMachineryWindow"
                           << "编辑框6"
                           << "2 0x"
                           << "20";
    QTest::newRow("dimension may be negative") << "GameStageWindow"
                                               << "编辑框2"
                                               << "-1a"
                                               << "-1";
    QTest::newRow("a chance keeps its fraction") << "ModularMachineryWindow"
                                                 << "编辑框14"
                                                 << "0.5"
                                                 << "10.5";
  }
  void numberBoxesTakeDigits() {
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    test::Harness h;
    std::unique_ptr<FormWindow> f = test::open(window);
    auto* e = qobject_cast<QLineEdit*>(f->control(box));
    e->setFocus();
    e->end(false);
    QTest::keyClicks(e, typed);
    QCOMPARE(e->text(), kept);
  }
};

QTEST_MAIN(AllWindows)
#include "test_windows.moc"
