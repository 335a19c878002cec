/*
 * Matches script ingredients and stacks against the pack's recipe lists held by book_. Matching
 * runs on three levels: TagReader and contains() compare printed tag data, stackMatches() and
 * matches() decide whether a script ingredient takes one stack, and overlap() decides whether two
 * ingredients can take a common stack. The removal methods first narrow the recipes by output
 * through candidates(), then test each recipe and return the indices in Hits. sameGrid() uses
 * overlap() cell by cell, and a one-to-one pairing for shapeless recipes, to find the pack's
 * recipes that the same grid would also craft. The const methods fill three caches (ores_, slots_,
 * oreOverlaps_) as they go, so repeated questions cost one lookup.
 */
#include "effects/matching.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace tf::effects {

using pack::CraftingRecipe;
using pack::kAnyMeta;
using Type = pack::Stack::Type;

namespace {

// ---------------------------------------------------------------------------------------------
// Tags: a small reading of the data the game prints ({key: value, ...}, [a, b], numbers with
// "as short" or a type letter, strings), enough to say whether one holds another.

constexpr int kMaxTagDepth = 32;

// Declared ahead because TagNode holds a vector of TagEntry, and each TagEntry holds a whole
// TagNode.
struct TagEntry;

// kind says which member is in use: leaf for Leaf, entries for Compound, items for List.
struct TagNode {
  enum class Kind { Compound, List, Leaf } kind = Kind::Leaf;
  QByteArray leaf;
  std::vector<TagEntry> entries;  // a compound's keys and values, in the order written
  std::vector<TagNode> items;
};

struct TagEntry {
  QByteArray key;
  TagNode value;
};

// A recursive-descent reader over a view it does not own, with i_ as its cursor; one reader reads
// one text.
class TagReader {
 public:
  explicit TagReader(QByteArrayView s) : s_(s) {}
  // Succeeds only when the whole text is one value apart from trailing blanks, so "{a:1} x" fails.
  bool read(TagNode& out) {
    const bool ok = value(out, 0);
    blanks();
    return ok && i_ == s_.size();
  }

 private:
  void blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  // Expects i_ on the opening quote. A backslash keeps the next byte as written, and a string
  // without its closing quote fails.
  bool string(QByteArray& out) {
    const char quote = s_[i_++];
    while (i_ < s_.size() && s_[i_] != quote) {
      if (s_[i_] == '\\' && i_ + 1 < s_.size()) ++i_;
      out += s_[i_++];
    }
    if (i_ >= s_.size()) return false;
    ++i_;
    return true;
  }
  // Makes written numbers compare by value: "1 as short" and "1s" both become "1", and "1.0d"
  // becomes "1" through 'g' with 17 digits. Text that is no number stays as it is, trimmed.
  static QByteArray normalised(QByteArray t) {
    t = t.trimmed();
    const qsizetype as = t.indexOf(" as ");
    if (as > 0) t = t.left(as).trimmed();
    // The type letter is dropped only when what remains is a number, so a word such as "gold"
    // keeps its last letter.
    if (t.size() > 1 && QByteArrayView("bBsSlLfFdD").contains(t.back())) {
      bool number = false;
      t.left(t.size() - 1).toDouble(&number);
      if (number) t.chop(1);
    }
    bool number = false;
    const double v = t.toDouble(&number);
    if (number) return QByteArray::number(v, 'g', 17);
    return t;
  }
  // Nesting deeper than kMaxTagDepth fails rather than recursing further. Keys may be quoted or
  // bare. A bare key runs up to ':', ',' or '}'. An unquoted leaf that is empty after normalising
  // fails, so "{a:}" is not read.
  bool value(TagNode& out, int depth) {
    if (depth > kMaxTagDepth) return false;
    blanks();
    if (i_ >= s_.size()) return false;
    const char c = s_[i_];
    if (c == '{' || c == '[') {
      const bool compound = c == '{';
      out.kind = compound ? TagNode::Kind::Compound : TagNode::Kind::List;
      ++i_;
      blanks();
      if (i_ < s_.size() && s_[i_] == (compound ? '}' : ']')) {
        ++i_;
        return true;
      }
      while (true) {
        if (compound) {
          blanks();
          QByteArray key;
          if (i_ < s_.size() && (s_[i_] == '"' || s_[i_] == '\'')) {
            if (!string(key)) return false;
          } else {
            while (i_ < s_.size() && s_[i_] != ':' && s_[i_] != ',' && s_[i_] != '}')
              key += s_[i_++];
            key = key.trimmed();
          }
          blanks();
          if (i_ >= s_.size() || s_[i_] != ':') return false;
          ++i_;
          // The entry is pushed first and its value read in place, so nested values are not
          // copied. Only the child's own vectors grow during the recursion, so back() stays valid.
          out.entries.push_back({key, TagNode{}});
          if (!value(out.entries.back().value, depth + 1)) return false;
        } else {
          out.items.emplace_back();
          if (!value(out.items.back(), depth + 1)) return false;
        }
        blanks();
        if (i_ >= s_.size()) return false;
        if (s_[i_] == ',') {
          ++i_;
          continue;
        }
        if (s_[i_] != (compound ? '}' : ']')) return false;
        ++i_;
        return true;
      }
    }
    out.kind = TagNode::Kind::Leaf;
    if (c == '"' || c == '\'') return string(out.leaf);
    QByteArray t;
    while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != '}' && s_[i_] != ']') t += s_[i_++];
    out.leaf = normalised(t);
    return !out.leaf.isEmpty();
  }

  QByteArrayView s_;
  qsizetype i_ = 0;
};

// Inner is held when the kinds agree and each part of inner is found in outer. For compounds,
// outer may have extra keys. For lists, order is ignored. Example: outer {ench:[{id:16,lvl:1}],
// x:2} contains {ench:[{id:16s}]}, because "16s" normalises to "16".
bool contains(const TagNode& outer, const TagNode& inner, int depth) {
  if (depth > kMaxTagDepth || outer.kind != inner.kind) return false;
  switch (inner.kind) {
    case TagNode::Kind::Leaf: return outer.leaf == inner.leaf;
    case TagNode::Kind::Compound:
      return std::all_of(inner.entries.begin(), inner.entries.end(), [&](const auto& e) {
        return std::any_of(outer.entries.begin(), outer.entries.end(), [&](const auto& o) {
          return o.key == e.key && contains(o.value, e.value, depth + 1);
        });
      });
    case TagNode::Kind::List:
      return std::all_of(inner.items.begin(), inner.items.end(), [&](const TagNode& e) {
        return std::any_of(outer.items.begin(), outer.items.end(),
                           [&](const TagNode& o) { return contains(o, e, depth + 1); });
      });
  }
  return false;
}

}  // namespace

// When either side cannot be read, the texts are compared whole, trimmed.
bool tagContains(QByteArrayView outer, QByteArrayView inner) {
  TagNode a, b;
  if (!TagReader(outer).read(a) || !TagReader(inner).read(b))
    return outer.trimmed() == inner.trimmed();
  return contains(a, b, 0);
}

// ---------------------------------------------------------------------------------------------
// Items

bool Matcher::hasSubtypes(const QByteArray& id) const {
  // An item that book_ does not report with subtypes still counts as having them when the item
  // list lacks it, so its meta must agree.
  if (book_.hasSubtypes(id)) return true;
  // An item the list does not name (or no list): its subtypes are unknown, so the meta counts.
  return !pack_.list(pack::Kind::Item).containsRegistryName(QString::fromUtf8(id));
}

// Metas agree when they are equal, when either side is kAnyMeta, or when the item has no subtypes.
// Example: metas 3 and 0 on an item with subtypes do not agree.
bool Matcher::metaMatches(const QByteArray& id, int scriptMeta, int meta) const {
  return scriptMeta == meta || scriptMeta == kAnyMeta || meta == kAnyMeta || !hasSubtypes(id);
}

// Only item stacks match. A sized script stack needs at least its count, so a script count of 2
// fails against a stack of 1.
bool Matcher::stackMatches(const Stack& script, const Stack& stack, bool exactTag) const {
  if (script.type != Type::Item || stack.type != Type::Item) return false;
  if (script.id != stack.id) return false;
  if (script.sized && script.count > stack.count) return false;
  if (!metaMatches(script.id, script.meta, stack.meta)) return false;
  // A script tag must be contained in the stack's tag. Without a script tag, exactTag further
  // requires the stack to carry no tag.
  if (!script.tag.isEmpty()) return !stack.tag.isEmpty() && tagContains(stack.tag, script.tag);
  if (exactTag) return stack.tag.isEmpty();
  return true;
}

// Built on first use from book_'s members and cached. Each Ore lives behind a shared_ptr, so the
// returned reference stays valid as ores_ grows. byId maps an item id to the positions of its
// members in stacks.
const Matcher::Ore& Matcher::ore(const QByteArray& name) const {
  if (const auto known = ores_.constFind(name); known != ores_.cend()) return **known;
  auto o = std::make_shared<Ore>();
  for (const QByteArray& m : book_.oreMembers(name)) {
    o->stacks.push_back(pack::parseBracketStack(m));
    o->byId[o->stacks.back().id].push_back(int(o->stacks.size() - 1));
  }
  const Ore& out = *o;
  ores_.insert(name, std::move(o));
  return out;
}

// Parsed slots are cached by their text. The lookup key borrows book_'s bytes, and the stored key
// is a copy the cache owns.
Ingredient Matcher::slot(const CraftingRecipe& r, int k) const {
  const QByteArrayView text = book_.slotText(r, k);
  // Looked up without a copy of the text.
  const QByteArray key = QByteArray::fromRawData(text.data(), text.size());
  if (const auto known = slots_.constFind(key); known != slots_.cend()) return *known;
  Ingredient in = book_.slot(r, k);
  slots_.insert(text.toByteArray(), in);
  return in;
}

// True when some member of the ore has x's id and type, with metas that agree for items.
bool Matcher::meetsOre(const Stack& x, const Ore& o) const {
  const auto same = o.byId.constFind(x.id);
  if (same == o.byId.cend()) return false;
  for (const int k : *same) {
    const Stack& y = o.stacks[size_t(k)];
    if (x.type != y.type) continue;
    if (x.type != Type::Item || metaMatches(x.id, x.meta, y.meta)) return true;
  }
  return false;
}

// One name overlaps itself when it has members. A pair is cached under one key for both orders,
// with a separator byte between the names. The smaller ore's stacks are looked up in the larger
// ore's byId.
bool Matcher::oresOverlap(const QByteArray& a, const QByteArray& b) const {
  if (a == b) return !ore(a).stacks.empty();
  const QByteArray key = a < b ? a + '\x1f' + b : b + '\x1f' + a;
  if (const auto known = oreOverlaps_.constFind(key); known != oreOverlaps_.cend()) return *known;
  const Ore& x = ore(a);
  const Ore& y = ore(b);
  const Ore& small = x.stacks.size() <= y.stacks.size() ? x : y;
  const Ore& large = &small == &x ? y : x;
  const bool meet = std::any_of(small.stacks.begin(), small.stacks.end(),
                                [&](const Stack& s) { return meetsOre(s, large); });
  oreOverlaps_.insert(key, meet);
  return meet;
}

// One alternative that matches is enough. An ore alternative checks only its members that share
// the stack's id, and liquids and other types compare only type and id.
bool Matcher::matches(const Ingredient& script, const Stack& stack, bool exactTag) const {
  for (const Stack& s : script.alternatives) {
    switch (s.type) {
      case Type::Any: return true;
      case Type::Item:
        if (stackMatches(s, stack, exactTag)) return true;
        break;
      case Type::Ore: {
        // Only the members of the stack's own item can match it.
        if (stack.type != Type::Item) break;
        const Ore& o = ore(s.id);
        const auto same = o.byId.constFind(stack.id);
        if (same != o.byId.cend())
          for (const int k : *same)
            if (stackMatches(o.stacks[size_t(k)], stack, exactTag)) return true;
        break;
      }
      case Type::Liquid:
      case Type::Other:
        if (stack.type == s.type && stack.id == s.id) return true;
        break;
    }
  }
  return false;
}

// Turns a slot into the single stack it shows first: an ore becomes the first of members(),
// kAnyMeta becomes book_'s firstMeta, and the count becomes 1, unsized. Recipe slots are tested
// through this stack, as if one real item lay there.
std::optional<Stack> Matcher::firstStack(const Ingredient& slot) const {
  if (slot.empty()) return std::nullopt;
  Stack first = slot.alternatives.front();
  if (first.type == Type::Ore) {
    const std::vector<Stack>& m = members(first);
    if (m.empty()) return std::nullopt;  // an empty ore name matches nothing
    first = m.front();
  }
  if (first.type == Type::Item && first.meta == kAnyMeta) first.meta = book_.firstMeta(first.id);
  first.count = 1;
  first.sized = false;
  return first;
}

// Two ingredients overlap when some stack could satisfy both. Two empty cells overlap, but an
// empty and a filled one do not.
bool Matcher::overlap(const Ingredient& a, const Ingredient& b) const {
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  // Each side as the stacks it names and the ore names whose members it takes; an ore name is
  // looked into by item id, never member by member against the other side.
  struct Side {
    std::vector<const Stack*> stacks;
    std::vector<const Stack*> ores;
    bool any = false, takes = false;  // "<*>"; takes some item at all
  };
  const auto split = [&](const Ingredient& in) {
    Side side;
    for (const Stack& s : in.alternatives) {
      if (s.type == Type::Any) side.any = true;
      if (s.type == Type::Ore) {
        side.ores.push_back(&s);
        side.takes = side.takes || !members(s).empty();
      } else {
        side.stacks.push_back(&s);
        side.takes = true;
      }
    }
    return side;
  };
  const Side x = split(a), y = split(b);
  // "<*>" overlaps only a side that takes something. An ore without members takes nothing, so
  // "<*>" against it gives false.
  if (x.any || y.any) return x.takes && y.takes;
  // The pairs are tried in order: stack with stack, then each side's stacks against the other's
  // ores, then ore with ore through the cached oresOverlap().
  for (const Stack* p : x.stacks)
    for (const Stack* q : y.stacks) {
      if (p->type != q->type || p->id != q->id) continue;
      if (p->type != Type::Item || metaMatches(p->id, p->meta, q->meta)) return true;
    }
  for (const Stack* p : x.stacks)
    for (const Stack* o : y.ores)
      if (meetsOre(*p, ore(o->id))) return true;
  for (const Stack* o : x.ores)
    for (const Stack* q : y.stacks)
      if (meetsOre(*q, ore(o->id))) return true;
  for (const Stack* o : x.ores)
    for (const Stack* p : y.ores)
      if (oresOverlap(o->id, p->id)) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Removals

std::vector<qsizetype> Matcher::candidates(const Ingredient& output) const {
  // Recipe indices whose output could match, taken from book_.byOutput for each item or ore
  // member. "<*>" returns every crafting recipe at once. The list is sorted and made unique so
  // each recipe is tested only once.
  std::vector<qsizetype> out;
  for (const Stack& s : output.alternatives) {
    std::vector<Stack> items;
    if (s.type == Type::Item)
      items = {s};
    else if (s.type == Type::Ore)
      items = members(s);
    else if (s.type == Type::Any) {
      out.resize(size_t(book_.craftingCount()));
      for (qsizetype i = 0; i < book_.craftingCount(); ++i) out[size_t(i)] = i;
      return out;
    }
    for (const Stack& item : items) {
      const std::vector<qsizetype> hits = book_.byOutput(item.id);
      out.insert(out.end(), hits.begin(), hits.end());
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

Hits Matcher::remove(const Ingredient& output, bool nbtMatch) const {
  // nbtMatch is passed as exactTag, so an untagged script output then removes only untagged
  // outputs.
  Hits h;
  for (qsizetype i : candidates(output))
    if (matches(output, book_.output(book_.crafting(i)), nbtMatch)) h.recipes.push_back(i);
  return h;
}

Hits Matcher::removeShaped(const Ingredient& output,
                           const std::optional<std::vector<std::vector<Ingredient>>>& grid) const {
  Hits h;
  // The width is the longest row. A grid with rows of 3 and 2 gets width 3 and is ragged.
  int height = 0, width = 0;
  bool ragged = false;
  if (grid) {
    height = int(grid->size());
    for (const auto& row : *grid) width = std::max(width, int(row.size()));
    for (const auto& row : *grid) ragged = ragged || int(row.size()) != width;
  }
  for (qsizetype i : candidates(output)) {
    const CraftingRecipe& r = book_.crafting(i);
    if (!r.shaped || !matches(output, book_.output(r))) continue;
    if (!grid) {
      h.recipes.push_back(i);
      continue;
    }
    // The sizes must equal the recipe's declared ones exactly.
    if (r.height != height || r.width != width) continue;
    if (ragged) {
      // The game reads past the short row and throws: nothing is removed.
      h.throwsInGame = true;
      continue;
    }
    // Cell by cell, an empty script cell needs an empty recipe slot, and a filled one must match
    // the slot's first stack.
    bool all = true;
    for (int y = 0; y < height && all; ++y)
      for (int x = 0; x < width && all; ++x) {
        const Ingredient& mine = (*grid)[size_t(y)][size_t(x)];
        const std::optional<Stack> theirs = firstStack(slot(r, y * width + x));
        all = mine.empty() ? !theirs : theirs && matches(mine, *theirs);
      }
    if (all) h.recipes.push_back(i);
  }
  if (h.throwsInGame) h.recipes.clear();
  return h;
}

Hits Matcher::removeShapeless(const Ingredient& output, const std::vector<Ingredient>& ingredients,
                              bool wildcard) const {
  // With wildcard, the recipe may have more slots than listed, but never fewer. Each listed
  // ingredient only has to match some slot.
  Hits h;
  // The lists do not say which shapeless recipes are of the classes the game looks at.
  h.certainty = Certainty::May;
  for (qsizetype i : candidates(output)) {
    const CraftingRecipe& r = book_.crafting(i);
    if (r.shaped || !matches(output, book_.output(r))) continue;
    const size_t n = r.slotCount;
    if (wildcard ? n < ingredients.size() : n != ingredients.size()) continue;
    std::vector<std::optional<Stack>> cells;
    for (size_t k = 0; k < n; ++k) cells.push_back(firstStack(slot(r, int(k))));
    const bool all =
        std::all_of(ingredients.begin(), ingredients.end(), [&](const Ingredient& mine) {
          return std::any_of(cells.begin(), cells.end(),
                             [&](const std::optional<Stack>& s) { return s && matches(mine, *s); });
        });
    if (all) h.recipes.push_back(i);
  }
  return h;
}

Hits Matcher::removeByRecipeName(const QString& name) const {
  Hits h;
  // An exact name removes at most one recipe, and an unknown name removes none.
  const qsizetype i = book_.byName(name.toUtf8());
  if (i >= 0) h.recipes.push_back(i);
  return h;
}

Hits Matcher::removeByRegex(const QString& pattern) const {
  Hits h;
  // Anchored, so the pattern must match the whole name. An invalid pattern removes nothing.
  const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
  if (!re.isValid()) return h;
  for (qsizetype i = 0; i < book_.craftingCount(); ++i)
    if (re.match(QString::fromUtf8(book_.name(book_.crafting(i)))).hasMatch())
      h.recipes.push_back(i);
  return h;
}

Hits Matcher::removeByMod(const QString& modId) const {
  Hits h;
  // Compares the part before the first colon without regard to case. A name without a colon never
  // matches.
  const QByteArray mod = modId.toUtf8().toLower();
  for (qsizetype i = 0; i < book_.craftingCount(); ++i) {
    const QByteArrayView name = book_.name(book_.crafting(i));
    const qsizetype colon = name.indexOf(':');
    if (colon >= 0 && name.first(colon).toByteArray().toLower() == mod) h.recipes.push_back(i);
  }
  return h;
}

Hits Matcher::removeByInput(const Ingredient& input) const {
  Hits h;
  // A recipe counts once, at its first slot that matches the input.
  for (qsizetype i = 0; i < book_.craftingCount(); ++i) {
    const CraftingRecipe& r = book_.crafting(i);
    for (int k = 0; k < r.slotCount; ++k) {
      const std::optional<Stack> s = firstStack(slot(r, k));
      if (s && matches(input, *s)) {
        h.recipes.push_back(i);
        break;
      }
    }
  }
  return h;
}

Hits Matcher::furnaceRemove(const Ingredient& output,
                            const std::optional<Ingredient>& input) const {
  // Only the first alternative of the recipe's output and input is compared. Without an input,
  // every furnace recipe with a matching output is removed.
  Hits h;
  for (qsizetype i = 0; i < book_.furnaceCount(); ++i) {
    const pack::FurnaceRecipe& r = book_.furnace(i);
    const Ingredient out = book_.furnaceOutput(r);
    if (out.empty() || !matches(output, out.alternatives.front())) continue;
    if (input) {
      // The smelting list keeps the input stack itself (":*" stays any meta).
      const Ingredient in = book_.furnaceInput(r);
      if (in.empty() || !matches(*input, in.alternatives.front())) continue;
    }
    h.recipes.push_back(i);
  }
  return h;
}

// ---------------------------------------------------------------------------------------------
// Recipes that share a grid

bool Matcher::shapedFits(const CraftingRecipe& r, const std::vector<Ingredient>& cells, int height,
                         int width, bool flip) const {
  // With flip, recipe column x is compared with cell column width - 1 - x. For width 3, column 0
  // meets column 2.
  if (r.height != height || r.width != width) return false;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int mx = flip ? width - 1 - x : x;
      if (!overlap(cells[size_t(y * width + mx)], slot(r, y * width + x))) return false;
    }
  return true;
}

bool Matcher::anyOrderFits(const std::vector<Ingredient>& mine,
                           const std::vector<Ingredient>& theirs) const {
  // No crafting grid holds more than 81 cells; a longer line is no recipe one can craft.
  constexpr size_t kMaxSlots = 81;
  // Empty lists, or lists of different lengths, never fit.
  const size_t n = mine.size();
  if (n != theirs.size() || n == 0 || n > kMaxSlots) return false;
  // fits holds every pairwise overlap, n squared calls, before the search for a one-to-one pairing
  // starts.
  std::vector<std::vector<bool>> fits(n, std::vector<bool>(n));
  for (size_t a = 0; a < n; ++a)
    for (size_t b = 0; b < n; ++b) fits[a][b] = overlap(mine[a], theirs[b]);
  // One to one (augmenting paths; the depth is at most the slot count).
  std::vector<int> owner(n, -1);
  std::vector<bool> seen;
  // seen is reset for each new ingredient, so each search visits a slot once. owner[b] is the
  // ingredient holding slot b, and -1 means the slot is free.
  const std::function<bool(size_t)> place = [&](size_t a) {
    for (size_t b = 0; b < n; ++b) {
      if (!fits[a][b] || seen[b]) continue;
      seen[b] = true;
      if (owner[b] < 0 || place(size_t(owner[b]))) {
        owner[b] = int(a);
        return true;
      }
    }
    return false;
  };
  for (size_t a = 0; a < n; ++a) {
    seen.assign(n, false);
    if (!place(a)) return false;
  }
  return true;
}

bool Matcher::gridsMeet(const std::vector<Ingredient>& a, int heightA, int widthA,
                        const std::vector<Ingredient>& b, int heightB, int widthB, bool mirrored,
                        Certainty* certainty) const {
  // Set to Will here and left so on every path through this method.
  if (certainty) *certainty = Certainty::Will;
  // When both sides are shaped, they need the same size and must overlap cell by cell. The mirror
  // image is tried only when mirrored is set. Otherwise, the non-empty cells of both sides are
  // paired in any order.
  if (heightA > 0 && heightB > 0) {
    if (heightA != heightB || widthA != widthB || a.size() != b.size()) return false;
    const auto fits = [&](bool flip) {
      for (int y = 0; y < heightA; ++y)
        for (int x = 0; x < widthA; ++x) {
          const int mx = flip ? widthA - 1 - x : x;
          if (!overlap(a[size_t(y * widthA + mx)], b[size_t(y * widthA + x)])) return false;
        }
      return true;
    };
    if (fits(false)) return true;
    if (!mirrored || !fits(true)) return false;
    return true;
  }
  std::vector<Ingredient> x, y;
  for (const Ingredient& s : a)
    if (!s.empty()) x.push_back(s);
  for (const Ingredient& s : b)
    if (!s.empty()) y.push_back(s);
  return anyOrderFits(x, y);
}

Hits Matcher::sameGrid(const std::vector<Ingredient>& cells, int height, int width, bool mirrored,
                       qint64* budget, bool* cutShort) const {
  // Finds the pack's recipes that the same cells would also craft. A grid with no filled cell
  // finds none.
  Hits h;
  std::vector<Ingredient> filled;
  for (const Ingredient& s : cells)
    if (!s.empty()) filled.push_back(s);
  if (filled.empty()) return h;
  // Only recipes that take some item of each ingredient somewhere can share the grid: those of
  // the ingredient whose items the fewest recipes take.
  const auto itemsOf = [&](const Ingredient& in, bool* anything) {
    std::vector<const Stack*> items;
    for (const Stack& s : in.alternatives) {
      if (s.type == Type::Item)
        items.push_back(&s);
      else if (s.type == Type::Ore)
        for (const Stack& m : members(s)) items.push_back(&m);
      else
        *anything = true;
    }
    return items;
  };
  const auto idsOf = [&](const Ingredient& in, bool* anything) {
    std::vector<QByteArray> ids;
    for (const Stack* item : itemsOf(in, anything)) ids.push_back(item->id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
  };
  // Ingredients with any alternative that is neither an item nor an ore are skipped when choosing
  // the narrowest one.
  const Ingredient* fewest = nullptr;
  size_t fewestCount = 0;
  for (const Ingredient& in : filled) {
    bool any = false;
    const std::vector<QByteArray> ids = idsOf(in, &any);
    if (any) continue;
    const size_t count = book_.takingCount(ids);
    if (!fewest || count < fewestCount) {
      fewest = &in;
      fewestCount = count;
    }
  }
  // Recipes from book_.takingAnything() are always added. When no ingredient could be chosen, the
  // first filled one is used, and if it takes anything, every recipe becomes a candidate.
  std::vector<quint32> candidates = book_.takingAnything();
  bool anything = false;
  const std::vector<quint32> taking =
      book_.taking(idsOf(fewest ? *fewest : filled.front(), &anything));
  candidates.insert(candidates.end(), taking.begin(), taking.end());
  if (anything) {
    candidates.resize(size_t(book_.craftingCount()));
    for (size_t i = 0; i < candidates.size(); ++i) candidates[i] = quint32(i);
  }
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  for (const quint32 c : candidates) {
    const qsizetype i = qsizetype(c);
    const CraftingRecipe& r = book_.crafting(i);
    // A shaped recipe of another size never fits a shaped grid: passed over without cost.
    if (height > 0 && r.shaped && (r.height != height || r.width != width)) continue;
    // Each recipe actually compared costs one unit of budget. When the budget runs out, cutShort
    // is set and the hits found so far are returned.
    if (budget && --*budget < 0) {
      if (cutShort) *cutShort = true;
      break;
    }
    bool hit = false;
    bool uncertain = false;
    if (height > 0 && r.shaped) {
      hit = shapedFits(r, cells, height, width, false);
      if (!hit && shapedFits(r, cells, height, width, true)) {
        // The mirror image: the game's own shaped recipes are mirrored, a script's are not
        // unless added mirrored, and the list does not say which the pack's recipe is.
        hit = true;
        uncertain = !mirrored;
      }
    } else {
      // This path covers a shapeless side on either end: a shapeless script grid, or a shapeless
      // pack recipe. Only the non-empty slots are paired.
      std::vector<Ingredient> theirs;
      for (int k = 0; k < r.slotCount; ++k) {
        Ingredient s = slot(r, k);
        if (!s.empty()) theirs.push_back(std::move(s));
      }
      // A shapeless recipe takes its items in any places, so a shaped grid of the same items
      // crafts it too.
      hit = anyOrderFits(filled, theirs);
    }
    if (!hit) continue;
    // A special recipe class prints as a near-empty shapeless line: nothing is certain.
    if (r.slotCount == 0) uncertain = true;
    h.recipes.push_back(i);
    if (uncertain) h.certainty = Certainty::May;
  }
  return h;
}

}  // namespace tf::effects
