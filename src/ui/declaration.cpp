/*
 * Builders that turn one row of a window's table (UTF-8 C strings and a rectangle) into a
 * ControlDeclaration. Each public builder fixes the kind and hands off to make, which decodes the
 * strings and fills place, size and options. The two combo builders then add their item list. Only
 * memo takes options here; other controls start with kNoOption and gain options through the
 * declaration's chained methods such as hint() or wholeNumber().
 */
#include "ui/declaration.h"

namespace tf {
namespace {

// The one text field means a caption, an initial text, an image resource or a filter, depending on
// kind. It is decoded as UTF-8 so that non-ASCII captions survive.
ControlDeclaration make(const char* name, ControlKind kind, const char* text, int x, int y, int w,
                        int h, unsigned options = kNoOption) {
  ControlDeclaration c;
  c.name = QString::fromUtf8(name);
  c.kind = kind;
  c.text = QString::fromUtf8(text);
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  c.options = options;
  return c;
}

// Keeps the items' order and any duplicates; an empty list gives an empty QStringList.
QStringList toList(std::initializer_list<const char*> items) {
  QStringList list;
  for (const char* item : items) list.append(QString::fromUtf8(item));
  return list;
}

}  // namespace

ControlDeclaration label(const char* name, const char* caption, int x, int y, int w, int h) {
  return make(name, ControlKind::Label, caption, x, y, w, h);
}
ControlDeclaration button(const char* name, const char* caption, int x, int y, int w, int h) {
  return make(name, ControlKind::Button, caption, x, y, w, h);
}
ControlDeclaration edit(const char* name, const char* text, int x, int y, int w, int h) {
  return make(name, ControlKind::Edit, text, x, y, w, h);
}
ControlDeclaration memo(const char* name, const char* text, int x, int y, int w, int h,
                        unsigned options) {
  return make(name, ControlKind::Memo, text, x, y, w, h, options);
}
ControlDeclaration combo(const char* name, std::initializer_list<const char*> items, int x, int y,
                         int w, int h) {
  // A combo has no text of its own: its text stays empty, and its items are filled in after make.
  ControlDeclaration c = make(name, ControlKind::Combo, "", x, y, w, h);
  c.items = toList(items);
  return c;
}
ControlDeclaration comboList(const char* name, std::initializer_list<const char*> items, int x,
                             int y, int w, int h) {
  ControlDeclaration c = make(name, ControlKind::ComboList, "", x, y, w, h);
  c.items = toList(items);
  return c;
}
ControlDeclaration checkBox(const char* name, const char* caption, int x, int y, int w, int h) {
  return make(name, ControlKind::Check, caption, x, y, w, h);
}
ControlDeclaration progress(const char* name, int x, int y, int w, int h) {
  return make(name, ControlKind::Progress, "", x, y, w, h);
}
// The resource text is what the window later loads as the picture's pixmap.
ControlDeclaration picture(const char* name, const char* resource, int x, int y, int w, int h) {
  return make(name, ControlKind::Picture, resource, x, y, w, h);
}
// The filter is kept in its declared "label|pattern" form; it is split only when the dialog is
// shown.
ControlDeclaration fileDialog(const char* name, const char* filter, int x, int y, int w, int h) {
  return make(name, ControlKind::FileDialog, filter, x, y, w, h);
}

}  // namespace tf
