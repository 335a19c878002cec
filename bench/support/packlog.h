/*
 * Both writers build the log as bytes and create GAME/scripts first. writeLargePack assembles the
 * whole log in one buffer and writes it with a single call. writeItemCopies writes to the open
 * file whenever its buffer passes 1 MiB, so its memory stays small whatever the counts. Each
 * returns -1 when the file cannot be opened or a write comes up short.
 */
#pragma once
// A large game log in the format the game writes (100,000 items, 2,000 liquids, 10,000 ore
// names, a few hundred of the other kinds), for the pack's benchmarks.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace tf::bench {

inline constexpr int kPackItems = 100'000;
inline constexpr int kPackLiquids = 2'000;
inline constexpr int kPackOreNames = 10'000;

// Writes GAME/crafttweaker.log and GAME/scripts/; returns the log's size, or -1.
inline qint64 writeLargePack(const QString& game) {
  QDir().mkpath(game + QStringLiteral("/scripts"));
  QByteArray log;
  // Reserving 16 MiB up front spares the buffer repeated regrowth over the hundred thousand
  // appended lines.
  log.reserve(16 << 20);
  log += "[INITIALIZATION][CLIENT][INFO] CraftTweaker: Building registry\n";
  log += "List of all registered Items:\n\"REGISTRY_NAME\",\"DISPLAY_NAME\"\n";
  static const char* const kMods[] = {"minecraft",           "thermalfoundation", "mekanism",
                                      "appliedenergistics2", "exnihilocreatio",   "avaritia"};
  static const char* const kNames[] = {
      "石头", "Copper Ingot", "锇锭",          "Pure Certus Quartz",
      "铁网", "无尽锭",       "Machine Frame", "红色羊毛"};
  // i / 16 gives the base name and i % 16 a suffix, left out at 0. For example, i = 17 writes
  // "<avaritia:material_1:1>","Copper Ingot 17".
  for (int i = 0; i < kPackItems; ++i) {
    const QByteArray mod = kMods[i % 6];
    log += "\"<" + mod + ":material_" + QByteArray::number(i / 16);
    if (i % 16) log += ':' + QByteArray::number(i % 16);
    log += ">\",\"" + QByteArray(kNames[i % 8]) + ' ' + QByteArray::number(i) + "\"\n";
  }
  // The total is literal text, so it agrees with the loop above only while kPackItems stays
  // 100,000.
  log += "A total of 100000 unique Items registered by CraftTweaker.\n";
  log += "Liquids:\n";
  for (int i = 0; i < kPackLiquids; ++i) {
    const QByteArray name = "fluid_" + QByteArray::number(i);
    log += "<liquid:" + name + ">\n- Name: " + name + "\n- Display Name: 流体 " +
           QByteArray::number(i) +
           "\n- Luminosity:0\n- Density: 1000\n- Temperature: 300\n- Viscosity: 1000\n"
           "- Gaseous: false\n";
  }
  // Each ore name lists two entries, and the mekanism one cycles through suffixes 0 to 6.
  for (int i = 0; i < kPackOreNames; ++i) {
    log += "Ore entries for <ore:ingotMetal" + QByteArray::number(i) + "> :\n";
    log += "-<thermalfoundation:material_" + QByteArray::number(i) + ">\n";
    log += "-<mekanism:ingot:" + QByteArray::number(i % 7) + ">\n";
  }
  log += "Entities:\n";
  for (int i = 0; i < 300; ++i) log += "minecraft:mob_" + QByteArray::number(i) + " -- Mob\n";
  log += "Mods list:\n";
  for (int i = 0; i < 300; ++i)
    log += "mod" + QByteArray::number(i) + " - Mod " + QByteArray::number(i) + " - 1.0\n";
  log += "Gases:\n";
  for (int i = 0; i < 100; ++i) log += "<gas:gas" + QByteArray::number(i) + ">, 气体\n";
  log += "[SERVER_STARTED][SERVER][INFO] Fixing up CraftTweaker\n";
  QFile f(game + QStringLiteral("/crafttweaker.log"));
  // A failed open or a short write gives -1 instead of the size.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(log) != log.size()) return -1;
  return log.size();
}

// Writes GAME/crafttweaker.log holding an item list of `earlier` items and then a second copy of
// `last` items (a pack with many variants, listed twice), written in pieces; returns the log's
// size, or -1.
inline qint64 writeItemCopies(const QString& game, int earlier, int last) {
  QDir().mkpath(game + QStringLiteral("/scripts"));
  QFile f(game + QStringLiteral("/crafttweaker.log"));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return -1;
  // Ids restart at 0 in each pass, so the second list repeats the first `last` ids of the first
  // list under a new header.
  for (const int count : {earlier, last}) {
    QByteArray piece = "List of all registered Items:\n\"REGISTRY_NAME\",\"DISPLAY_NAME\"\n";
    for (int i = 0; i < count; ++i) {
      piece += "\"<mod" + QByteArray::number(i % 7) + ":m" + QByteArray::number(i / 16);
      if (i % 16) piece += ':' + QByteArray::number(i % 16);
      piece += ">\",\"N " + QByteArray::number(i) + "\"\n";
      if (piece.size() > (1 << 20)) {
        if (f.write(piece) != piece.size()) return -1;
        piece.clear();
      }
    }
    // The total line goes into whatever is left of the last piece, so each list is written out
    // before the next one starts.
    piece +=
        "A total of " + QByteArray::number(count) + " unique Items registered by CraftTweaker.\n";
    if (f.write(piece) != piece.size()) return -1;
  }
  return f.size();
}

}  // namespace tf::bench
