#pragma once
// Reads scripts as the game runs them, far enough to know what each recipe call receives:
// literals, brackets, val/var/static/global bindings (globals across files in load order),
// arrays, for loops over arrays and ranges, "+" and "~" on strings, "|" alternatives, "* N",
// .withTag(...), .anyDamage(), ":*" and "as" casts. A recipe call whose arguments cannot be
// folded this way (a function's parameter, a value a method returns, a call inside a function
// or under a condition) is counted as not followed and never guessed. Qt Core only.
//
// It walks each file's syntax tree (check/syntax.h) as the parser writes it, so it reads
// statements and expressions exactly as the game's parser does. Statements run from an explicit
// stack of frames and expressions from an explicit stack of nodes, within a budget of steps, so
// no file, however hostile, runs it deep or long. A file the game cannot parse is run as far as
// the statements read whole before the error.

#include <QString>

#include <memory>
#include <utility>
#include <vector>

#include "pack/recipes.h"

namespace tf::effects {

struct Value {
  enum class Kind : quint8 {
    Unknown,     // cannot be folded
    Null,        // null
    Bool,        // flag
    Number,      // number (isInt when it has no fraction)
    String,      // text
    Ingredient,  // ingredient: a bracket, alternatives, with count, tag, meta
    Array,       // items
    Data,        // a map literal {...}: text as written
    Path,        // a name that is no variable: "recipes", "mods.avaritia.ExtremeCrafting"
    Range,       // number .. to
    Member,      // items[0].text, before it is called
  };
  Kind kind = Kind::Unknown;
  bool flag = false;
  bool isInt = false;
  double number = 0;
  double to = 0;
  QString text;
  pack::Ingredient ingredient;
  std::shared_ptr<const std::vector<Value>> items;
  // What the recipe lists cannot show: transformers, conditions, display names. A conflict
  // with such a value is only possible.
  bool uncertain = false;
  quint8 depth = 0;  // how deeply arrays and members nest in it (bounded: kMaxDepth)

  bool known() const;  // folded, and so is everything inside
  static Value unknown() { return Value{}; }
};

// The recipe calls the program follows.
enum class Action {
  Remove,  // recipes.remove
  RemoveShaped,
  RemoveShapeless,
  RemoveByRecipeName,
  RemoveByRegex,
  RemoveByMod,
  RemoveByInput,
  AddShaped,  // recipes.addShaped and addHiddenShaped
  AddShapedMirrored,
  AddShapeless,  // recipes.addShapeless and addHiddenShapeless
  FurnaceRemove,
  FurnaceAdd,
  ExtremeAddShaped,  // mods.avaritia.ExtremeCrafting
  ExtremeAddShapeless,
  ExtremeRemove,
  TableAddShaped,  // mods.extendedcrafting.TableCrafting
  TableAddShapedMirrored,
  TableAddShapeless,
  TableRemove,
};

struct Call {
  int file = 0;  // index into the files evaluated
  Action action = Action::Remove;
  QString method;  // as written after the last dot: "removeShaped"
  int line = 1, column = 1;
  qsizetype offset = 0, length = 1;  // the call's span, from its first name to ")"
  std::vector<Value> args;
  // Where each argument is written (offset, length); an argument the call does not write (the
  // name of an unnamed addition) has length 0.
  std::vector<std::pair<qsizetype, qsizetype>> argPlaces;
};

// A call the program does not follow: its arguments are not known before the game runs. Each
// call is told once, however often a loop passes it.
struct NotFollowed {
  int file = 0;
  int line = 1;
  qsizetype offset = 0;
};

// What the evaluation holds to: every file costs at most a multiple of its tree's nodes in steps,
// and every value held (texts, arrays, the calls found) counts against one budget of bytes, a
// multiple of the scripts' length. Arrays and members nest at most kMaxDepth deep, and a loop
// runs at most kMaxPasses times.
constexpr qint64 kStepsPerNode = 64;
constexpr qint64 kBaseSteps = 100000;
constexpr qint64 kBaseMemory = qint64(16) << 20;
constexpr qint64 kMemoryPerChar = 64;
constexpr int kMaxDepth = 64;
constexpr qint64 kMaxPasses = 100000;

// Where the evaluation stopped following because a bound was reached: the rest of what runs
// there is not followed. One per line.
struct OverBudget {
  // Depth: arrays nested more than kMaxDepth; Members: a chain of more than kMaxDepth members
  // (a.b.c…); Loops: blocks and loops nested more than the evaluator follows.
  enum class What : quint8 { Steps, Memory, Passes, Depth, Members, Loops };
  int file = 0;
  int line = 1, column = 1;
  qsizetype offset = 0;
  What what = What::Steps;
};

struct ScriptText {
  QString name;  // relative to the scripts folder, for messages
  QString text;
};

struct Evaluation {
  std::vector<Call> calls;  // in the order the game runs them (per file, load order)
  std::vector<NotFollowed> notFollowed;
  // Files whose evaluation stopped at its budget (the rest of the file was not read).
  std::vector<int> cutShort;
  std::vector<OverBudget> overBudget;  // in the order they were met
};

// Evaluates the files in load order.
Evaluation evaluate(const std::vector<ScriptText>& files);

}  // namespace tf::effects
