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
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

#include "check/namekey.h"
#include "pack/copies.h"

class QDataStream;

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

// A recipe's text lives in its list's pool, as the log wrote it between "recipes.addShaped("
// and ")"; the positions below are offsets into that text.
struct CraftingRecipe {
  const char* text = nullptr;
  quint32 size = 0;
  quint32 nameAt = 0, nameSize = 0;  // the registry name "modid:path"
  quint32 outAt = 0, outSize = 0;    // the output's registry name
  quint32 tagAt = 0, tagSize = 0;    // the output's tag "{...}" or empty
  quint32 gridAt = 0, gridSize = 0;  // the ingredients: "[[a, b], [c, d]]" or "[a, b]"
  qint32 meta = 0;
  qint32 count = 1;
  quint16 slotCount = 0;  // height x width for shaped, the ingredient count for shapeless
  quint8 height = 0, width = 0;
  bool shaped = false;
};

struct FurnaceRecipe {
  const char* text = nullptr;  // "OUT, IN, xp" as the log wrote it
  quint32 size = 0;
  quint32 outAt = 0, outSize = 0;  // the output's text as printed
  quint32 inAt = 0, inSize = 0;    // the input's text as printed
  float xp = 0;
};

// Text that never moves once added: pieces of a pool that grows by whole blocks, so that a
// large list is neither copied while it grows nor held twice.
class TextPool {
 public:
  const char* add(QByteArrayView text);
  qsizetype heldBytes() const { return held_; }

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  qsizetype free_ = 0;
  char* next_ = nullptr;
  qsizetype held_ = 0;
};

// One copy of the crafting list (/ct recipes). Reading a line checks its shape whole (so that a
// damaged line is told at once) but notes only where its parts are; the slots are split out of
// the text when asked for.
class CraftingList {
 public:
  qsizetype size() const { return qsizetype(recipes_.size()); }
  const CraftingRecipe& recipe(qsizetype i) const { return recipes_[size_t(i)]; }
  // Adds a recipe from the text between the parentheses of its line; false (nothing added)
  // when the text is no recipe the game writes.
  bool add(QByteArrayView inner, bool shaped);
  qsizetype heldBytes() const;

  // The list as bytes and back (the copy kept between game starts), and a hash of its recipes.
  void write(QDataStream& out) const;
  bool read(QDataStream& in);
  size_t contentHash() const;

 private:
  friend class RecipeBook;
  static quint64 nextSerial();
  const quint64 serial_ = nextSerial();  // tells this list from any other, ever
  TextPool pool_;
  std::vector<CraftingRecipe> recipes_;
  // Recipe numbers sorted by output registry name and by name, made when first asked for.
  mutable std::once_flag sorted_;
  mutable std::vector<quint32> byOutput_, byName_;
};

// One copy of the furnace list (/ct recipes furnace).
class FurnaceList {
 public:
  qsizetype size() const { return qsizetype(recipes_.size()); }
  const FurnaceRecipe& recipe(qsizetype i) const { return recipes_[size_t(i)]; }
  bool add(QByteArrayView inner);
  qsizetype heldBytes() const;
  void write(QDataStream& out) const;
  bool read(QDataStream& in);
  size_t contentHash() const;

 private:
  TextPool pool_;
  std::vector<FurnaceRecipe> recipes_;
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
  // A list kept from an earlier game start (the log lacks it so far): when that start began.
  QDateTime craftingEarlierStart, furnaceEarlierStart;
  // The log is being written a new copy of the list; the last complete one stands meanwhile.
  bool craftingPending = false, furnacePending = false;
};

class RecipeBook {
 public:
  const RecipeSummary& summary() const { return summary_; }

  qsizetype craftingCount() const { return crafting_ ? crafting_->size() : 0; }
  const CraftingRecipe& crafting(qsizetype i) const { return crafting_->recipe(i); }
  QByteArrayView name(const CraftingRecipe& r) const { return {r.text + r.nameAt, r.nameSize}; }
  // The output as a stack (sized when its count is above 1).
  Stack output(const CraftingRecipe& r) const;
  // A slot's ingredient (row after row for shaped recipes); an empty one for null.
  Ingredient slot(const CraftingRecipe& r, int i) const;
  QByteArrayView slotText(const CraftingRecipe& r, int i) const;

  qsizetype furnaceCount() const { return furnace_ ? furnace_->size() : 0; }
  const FurnaceRecipe& furnace(qsizetype i) const { return furnace_->recipe(i); }
  Ingredient furnaceOutput(const FurnaceRecipe& r) const;
  Ingredient furnaceInput(const FurnaceRecipe& r) const;
  QByteArrayView furnaceOutputText(const FurnaceRecipe& r) const {
    return {r.text + r.outAt, r.outSize};
  }
  QByteArrayView furnaceInputText(const FurnaceRecipe& r) const {
    return {r.text + r.inAt, r.inSize};
  }

  // Crafting recipes whose output is the item (registry name "mod:name"), in list order.
  std::vector<qsizetype> byOutput(QByteArrayView registryName) const;
  // The crafting recipe of that registry name, or -1.
  qsizetype byName(QByteArrayView name) const;

  // An ore name's members as the ore dictionary lists them ("minecraft:planks:*"); empty when
  // the name is not listed.
  QList<QByteArray> oreMembers(QByteArrayView ore) const;
  bool oresListed() const { return !ores_.isEmpty(); }
  // Whether an item's meta tells its stacks apart: the item list names it at a meta other than
  // 0, or its damageable column says it takes damage (see KindList::hasSubtypes).
  bool hasSubtypes(QByteArrayView registryName) const;
  // The first meta the item list names for an item with subtypes (its first sub-item).
  int firstMeta(QByteArrayView registryName) const;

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

  // The crafting recipes that take one of the items (registry names) in some slot, directly or
  // through an ore name, in the list's order; built on first use (any thread). An ore name's
  // recipes are held once, under the name, not once for each member.
  std::vector<quint32> taking(const std::vector<QByteArray>& registryNames) const;
  // How many that is at most (a recipe taking two of the items counts twice).
  size_t takingCount(const std::vector<QByteArray>& registryNames) const;
  // The crafting recipes with a slot that takes anything or something the lists cannot name.
  const std::vector<quint32>& takingAnything() const;

 private:
  void buildSlotIndex() const;
  // The crafting list, with its orders by output and by name made on first use.
  const CraftingList& sortedCrafting() const;
  friend class RecipeListReader;
  friend class PackReader;
  RecipeSummary summary_;
  std::shared_ptr<const CraftingList> crafting_;
  std::shared_ptr<const FurnaceList> furnace_;
  // The ore dictionary: names and members as the log wrote them, one after another in orePool_
  // (offset << 32 | size); each name's members in ores_ (the last copy of a name wins).
  struct OreMembers {
    quint32 first = 0, count = 0;  // into oreTexts_
  };
  QByteArray orePool_;
  std::vector<quint64> oreTexts_;
  QHash<QByteArrayView, OreMembers> ores_;
  std::shared_ptr<const KindList> items_;  // the pack's item list, which tells the subtypes
  QStringList loadedScripts_;
  std::vector<GameReport> reports_;
  std::vector<ZeroCount> zeroCounts_;
  mutable std::once_flag slotIndexBuilt_;
  mutable QHash<check::BytesKey, std::vector<quint32>> byItem_;  // taking the item itself
  mutable std::vector<std::vector<quint32>> byOre_;              // taking an ore name, by its index
  mutable QHash<check::BytesKey, std::vector<quint32>> oresOf_;  // an item's ore names in slots
  // The indices of the ore names whose recipes also take one of the items, each once: an item
  // may be a member of thousands of ore names.
  std::vector<quint32> oresTaking(const std::vector<QByteArray>& registryNames) const;
  mutable std::vector<quint32> byAnything_;
};

// Reads the recipe lists and the ore dictionary's members out of the log, line by line, beside
// the id lists' reader (which sees every line this one does not take). Each recipe list keeps
// its copies as the id lists do: a new copy replaces the last complete one only once complete.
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
  // The end of what was read: each list's last complete copy goes into the book; a copy still
  // being written leaves the last complete one standing (settled: the log is no longer being
  // written, so a copy at its end is whole).
  void takeCopies(bool settled);
  // Whether the book's list of that kind is a complete copy read from this log.
  bool craftingFromLog() const { return bool(crafting_.completeCopy()); }
  bool furnaceFromLog() const { return bool(furnace_.completeCopy()); }
  // Builds the indexes; items is the pack's item list (for "has subtypes").
  void finish(std::shared_ptr<const KindList> items);

 private:
  enum class State { None, Crafting, Furnace };
  void damaged(qint64 lineNumber);
  void gameReport(QByteArrayView l);
  void countLine(QByteArrayView text);
  void endList();

  RecipeBook& book_;
  Copies<CraftingList> crafting_;
  Copies<FurnaceList> furnace_;
  State state_ = State::None;
  bool inTrace_ = false;  // after "Could not dump recipe": the stack trace's lines
  // The ore names listed so far (text, first member, count), in the order listed: indexed when
  // the log is read whole.
  struct OreEntry {
    quint64 name;
    quint32 first, count;
  };
  std::vector<OreEntry> oreEntries_;
  bool inOre_ = false;     // the lines read are the members of the last ore name
  int continuation_ = -1;  // the report that un-prefixed lines continue (a trace, overloads)
  QString shapedRemoval_;  // what the last "Removing Shaped recipes for" named
  QHash<QString, int> countsSeen_[2];  // count lines per output: removeShaped, furnace
};

// The recipe lists' lines of the pack window's summary, in the interface's language.
QStringList describeRecipeSummary(const RecipeSummary& summary);

}  // namespace tf::pack
