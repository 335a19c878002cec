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

#include <vector>

namespace tf::check {

// Where the program learnt of a member: the pack's dump settles it; a member of CraftTweaker's
// own expansions is a fact of its sources, carried as a table.
enum class ApiOrigin : quint8 { Dump, CraftTweakerExpansion };

// One overload of a method (or of a global function).
struct ApiMethod {
  QString returnType;
  QStringList parameters;      // each parameter's type, in order
  std::vector<bool> optional;  // per parameter: marked @Optional (the html dump)
  QString declaringType;       // the type that declares it (a supertype when inherited)
  ApiOrigin origin = ApiOrigin::Dump;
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

struct ApiType {
  QString name;      // full script name: "crafttweaker.item.IItemStack"
  QString javaName;  // "crafttweaker.api.item.IItemStack", when the dump gives it
  QHash<QString, ApiMember> members;
  QHash<QString, ApiMember> statics;
  // Types this one inherits members from (the declaring types of its inherited members, and
  // what the program knows of CraftTweaker's own hierarchy), nearest first.
  QStringList supertypes;
  // The dump's Expansions: section lists it: an add-on may give it members the dump lacks.
  bool expanded = false;
};

// A global: an object (recipes, furnace, …) or a function (print, max, …).
struct ApiGlobal {
  QString name;
  QString type;                      // the object's type; empty for a function
  std::vector<ApiMethod> functions;  // the function's overloads
};

struct ScriptApi {
  QHash<QString, ApiType> types;      // by full script name
  QHash<QString, ApiGlobal> globals;  // by name
  // Every package, dotted ("crafttweaker", "crafttweaker.item", "mods", "mods.jei").
  QSet<QString> packages;
  QStringList bracketHandlers;           // the handlers' Java class names
  QHash<QString, QString> javaToScript;  // "crafttweaker.api.item.IItemStack" → script name
  bool fromHtml = false;                 // the optional marks came from the html dump
  int optionalMarks = 0;                 // how many parameters the html marks @Optional

  bool isEmpty() const { return types.isEmpty() && globals.isEmpty(); }
};

}  // namespace tf::check
