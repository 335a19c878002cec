#pragma once
// A window built from its declaration, and the handle its handlers use: texts read and written
// by form name, appends whose cost follows the appended text, combo texts, check boxes.

#include <QDialog>
#include <QHash>

#include <functional>
#include <initializer_list>

#include "ui/declaration.h"

namespace tf {

class FormWindow : public QDialog {
  Q_OBJECT

 public:
  explicit FormWindow(const FormDeclaration& declaration, QWidget* parent = nullptr);

  const FormDeclaration& declaration() const { return declaration_; }
  const QString& windowName() const { return declaration_.windowName; }

  // The control of that form name; a name the form does not have stops the program, so that a
  // misspelt name cannot pass unnoticed.
  QWidget* control(const QString& name) const;
  const ControlDeclaration& controlDeclaration(const QString& name) const;

  // An edit box's text (a multi-line box's lines joined with "\r\n"), a combo box's text, or a
  // label's or button's form caption. The window shows declared texts in the interface's
  // language; the handle reads and writes them as declared (a combo item picked, an edit box's
  // initial text left untouched), so that the scripts are the same in every language.
  QString text(const QString& name) const;
  // Replaces an edit box's text (a combo: its text; a drop-down list: the matching item; a
  // label: its caption, given in the interface's language).
  void setText(const QString& name, const QString& text);
  // Adds text at the end of an edit box without reading or rewriting what it holds.
  void append(const QString& name, const QString& text);
  bool checked(const QString& name) const;
  void setChecked(const QString& name, bool on);
  void setProgress(const QString& name, int position);
  int progress(const QString& name) const;

  void onClick(const QString& name, std::function<void()> handler);

  // Whether every box holds what a line needs of it: text (neither empty nor blank, nor a hint
  // still showing), and a whole number, a number or one of its items where its declaration says
  // so. The first that does not is framed in red and takes the focus, and a message names it as
  // its declaration does; the caller then writes nothing. A button's declared needs are checked
  // this way before its handler runs.
  bool require(const QStringList& boxes);
  // Frames the box in red until it is changed, gives it the focus and shows the message.
  void showMissing(const QString& name, const QString& message);
  // Whether the box is framed as missing.
  bool framedMissing(const QString& name) const;

  // The script box's lines as they are now count as kept: closing asks again only once the box
  // changes. Pressing the declared keep button marks them too.
  void markScriptKept();
  // Whether the script box holds lines that were changed since they were last kept.
  bool scriptPending() const;
  // What "写入总变量并关闭" does in a window whose script box has no keep button; without one
  // the box's lines are added to ExportBuffer.
  void setScriptKeeper(std::function<void()> keep);
  // What the declared keep button does, and "写入总变量并关闭" with it, when the window keeps its
  // lines its own way; returns whether the box's lines now count as kept (false: the user
  // cancelled). The collector marks them kept itself.
  void setScriptCollector(std::function<bool()> collect);
  // Asked when the window is about to close, after the script box's question; returning false
  // keeps the window open.
  void setCloseGuard(std::function<bool()> guard);

  // Shows the named file dialog; returns the file chosen, or nothing after a cancel.
  QString chooseFile(const QString& dialogName);

 protected:
  // Escape closes a tool window through its close question, so that nothing typed is lost.
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  // A button lying on a multi-line box (the code terminal's, the batch list's store button)
  // leaves the box's text and scroll bar in sight: the text keeps clear of it and the scroll
  // bar starts below it, while every control keeps its declared place and size.
  void keepBoxesClearOfButtons();
  void connectScriptKeeping();
  bool mayClose();
  bool mayKeepScript();

  FormDeclaration declaration_;
  QHash<QString, QWidget*> controls_;
  QHash<QString, qsizetype> controlIndex_;
  QString keptScript_;
  std::function<void()> scriptKeeper_;
  std::function<bool()> scriptCollector_;
  std::function<bool()> closeGuard_;
};

// The lines of now that are not among the lines of before (each line of before accounts for one
// equal line of now), in the order of now, each followed by "\r\n".
QString linesNotIn(const QString& before, const QString& now);

}  // namespace tf
