#pragma once
// The pack's script API as the game's compiler knows it: the types with their members (every
// overload), the globals, the packages and the bracket handlers. Read by the pack from the
// game's dumps ("/ct dumpzs html log") and kept between starts; asked by the checker through
// BracketResolver::scriptApi(). Plain data, Qt Core only.
//
// Every type is named in the script's own spelling: "int", "bool", "string", "void", "any",
// "int?" (a boxed number), "crafttweaker.item.IItemStack", arrays with "[]" per level
// ("crafttweaker.item.IIngredient[][]"), "any[]" for a Java list, "any[any]" for a map. A Java
// class the dump does not map to a script name keeps its Java name with the prefix "java:"
// ("java:net.minecraft.item.ItemStack"); the checker treats such a type as unknown.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "check/namekey.h"

namespace tf::check {

// Where the program learnt of a member: the pack's dump settles it; a member of CraftTweaker's
// own expansions is a fact of its sources, carried as a table; a member read from the
// annotations of the pack's mod jars is what the game registers from the same classes.
enum class ApiOrigin : quint8 { Dump, CraftTweakerExpansion, Jar };

// One overload of a method (or of a global function).
struct ApiMethod {
  QString returnType;
  QStringList parameters;      // each parameter's type, in order
  std::vector<bool> optional;  // per parameter: marked @Optional (the html dump)
  QString declaringType;       // the type that declares it (a supertype when inherited)
  ApiOrigin origin = ApiOrigin::Dump;
  // Read from the jars only (empty otherwise): each parameter's name, when the class file keeps
  // it, and the default an @Optional parameter takes as its annotation writes it ("" when it
  // names none, or for a parameter that is not optional).
  QStringList parameterNames;
  QStringList defaults;
  // How many arguments a call must give at least: the parameters before the first optional one
  // when every later one is optional too.
  int requiredCount() const {
    int n = int(parameters.size());
    while (n > 0 && size_t(n - 1) < optional.size() && optional[size_t(n - 1)]) --n;
    return n;
  }
};

// A member name of a type: its method overloads and/or its property (getter and setter).
struct ApiMember {
  std::vector<ApiMethod> methods;
  bool hasGetter = false;
  QString getterType;  // the property's type, when hasGetter
  bool hasSetter = false;
  QString setterType;  // the type its setter takes, when hasSetter
  ApiOrigin origin = ApiOrigin::Dump;
};

// A type's members by name, sorted by it: a type has a few members as a rule and some have
// hundreds, and a pack has thousands of types, so they are held in one vector each, looked up
// by halving, rather than in a hash table per type. Iterating gives the members in name order;
// an iterator also has key().
class ApiMembers {
 public:
  using Entry = std::pair<QString, ApiMember>;
  template <class It, class Value>
  struct Iter {
    It at;
    const QString& key() const { return at->first; }
    Value& value() const { return at->second; }
    Value& operator*() const { return at->second; }
    Value* operator->() const { return &at->second; }
    Iter& operator++() {
      ++at;
      return *this;
    }
    bool operator==(const Iter& other) const { return at == other.at; }
    bool operator!=(const Iter& other) const { return at != other.at; }
  };
  using iterator = Iter<std::vector<Entry>::iterator, ApiMember>;
  using const_iterator = Iter<std::vector<Entry>::const_iterator, const ApiMember>;

  // The member of that name, made (empty) when there is none yet.
  ApiMember& operator[](const QString& name) {
    sort();
    const auto at = lowerBound(name);
    if (at != entries_.end() && at->first == name) return at->second;
    return entries_.insert(at, Entry{name, ApiMember{}})->second;
  }
  // operator[] for a reader that adds members in no order: a new name is appended and the
  // members are sorted by sort() (squeeze() sorts too), which joins what was added twice.
  ApiMember& add(const QString& name) {
    if (!entries_.empty() && entries_.back().first == name) return entries_.back().second;
    if (!entries_.empty() && !(entries_.back().first < name)) unsorted_ = true;
    entries_.emplace_back(name, ApiMember{});
    return entries_.back().second;
  }
  void sort();
  const_iterator constFind(QStringView name) const {
    if (unsorted_) {  // between add() and sort(): looked for one by one
      for (auto at = entries_.begin(); at != entries_.end(); ++at)
        if (QStringView(at->first) == name) return {at};
      return end();
    }
    const auto at = lowerBound(name);
    return {at != entries_.end() && QStringView(at->first) == name ? at : entries_.end()};
  }
  const_iterator find(QStringView name) const { return constFind(name); }
  bool contains(const QString& name) const { return constFind(name) != cend(); }
  ApiMember value(const QString& name) const {
    const const_iterator at = constFind(name);
    return at == cend() ? ApiMember{} : *at;
  }
  const ApiMember operator[](const QString& name) const { return value(name); }

  iterator begin() { return {entries_.begin()}; }
  iterator end() { return {entries_.end()}; }
  const_iterator begin() const { return {entries_.begin()}; }
  const_iterator end() const { return {entries_.end()}; }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  const_iterator constEnd() const { return end(); }
  qsizetype size() const { return qsizetype(entries_.size()); }
  bool isEmpty() const { return entries_.empty(); }
  qsizetype capacity() const { return qsizetype(entries_.capacity()); }
  void squeeze() {
    sort();
    entries_.shrink_to_fit();
  }

 private:
  std::vector<Entry>::iterator lowerBound(QStringView name) {
    return std::lower_bound(entries_.begin(), entries_.end(), name,
                            [](const Entry& e, QStringView n) { return QStringView(e.first) < n; });
  }
  std::vector<Entry>::const_iterator lowerBound(QStringView name) const {
    return std::lower_bound(entries_.begin(), entries_.end(), name,
                            [](const Entry& e, QStringView n) { return QStringView(e.first) < n; });
  }

  std::vector<Entry> entries_;
  bool unsorted_ = false;
};

struct ApiType {
  QString name;      // full script name: "crafttweaker.item.IItemStack"
  QString javaName;  // "crafttweaker.api.item.IItemStack", when the dump gives it
  ApiMembers members;
  ApiMembers statics;
  // Types this one inherits members from (its members' declaring types, CraftTweaker's own
  // hierarchy); not their ancestors: TypeSystem::supertypes() walks them all, nearest first.
  QStringList supertypes;
  // The dump's Expansions: section lists it: an add-on may give it members the dump lacks.
  bool expanded = false;
  // Read from the jars only: the operators (CraftTweaker's operator names: "ADD", "INDEXGET",
  // "MEMBERGETTER", …; the method's parameters are the operands after the value itself), the
  // casters (each method's return type is the type the value casts to) and the constructors.
  std::vector<std::pair<QString, ApiMethod>> operators;
  std::vector<ApiMethod> casters;
  std::vector<ApiMethod> constructors;
};

inline void ApiMembers::sort() {
  if (!unsorted_) return;
  unsorted_ = false;
  // The names are sorted, each with its place (so that a name added twice keeps its first
  // overloads first), and the entries moved once into a vector of their own size.
  std::vector<std::pair<QStringView, qsizetype>> order;
  order.reserve(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) order.emplace_back(entries_[i].first, qsizetype(i));
  // by UTF-16 unit, as QString orders them, compared in place (names are short)
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    const int c = std::u16string_view(a.first.utf16(), size_t(a.first.size()))
                      .compare(std::u16string_view(b.first.utf16(), size_t(b.first.size())));
    return c != 0 ? c < 0 : a.second < b.second;
  });
  std::vector<Entry> sorted;
  sorted.reserve(entries_.size());
  for (size_t k = 0; k < order.size(); ++k) {
    Entry& from = entries_[size_t(order[k].second)];
    if (k == 0 || order[k].first != order[k - 1].first) {
      sorted.push_back(std::move(from));
      continue;
    }
    // A name added twice is one member: its overloads and accessors together.
    ApiMember& into = sorted.back().second;
    for (ApiMethod& m : from.second.methods) into.methods.push_back(std::move(m));
    if (from.second.hasGetter && !into.hasGetter) {
      into.hasGetter = true;
      into.getterType = from.second.getterType;
    }
    if (from.second.hasSetter && !into.hasSetter) {
      into.hasSetter = true;
      into.setterType = from.second.setterType;
    }
  }
  entries_ = std::move(sorted);
}

// A global: an object (recipes, furnace, …) or a function (print, max, …).
struct ApiGlobal {
  QString name;
  QString type;                      // the object's type; empty for a function
  std::vector<ApiMethod> functions;  // the function's overloads
};

struct ScriptApi {
  QHash<TextKey, ApiType> types;      // by full script name
  QHash<TextKey, ApiGlobal> globals;  // by name
  // Every package, dotted ("crafttweaker", "crafttweaker.item", "mods", "mods.jei").
  QSet<TextKey> packages;
  QStringList bracketHandlers;           // the handlers' Java class names
  QHash<TextKey, QString> javaToScript;  // "crafttweaker.api.item.IItemStack" → script name
  bool fromHtml = false;                 // the optional marks came from the html dump
  int optionalMarks = 0;                 // how many parameters the html marks @Optional
  // Every type's member lists are whole, the members its expansions add included (an API read
  // from the pack's jars): a member no list has does not exist. The dumps name only which types
  // have expansions, not their members, so a member they lack may still exist.
  bool membersComplete = false;
  // Read from the jars: the type each bracket handler's brackets give (by the handler's Java
  // class), and the mod ids the jars provide (sorted); fromJars: the jars gave the API or
  // added to a dump's.
  QHash<TextKey, QString> bracketTypes;
  QStringList modIds;
  bool fromJars = false;

  bool isEmpty() const { return types.isEmpty() && globals.isEmpty(); }
};

}  // namespace tf::check
