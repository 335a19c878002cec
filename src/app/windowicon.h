#pragma once
// The program's icon and its place on the desktop, shared by every window it opens.

#include <QIcon>

class QWidget;

namespace tf {

// The id of the program's desktop entry and AppStream component (packaging/packaging.cmake).
inline constexpr char kDesktopId[] = "io.github.tessaform.Tessaform";

// The icon at every size it is drawn at (16 to 256 pixels), so that a title bar, a task bar and
// a window switcher each get a sharp picture instead of a scaled one.
QIcon programIcon();

// Gives every window of the application the program's icon (message boxes and file dialogs
// too) and ties its windows to the desktop entry, so that docks show the same name and icon.
// Call once, after the QApplication exists and before the first window is made.
void setProgramIdentity();

// The same for the program's start: ties the windows to the desktop entry at once, and gives
// them the icon as soon as `first` (the main window) has been painted once. Reading the icon's
// pictures takes a few milliseconds that the first window need not wait for: its icon follows
// in the next turn of the event loop.
void setProgramIdentityAfterFirstPaint(QWidget& first);

}  // namespace tf
