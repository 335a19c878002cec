/*
 * Gives id boxes a completion popup, a red frame around ids the loaded pack does not know, and a
 * tooltip naming the kinds the box takes with an example. attachIdAssist hangs an IdAssist on a
 * line edit. The IdAssist rechecks the text on every change and whenever PackService publishes a
 * new snapshot, and it fills its popup only on the user's own edits. The free functions turn a
 * box's text into the bracket the pack judges (bracketOfBox) or into a search query (queryOfBox),
 * and turn a pack entry back into the form the box takes (idForBox). unknownIdMessage returns
 * empty whenever the text cannot be judged, so such text is never framed.
 */
#include "ui/idassist.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>

#include "pack/brackets.h"
#include "ui/packservice.h"

namespace tf {
namespace {

// The box's kind bits are read as pack kind bits by kindsOf and pack->match, so each pair must
// stay equal.
static_assert(kIdItem == pack::kindBit(pack::Kind::Item));
static_assert(kIdLiquid == pack::kindBit(pack::Kind::Liquid));
static_assert(kIdOre == pack::kindBit(pack::Kind::OreName));
static_assert(kIdGas == pack::kindBit(pack::Kind::Gas));
static_assert(kIdEntity == pack::kindBit(pack::Kind::Entity));
static_assert(kIdBlock == pack::kindBit(pack::Kind::Block));
static_assert(kIdMod == pack::kindBit(pack::Kind::Mod));

// The popup shows this many matches at most; typing more narrows them.
constexpr int kPopupRows = 50;
// Each popup row keeps the text to insert under this role, apart from its shown text, which adds
// the display name and kind.
constexpr int kInsertRole = Qt::UserRole + 1;

// Kinds come out in the order of their Kind values, so kinds.front() is the lowest-numbered kind
// set in the bits; an empty result means no bit matched.
std::vector<pack::Kind> kindsOf(unsigned bits) {
  std::vector<pack::Kind> kinds;
  for (int k = 0; k < pack::kKindCount; ++k)
    if (bits & pack::kindBit(pack::Kind(k))) kinds.push_back(pack::Kind(k));
  return kinds;
}

// A single id holds no blanks, brackets, quotes or separators.
bool singleId(const QString& t) {
  // A "*" also counts as not an id; the bracketed case removes wildcards before testing.
  static const QRegularExpression kNotId(QStringLiteral(R"([\s<>"',;()\[\]{}*+=])"));
  return !t.isEmpty() && !t.contains(kNotId);
}

// Made a child of the edit, so it is deleted with it; framed gets the red frame and the tooltip,
// and is either the edit itself or a widget around it such as a combo box.
class IdAssist : public QObject {
 public:
  IdAssist(QLineEdit* edit, QWidget* framed, const IdBox& box)
      : QObject(edit), edit_(edit), framed_(framed), box_(box) {
    // textEdited fires only on the user's typing, not on setText, so choose() filling the box does
    // not reopen the popup; textChanged fires on both, so the frame follows every change.
    connect(edit_, &QLineEdit::textEdited, this, [this] { showMatches(); });
    connect(edit_, &QLineEdit::textChanged, this, [this] { check(); });
    connect(&PackService::instance(), &PackService::snapshotChanged, this, [this] { check(); });
    edit_->installEventFilter(this);
    // Checked once here so that text already in the box when the assist is attached is framed too.
    check();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The suggestions are looked for only when the tooltip is about to show.
    if (watched == edit_ && event->type() == QEvent::ToolTip) updateTooltip();
    // Returning false lets the tooltip show as usual, now with the text just set.
    return false;
  }

 private:
  // The popup is made when first needed: a window of many id boxes opens without a popup each.
  void makePopup() {
    model_ = new QStandardItemModel(this);
    completer_ = new QCompleter(model_, this);
    completer_->setWidget(edit_);
    // The model already holds only the matches, so the completer shows every row unfiltered; the
    // prefix is emptied before each showing.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setMaxVisibleItems(12);
    completer_->popup()->setObjectName(QStringLiteral("idPopup"));
    connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) { choose(index); });
  }

  void showMatches() {
    const pack::SnapshotPtr pack = PackService::instance().snapshot();
    const QString query = queryOfBox(edit_->text(), box_);
    if (completer_ == nullptr) {
      if (!pack || query.isEmpty()) return;
      makePopup();
    }
    // Cleared first so that an old list never lingers once the query or pack is gone.
    model_->clear();
    if (!pack || query.isEmpty()) {
      completer_->popup()->hide();
      return;
    }
    for (const pack::Match& m : pack->match(box_.kinds, query, kPopupRows)) {
      const pack::KindList& list = pack->list(m.kind);
      const QString insert = idForBox(m.kind, list.id(m.index), list.extra(m.index), box_.form);
      const QStringView name = list.name(m.index);
      // The display name and the id in full, and the kind of entry beside them.
      const QString shown =
          (name.isEmpty() ? insert : name.toString() + QStringLiteral("  ") + insert) +
          QStringLiteral("  [") + pack::kindName(m.kind) + u']';
      auto* item = new QStandardItem(shown);
      item->setData(insert, kInsertRole);
      item->setToolTip(pack::kindName(m.kind));
      model_->appendRow(item);
    }
    // With no matches the popup is hidden rather than shown empty.
    if (model_->rowCount() == 0) {
      completer_->popup()->hide();
      return;
    }
    completer_->setCompletionPrefix(QString());
    // As wide as the widest entry, up to the screen's width; never narrower than the box.
    QAbstractItemView* popup = completer_->popup();
    int widest = 0;
    for (int row = 0; row < model_->rowCount(); ++row)
      widest = qMax(widest, popup->fontMetrics().horizontalAdvance(model_->item(row)->text()));
    // Frames, scroll bar and 24 spare pixels: with widest 300, frame 1 and scroll bar 16, extra is
    // 42, so the width is max(edit width, 342), capped at the screen's width; with no screen the
    // cap equals widest + extra and does not bind.
    const int extra =
        2 * popup->frameWidth() + popup->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24;
    const int screen =
        edit_->screen() != nullptr ? edit_->screen()->availableGeometry().width() : widest + extra;
    const int width = qMin(qMax(edit_->width(), widest + extra), screen);
    // The rectangle is in the edit's coordinates, so the popup opens under the edit with the
    // computed width.
    completer_->complete(QRect(0, 0, width, edit_->height()));
  }

  void choose(const QModelIndex& index) {
    const QString insert = index.data(kInsertRole).toString();
    if (insert.isEmpty()) return;
    edit_->setText(insert);
    // The cursor goes to the end of the inserted id.
    edit_->setCursorPosition(int(insert.size()));
  }

  void check() {
    const pack::SnapshotPtr pack = PackService::instance().snapshot();
    bool unknown = false;
    if (pack) unknown = !unknownIdMessage(edit_->text(), box_, *pack, false).isEmpty();
    // The state is kept in the "unknownId" property and the style sheet is only touched when it
    // flips; setting it replaces any style sheet the widget had, and clearing sets it empty.
    if (unknown != framed_->property("unknownId").toBool()) {
      framed_->setProperty("unknownId", unknown);
      const char* type = qobject_cast<QComboBox*>(framed_) ? "QComboBox" : "QLineEdit";
      framed_->setStyleSheet(unknown ? QStringLiteral("%1 { border: 2px solid red; }").arg(type)
                                     : QString());
    }
    // Suggestions are left out here and computed only when the tooltip is about to show.
    updateTooltip(/*withSuggestions=*/false);
  }

  void updateTooltip(bool withSuggestions = true) {
    const pack::SnapshotPtr pack = PackService::instance().snapshot();
    QString tip = idBoxTooltip(box_, pack.get());
    if (pack && framed_->property("unknownId").toBool() && withSuggestions)
      tip = unknownIdMessage(edit_->text(), box_, *pack) + u'\n' + tip;
    edit_->setToolTip(tip);
    if (framed_ != edit_) framed_->setToolTip(tip);
  }

  QLineEdit* edit_;
  QWidget* framed_;
  IdBox box_;
  QStandardItemModel* model_ = nullptr;
  QCompleter* completer_ = nullptr;
};

}  // namespace

void attachIdAssist(QLineEdit* edit, QWidget* framed, const IdBox& box) {
  // Boxes that take no ids get no assist at all.
  if (box.kinds == kNoIds) return;
  new IdAssist(edit, framed, box);
}

QString idForBox(pack::Kind kind, QStringView id, QStringView extra, IdForm form) {
  switch (form) {
    case IdForm::Plain: return id.toString();
    // Inside gives the kind's prefix and id without angle brackets; Bracketed wraps them in "<"
    // and ">" and, for items only, appends extra.
    case IdForm::Inside: return QString::fromLatin1(pack::bracketPrefix(kind)) + id.toString();
    case IdForm::Bracketed:
      return u'<' + QString::fromLatin1(pack::bracketPrefix(kind)) + id.toString() + u'>' +
             (kind == pack::Kind::Item ? extra.toString() : QString());
  }
  return QString();
}

QString bracketOfBox(const QString& text, const IdBox& box) {
  const QString t = text.trimmed();
  const std::vector<pack::Kind> kinds = kindsOf(box.kinds);
  if (kinds.empty() || t.isEmpty()) return QString();
  switch (box.form) {
    case IdForm::Plain:
      // A Plain box is judged as its lowest-numbered kind; if that kind is Mod, there is no
      // bracket to build.
      if (kinds.front() == pack::Kind::Mod || !singleId(t)) return QString();
      return QLatin1String(pack::bracketPrefix(kinds.front())) + t;
    case IdForm::Inside: return singleId(t) ? t : QString();
    case IdForm::Bracketed: {
      // "<id>", perhaps followed by ".withTag(...)" or another call on it.
      static const QRegularExpression kBracket(QStringLiteral(R"(^<([^<>\s]+)>(\..*)?$)"));
      const QRegularExpressionMatch m = kBracket.match(t);
      return m.hasMatch() && singleId(m.captured(1).remove(u'*')) ? m.captured(1) : QString();
    }
  }
  return QString();
}

// Strips one leading "<" and everything from the first ">": " <a:b>.withTag(x) " gives "a:b".
QString queryOfBox(const QString& text, const IdBox&) {
  QString q = text.trimmed();
  if (q.startsWith(u'<')) q.remove(0, 1);
  const qsizetype close = q.indexOf(u'>');
  if (close >= 0) q.truncate(close);
  return q.trimmed();
}

// The kind names are joined with the translated separator; the example comes from the first kind
// for which the pack has one, in the box's own form.
QString idBoxTooltip(const IdBox& box, const pack::Snapshot* pack) {
  QStringList names;
  QString example;
  for (pack::Kind kind : kindsOf(box.kinds)) {
    names.append(pack::kindName(kind));
    if (example.isEmpty() && pack) {
      const QString id = pack->example(kind);
      if (!id.isEmpty()) example = idForBox(kind, id, {}, box.form);
    }
  }
  const QString what = QCoreApplication::translate("IdAssist", "%1 id")
                           .arg(names.join(QCoreApplication::translate("IdAssist", "或")));
  return example.isEmpty()
             ? what
             : QCoreApplication::translate("IdAssist", "%1，例如 %2").arg(what, example);
}

QString unknownIdMessage(const QString& text, const IdBox& box, const pack::Snapshot& pack,
                         bool withSuggestions) {
  const QString t = text.trimmed();
  const std::vector<pack::Kind> kinds = kindsOf(box.kinds);
  // A box that takes only mods is checked against the mod list directly, and gives no verdict
  // while that list is not loaded.
  if (kinds.size() == 1 && kinds.front() == pack::Kind::Mod) {
    if (!singleId(t) || !pack.list(pack::Kind::Mod).loaded() || pack.knows(pack::Kind::Mod, t))
      return QString();
    return pack::describeUnknown(
        t, withSuggestions ? pack.suggest(pack::Kind::Mod, t) : QStringList());
  }
  // Text that cannot be made into a bracket is never called unknown.
  const QString bracket = bracketOfBox(t, box);
  if (bracket.isEmpty()) return QString();
  const pack::Verdict v = pack::judge(pack, bracket);
  if (!v.unknown) return QString();
  QStringList near;
  if (withSuggestions)
    for (const QString& id : pack.suggest(v.bracket.kind, v.bracket.id))
      near.append(box.form == IdForm::Plain ? id : idForBox(v.bracket.kind, id, {}, box.form));
  return pack::describeUnknown(t, near);
}

}  // namespace tf
