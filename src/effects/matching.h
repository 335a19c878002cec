#pragma once
// The game's rules for which recipes a removal hits and which recipes share a grid, judged
// against the pack's recipe lists. Nothing else decides whether a removal hits a recipe.
// Qt Core only.
//
// Item against item (every removal): the same item; a count written with "* N" only hits
// outputs of at least N (a bare bracket hits any count); the meta equal, or either side ":*",
// or the item has no subtypes (then any meta hits it); a tag written with .withTag(...) must be
// contained in the recipe's tag (both must have one). An ore name hits what any of its members
// hits, "a | b" what any alternative hits, "<*>" everything.

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "pack/pack.h"

namespace tf::effects {

using pack::Ingredient;
using pack::Stack;

// How certain a prediction is: the lists do not say everything the game decides by.
enum class Certainty { Will, May };

struct Hits {
  std::vector<qsizetype> recipes;  // indexes into the book's crafting or furnace list
  Certainty certainty = Certainty::Will;
  // removeShaped with a row shorter than the widest: the game throws when a recipe of that
  // size exists, and the removal does nothing.
  bool throwsInGame = false;
};

class Matcher {
 public:
  explicit Matcher(const pack::Snapshot& pack) : pack_(pack), book_(pack.recipes()) {}

  // IItemStack.matches: a script's stack against a recipe's item stack. exactTag also
  // requires that a stack without a tag meets only stacks without one.
  bool stackMatches(const Stack& script, const Stack& stack, bool exactTag = false) const;
  // IIngredient.matches: items, ore names, "<*>" and alternatives against an item stack.
  bool matches(const Ingredient& script, const Stack& stack, bool exactTag = false) const;
  // The stack a recipe slot shows a removal: its first matching stack (an ore name's first
  // member, a ":*" item's first sub-item, the first alternative); none for an empty slot.
  std::optional<Stack> firstStack(const Ingredient& slot) const;
  // Whether some item fits both slots (an empty slot fits only an empty one).
  bool overlap(const Ingredient& a, const Ingredient& b) const;

  // Crafting removals: recipes of the book they remove.
  Hits remove(const Ingredient& output, bool nbtMatch = false) const;
  // grid null: every shaped recipe of the output.
  Hits removeShaped(const Ingredient& output,
                    const std::optional<std::vector<std::vector<Ingredient>>>& grid) const;
  Hits removeShapeless(const Ingredient& output, const std::vector<Ingredient>& ingredients,
                       bool wildcard = false) const;
  Hits removeByRecipeName(const QString& name) const;
  Hits removeByRegex(const QString& pattern) const;
  Hits removeByMod(const QString& modId) const;
  Hits removeByInput(const Ingredient& input) const;
  // Smelting recipes whose output (and input, when given) match.
  Hits furnaceRemove(const Ingredient& output, const std::optional<Ingredient>& input) const;

  // What a recipe's grid would also craft: the recipes of the book that take the same items
  // in the same places (shaped, same size, possibly mirrored) or the same items in any places.
  // The slots row after row; height 0 for shapeless.
  // budget (when given) is taken one for each recipe looked at; once it is spent the search
  // ends, and cutShort receives true.
  Hits sameGrid(const std::vector<Ingredient>& cells, int height, int width, bool mirrored = false,
                qint64* budget = nullptr, bool* cutShort = nullptr) const;

  // Whether two new grids craft from the same items in the same places (mirrored: either is
  // mirrored); certainty receives May where only the mirror image fits.
  bool gridsMeet(const std::vector<Ingredient>& a, int heightA, int widthA,
                 const std::vector<Ingredient>& b, int heightB, int widthB, bool mirrored,
                 Certainty* certainty) const;

  const pack::RecipeBook& book() const { return book_; }

 private:
  bool metaMatches(const QByteArray& id, int scriptMeta, int meta) const;
  // A recipe's slot, read once for each text a slot has (recipes share their slots' texts).
  Ingredient slot(const pack::CraftingRecipe& r, int k) const;
  bool hasSubtypes(const QByteArray& id) const;
  // An ore name's members, read once, and indexed by item id: a stack is matched against the
  // members of its own id only, and two ore names are compared once.
  struct Ore {
    std::vector<Stack> stacks;
    QHash<QByteArray, std::vector<int>> byId;
  };
  const Ore& ore(const QByteArray& name) const;
  const std::vector<Stack>& members(const Stack& ore) const { return this->ore(ore.id).stacks; }
  bool oresOverlap(const QByteArray& a, const QByteArray& b) const;
  // Whether a plain stack and one of the ore's members are the same item.
  bool meetsOre(const Stack& x, const Ore& o) const;
  // The crafting recipes whose output may match: by output name when the ingredient names
  // items (and ore names), else all.
  std::vector<qsizetype> candidates(const Ingredient& output) const;
  bool shapedFits(const pack::CraftingRecipe& r, const std::vector<Ingredient>& cells, int height,
                  int width, bool flip) const;
  bool anyOrderFits(const std::vector<Ingredient>& mine,
                    const std::vector<Ingredient>& theirs) const;

  const pack::Snapshot& pack_;
  const pack::RecipeBook& book_;
  mutable QHash<QByteArray, std::shared_ptr<const Ore>> ores_;
  mutable QHash<QByteArray, bool> oreOverlaps_;
  mutable QHash<QByteArray, Ingredient> slots_;  // "a\x1fb": whether they share an item
};

// Whether a tag holds every key and value of another ("{a: 1}" within "{a: 1, b: 2}").
bool tagContains(QByteArrayView outer, QByteArrayView inner);

}  // namespace tf::effects
