#pragma once
// Before a file is written: a script the game cannot read, or a JSON file that does not parse,
// is written only when the user says so. A sound file is written without any question.

#include <QByteArray>
#include <QString>

class QWidget;

namespace tf {

// Checks the script's bytes as the game reads them; with errors, asks "仍然写入" / "取消" and
// gives whether to write. Without errors: true, and nothing is shown. A note (such as "these
// lines were written before") heads the question and is asked about even without errors.
bool confirmScriptWrite(QWidget* parent, const QByteArray& script, const QString& note = {});
// The same for a JSON file, which must parse as JSON.
bool confirmJsonWrite(QWidget* parent, const QByteArray& json, const QString& note = {});

}  // namespace tf
