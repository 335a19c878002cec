#pragma once
// Private copies of the scripts as the last game start ran them, so that a line typed since can
// be told from a line the game has run already. They live in the pack's own folder of the
// program's data folder (beside the kept lists), in a folder "scripts": one file per copy,
// named by the hash of its bytes, and an index naming the start and each script's copy. The
// index is written last and atomically; a copy no index names is deleted after it. The user's
// scripts are only ever read. Qt Core only.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace tf::pack {

// Keeps a copy of every script the game folder's log names as loaded (paths relative to the
// scripts folder) and that has not changed since the log was last written. The copies of an
// earlier start are replaced; those of this start already kept stay as they are (the scripts may
// have changed since), and scripts the log named since the last reading are added. A start is
// told by the log itself: within one start the game only appends to it, so the bytes before the
// size it had when the copies were taken stay the same; a new start writes it from scratch.
// Names that leave the scripts folder, and files that are no regular files or too large, get no
// copy. False when the copies could not be written (nothing kept is then damaged).
bool keepScriptCopies(const QString& keepFolder, const QString& gameFolder,
                      const QStringList& loaded);

// The copies kept for one start.
class ScriptCopies {
 public:
  // The copies kept in keepFolder when they were taken during the start that wrote the game
  // folder's log as it is now; none otherwise (no copy kept yet, those of another start, or an
  // index that cannot be read).
  static ScriptCopies open(const QString& keepFolder, const QString& gameFolder);

  bool empty() const { return hashes_.isEmpty(); }
  // The script's bytes at that start; none without a copy, or when the copy is missing or
  // damaged (its bytes no longer have their hash).
  std::optional<QByteArray> read(const QString& relative) const;

 private:
  QString folder_;
  QHash<QString, QByteArray> hashes_;  // relative path -> hash of its bytes (hex)
};

}  // namespace tf::pack
