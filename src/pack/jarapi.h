#pragma once
// The pack's script API read from the jars of its mods folder, as the game finds it at start:
// the classes with ZenScript annotations (@ZenRegister with @ZenClass or @ZenExpansion, their
// members, bracket handlers, @ModOnly), the globals CraftTweaker and ZenUtils register by code,
// and the mod ids the jars provide. What each jar gives is kept between starts by its path,
// size and time, so an unchanged pack opens no jar. Qt Core only.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "check/api.h"
#include "pack/classfile.h"

class QDataStream;

namespace tf::pack {

// What one jar costs at most: its entries (the central directory's count), the bytes of one
// class, and the bytes inflated from it in all (a zip bomb stops there).
struct JarLimits {
  qint64 maxEntries = 200000;
  qint64 maxClassBytes = 8 << 20;
  qint64 maxInflatedBase = 256 << 20;  // plus maxInflatedRatio times the jar's own size
  qint64 maxInflatedRatio = 32;
};

// What a jar gives the script API: its classes with ZenScript or Forge annotations (and the
// classes whose globals are registered by code), and the mod ids it provides.
struct JarContents {
  QString path;
  qint64 size = 0;
  qint64 modified = 0;  // ms since the epoch
  // Why the jar gives nothing (not a zip, a bound passed); empty when it was read.
  QString error;
  // Class entries that could not be read (damaged, lying about their sizes), the first named.
  qint64 damagedClasses = 0;
  QString firstDamage;
  QStringList modIds;
  std::vector<jvm::ClassFile> classes;
  qint64 classEntries = 0;  // class entries looked through

  void write(QDataStream& out) const;
  bool read(QDataStream& in);
};

// The jars the game loads from a mods folder: *.jar and *.zip in it and in its version
// subfolders ("mods/1.12.2/"), sorted by path.
QStringList modJars(const QString& modsFolder);

// Reads one jar. Never fails: what went wrong is in error / damagedClasses.
JarContents readJar(const QString& path, const JarLimits& limits = {});

// Builds the script API the jars describe (see the file's comment); mods the jars do not
// provide leave their @ModOnly classes out.
check::ScriptApi buildJarApi(const std::vector<std::shared_ptr<const JarContents>>& jars);

// Adds to a dump's API (the game's actual registry, which keeps its types and members) what
// only the jars know: expansion members the dump lacks, supertypes, parameter names and
// defaults, operators, casters, constructors, the bracket handlers' types and the mod ids.
void addJarKnowledge(check::ScriptApi& dump, const check::ScriptApi& jars);

// What reading a mods folder found.
struct ModsReading {
  std::shared_ptr<const std::vector<std::shared_ptr<const JarContents>>> jars;
  qsizetype jarCount = 0;
  qsizetype jarsOpened = 0;  // read this time (the others came from the kept copy)
  // The jars that gave nothing or had damaged classes, each "NAME（REASON）".
  QStringList problems;
  bool stopped = false;
};

// Reads the jars of gameFolder/mods; a jar whose path, size and time match the kept copy (in
// keepFolder, or the previous reading) is not opened. keepGoing is asked between jars.
ModsReading readModsFolder(const QString& gameFolder, const QString& keepFolder,
                           const ModsReading* previous, const std::function<bool()>& keepGoing,
                           const JarLimits& limits = {});

}  // namespace tf::pack
