#include "ui/formwindow.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <limits>
#include <vector>

#include "forms/text.h"
#include "ui/captionfit.h"
#include "ui/dialogfolder.h"
#include "ui/focusorder.h"
#include "ui/idassist.h"
#include "ui/language.h"
#include "ui/platform.h"
#include "ui/screenfit.h"
#include "ui/scriptedit.h"

namespace tf {
namespace {

// Buttons and labels keep their caption exactly as declared ("\r\n" line breaks included) as
// their text, and draw it wrapped inside their box, as captions of fixed-size controls are.
class CaptionButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  // Enter on a focused button presses it, as Space does.
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
      event->accept();
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }

  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    const QRect box = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // A caption padded with line breaks ("关于\r\n") sits centred as the others do.
    QString shown = fromCrLf(text());
    while (shown.startsWith(u'\n')) shown.remove(0, 1);
    while (shown.endsWith(u'\n')) shown.chop(1);
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, shown);
    // The focus is framed in the highlight colour, clearly visible in light and dark palettes.
    if (hasFocus()) {
      p.setPen(QPen(palette().color(QPalette::Highlight), 2));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
  }
};

// A plain multi-line box; its window may keep room free around its text.
class MemoEdit : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;
  using QPlainTextEdit::setViewportMargins;
};

// A label shows its caption without leading and trailing blank lines, so that a caption padded
// with line breaks still shows its text inside the label.
class CaptionLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override {
    QString shown = fromCrLf(text());
    while (shown.startsWith(u'\n')) shown.remove(0, 1);
    while (shown.endsWith(u'\n')) shown.chop(1);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
  }
};

// Set on a label whose text was given by a handler rather than declared.
const char* const kShowsGivenText = "tessaformGivenText";

// Scrolls a multi-line box to its end, so that the line just appended is in sight.
void showEnd(QPlainTextEdit* m) {
  static const char* const kFollowsEnd = "tessaformFollowsEnd";
  QScrollBar* bar = m->verticalScrollBar();
  // The text may be laid out again after the append (colouring, a scroll bar that appears and
  // narrows the box): the box keeps showing its end until the user scrolls or moves the cursor.
  if (!m->property(kFollowsEnd).isValid()) {
    QObject::connect(bar, &QScrollBar::rangeChanged, m, [m, bar](int, int maximum) {
      if (m->property(kFollowsEnd).toBool()) bar->setValue(maximum);
    });
    QObject::connect(bar, &QScrollBar::actionTriggered, m,
                     [m](int) { m->setProperty(kFollowsEnd, false); });
    QObject::connect(m, &QPlainTextEdit::cursorPositionChanged, m,
                     [m] { m->setProperty(kFollowsEnd, false); });
  }
  m->setProperty(kFollowsEnd, true);
  bar->setValue(bar->maximum());
}

void whiteBoxBlackText(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Text, Qt::black);
  w->setPalette(p);
}

// Stacking, lowest first: big multi-line boxes, separator bars (caption-less buttons that only
// draw a bar), pictures and labels, input boxes, then buttons and check boxes, so that a button
// lying on a box stays clickable and a bar never hides a caption.
int layer(const ControlDeclaration& c) {
  switch (c.kind) {
    case ControlKind::Memo: return 0;
    case ControlKind::Picture:
    case ControlKind::Label: return 2;
    case ControlKind::Edit:
    case ControlKind::Combo:
    case ControlKind::ComboList:
    case ControlKind::Progress: return 3;
    case ControlKind::Button: return c.text.isEmpty() ? 1 : 4;
    case ControlKind::Check: return 4;
    case ControlKind::FileDialog: return -1;
  }
  return -1;
}

// A file dialog's filter "label|pattern" as shown: the label translated, the pattern as declared.
QString shownFilter(const QString& windowName, const QString& filter) {
  const qsizetype bar = filter.indexOf(u'|');
  if (bar < 0) return shownText(windowName, filter);
  return shownText(windowName, filter.left(bar)) + filter.mid(bar);
}

// Digits, after a minus where the box takes negative numbers.
bool isWholeNumber(QStringView value, unsigned options) {
  if ((options & kSignedWholeNumber) && value.startsWith(u'-')) value = value.mid(1);
  if (value.isEmpty()) return false;
  for (const QChar ch : value)
    if (ch < u'0' || ch > u'9') return false;
  return true;
}

// Digits with an optional fraction ("5", "0.25"), as a script writes a number.
bool isNumber(QStringView value) {
  const qsizetype point = value.indexOf(u'.');
  if (point < 0) return isWholeNumber(value, kNoOption);
  return isWholeNumber(value.left(point), kNoOption) &&
         isWholeNumber(value.mid(point + 1), kNoOption);
}

}  // namespace

FormWindow::FormWindow(const FormDeclaration& declaration, QWidget* parent)
    : QDialog(parent), declaration_(declaration) {
  // A window without an opener is the program's main window: an ordinary top-level window that
  // desktops list and can minimise, not a dialog.
  if (parent == nullptr) setWindowFlags(Qt::Window);
  setObjectName(declaration_.windowName);
  setWindowTitle(shownText(declaration_.windowName, declaration_.title));
  setFixedSize(declaration_.width, declaration_.height);
  move(50, 50);
  build();
  placeOnScrollingCanvas(*this);
  arrangeFocus(*this);
  watchCaptionFit(*this);
  connectScriptKeeping();
}

void FormWindow::build() {
  for (qsizetype i = 0; i < qsizetype(declaration_.controls.size()); ++i) {
    const ControlDeclaration& c = declaration_.controls[size_t(i)];
    if (controlIndex_.contains(c.name))
      qFatal("%s: the control name %s is declared twice", qPrintable(declaration_.windowName),
             qPrintable(c.name));
    controlIndex_.insert(c.name, i);
    QWidget* w = nullptr;
    // Captions, items and hints show their translation; the handle keeps reading and writing
    // the declared texts, so that the scripts do not depend on the interface language.
    const QString shown = shownText(declaration_.windowName, c.text);
    switch (c.kind) {
      case ControlKind::Label: {
        auto* l = new CaptionLabel(shown, this);
        // A label never takes a click meant for a control it lies across.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        w = l;
        break;
      }
      case ControlKind::Button: {
        auto* b = new CaptionButton(shown, this);
        // Enter in an edit box must not press a button.
        b->setAutoDefault(false);
        b->setDefault(false);
        w = b;
        break;
      }
      case ControlKind::Edit: {
        auto* e = new QLineEdit(this);
        e->setMaxLength(std::numeric_limits<int>::max());  // no length limit (Qt's is 32767)
        if (c.options & kHint)
          e->setPlaceholderText(shown);
        else
          e->setText(shown);
        // A whole number's box takes digits only (and a leading minus where it may be negative).
        if (c.options & kWholeNumber)
          e->setValidator(
              new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        else if (c.options & kSignedWholeNumber)
          e->setValidator(
              new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), e));
        e->setCursorPosition(0);
        whiteBoxBlackText(e);
        attachIdAssist(e, e, c.id);
        w = e;
        break;
      }
      case ControlKind::Memo: {
        QPlainTextEdit* m =
            (c.options & kScript)
                ? static_cast<QPlainTextEdit*>(new ScriptEdit((c.options & kTerminal) != 0, this))
                : new MemoEdit(this);
        m->setPlainText(fromCrLf(c.text));
        m->setReadOnly((c.options & kReport) != 0);
        // A box without a declared scroll bar still shows one once its text is taller.
        m->setVerticalScrollBarPolicy((c.options & kScrollV) ? Qt::ScrollBarAlwaysOn
                                                             : Qt::ScrollBarAsNeeded);
        // Tab moves on to the next control; only the code terminal takes it as an indent.
        m->setTabChangesFocus(!(c.options & kTerminal));
        m->setHorizontalScrollBarPolicy((c.options & kScrollH) ? Qt::ScrollBarAlwaysOn
                                                               : Qt::ScrollBarAlwaysOff);
        m->setLineWrapMode((c.options & kScrollH) ? QPlainTextEdit::NoWrap
                                                  : QPlainTextEdit::WidgetWidth);
        if (c.options & kTerminal) {
          QPalette p = m->palette();
          p.setColor(QPalette::Base, Qt::black);
          p.setColor(QPalette::Text, QColor(0, 255, 0));
          m->setPalette(p);
        } else {
          whiteBoxBlackText(m);
        }
        w = m;
        break;
      }
      case ControlKind::Combo:
      case ControlKind::ComboList: {
        auto* cb = new QComboBox(this);
        for (const QString& item : c.items)
          cb->addItem(shownText(declaration_.windowName, item), item);
        if (c.kind == ControlKind::Combo) {
          cb->setEditable(true);
          cb->setInsertPolicy(QComboBox::NoInsert);
        }
        // The list is as wide as its widest item, so that long items read whole.
        int widest = 0;
        for (int i = 0; i < cb->count(); ++i)
          widest = qMax(widest, cb->fontMetrics().horizontalAdvance(cb->itemText(i)));
        cb->view()->setMinimumWidth(widest + 2 * cb->view()->frameWidth() +
                                    cb->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
        cb->setCurrentIndex(-1);
        if (cb->isEditable()) cb->clearEditText();
        if (cb->isEditable()) attachIdAssist(cb->lineEdit(), cb, c.id);
        w = cb;
        break;
      }
      case ControlKind::Check: w = new QCheckBox(shown, this); break;
      case ControlKind::Progress: {
        auto* p = new QProgressBar(this);
        p->setRange(0, 100);
        p->setValue(0);
        w = p;
        break;
      }
      case ControlKind::Picture: {
        auto* l = new QLabel(this);
        l->setPixmap(QPixmap(c.text));
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = l;
        break;
      }
      case ControlKind::FileDialog: break;  // not drawn; chooseFile() shows it
    }
    if (w == nullptr) continue;
    w->setObjectName(c.name);
    w->setGeometry(c.x, c.y, c.w, c.h);
    controls_.insert(c.name, w);
  }
  for (int level = 0; level <= 4; ++level)
    for (const ControlDeclaration& c : declaration_.controls)
      if (layer(c) == level) controls_.value(c.name)->raise();
  keepBoxesClearOfButtons();
  // Enter in a path box does the window's main action.
  for (const ControlDeclaration& c : declaration_.controls) {
    if (c.enterButton.isEmpty()) continue;
    auto* e = qobject_cast<QLineEdit*>(control(c.name));
    auto* b = qobject_cast<QPushButton*>(control(c.enterButton));
    if (e == nullptr || b == nullptr)
      qFatal("%s: Enter in %s cannot press %s", qPrintable(declaration_.windowName),
             qPrintable(c.name), qPrintable(c.enterButton));
    connect(e, &QLineEdit::returnPressed, b, &QPushButton::click);
  }
  // The boxes a button's line needs are named, and name boxes.
  for (const ControlDeclaration& c : declaration_.controls)
    for (const QString& box : c.needed) {
      const ControlDeclaration& needed = controlDeclaration(box);
      const bool isBox = needed.kind == ControlKind::Edit || needed.kind == ControlKind::Combo ||
                         needed.kind == ControlKind::ComboList;
      if (c.kind != ControlKind::Button || !isBox || needed.what.isEmpty())
        qFatal("%s: %s needs %s, which is no named box", qPrintable(declaration_.windowName),
               qPrintable(c.name), qPrintable(box));
    }
}

namespace {

// How deep rects lying on a box reach into it from its top edge, counting rects that follow on
// from one another downwards (two buttons stacked in a corner) as one.
int reachFromTop(const QRect& box, std::vector<QRect> rects) {
  std::sort(rects.begin(), rects.end(),
            [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
  int reach = 0;
  for (const QRect& r : rects)
    if (r.top() <= box.top() + reach) reach = qMax(reach, r.bottom() + 1 - box.top());
  return reach;
}

}  // namespace

void FormWindow::keepBoxesClearOfButtons() {
  for (const ControlDeclaration& m : declaration_.controls) {
    if (m.kind != ControlKind::Memo) continue;
    const QRect box(m.x, m.y, m.w, m.h);
    std::vector<QRect> covered;  // the parts of the box that buttons lie on
    std::vector<QRect> onEdge;   // those along its right edge, where the scroll bar is
    int right = 0;               // how far in from the right edge those reach
    for (const ControlDeclaration& b : declaration_.controls) {
      if (b.kind != ControlKind::Button || b.text.isEmpty()) continue;
      const QRect part = box.intersected(QRect(b.x, b.y, b.w, b.h));
      if (part.isEmpty()) continue;
      covered.push_back(part);
      if (part.right() == box.right()) {
        onEdge.push_back(part);
        right = qMax(right, box.right() + 1 - part.left());
      }
    }
    const int top = reachFromTop(box, covered);
    if (top == 0 && right == 0) continue;
    auto* edit = static_cast<QPlainTextEdit*>(control(m.name));
    const int bar = edit->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, edit);
    // The text keeps clear of the buttons along the side where that costs the box less room.
    const bool alongTop = right == 0 || (top > 0 && qint64(top) * m.w <= qint64(right) * m.h);
    const bool barShown = edit->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    const QMargins margins = alongTop ? QMargins(0, top, 0, 0)
                                      : QMargins(0, 0, qMax(0, right - (barShown ? bar : 0)), 0);
    if (auto* script = qobject_cast<ScriptEdit*>(edit))
      script->setViewportMargins(margins);
    else
      static_cast<MemoEdit*>(edit)->setViewportMargins(margins);
    // The scroll bar starts below the buttons that lie on its top.
    if (const int onBar = reachFromTop(box, onEdge); onBar > 0) {
      auto* below = new QWidget(edit);
      below->setFixedSize(bar, onBar);
      edit->addScrollBarWidget(below, Qt::AlignTop);
    }
  }
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    // A tool window closes, asking first when its lines are not kept; the main window stays,
    // since closing it ends the program.
    if (windowName() != QLatin1String("MainWindow")) close();
    return;
  }
  QDialog::keyPressEvent(event);
}

const ControlDeclaration& FormWindow::controlDeclaration(const QString& name) const {
  const auto it = controlIndex_.constFind(name);
  if (it == controlIndex_.constEnd())
    qFatal("%s has no control named %s", qPrintable(declaration_.windowName), qPrintable(name));
  return declaration_.controls[size_t(*it)];
}

QWidget* FormWindow::control(const QString& name) const {
  QWidget* w = controls_.value(name);
  if (w == nullptr)
    qFatal("%s has no visible control named %s", qPrintable(declaration_.windowName),
           qPrintable(name));
  return w;
}

QString FormWindow::text(const QString& name) const {
  const ControlDeclaration& c = controlDeclaration(name);
  switch (c.kind) {
    case ControlKind::Edit: {
      // A box still showing the translation of its declared text, untouched, holds that text.
      auto* e = static_cast<QLineEdit*>(control(name));
      if (!c.text.isEmpty() && !e->isModified() && e->text() != c.text &&
          e->text() == shownText(declaration_.windowName, c.text))
        return c.text;
      return e->text();
    }
    case ControlKind::Memo: {
      // The document's own characters: toPlainText() would turn no-break spaces into blanks and
      // line separators into line breaks. Its paragraph separators are the box's line breaks.
      QString raw = static_cast<QPlainTextEdit*>(control(name))->document()->toRawText();
      raw.replace(QChar::ParagraphSeparator, QChar(u'\n'));
      return toCrLf(raw);
    }
    case ControlKind::Combo:
    case ControlKind::ComboList: {
      // An item shown translated is read as declared; typed text as it is.
      auto* cb = static_cast<QComboBox*>(control(name));
      const QString current = cb->currentText();
      int index = cb->currentIndex();
      if (index < 0 || cb->itemText(index) != current)
        index = cb->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
      return index >= 0 ? cb->itemData(index).toString() : current;
    }
    case ControlKind::Label: {
      const QWidget* l = control(name);
      return l->property(kShowsGivenText).toBool() ? static_cast<const QLabel*>(l)->text() : c.text;
    }
    default: return c.text;
  }
}

void FormWindow::setText(const QString& name, const QString& text) {
  const ControlDeclaration& c = controlDeclaration(name);
  switch (c.kind) {
    case ControlKind::Edit: static_cast<QLineEdit*>(control(name))->setText(text); return;
    case ControlKind::Memo:
      // CR LF is one line break to the document; a lone CR or LF is one too.
      static_cast<QPlainTextEdit*>(control(name))->setPlainText(text);
      return;
    case ControlKind::Combo: {
      // A declared item shows as its translation.
      auto* cb = static_cast<QComboBox*>(control(name));
      const int index = cb->findData(text, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
      cb->setEditText(index >= 0 ? cb->itemText(index) : text);
      return;
    }
    case ControlKind::ComboList: {
      auto* cb = static_cast<QComboBox*>(control(name));
      cb->setCurrentIndex(
          cb->findData(text, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
      return;
    }
    case ControlKind::Label: {
      // A label that reports something shows the text given, already in the interface's
      // language; the handle reads it back as shown.
      auto* l = static_cast<QLabel*>(control(name));
      l->setText(text);
      l->setProperty(kShowsGivenText, true);
      l->update();
      return;
    }
    default:
      qFatal("%s: %s holds no text that can be written", qPrintable(declaration_.windowName),
             qPrintable(name));
  }
}

void FormWindow::append(const QString& name, const QString& text) {
  const ControlDeclaration& c = controlDeclaration(name);
  if (text.isEmpty()) return;
  if (c.kind == ControlKind::Memo) {
    auto* m = static_cast<QPlainTextEdit*>(control(name));
    QTextCursor end(m->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);  // CR LF, as a lone CR or LF, starts one new line
    showEnd(m);
    return;
  }
  if (c.kind == ControlKind::Edit) {
    // From the box's text as the handle reads it: a translated initial text is its declared one.
    auto* e = static_cast<QLineEdit*>(control(name));
    e->setText(this->text(name) + text);
    return;
  }
  qFatal("%s: cannot append to %s", qPrintable(declaration_.windowName), qPrintable(name));
}

bool FormWindow::checked(const QString& name) const {
  if (controlDeclaration(name).kind != ControlKind::Check)
    qFatal("%s: %s is not a check box", qPrintable(declaration_.windowName), qPrintable(name));
  return static_cast<QCheckBox*>(control(name))->isChecked();
}

void FormWindow::setChecked(const QString& name, bool on) {
  if (controlDeclaration(name).kind != ControlKind::Check)
    qFatal("%s: %s is not a check box", qPrintable(declaration_.windowName), qPrintable(name));
  static_cast<QCheckBox*>(control(name))->setChecked(on);
}

void FormWindow::setProgress(const QString& name, int position) {
  if (controlDeclaration(name).kind != ControlKind::Progress)
    qFatal("%s: %s is not a progress bar", qPrintable(declaration_.windowName), qPrintable(name));
  static_cast<QProgressBar*>(control(name))->setValue(position);
}

int FormWindow::progress(const QString& name) const {
  if (controlDeclaration(name).kind != ControlKind::Progress)
    qFatal("%s: %s is not a progress bar", qPrintable(declaration_.windowName), qPrintable(name));
  return static_cast<QProgressBar*>(control(name))->value();
}

void FormWindow::onClick(const QString& name, std::function<void()> handler) {
  auto* b = qobject_cast<QPushButton*>(control(name));
  if (b == nullptr)
    qFatal("%s: %s is not a button", qPrintable(declaration_.windowName), qPrintable(name));
  // A line is made only from boxes that hold what it needs.
  connect(b, &QPushButton::clicked, this,
          [this, needed = controlDeclaration(name).needed, h = std::move(handler)] {
            if (require(needed)) h();
          });
}

bool FormWindow::require(const QStringList& boxes) {
  for (const QString& name : boxes) {
    const ControlDeclaration& c = controlDeclaration(name);
    // A box without a name for the messages is a fault of its window's table; the user still
    // learns which box, by its control name, and nothing is written.
    if (c.what.isEmpty())
      qWarning("%s: %s is needed by a line but has no name for the messages",
               qPrintable(declaration_.windowName), qPrintable(name));
    const QString value = text(name).trimmed();
    const QString what = c.what.isEmpty()
                             ? name
                             : QCoreApplication::translate("Required", c.what.toUtf8().constData());
    if (value.isEmpty()) {
      showMissing(name,
                  (c.options & kOneOfItems) ? tr("请选择%1").arg(what) : tr("请填写%1").arg(what));
      return false;
    }
    // An item exactly as listed: the line takes the item's text as it is.
    if ((c.options & kOneOfItems) && !c.items.contains(text(name))) {
      showMissing(name, tr("%1只能从列表中选择").arg(what));
      return false;
    }
    if ((c.options & (kWholeNumber | kSignedWholeNumber)) && !isWholeNumber(value, c.options)) {
      showMissing(name, tr("%1只能填写整数").arg(what));
      return false;
    }
    if ((c.options & kNumber) && !isNumber(value)) {
      showMissing(name, tr("%1只能填写数字").arg(what));
      return false;
    }
  }
  return true;
}

void FormWindow::showMissing(const QString& name, const QString& text) {
  static const char* const kMissing = "tessaformMissing";
  static const char* const kWatched = "tessaformMissingWatched";
  QWidget* w = control(name);
  w->setProperty(kMissing, true);
  w->setStyleSheet(QStringLiteral("border: 2px solid #d00000;"));
  if (!w->property(kWatched).toBool()) {
    w->setProperty(kWatched, true);
    const auto clear = [w] {
      if (!w->property(kMissing).toBool()) return;
      w->setProperty(kMissing, false);
      w->setStyleSheet(QString());
    };
    if (auto* e = qobject_cast<QLineEdit*>(w))
      connect(e, &QLineEdit::textChanged, w, clear);
    else if (auto* cb = qobject_cast<QComboBox*>(w))
      connect(cb, &QComboBox::currentTextChanged, w, clear);
  }
  w->setFocus(Qt::OtherFocusReason);
  message(this, text, kMessageWarning);
}

bool FormWindow::framedMissing(const QString& name) const {
  return control(name)->property("tessaformMissing").toBool();
}

QString FormWindow::chooseFile(const QString& dialogName) {
  const ControlDeclaration& c = controlDeclaration(dialogName);
  if (c.kind != ControlKind::FileDialog)
    qFatal("%s: %s is not a file dialog", qPrintable(declaration_.windowName),
           qPrintable(dialogName));
  const QString chosen =
      platform().askFileName(this, shownFilter(declaration_.windowName, c.text.trimmed()),
                             dialogStartFolder(windowName()));
  if (!chosen.isEmpty()) rememberDialogFolder(windowName(), chosen);
  return chosen;
}

}  // namespace tf
