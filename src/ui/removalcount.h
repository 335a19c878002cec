#pragma once
// A remove row's count: beside the row, while the user types, how many recipes of the pack the
// removal the row would write will remove ("将删除 3 个配方", "不会删除任何配方").

#include <QString>
#include <QStringList>

#include <functional>

namespace tf {

class FormWindow;

// Keeps the label up to date with line(): the script line the remove row writes now. Watches
// the row's boxes (edit and combo boxes by form name) and the pack; the label is empty when the
// pack has no recipe lists or the line cannot be judged.
void showRemovalCount(FormWindow& f, const QString& label, const QStringList& watched,
                      std::function<QString()> line);

}  // namespace tf
