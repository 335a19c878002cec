#pragma once
// A window's declaration: its title, inner size, and every control with its form name, kind,
// text or items, place, size and options. One generic builder (FormWindow) turns it into a
// window; no window places widgets by hand.

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace tf {

enum class ControlKind {
  Label,
  Button,
  Edit,       // single-line edit box
  Memo,       // multi-line edit box
  Combo,      // editable drop-down
  ComboList,  // drop-down list: pick only
  Check,
  Progress,
  Picture,     // shows an image resource
  FileDialog,  // not drawn; its text is the dialog's filter "label|pattern"
};

enum ControlOption : unsigned {
  kNoOption = 0,
  kScrollV = 1u << 0,   // Memo: vertical scroll bar
  kScrollH = 1u << 1,   // Memo: horizontal scroll bar (lines are not wrapped)
  kTerminal = 1u << 2,  // Memo: green text on black
  kScript = 1u << 3,    // Memo: a script box (ZenScript colours, problems underlined)
  kReport = 1u << 4,    // Memo: read only; the program's report, in the interface's language
  kHint = 1u << 5,      // Edit: its text is a hint ("必填"), shown grey while the box is empty;
                        // the box itself starts empty
  kWholeNumber = 1u << 6,        // Edit: a whole number (a count, ticks): takes digits only
  kSignedWholeNumber = 1u << 7,  // Edit: a whole number that may be negative (a dimension id)
  kNumber = 1u << 8,             // Edit: a number, with or without a fraction (a chance, energy)
  kOneOfItems = 1u << 9,         // Combo: a line needs one of its items, not typed text
};

// The kinds of ids an edit box takes (the same bits as the pack's kinds).
enum IdKinds : unsigned {
  kNoIds = 0,
  kIdItem = 1u << 0,
  kIdLiquid = 1u << 1,
  kIdOre = 1u << 2,  // an ore name
  kIdGas = 1u << 3,
  kIdEntity = 1u << 4,
  kIdBlock = 1u << 5,
  kIdMod = 1u << 6,
};

// How a box holds its id, which follows from how the window's lines use the box.
enum class IdForm {
  Plain,      // the id alone: the line writes "<liquid:" and ">" around it, or no brackets at all
  Inside,     // what goes between '<' and '>', which the line writes: "minecraft:stone:1",
              // "ore:ingotIron"
  Bracketed,  // the whole bracket, typed by the user: "<minecraft:stone:1>"
};

// An id box: the kinds it takes (none: not an id box) and its form.
struct IdBox {
  unsigned kinds = kNoIds;
  IdForm form = IdForm::Inside;
};

struct ControlDeclaration {
  QString name;
  ControlKind kind;
  QString text;  // caption, initial text, image resource or filter
  QStringList items;
  int x = 0, y = 0, w = 0, h = 0;
  unsigned options = kNoOption;
  IdBox id{};  // edit and combo boxes that take an id: completion and the pack's check

  // This box takes ids of those kinds, in that form.
  ControlDeclaration takes(unsigned kinds, IdForm form = IdForm::Inside) const {
    ControlDeclaration c = *this;
    c.id = IdBox{kinds, form};
    return c;
  }
  // An edit box whose text is a hint, or that takes a whole number, a whole number that may be
  // negative, or a number; a combo box from whose items a line needs one.
  ControlDeclaration hint() const { return with(kHint); }
  ControlDeclaration wholeNumber() const { return with(kWholeNumber); }
  ControlDeclaration signedWholeNumber() const { return with(kSignedWholeNumber); }
  ControlDeclaration number() const { return with(kNumber); }
  ControlDeclaration oneOfItems() const { return with(kOneOfItems); }
  // A box as the messages name it ("请填写输出物品"): the text is translated in the context
  // "Required", so give it as QT_TRANSLATE_NOOP("Required", "输出物品").
  ControlDeclaration named(const char* what) const {
    ControlDeclaration c = *this;
    c.what = QString::fromUtf8(what);
    return c;
  }
  // A button whose line needs these boxes: pressed while one of them is empty, still shows its
  // hint, or holds no number where it takes one, it writes nothing, and the box is framed in red
  // and named (FormWindow::require). Each box must be named.
  ControlDeclaration needs(std::initializer_list<const char*> boxes) const {
    ControlDeclaration c = *this;
    for (const char* box : boxes) c.needed.append(QString::fromUtf8(box));
    return c;
  }
  // An edit box in which Enter presses that button (the window's main action).
  ControlDeclaration enterPresses(const char* buttonName) const {
    ControlDeclaration c = *this;
    c.enterButton = QString::fromUtf8(buttonName);
    return c;
  }
  QString enterButton;
  QString what;        // a box: its name in the messages
  QStringList needed;  // a button: the boxes its line needs

 private:
  ControlDeclaration with(unsigned option) const {
    ControlDeclaration c = *this;
    c.options |= option;
    return c;
  }
};

struct FormDeclaration {
  QString windowName;  // e.g. "CraftingWindow"
  QString title;
  int width = 0, height = 0;  // the inner area; controls are placed from its top left corner
  std::vector<ControlDeclaration> controls;
  // A generator window's script box, and the button that adds its lines to a program-wide
  // value ("写入总变量"); closing the window while the box holds lines not yet kept asks first.
  // Empty: the window has none. A script box without such a button counts as kept once a
  // successful export has written it.
  QString scriptBox;
  QString keepButton;
  // The order Tab visits the controls in, where it differs from reading order (the order a
  // recipe is filled in: name, output, count, inputs, the button that adds the line, the one
  // that collects it). Controls that take focus and are not named follow in reading order.
  QStringList tabOrder;
};

// Short constructors, so that a declaration reads like the window's table.
ControlDeclaration label(const char* name, const char* caption, int x, int y, int w, int h);
ControlDeclaration button(const char* name, const char* caption, int x, int y, int w, int h);
ControlDeclaration edit(const char* name, const char* text, int x, int y, int w, int h);
ControlDeclaration memo(const char* name, const char* text, int x, int y, int w, int h,
                        unsigned options);
ControlDeclaration combo(const char* name, std::initializer_list<const char*> items, int x, int y,
                         int w, int h);
ControlDeclaration comboList(const char* name, std::initializer_list<const char*> items, int x,
                             int y, int w, int h);
ControlDeclaration checkBox(const char* name, const char* caption, int x, int y, int w, int h);
ControlDeclaration progress(const char* name, int x, int y, int w, int h);
ControlDeclaration picture(const char* name, const char* resource, int x, int y, int w, int h);
ControlDeclaration fileDialog(const char* name, const char* filter, int x, int y, int w, int h);

}  // namespace tf
