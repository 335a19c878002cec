#pragma once
// The pack's recipes as the game lists them in crafttweaker.log (/ct recipes and
// /ct recipes furnace): every crafting recipe with its registry name, output, shape and slots,
// every smelting recipe with output, input and experience, and the ore dictionary's members.
// The lists show the registry as the last game start left it, after that start's scripts ran.
// Qt Core only.
//
// Text is held as the log wrote it (UTF-8) in one pool per list; slots are parsed when a
// question needs them, outputs when the list is read.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <mutex>
#include <vector>

namespace tf::pack {

class KindList;

// The meta that stands for any ("<minecraft:coal:*>").
inline constexpr int kAnyMeta = 32767;

// One stack or ingredient as the game's matching sees it.
struct Stack {
  enum class Type : quint8 { Item, Ore, Any, Liquid, Other };
  Type type = Type::Other;
  QByteArray id;  // an item's registry name "mod:name", an ore or liquid name, else the text
  int meta = 0;   // kAnyMeta for ":*"
  int count = 1;
  bool sized = false;  // the count was written ("* N"); a bare bracket matches any count
  QByteArray tag;      // "{...}" from .withTag(...), or empty
  bool operator==(const Stack&) const = default;
};

// A slot or an argument: its alternatives ("a | b"); none for an empty slot (null).
struct Ingredient {
  QList<Stack> alternatives;
  bool empty() const { return alternatives.isEmpty(); }
  bool operator==(const Ingredient&) const = default;
};

// Reads an ingredient as the game prints it: "null", "<minecraft:planks:*>", "<ore:x>",
// "<*>", "<liquid:water>", alternatives joined by " | ", with ".withTag({...})" and " * N"
// after a bracket. Anything else is one Other stack holding the text. False when the text is
// damaged (an unclosed bracket or string, a bad count).
bool parseIngredient(QByteArrayView text, Ingredient& out);
// A bracket's inside ("minecraft:coal:*", "ore:ingotIron", "*") as a stack.
Stack parseBracketStack(QByteArrayView inside);

// Splits text at the separator outside strings and (), [], {}, <> nesting. False when a string
// or a nesting is not closed.
bool splitTopLevel(QByteArrayView text, char separator, std::vector<QByteArrayView>& parts);

struct CraftingRecipe {
  quint32 nameAt = 0, nameSize = 0;  // the registry name "modid:path" in the pool
  quint32 outAt = 0, outSize = 0;    // the output's registry name
  quint32 tagAt = 0, tagSize = 0;    // the output's tag "{...}" or empty
  qint32 meta = 0;
  qint32 count = 1;
  quint32 firstSlot = 0;  // into the slot table
  quint16 slotCount = 0;  // height x width for shaped, the ingredient count for shapeless
  quint8 height = 0, width = 0;
  bool shaped = false;
};

struct FurnaceRecipe {
  quint32 outAt = 0, outSize = 0;  // the output's text as printed
  quint32 inAt = 0, inSize = 0;    // the input's text as printed
  float xp = 0;
};

// What reading the recipe lists found, for the pack window's summary.
struct RecipeSummary {
  bool craftingListed = false;
  bool furnaceListed = false;
  qsizetype crafting = 0;
  qsizetype furnace = 0;
  qint64 damagedLines = 0;  // recipe lines that could not be read (skipped)
  qint64 notDumped = 0;     // recipes the game could not write ("Could not dump recipe")
  qint64 firstDamagedLine = 0;
};

class RecipeBook {
 public:
  const RecipeSummary& summary() const { return summary_; }

  qsizetype craftingCount() const { return qsizetype(crafting_.size()); }
  const CraftingRecipe& crafting(qsizetype i) const { return crafting_[size_t(i)]; }
  QByteArrayView name(const CraftingRecipe& r) const { return view(pool_, r.nameAt, r.nameSize); }
  // The output as a stack (sized when its count is above 1).
  Stack output(const CraftingRecipe& r) const;
  // A slot's ingredient (row after row for shaped recipes); an empty one for null.
  Ingredient slot(const CraftingRecipe& r, int i) const;
  QByteArrayView slotText(const CraftingRecipe& r, int i) const;

  qsizetype furnaceCount() const { return qsizetype(furnace_.size()); }
  const FurnaceRecipe& furnace(qsizetype i) const { return furnace_[size_t(i)]; }
  Ingredient furnaceOutput(const FurnaceRecipe& r) const;
  Ingredient furnaceInput(const FurnaceRecipe& r) const;
  QByteArrayView furnaceOutputText(const FurnaceRecipe& r) const {
    return view(furnacePool_, r.outAt, r.outSize);
  }
  QByteArrayView furnaceInputText(const FurnaceRecipe& r) const {
    return view(furnacePool_, r.inAt, r.inSize);
  }

  // Crafting recipes whose output is the item (registry name "mod:name"), in list order.
  std::vector<qsizetype> byOutput(QByteArrayView registryName) const;
  // The crafting recipe of that registry name, or -1.
  qsizetype byName(QByteArrayView name) const;

  // An ore name's members as the ore dictionary lists them ("minecraft:planks:*"); empty when
  // the name is not listed.
  QList<QByteArray> oreMembers(QByteArrayView ore) const { return ores_.value(ore.toByteArray()); }
  bool oresListed() const { return !ores_.isEmpty(); }
  // Whether an item is listed with more than one meta.
  bool hasSubtypes(QByteArrayView registryName) const {
    return subtypes_.contains(registryName.toByteArray());
  }
  // The first meta the item list names for an item with subtypes (its first sub-item).
  int firstMeta(QByteArrayView registryName) const {
    return subtypes_.value(registryName.toByteArray(), 0);
  }

  // The scripts the log says the last start loaded ("Loading Script: {[0:crafttweaker]: a.zs}"),
  // relative to the scripts folder with '/' separators, in the order they ran.
  const QStringList& loadedScripts() const { return loadedScripts_; }

  // A log line of the last start that names a script file and line: a parse or compile error,
  // an id that could not be resolved, an error while a file ran.
  struct GameReport {
    QString file;       // relative to the scripts folder, '/' separated
    int line = 0;       // from 1
    bool error = true;  // the log's level: ERROR, else WARNING
    QString message;
  };
  const std::vector<GameReport>& gameReports() const { return reports_; }

  // A count line of the last start for a removal that removed nothing: "0 recipes removed for:
  // <out>" (furnace.remove), or "0 removed" after "Removing Shaped recipes for <out>"
  // (recipes.removeShaped). The log names no file: the removal is found by what it names.
  struct ZeroCount {
    bool furnace = false;  // else removeShaped
    QString named;         // the output as the log prints it ("<minecraft:stick>"); may be empty
    int ordinal = 0;       // which count line of that kind naming that output it is, from 0
    QString message;       // the log's words
  };
  const std::vector<ZeroCount>& zeroCounts() const { return zeroCounts_; }

  // The memory the lists hold.
  qsizetype heldBytes() const;

  // The crafting recipes that take an item (registry name) in some slot, directly or through
  // an ore name; built on first use (any thread).
  const std::vector<quint32>& takingItem(QByteArrayView registryName) const;
  // The crafting recipes with a slot that takes anything or something the lists cannot name.
  const std::vector<quint32>& takingAnything() const;

 private:
  void buildSlotIndex() const;
  friend class RecipeListReader;
  static QByteArrayView view(const QByteArray& pool, quint32 at, quint32 size) {
    return QByteArrayView(pool.constData() + at, size);
  }
  RecipeSummary summary_;
  QByteArray pool_, furnacePool_;
  std::vector<CraftingRecipe> crafting_;
  std::vector<quint64> slots_;  // offset << 24 | size into pool_; size 0 is an empty slot
  std::vector<FurnaceRecipe> furnace_;
  QHash<QByteArray, QList<QByteArray>> ores_;
  QHash<QByteArray, int> subtypes_;
  QStringList loadedScripts_;
  std::vector<GameReport> reports_;  // items with subtypes, and their first listed meta
  std::vector<ZeroCount> zeroCounts_;
  // Recipe numbers sorted by output registry name, by name.
  std::vector<quint32> byOutput_, byName_;
  mutable std::once_flag slotIndexBuilt_;
  mutable QHash<QByteArray, std::vector<quint32>> byItem_;
  mutable std::vector<quint32> byAnything_;
};

// Reads the recipe lists and the ore dictionary's members out of the log, line by line, beside
// the id lists' reader (which sees every line this one does not take).
class RecipeListReader {
 public:
  explicit RecipeListReader(RecipeBook& book) : book_(book) {}
  enum class Taken {
    No,      // not a line of a recipe list (an ordinary line, or another list's)
    Header,  // "Recipes:" or "Furnace Recipes:": every other list ends here
    Line,    // an entry, a damaged entry, or a trace of a recipe the game could not write
  };
  // One line without its line break; complete is false for a last line the file cut short.
  Taken line(QByteArrayView l, bool complete, qint64 lineNumber);
  // Builds the indexes; items is the pack's item list (for "has subtypes").
  void finish(const KindList& items);

 private:
  enum class State { None, Crafting, Furnace };
  bool craftingEntry(QByteArrayView l);
  bool furnaceEntry(QByteArrayView l);
  void damaged(qint64 lineNumber);
  void gameReport(QByteArrayView l);
  void countLine(QByteArrayView text);

  RecipeBook& book_;
  State state_ = State::None;
  bool inTrace_ = false;   // after "Could not dump recipe": the stack trace's lines
  QByteArray ore_;         // the ore name whose members are being listed
  int continuation_ = -1;  // the report that un-prefixed lines continue (a trace, overloads)
  std::vector<QByteArrayView> parts_, rows_, cells_, allCells_;
  std::vector<int> rowLengths_;
  QString shapedRemoval_;              // what the last "Removing Shaped recipes for" named
  QHash<QString, int> countsSeen_[2];  // count lines per output: removeShaped, furnace
};

// The recipe lists' lines of the pack window's summary, in the interface's language.
QStringList describeRecipeSummary(const RecipeSummary& summary);

}  // namespace tf::pack
