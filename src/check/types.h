#pragma once
// The script's types as the game's compiler has them, over the pack's script API (api.h): the
// primitives, boxed numbers, arrays, maps, function types, `any`, `null` and the API's native
// types; what a bracket gives; the implicit casts the compiler allows; member lookup through a
// type's supertypes; overload choice; and the game's own words for types and overloads, as its
// messages print them. Qt Core only.
//
// Where the program cannot know (no API, a type the API lacks, a `native.` class, a call whose
// argument types are not all known), the answers say Unknown: the checker then stays silent.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

#include "check/api.h"

namespace tf::check {

// A type, as an index into its TypeSystem's table. The same spelling always gives the same id,
// so ids compare as types do.
using TypeId = int;

enum class TypeKind : quint8 {
  Unknown,  // the program cannot tell
  Void,
  Null,  // the type of the literal null
  Any,
  Bool,
  Byte,
  Short,
  Int,
  Long,
  Float,
  Double,
  String,
  Boxed,     // int?, double?, bool? …: the primitive is `element`
  Native,    // a type of the API, by its full script name
  Array,     // element[]
  Map,       // element[key]
  Function,  // function(parameters)element
};

struct TypeInfo {
  TypeKind kind = TypeKind::Unknown;
  QString name;  // the script's spelling: "int", "int?", "crafttweaker.item.IItemStack", "int[]"
  TypeId element = 0;              // array element, map value, boxed primitive, function result
  TypeId key = 0;                  // map key
  std::vector<TypeId> parameters;  // function parameters
};

// How a value of one type becomes another, as the compiler decides it.
enum class Cast : quint8 {
  Exact,     // the same type
  Implicit,  // allowed without `as` (a widening, a supertype, a caster, any, null …)
  Parse,     // string to a number: allowed; the game parses the text when the line runs
  None,      // the compiler refuses it: "Cannot cast A to B"
  Unknown,   // the program cannot tell
};

// What a member lookup found.
struct MemberLookup {
  enum class Outcome : quint8 { Found, Missing, Unknown };
  Outcome outcome = Outcome::Unknown;
  const ApiMember* member = nullptr;  // when Found in the type's table
  // When Found because the type gives a value for every member name (oreDict.ingotIron): that
  // value's type; member is null then.
  QString anyName;
  QString owner;  // the type whose table has it, when Found
  // When Missing: a type on the way is expanded (the dump's Expansions list it), so an add-on
  // of the pack could add the member the dump lacks.
  bool expandable = false;
};

// Which overload a call takes.
struct OverloadChoice {
  enum class Outcome : quint8 {
    Chosen,   // index names the overload the compiler takes
    NoMatch,  // none fits, or the best two tie: "… available but none matches the parameters"
    Unknown,  // the program cannot tell (an argument of unknown type, optional marks unknown, …)
  };
  Outcome outcome = Outcome::Unknown;
  int index = -1;
  // Per argument of the chosen overload: how it is cast to its parameter.
  std::vector<Cast> casts;
};

// The binary operators a native type may define (the game's @ZenOperator methods).
// Index is `a[i]`.
enum class Operator : quint8 { Add, Sub, Mul, Div, Mod, Cat, Or, And, Xor, Contains, Index };

// What an operator of a native type takes and gives.
struct OperatorUse {
  bool known = false;
  TypeId parameter = 0;  // the right operand's type (it is cast to it)
  TypeId result = 0;
};

// One per checking thread: its tables grow as types are met.
class TypeSystem {
 public:
  // api may be null (no dump): every native type is then unknown.
  explicit TypeSystem(const ScriptApi* api);

  const ScriptApi* api() const { return api_; }
  const TypeInfo& info(TypeId id) const;
  TypeKind kind(TypeId id) const { return info(id).kind; }
  bool isKnown(TypeId id) const { return kind(id) != TypeKind::Unknown; }
  bool isNumber(TypeId id) const;  // byte … double, not boxed

  // The fixed types.
  static constexpr TypeId kUnknown = 0;
  TypeId voidType() const { return kVoid; }
  TypeId nullType() const { return kNull; }
  TypeId any() const { return kAny; }
  TypeId boolType() const { return kBool; }
  TypeId intType() const { return kInt; }
  TypeId longType() const { return kLong; }
  TypeId floatType() const { return kFloat; }
  TypeId doubleType() const { return kDouble; }
  TypeId string() const { return kString; }

  TypeId arrayOf(TypeId element);
  TypeId mapOf(TypeId value, TypeId key);
  TypeId functionOf(TypeId result, const std::vector<TypeId>& parameters);
  // A native type by its full script name; unknown when the API lacks it.
  TypeId native(QStringView fullName);

  // A type in the API's spelling (api.h): "int", "int?", "crafttweaker.item.IItemStack",
  // "X[]", "V[K]", "function(A,B)R". "java:…" names and types the API lacks are unknown.
  TypeId fromApi(QStringView spelling);
  TypeId fromApi(const QString& spelling);
  // A type as a script writes it (after `as`, in an import's place): short names are looked up
  // in imports (short name → full name), dotted names as full names. When a native name is
  // not known, unknownName (when given) receives it and the result is unknown. Nesting deeper
  // than a fixed bound is unknown too.
  TypeId fromScript(QStringView spelling, const QHash<QString, QString>& imports,
                    QString* unknownName = nullptr);

  // What a bracket gives, by its text between '<' and '>' with blanks around ':' removed
  // ("minecraft:stone", "ore:ingotIron", "liquid:water"): an item stack for an item id, an ore
  // entry, a liquid stack, an entity definition … Unknown for a handler the program does not
  // know (a mod's) or whose type the API lacks.
  TypeId bracketType(QStringView bracket);

  // A global's type (recipes, furnace, oreDict …); unknown for none or a function.
  TypeId globalType(QStringView name);

  // Whether and how a value of `from` is allowed where `to` is expected.
  Cast cast(TypeId from, TypeId to) const;

  // A member of a value of the type (isStatic: of the type itself, as in IIngredient.foo).
  MemberLookup member(TypeId type, QStringView name, bool isStatic = false) const;
  // Member names the scripts' own expansions add ("$expand T$name", ZenUtils), met so far in
  // the load order: a member of such a name is never told missing.
  void addScriptMember(QStringView name) { scriptMembers_.insert(name.toString()); }
  bool scriptAddsMember(QStringView name) const { return scriptMembers_.contains(name.toString()); }
  // The type's members (isStatic: its statics), its supertypes' included, that are a slip from
  // the name (spelling.h): what a script that wrote the name most likely meant.
  QStringList nearMembers(TypeId type, QStringView name, bool isStatic = false) const;

  // The overload a call with these argument types takes, as the compiler chooses: each
  // overload scores by its worst argument (exact, cast, fewer arguments with the rest optional,
  // refused), the best score wins, and two overloads with the best score count as none.
  OverloadChoice chooseOverload(const std::vector<ApiMethod>& methods,
                                const std::vector<TypeId>& arguments);
  // The parameter type the compiler expects at each argument position before it chooses (an
  // array literal takes it as its own type): the overloads that take this many arguments must
  // agree on it; unknown otherwise.
  std::vector<TypeId> predictArguments(const std::vector<ApiMethod>& methods, int count);
  // A method's parameter and result types.
  TypeId parameterType(const ApiMethod& method, int index);
  const std::vector<TypeId>& parameterTypes(const ApiMethod& method);
  TypeId resultType(const ApiMethod& method);

  // A binary operator of a native type (searching its supertypes), as CraftTweaker defines it:
  // `*` on an item stack takes an int, `|` on an ingredient an ingredient, …
  OperatorUse binaryOperator(TypeId left, Operator op);

  // The type as the game's messages print it: "ZenTypeNative: crafttweaker.item.IItemStack",
  // "int", "any[]", "ZenTypeNative: crafttweaker.item.IIngredient[][]".
  QString gameText(TypeId id) const;
  // The game's words when no overload fits: the first line, the hint line and one line per
  // overload, each as the game logs it ("addRecipe(ZenTypeNative: …, Optional double)"); of
  // the overloads only the first `most` (a method may have thousands).
  QStringList noOverloadLines(const QString& name, const std::vector<ApiMethod>& methods,
                              const std::vector<TypeId>& arguments, size_t most = size_t(-1));

  // The supertypes of a native type, nearest first, without itself: the API's and
  // CraftTweaker's own (an item stack, an ore entry and a liquid stack are ingredients).
  const QStringList& supertypes(const QString& nativeName) const;

 private:
  enum Fixed : TypeId {
    kVoid = 1,
    kNull,
    kAny,
    kBool,
    kByte,
    kShort,
    kInt,
    kLong,
    kFloat,
    kDouble,
    kString,
  };
  TypeId intern(TypeInfo info);
  TypeId boxed(TypeId primitive);
  TypeId parse(QStringView spelling, const QHash<QString, QString>* imports, QString* unknownName,
               int depth);
  const QStringList& supersOf(TypeId native) const;
  Cast nativeCast(TypeId from, TypeId to) const;
  Cast castOnce(TypeId from, TypeId to) const;
  QString gameName(TypeId id) const;

  const ScriptApi* api_;
  QSet<QString> scriptMembers_;
  std::vector<TypeInfo> types_;
  QHash<NameKey, TypeId> byName_;  // viewing the types' own names
  mutable QHash<TextKey, QStringList> supertypeCache_;
  mutable std::vector<std::optional<QStringList>> supersById_;   // supertypes(), by type
  QHash<const ApiMethod*, std::vector<TypeId>> parameterTypes_;  // each overload's, once read
  // predictArguments() by the overloads and the count of arguments.
  QHash<QPair<const void*, int>, std::vector<TypeId>> predicted_;
  // cast() by the pair of types: a table of the last answers, each pair in one slot.
  struct CastAnswer {
    quint64 pair = ~quint64(0);
    Cast cast = Cast::Unknown;
  };
  static constexpr int kCastAnswerBits = 12;
  mutable std::vector<CastAnswer> castAnswers_;
  // The tables' types, once read (-1 before).
  std::vector<TypeId> bracketRows_;
  std::vector<std::pair<TypeId, TypeId>> operatorRows_;
  TypeId itemStack_ = -1;
};

// Whether the game's run-time parse of the text into the number type succeeds (Java's
// Integer.parseInt, Double.parseDouble … with their ranges and spellings): "200" and "0.5" do,
// "four" does not. numberKind is one of Byte … Double.
bool parsesAsNumber(QStringView text, TypeKind numberKind);

}  // namespace tf::check
