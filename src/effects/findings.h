#pragma once
// What new script lines will do to the pack's recipes at the next game start, as the checker's
// problems (kind, place, args; check::describe() words them):
//   removes (info)                 args: "will"|"may", count, every recipe name
//   removes-nothing (warning)      args: what the pack has instead ("sizes"|"has"|"short-row"|""),
//                                  its text
//   recipe-conflict (warning)      args: "will"|"may", the other recipe, its file, its line
//   duplicate-recipe-name (warning) args: the name, the other line's file, its line
//   recipe-replaced (error)        args: the extreme recipe's name, the other file, its line
//   not-a-number (error)           args: the text, "int", "tier": a name where
//                                  TableCrafting's tier belongs (the type checker's finding for
//                                  a literal, and at the same place)
//   recipe-name-without-mod (warning) args: the name
//   ore-as-output (error)          args: the ore name
//   not-followed (info)            args: the bound reached there ("steps"|"memory"|"passes"|
//                                  "depth"|"members"|"loops"|"grids"), then for "members" the
//                                  bound's number; once per line
// The game's order is kept: every recipes.remove first, then the other crafting removals, then
// the additions, then furnace removals and additions; a script's removals never hit a script's
// additions. A line a loop passes many times tells each finding once. Qt Core only.

#include <QString>
#include <QStringList>

#include <vector>

#include "check/checker.h"
#include "effects/evaluator.h"
#include "pack/pack.h"

namespace tf::effects {

struct ScriptInput {
  QString name;  // as messages name the file (relative to the scripts folder)
  QString text;
  bool runs = true;  // the game runs it (no parse error in it or in an earlier file)
  // Which lines are new (index 0 is line 1); empty: every line is new.
  std::vector<bool> newLines;
  bool allNew = true;
};

struct Analysis {
  std::vector<std::vector<check::Problem>> problems;  // per file, in the order of the text
  // What belongs to no line of the files (line 0): see FolderAnalysis.
  std::vector<check::Problem> packProblems;
  int notFollowed = 0;  // recipe calls on new lines whose arguments are not known before the game
};

// wholeFolder: the files are every script of the pack, so a script's own recipe in the lists
// ("crafttweaker:NAME") that no line adds any more will be gone at the next start; and
// duplicate names are looked for on every line, not only new ones. thePack: also what the
// lists themselves show (recipes of the pack that share a grid now, and stay so after the new
// lines), and the log's counts of removals that removed nothing.
//   pack-conflict (warning)        args: "will"|"may", the one recipe, the other
// A pair with a script's own recipe is told at the line that adds it, as a recipe-conflict.
Analysis analyse(const pack::Snapshot& pack, const std::vector<ScriptInput>& files,
                 bool wholeFolder = false, bool thePack = false);

// The last start's own words about a script: the log's error and warning lines that name the
// file (relative to the scripts folder) and a line, as problems of kind "game-reported" (args:
// the message), at that line of the text.
std::vector<check::Problem> gameReported(const pack::Snapshot& pack, const QString& relative,
                                         const QString& text);

struct FolderAnalysis {
  std::vector<std::vector<check::Problem>> problems;  // per file, in the order of the text
  // What belongs to no file's line (line 0): recipes of the pack that share a grid, the log's
  // words about a removal no line makes any more.
  std::vector<check::Problem> packProblems;
  // Files the last start ran whose text at that start was not kept: their lines count as run.
  int unknown = 0;
};

// A scripts folder (or some of its files) as the last start left it: a file the log does not
// name as loaded is new as a whole; in a file it names, the new lines are those a diff against
// the copy kept of it at that start adds (see pack/scriptcopies.h); without a copy its lines
// count as run (counted in unknown). Every line is new for a preview. Adds the log's own words
// about the files (not for a preview). relative: each file's path relative to the scripts
// folder.
FolderAnalysis analyseFolder(const pack::Snapshot& pack, std::vector<ScriptInput> files,
                             const QStringList& relative, bool preview);

// How many recipes the removal on a single line (a generator's remove row) will remove: -1 when
// the line holds no removal that can be followed or the pack has no recipe lists.
int removalCount(const pack::Snapshot& pack, const QString& line);

}  // namespace tf::effects
