// The script's types as the game's compiler has them: spellings, brackets, casts, member
// lookup, overload choice and the game's words, as tables over a small hand-made API (the
// shapes of CraftTweaker's own recipe and furnace managers and stacks). No windows.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "check/checker.h"
#include "check/namekey.h"
#include "check/syntax.h"
#include "check/typecheck.h"
#include "check/types.h"
#include "pack/pack.h"
#include "pack/resolver.h"

using namespace tf::check;

// These declarations let Cast and OverloadChoice::Outcome values travel in QTest data columns,
// which QFETCH reads back.
Q_DECLARE_METATYPE(tf::check::Cast)
Q_DECLARE_METATYPE(tf::check::OverloadChoice::Outcome)

namespace {

// Full script names of the fixture's types; a script may spell them short only after an import, so
// the tests use these wherever a type is given directly.
const QString kStack = QStringLiteral("crafttweaker.item.IItemStack");
const QString kIngredient = QStringLiteral("crafttweaker.item.IIngredient");
const QString kOre = QStringLiteral("crafttweaker.oredict.IOreDictEntry");
const QString kLiquid = QStringLiteral("crafttweaker.liquid.ILiquidStack");
const QString kData = QStringLiteral("crafttweaker.data.IData");
const QString kRecipes = QStringLiteral("crafttweaker.recipes.IRecipeManager");
const QString kFurnace = QStringLiteral("crafttweaker.recipes.IFurnaceManager");
const QString kFunction = QStringLiteral("crafttweaker.recipes.IRecipeFunction");
const QString kAction = QStringLiteral("crafttweaker.recipes.IRecipeAction");

// method builds one overload; when no optional marks are given, each parameter is marked required,
// one mark per parameter, so the two lists keep the same length.
ApiMethod method(const QString& result, const QStringList& parameters,
                 const std::vector<bool>& optional = {}) {
  ApiMethod m;
  m.returnType = result;
  m.parameters = parameters;
  m.optional = optional;
  if (m.optional.empty()) m.optional.assign(size_t(parameters.size()), false);
  return m;
}

// methods makes one member of its overloads; their order in the vector is the index chooseOverload
// reports, 0 for the first.
ApiMember methods(std::vector<ApiMethod> overloads) {
  ApiMember m;
  m.methods = std::move(overloads);
  return m;
}

// property gives a member with a getter of the given type and, when settable, a setter of the same
// type; a read-only property has an empty setter type.
ApiMember property(const QString& type, bool settable) {
  ApiMember m;
  m.hasGetter = true;
  m.getterType = type;
  m.hasSetter = settable;
  m.setterType = settable ? type : QString();
  return m;
}

// CraftTweaker's core shapes, with the optional marks the html dump gives.
ScriptApi fixture() {
  // The API is marked as read from the html dump; add creates or reuses the type of that name and
  // returns it so members can be added to it.
  ScriptApi api;
  api.fromHtml = true;
  auto add = [&](const QString& name, bool expanded, QStringList supertypes = {}) -> ApiType& {
    ApiType& t = api.types[name];
    t.name = name;
    t.expanded = expanded;
    t.supertypes = supertypes;
    return t;
  };
  // IIngredient carries amount and or; item stacks reach both through their supertype, and the ore
  // entry reaches or through the program's own table.
  ApiType& ingredient = add(kIngredient, true);
  ingredient.members[QStringLiteral("amount")] = property(QStringLiteral("int"), false);
  ingredient.members[QStringLiteral("or")] = methods({method(kIngredient, {kIngredient})});
  // The stack lists IIngredient as its supertype, which makes the stack-to-ingredient cast
  // Implicit and the opposite cast None.
  ApiType& stack = add(kStack, true, {kIngredient});
  stack.members[QStringLiteral("displayName")] = property(QStringLiteral("string"), true);
  // anyDamage takes no argument and gives an ingredient, not a stack, so a recipe output built
  // with it fits no overload.
  stack.members[QStringLiteral("anyDamage")] = methods({method(kIngredient, {})});
  // withTag's second parameter is optional, so one or two arguments fit it.
  stack.members[QStringLiteral("withTag")] =
      methods({method(kStack, {kData, QStringLiteral("bool")}, {false, true})});
  ApiType& ore = add(kOre, true);  // its supertype comes from the program's own table
  ore.members[QStringLiteral("firstItem")] = property(kStack, false);
  // add takes an array of stacks, so predictArguments gives IItemStack[] for its one argument.
  ore.members[QStringLiteral("add")] = methods({method(QStringLiteral("void"), {kStack + "[]"})});
  // Types with no members are listed so their names resolve as known natives, such as the IBlock a
  // stack casts to and the weighted stack in the operator test.
  add(kLiquid, true);
  add(kData, false);
  add(kFunction, false);
  add(kAction, false);
  add(QStringLiteral("crafttweaker.item.WeightedItemStack"), false);
  add(QStringLiteral("crafttweaker.block.IBlock"), false);
  // grid is the two-level ingredient array of a shaped pattern; list is the one-level array of
  // shapeless inputs.
  const QString grid = kIngredient + "[][]";
  const QString list = kIngredient + "[]";
  ApiType& recipes = add(kRecipes, false);
  // The two addShaped overloads differ by a leading name; with the optional marks the first takes
  // 3 to 5 arguments and the second 2 to 4, so both take 3 or 4.
  recipes.members[QStringLiteral("addShaped")] = methods(
      {method(QStringLiteral("void"), {QStringLiteral("string"), kStack, grid, kFunction, kAction},
              {false, false, false, true, true}),
       method(QStringLiteral("void"), {kStack, grid, kFunction, kAction},
              {false, false, true, true})});
  // addShapeless has the same two shapes with the one-level list in place of the grid.
  recipes.members[QStringLiteral("addShapeless")] = methods(
      {method(QStringLiteral("void"), {QStringLiteral("string"), kStack, list, kFunction, kAction},
              {false, false, false, true, true}),
       method(QStringLiteral("void"), {kStack, list, kFunction, kAction},
              {false, false, true, true})});
  recipes.members[QStringLiteral("remove")] =
      methods({method(QStringLiteral("void"), {kIngredient})});
  ApiType& furnace = add(kFurnace, false);
  // The experience is optional, so addRecipe takes two or three arguments and five are too many.
  furnace.members[QStringLiteral("addRecipe")] =
      methods({method(QStringLiteral("void"), {kStack, kIngredient, QStringLiteral("double")},
                      {false, false, true})});
  // setFuel's int place is where a string argument is taken by a parse.
  furnace.members[QStringLiteral("setFuel")] =
      methods({method(QStringLiteral("void"), {kIngredient, QStringLiteral("int")})});
  // Overloads where an exact match and a cast compete, and two that tie.
  furnace.members[QStringLiteral("pick")] =
      methods({method(QStringLiteral("int"), {QStringLiteral("int")}),
               method(QStringLiteral("int"), {QStringLiteral("double")})});
  // tie: an int casts to both long and double, while a long matches the first exactly.
  furnace.members[QStringLiteral("tie")] =
      methods({method(QStringLiteral("int"), {QStringLiteral("long")}),
               method(QStringLiteral("int"), {QStringLiteral("double")})});
  // many takes one int[]; a call with two ints may be a variable-count call, which gives the
  // Unknown outcome.
  furnace.members[QStringLiteral("many")] =
      methods({method(QStringLiteral("int"), {QStringLiteral("int[]")})});
  // A mod's class of statics, as Mekanism registers its machines, and a type an add-on may
  // expand.
  ApiType& crusher = add(QStringLiteral("mods.mekanism.crusher"), false);
  // These are statics, reached through the type's name, which the statics and import rows of
  // missing_data use.
  crusher.statics[QStringLiteral("addRecipe")] =
      methods({method(QStringLiteral("void"), {kIngredient, kStack})});
  crusher.statics[QStringLiteral("removeRecipe")] =
      methods({method(QStringLiteral("void"), {kIngredient})});
  // IPotion is marked expanded and lists name only, so numericalId is absent and the ZenUtils row
  // must still report nothing for it.
  ApiType& potion = add(QStringLiteral("crafttweaker.potions.IPotion"), true);
  potion.members[QStringLiteral("name")] = property(QStringLiteral("string"), false);
  // A dotted name may run only through these packages; mods.mekansim is not among them, so the
  // packages row reports it.
  for (const char* package :
       {"crafttweaker", "crafttweaker.item", "crafttweaker.oredict", "crafttweaker.liquid",
        "crafttweaker.data", "crafttweaker.recipes", "crafttweaker.furnace", "crafttweaker.potions",
        "mods", "mods.mekanism"})
    api.packages.insert(QLatin1String(package));
  // Each global maps a script name to its type; recipes and furnace are the receivers of most
  // script rows below.
  api.globals[QStringLiteral("recipes")] = {QStringLiteral("recipes"), kRecipes, {}};
  api.globals[QStringLiteral("furnace")] = {QStringLiteral("furnace"), kFurnace, {}};
  return api;
}

// A type by the API's spelling; "null" is the null literal's type.
TypeId typeOf(TypeSystem& types, const QString& spelling) {
  // "null" has no API spelling, so it selects the null literal's type; any other text goes through
  // fromApi, so a name the API lacks, such as "java:a.B", gives a type the program cannot tell.
  return spelling == QLatin1String("null") ? types.nullType() : types.fromApi(spelling);
}

}  // namespace

// Types checks the type system and the API findings as tables over the fixture, and the pack's
// game cases against what the game logged.
class Types : public QObject {
  Q_OBJECT

 private slots:
  void spellings_data();
  void spellings();
  void brackets();
  void casts_data();
  void casts();
  void members();
  void supertypeShapes();
  void overloads_data();
  void overloads();
  void predictions();
  void gameWords();
  void operators();
  void numbers_data();
  void numbers();
  void withoutApi();
  void textKeys();
  void findings_data();
  void findings();
  void missing_data();
  void missing();
  void missingWords();
  void manyOverloads();
  void gameCases_data();
  void gameCases();
};

// Each row gives a script spelling, the table name it resolves to ("?" when unknown) and the name
// reported missing; a malformed spelling or a java: class gives "?" with no name reported.
void Types::spellings_data() {
  QTest::addColumn<QString>("spelling");
  QTest::addColumn<QString>("expected");  // the table's name; "?" for unknown
  QTest::addColumn<QString>("unknownName");
  QTest::newRow("primitive") << "int"
                             << "int"
                             << "";
  // A ? after a primitive names its boxed type, kept as a type of its own; after string it gives
  // "?".
  QTest::newRow("boxed") << "int?"
                         << "int?"
                         << "";
  QTest::newRow("imported") << "IItemStack" << kStack << "";
  QTest::newRow("full name") << kOre << kOre << "";
  // Imported short names are replaced by full names at any depth, and the brackets read left to
  // right: int[][string] maps strings to int arrays, int[string][] is an array of such maps.
  QTest::newRow("array of imported") << "IIngredient[][]" << kIngredient + "[][]"
                                     << "";
  QTest::newRow("map") << "IItemStack[string]" << kStack + "[string]"
                       << "";
  QTest::newRow("map of arrays") << "int[][string]"
                                 << "int[][string]"
                                 << "";
  QTest::newRow("array of maps") << "int[string][]"
                                 << "int[string][]"
                                 << "";
  // A function type's parameters are kept with full names and no blank after the comma.
  QTest::newRow("function") << "function(int, IItemStack)bool"
                            << "function(int," + kStack + ")bool"
                            << "";
  QTest::newRow("misspelt import") << "IItemStak"
                                   << "?"
                                   << "IItemStak";
  QTest::newRow("not imported") << "IOreDictEntry"
                                << "?"
                                << "IOreDictEntry";
  QTest::newRow("unknown inside") << "string[IFoo]"
                                  << "?"
                                  << "IFoo";
  QTest::newRow("java class") << "java:net.minecraft.item.ItemStack"
                              << "?"
                              << "";
  // A ZenUtils native name is reported missing whole, whereas a java: class is left unreported.
  QTest::newRow("native of ZenUtils") << "native.net.minecraft.item.Item"
                                      << "?"
                                      << "native.net.minecraft.item.Item";
  QTest::newRow("unclosed") << "int["
                            << "?"
                            << "";
  QTest::newRow("boxed string") << "string?"
                                << "?"
                                << "";
  // Both deep rows give "?", so nesting is bounded below 200 array levels and 500 map levels.
  QTest::newRow("deep") << "int" + QString("[]").repeated(200) << "?"
                        << "";
  QTest::newRow("deep map keys") << QString("int[").repeated(500) + QString("]").repeated(500)
                                 << "?"
                                 << "";
}

// fromScript resolves the spelling with the imports map from short to full names and writes an
// unknown name into missing, leaving it empty otherwise.
void Types::spellings() {
  QFETCH(QString, spelling);
  QFETCH(QString, expected);
  QFETCH(QString, unknownName);
  const ScriptApi api = fixture();
  TypeSystem types(&api);
  const QHash<QString, QString> imports{{"IItemStack", kStack}, {"IIngredient", kIngredient}};
  QString missing;
  const TypeId t = types.fromScript(spelling, imports, &missing);
  QCOMPARE(types.info(t).name, expected);
  QCOMPARE(missing, unknownName);
  // The API's spelling of a type gives the same id.
  if (t != TypeSystem::kUnknown) QCOMPARE(types.fromApi(types.info(t).name), t);
}

// A bare id or item: id is a stack, * is any ingredient, ore: one entry or, with a wildcard, an
// array of entries, liquid: and fluid: a liquid stack; brackets the fixture has no type for give
// "?".
void Types::brackets() {
  const ScriptApi api = fixture();
  TypeSystem types(&api);
  const struct {
    const char* bracket;
    QString type;
  } rows[] = {
      {"minecraft:stone", kStack},
      {"minecraft:wool:14", kStack},
      {"item:minecraft:stone", kStack},
      {"*", kIngredient},
      {"ore:ingotIron", kOre},
      {"ore:ingot*", kOre + "[]"},
      {"liquid:water", kLiquid},
      {"fluid:lava", kLiquid},
      {"gas:hydrogen", "?"},          // an add-on's handler
      {"entity:minecraft:pig", "?"},  // a type this API lacks
      {"nothing", "?"},
  };
  for (const auto& row : rows)
    QVERIFY2(types.info(types.bracketType(QString::fromLatin1(row.bracket))).name == row.type,
             row.bracket);
  // globalType looks up a global by name; a name with no global gives kUnknown.
  QCOMPARE(types.info(types.globalType(u"recipes")).name, kRecipes);
  QCOMPARE(types.globalType(u"nothing"), TypeSystem::kUnknown);
}

// Each row is a source type, a target type and the cast: Exact for the same type, Implicit when
// converted, Parse when a string is parsed as the line runs, None when refused and Unknown when
// the program cannot tell.
void Types::casts_data() {
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("to");
  QTest::addColumn<Cast>("cast");
  const QString grid = kIngredient + "[][]";
  const QString list = kIngredient + "[]";
  // Numbers among themselves, to string and to any.
  QTest::newRow("int int") << "int"
                           << "int" << Cast::Exact;
  QTest::newRow("int double") << "int"
                              << "double" << Cast::Implicit;
  QTest::newRow("double int") << "double"
                              << "int" << Cast::Implicit;
  QTest::newRow("byte long") << "byte"
                             << "long" << Cast::Implicit;
  QTest::newRow("int boxed") << "int"
                             << "int?" << Cast::Implicit;
  QTest::newRow("boxed double") << "int?"
                                << "double" << Cast::Implicit;
  QTest::newRow("int string") << "int"
                              << "string" << Cast::Implicit;
  QTest::newRow("int any") << "int"
                           << "any" << Cast::Implicit;
  // Numbers and bool convert neither way, though bool converts to string, and string to bool is
  // Implicit rather than a Parse.
  QTest::newRow("int bool") << "int"
                            << "bool" << Cast::None;
  QTest::newRow("bool int") << "bool"
                            << "int" << Cast::None;
  QTest::newRow("bool string") << "bool"
                               << "string" << Cast::Implicit;
  // A string becomes a number by a parse when the line runs.
  QTest::newRow("string int") << "string"
                              << "int" << Cast::Parse;
  QTest::newRow("string double") << "string"
                                 << "double" << Cast::Parse;
  QTest::newRow("string boxed") << "string"
                                << "float?" << Cast::Parse;
  QTest::newRow("string bool") << "string"
                               << "bool" << Cast::Implicit;
  // Natives: supertypes (the dump's and the program's own), casters, bool and any.
  QTest::newRow("stack ingredient") << kStack << kIngredient << Cast::Implicit;
  // The fixture gives the ore entry no supertype, so this cast rests on the program's own table
  // alone.
  QTest::newRow("ore ingredient") << kOre << kIngredient << Cast::Implicit;
  QTest::newRow("ingredient stack") << kIngredient << kStack << Cast::None;
  QTest::newRow("ore stack") << kOre << kStack << Cast::None;
  // The fixture gives the stack no IBlock supertype, so this Implicit cast comes from a caster
  // outside the dump's supertypes.
  QTest::newRow("stack block") << kStack << "crafttweaker.block.IBlock" << Cast::Implicit;
  QTest::newRow("stack data") << kStack << kData << Cast::None;
  QTest::newRow("stack bool") << kStack << "bool" << Cast::Implicit;
  QTest::newRow("stack any") << kStack << "any" << Cast::Implicit;
  QTest::newRow("stack string") << kStack << "string" << Cast::None;
  QTest::newRow("ore list") << kOre << list << Cast::None;
  QTest::newRow("int ingredient") << "int" << kIngredient << Cast::None;
  QTest::newRow("string ingredient") << "string" << kIngredient << Cast::None;
  // int, string and arrays become IData, and IData becomes int, while an item stack does not
  // become IData.
  QTest::newRow("string data") << "string" << kData << Cast::Implicit;
  QTest::newRow("int data") << "int" << kData << Cast::Implicit;
  QTest::newRow("data int") << kData << "int" << Cast::Implicit;
  QTest::newRow("any stack") << "any" << kStack << Cast::Implicit;
  // null is every pointer, no primitive.
  QTest::newRow("null stack") << "null" << kStack << Cast::Implicit;
  QTest::newRow("null string") << "null"
                               << "string" << Cast::Implicit;
  QTest::newRow("null boxed") << "null"
                              << "int?" << Cast::Implicit;
  QTest::newRow("null int") << "null"
                            << "int" << Cast::None;
  // Arrays: the compiler takes an array for any array; a literal's elements are cast one by one.
  QTest::newRow("stacks ingredients") << kStack + "[]" << list << Cast::Implicit;
  QTest::newRow("any[] grid") << "any[]" << grid << Cast::Implicit;
  QTest::newRow("any[] ingredient") << "any[]" << kIngredient << Cast::None;
  // Unlike stacks to ingredients, int[] to IItemStack[] is Unknown rather than Implicit or None.
  QTest::newRow("ints stacks") << "int[]" << kStack + "[]" << Cast::Unknown;
  QTest::newRow("any[] data") << "any[]" << kData << Cast::Implicit;
  QTest::newRow("int[] data") << "int[]" << kData << Cast::Implicit;
  // Maps convert when their values do: int values to double pass, bool values to int are refused.
  QTest::newRow("maps") << "int[string]"
                        << "double[string]" << Cast::Implicit;
  QTest::newRow("maps refused") << "bool[string]"
                                << "int[string]" << Cast::None;
  QTest::newRow("map literal data") << "any[any]" << kData << Cast::Implicit;
  // What the program cannot tell.
  QTest::newRow("unknown") << "java:a.B" << kStack << Cast::Unknown;
  // A target the API does not list gives Unknown, not None, so nothing is refused for lack of an
  // entry.
  QTest::newRow("to unknown") << kStack << "crafttweaker.nothing.INothing" << Cast::Unknown;
}

// Both sides are built from the API's spelling through typeOf, and the cast is asked from the
// first to the second.
void Types::casts() {
  QFETCH(QString, from);
  QFETCH(QString, to);
  QFETCH(Cast, cast);
  const ScriptApi api = fixture();
  TypeSystem types(&api);
  QCOMPARE(types.cast(typeOf(types, from), typeOf(types, to)), cast);
}

// member looks a name up on a type and its supertypes; each row gives the outcome, the type owning
// a found member and, for a missing one, whether it is expandable, matching the expanded mark the
// fixture gives stack and recipe manager.
void Types::members() {
  const ScriptApi api = fixture();
  TypeSystem types(&api);
  using O = MemberLookup::Outcome;
  const TypeId stack = types.native(kStack);
  const TypeId ore = types.native(kOre);
  const struct {
    TypeId type;
    const char* name;
    O outcome;
    const char* owner;
    bool expandable;
  } rows[] = {
      {stack, "displayName", O::Found, "crafttweaker.item.IItemStack", false},
      {stack, "amount", O::Found, "crafttweaker.item.IIngredient", false},  // inherited
      {ore, "or", O::Found, "crafttweaker.item.IIngredient", false},  // the program's supertype
      {stack, "amont", O::Missing, "", true},  // an add-on could expand item stacks
      {types.native(kRecipes), "remov", O::Missing, "", false},
      {types.intType(), "anything", O::Unknown, "", false},
      {types.fromApi(kStack + "[]"), "length", O::Unknown, "", false},
      {TypeSystem::kUnknown, "x", O::Unknown, "", false},
  };
  for (const auto& row : rows) {
    const MemberLookup m = types.member(row.type, QString::fromLatin1(row.name));
    QVERIFY2(m.outcome == row.outcome, row.name);
    QCOMPARE(m.owner, QLatin1String(row.owner));
    QVERIFY2(m.outcome != O::Missing || m.expandable == row.expandable, row.name);
    // A member pointer is set exactly when the outcome is Found.
    QVERIFY2((m.member != nullptr) == (row.outcome == O::Found), row.name);
  }
  // With the third argument set, displayName, which the first row finds, is Missing.
  QCOMPARE(types.member(stack, u"displayName", true).outcome, O::Missing);
}

// Supertypes as a damaged or hostile dump may link them: a chain thousands long, a cycle, a
// dump that names a grandparent before the parent. Every ancestor is walked once, nearest first.
void Types::supertypeShapes() {
  // A bare API with supertypes only, so the walks below see no fixture types.
  ScriptApi api;
  const auto add = [&](const QString& name, const QStringList& supertypes) -> ApiType& {
    ApiType& t = api.types[name];
    t.name = name;
    t.supertypes = supertypes;
    return t;
  };
  // A chain of 4000 types, each naming the one before as its supertype, so every walk below must
  // cover thousands of ancestors.
  constexpr int kChain = 4000;
  for (int i = 0; i < kChain; ++i)
    add(QStringLiteral("chain.T%1").arg(i),
        i == 0 ? QStringList() : QStringList{QStringLiteral("chain.T%1").arg(i - 1)});
  // root lives on T0 only, so finding it from T3999 walks all 3999 ancestors; ::property picks the
  // file's helper over QObject::property, which the class inherits.
  api.types[QStringLiteral("chain.T0")].members[QStringLiteral("root")] =
      ::property(QStringLiteral("int"), false);
  // A three-type cycle: A names B, B names C, C names A.
  add(QStringLiteral("loop.A"), {QStringLiteral("loop.B")});
  add(QStringLiteral("loop.B"), {QStringLiteral("loop.C")});
  add(QStringLiteral("loop.C"), {QStringLiteral("loop.A")});
  add(QStringLiteral("tree.Base"), {});
  add(QStringLiteral("tree.Mid"), {QStringLiteral("tree.Base")});
  // Leaf names Base before Mid, though Mid's own supertype is Base.
  add(QStringLiteral("tree.Leaf"), {QStringLiteral("tree.Base"), QStringLiteral("tree.Mid")});
  TypeSystem types(&api);

  const QString last = QStringLiteral("chain.T%1").arg(kChain - 1);
  // supertypes lists the ancestors nearest first without the type itself: 3999 names from T3998
  // down to T0.
  const QStringList chain = types.supertypes(last);
  QCOMPARE(chain.size(), kChain - 1);
  QCOMPARE(chain.front(), QStringLiteral("chain.T%1").arg(kChain - 2));
  QCOMPARE(chain.back(), QStringLiteral("chain.T0"));
  const MemberLookup root = types.member(types.native(last), u"root");
  QCOMPARE(root.outcome, MemberLookup::Outcome::Found);
  QCOMPARE(root.owner, QStringLiteral("chain.T0"));
  // A cast goes up the chain to T0 but not down from it.
  QCOMPARE(types.cast(types.native(last), types.native(u"chain.T0")), Cast::Implicit);
  QCOMPARE(types.cast(types.native(u"chain.T0"), types.native(last)), Cast::None);

  // A cycle ends the walk: each type once, itself not among its supertypes.
  QCOMPARE(types.supertypes(QStringLiteral("loop.A")),
           QStringList({QStringLiteral("loop.B"), QStringLiteral("loop.C")}));
  // Inside the cycle a member nobody has is still reported Missing.
  QCOMPARE(types.member(types.native(u"loop.B"), u"none").outcome, MemberLookup::Outcome::Missing);
  // C's supertype A has B as its supertype, so C to B is an upcast.
  QCOMPARE(types.cast(types.native(u"loop.C"), types.native(u"loop.B")), Cast::Implicit);

  // The parent before the grandparent, whichever the dump named first.
  QCOMPARE(types.supertypes(QStringLiteral("tree.Leaf")),
           QStringList({QStringLiteral("tree.Mid"), QStringLiteral("tree.Base")}));
}

// Columns: receiver type, method name, argument types, the outcome and the chosen overload's
// index, -1 when none is chosen.
void Types::overloads_data() {
  QTest::addColumn<QString>("receiver");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<OverloadChoice::Outcome>("outcome");
  QTest::addColumn<int>("index");
  using O = OverloadChoice::Outcome;
  const QString grid = kIngredient + "[][]";
  // Exact types choose the overload; one argument cast makes it a lower score.
  QTest::newRow("shaped named") << kRecipes << "addShaped" << QStringList{"string", kStack, grid}
                                << O::Chosen << 0;
  QTest::newRow("shaped unnamed") << kRecipes << "addShaped" << QStringList{kStack, grid}
                                  << O::Chosen << 1;
  // An any[] literal casts into the grid, and as three arguments fit the second overload only as
  // stack, grid, function, the first still wins.
  QTest::newRow("shaped literal") << kRecipes << "addShaped"
                                  << QStringList{"string", kStack, "any[]"} << O::Chosen << 0;
  QTest::newRow("shaped with function")
      << kRecipes << "addShaped" << QStringList{"string", kStack, grid, kFunction} << O::Chosen
      << 0;
  // An ore entry is no stack, so neither overload takes it as the output, and one argument is
  // below both minimums.
  QTest::newRow("shaped ore output")
      << kRecipes << "addShaped" << QStringList{"string", kOre, "any[]"} << O::NoMatch << -1;
  QTest::newRow("shaped too few") << kRecipes << "addShaped" << QStringList{"any[]"} << O::NoMatch
                                  << -1;
  // null casts to the stack, so a null output still fits.
  QTest::newRow("shaped null output")
      << kRecipes << "addShaped" << QStringList{"string", "null", "any[]"} << O::Chosen << 0;
  QTest::newRow("furnace") << kFurnace << "addRecipe" << QStringList{kStack, kStack} << O::Chosen
                           << 0;
  QTest::newRow("furnace with xp")
      << kFurnace << "addRecipe" << QStringList{kStack, kOre, "double"} << O::Chosen << 0;
  // The string casts to double by a parse, so it still fits the experience place.
  QTest::newRow("furnace xp as text")
      << kFurnace << "addRecipe" << QStringList{kStack, kStack, "string"} << O::Chosen << 0;
  QTest::newRow("furnace too many")
      << kFurnace << "addRecipe" << QStringList{kStack, kStack, "double", "int", "int"}
      << O::NoMatch << -1;
  QTest::newRow("furnace ore output")
      << kFurnace << "addRecipe" << QStringList{kOre, kStack} << O::NoMatch << -1;
  // An ingredient does not cast to a stack, so it cannot be the output.
  QTest::newRow("furnace ingredient output")
      << kFurnace << "addRecipe" << QStringList{kIngredient, kStack} << O::NoMatch << -1;
  QTest::newRow("fuel as text") << kFurnace << "setFuel" << QStringList{kStack, "string"}
                                << O::Chosen << 0;
  // An exact match beats a cast; two casts of the same score tie and count as none.
  QTest::newRow("exact int") << kFurnace << "pick" << QStringList{"int"} << O::Chosen << 0;
  QTest::newRow("exact double") << kFurnace << "pick" << QStringList{"double"} << O::Chosen << 1;
  QTest::newRow("two casts tie") << kFurnace << "pick" << QStringList{"float"} << O::NoMatch << -1;
  QTest::newRow("tie") << kFurnace << "tie" << QStringList{"int"} << O::NoMatch << -1;
  // A long matches the first overload exactly and only casts to the second, so the first wins.
  QTest::newRow("one cast wins") << kFurnace << "tie" << QStringList{"long"} << O::Chosen << 0;
  // What the program cannot tell: an argument of unknown type, a call that may take a variable
  // count.
  QTest::newRow("unknown argument")
      << kFurnace << "addRecipe" << QStringList{"java:a.B", kStack} << O::Unknown << -1;
  QTest::newRow("maybe varargs") << kFurnace << "many" << QStringList{"int", "int"} << O::Unknown
                                 << -1;
}

// The member is found on the receiver, each argument spelling becomes a type, and chooseOverload
// chooses among that member's overloads.
void Types::overloads() {
  QFETCH(QString, receiver);
  QFETCH(QString, name);
  QFETCH(QStringList, arguments);
  QFETCH(OverloadChoice::Outcome, outcome);
  QFETCH(int, index);
  const ScriptApi api = fixture();
  TypeSystem types(&api);
  const MemberLookup m = types.member(types.native(receiver), name);
  // Every row names an existing member, so member is set before its methods are read.
  QVERIFY(m.member);
  std::vector<TypeId> args;
  for (const QString& a : arguments) args.push_back(typeOf(types, a));
  const OverloadChoice choice = types.chooseOverload(m.member->methods, args);
  QCOMPARE(choice.outcome, outcome);
  QCOMPARE(choice.index, index);
  // A chosen overload carries one cast per argument.
  if (outcome == OverloadChoice::Outcome::Chosen) QCOMPARE(choice.casts.size(), args.size());
}

// predictArguments gives one expected type per argument place for a call with the given count,
// which types a literal before any overload is chosen.
void Types::predictions() {
  const ScriptApi api = fixture();
  TypeSystem types(&api);
  const auto shaped = api.types[kRecipes].members[QStringLiteral("addShaped")].methods;
  // Two overloads take three arguments: no place is predicted, so a grid literal is any[].
  for (TypeId t : types.predictArguments(shaped, 3)) QCOMPARE(t, TypeSystem::kUnknown);
  // Five arguments fit the named one only.
  const auto five = types.predictArguments(shaped, 5);
  // Only the named overload takes five, so its third place, the grid, is predicted.
  QCOMPARE(types.info(five[2]).name, kIngredient + "[][]");
  // Two fit the unnamed one only (the named one needs three).
  const auto two = types.predictArguments(shaped, 2);
  QCOMPARE(types.info(two[1]).name, kIngredient + "[][]");
  const auto add = api.types[kOre].members[QStringLiteral("add")].methods;
  // add has one overload of one parameter, so its place is IItemStack[].
  QCOMPARE(types.info(types.predictArguments(add, 1)[0]).name, kStack + "[]");
}

// noOverloadLines builds the game's lines for a call no overload takes: a line with the count and
// the argument types, a fixed line, then each overload's form, native types prefixed
// "ZenTypeNative: " and optional places "Optional "; one overload reads "a method", two "2
// methods".
void Types::gameWords() {
  // The game's own lines for a furnace recipe with too many arguments and a shaped recipe with
  // too few (the pack's cases 051 and 053).
  const ScriptApi api = fixture();
  TypeSystem types(&api);
  const auto furnace = api.types[kFurnace].members[QStringLiteral("addRecipe")].methods;
  const std::vector<TypeId> args{types.native(kStack), types.native(kStack), types.doubleType(),
                                 types.intType(), types.intType()};
  QCOMPARE(types.noOverloadLines("addRecipe", furnace, args).join(" | "),
           QStringLiteral(
               "a method available but none matches the parameters (ZenTypeNative: "
               "crafttweaker.item.IItemStack, ZenTypeNative: crafttweaker.item.IItemStack, "
               "double, int, int) | This is usually an error in your script, not in the mod | "
               "addRecipe(ZenTypeNative: crafttweaker.item.IItemStack, ZenTypeNative: "
               "crafttweaker.item.IIngredient, Optional double)"));
  const auto shaped = api.types[kRecipes].members[QStringLiteral("addShaped")].methods;
  QCOMPARE(
      types.noOverloadLines("addShaped", shaped, {types.fromApi(u"any[]")}).join(" | "),
      QStringLiteral(
          "2 methods available but none matches the parameters (any[]) | This is usually an "
          "error in your script, not in the mod | addShaped(string, ZenTypeNative: "
          "crafttweaker.item.IItemStack, ZenTypeNative: crafttweaker.item.IIngredient[][], "
          "Optional ZenTypeNative: crafttweaker.recipes.IRecipeFunction, Optional ZenTypeNative: "
          "crafttweaker.recipes.IRecipeAction) | addShaped(ZenTypeNative: "
          "crafttweaker.item.IItemStack, ZenTypeNative: crafttweaker.item.IIngredient[][], "
          "Optional ZenTypeNative: crafttweaker.recipes.IRecipeFunction, Optional ZenTypeNative: "
          "crafttweaker.recipes.IRecipeAction)"));
  // A method without parameters, as the game cuts it.
  const auto anyDamage = api.types[kStack].members[QStringLiteral("anyDamage")].methods;
  // For a method without parameters the last line loses the name's last character and the open
  // parenthesis: "anyDamage" becomes "anyDamag)".
  QCOMPARE(types.noOverloadLines("anyDamage", anyDamage, {types.intType()}).last(),
           QStringLiteral("anyDamag)"));
  // gameText keeps a map or a boxed type in its script form.
  QCOMPARE(types.gameText(types.fromApi(kStack + "[string]")), kStack + "[string]");
  QCOMPARE(types.gameText(types.fromApi(u"int?")), QStringLiteral("int?"));
}

// binaryOperator gives the parameter and result types of an operator on a type: a stack times an
// int gives a stack.
void Types::operators() {
  const ScriptApi api = fixture();
  TypeSystem types(&api);
  const OperatorUse times = types.binaryOperator(types.native(kStack), Operator::Mul);
  QVERIFY(times.known);
  QCOMPARE(times.parameter, types.intType());
  QCOMPARE(types.info(times.result).name, kStack);
  // An ore entry's `|` and `*` are its supertype's.
  const OperatorUse orOre = types.binaryOperator(types.native(kOre), Operator::Or);
  QVERIFY(orOre.known);
  QCOMPARE(types.info(orOre.result).name, kIngredient);
  // The ore entry's * likewise gives an ingredient, not an ore entry.
  QCOMPARE(types.info(types.binaryOperator(types.native(kOre), Operator::Mul).result).name,
           kIngredient);
  // A weighted stack is in the fixture; `%` takes a float.
  QCOMPARE(types.binaryOperator(types.native(kStack), Operator::Mod).parameter, types.floatType());
  // A type with no such operator and a primitive both give an operator that is not known.
  QVERIFY(!types.binaryOperator(types.native(kRecipes), Operator::Mul).known);
  QVERIFY(!types.binaryOperator(types.intType(), Operator::Mul).known);
}

// kind travels as an int and is cast back to TypeKind in numbers().
void Types::numbers_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("kind");
  QTest::addColumn<bool>("parses");
  const int i = int(TypeKind::Int);
  const int d = int(TypeKind::Double);
  // An int takes an optional sign and digits only, within range: 2147483647 passes, 2147483648 is
  // one past it, and blanks, fractions and words fail.
  QTest::newRow("int") << "200" << i << true;
  QTest::newRow("signed") << "-5" << i << true;
  QTest::newRow("plus") << "+5" << i << true;
  QTest::newRow("word") << "four" << i << false;
  QTest::newRow("empty") << "" << i << false;
  QTest::newRow("sign only") << "-" << i << false;
  QTest::newRow("blank before int") << " 5" << i << false;
  QTest::newRow("fraction as int") << "0.5" << i << false;
  QTest::newRow("int range") << "2147483647" << i << true;
  QTest::newRow("past int") << "2147483648" << i << false;
  QTest::newRow("int lowest") << "-2147483648" << i << true;
  // A value past int parses as long, 2^63 does not; 128 is past byte.
  QTest::newRow("long") << "3000000000" << int(TypeKind::Long) << true;
  QTest::newRow("past long") << "9223372036854775808" << int(TypeKind::Long) << false;
  QTest::newRow("byte range") << "128" << int(TypeKind::Byte) << false;
  // A decimal digit of another script parses as an int; a superscript digit does not.
  QTest::newRow("other digits") << QString::fromUtf8("\u0663") << i << true;
  QTest::newRow("superscript") << QString::fromUtf8("\u00b2") << i << false;
  // A double takes blanks around it (unlike an int), a point at either end, an exponent, a
  // hexadecimal form only with its p exponent, NaN and signed Infinity; a bare e or a lone point
  // fail.
  QTest::newRow("double") << "0.5" << d << true;
  QTest::newRow("blanks around") << " 0.5 " << d << true;
  QTest::newRow("point first") << ".5" << d << true;
  QTest::newRow("point last") << "5." << d << true;
  QTest::newRow("exponent") << "1e3" << d << true;
  QTest::newRow("bare exponent") << "1e" << d << false;
  // A trailing f parses as a float.
  QTest::newRow("type letter") << "1.5f" << int(TypeKind::Float) << true;
  QTest::newRow("hexadecimal") << "0x1p3" << d << true;
  QTest::newRow("hex without exponent") << "0x10" << d << false;
  QTest::newRow("nan") << "NaN" << d << true;
  QTest::newRow("infinity") << "-Infinity" << d << true;
  QTest::newRow("high") << "high" << d << false;
  QTest::newRow("point alone") << "." << d << false;
}

// The tables' keys: a key made from a text only to look up owns its copy once in a table, so
// the table outlives the text it was given, through copies, moves and growth.
void Types::textKeys() {
  // Both tables are keyed by TextKey, built here from QString on each insert and lookup.
  QHash<TextKey, int> table;
  QSet<TextKey> set;
  for (int i = 0; i < 500; ++i) {  // the table grows and moves its keys many times
    QString name = QStringLiteral("crafttweaker.item.Type%1").arg(i);
    table.insert(name, i);
    // operator[] with a copy of the text finds the entry just inserted, so the table keeps 500
    // entries.
    table[QString(name)] += 0;
    set.insert(name);
    name.fill(u'x');  // the text given is changed in place once in the table
  }
  // The original table stays in use beside a copy that is then moved.
  QHash<TextKey, int> copied = table;
  QHash<TextKey, int> moved = std::move(copied);
  for (int i = 0; i < 500; ++i) {
    const QString name = QStringLiteral("crafttweaker.item.Type%1").arg(i);
    QCOMPARE(table.value(name, -1), i);
    QCOMPARE(moved.value(name, -1), i);
    QVERIFY(set.contains(name));
  }
  QVERIFY(!table.contains(QStringLiteral("x")));
  QStringList keys;
  // Each key reads back as text, and all 500 come back after the move.
  for (auto it = moved.keyBegin(); it != moved.keyEnd(); ++it) keys.append(*it);
  QCOMPARE(keys.size(), 500);
  QVERIFY(keys.contains(QStringLiteral("crafttweaker.item.Type499")));
  // the script API's own tables are keyed so, and kept whole when the API is copied
  ScriptApi api;
  {
    QString type = QStringLiteral("crafttweaker.item.IItemStack");
    api.types[type].name = type;
    api.javaToScript.insert(QStringLiteral("crafttweaker.api.item.IItemStack"), type);
  }
  // The copy is made while api still holds its keys, and api is then reset, so the copy's keys
  // must stand on their own.
  const ScriptApi copy = api;
  api = ScriptApi();
  QVERIFY(copy.types.contains(QStringLiteral("crafttweaker.item.IItemStack")));
  QCOMPARE(copy.javaToScript.value(QStringLiteral("crafttweaker.api.item.IItemStack")),
           QStringLiteral("crafttweaker.item.IItemStack"));
}

// parsesAsNumber tells whether the text converts to the given kind.
void Types::numbers() {
  QFETCH(QString, text);
  QFETCH(int, kind);
  QFETCH(bool, parses);
  QCOMPARE(parsesAsNumber(text, TypeKind(kind)), parses);
}

void Types::withoutApi() {
  // Without a dump every native type is unknown, and nothing is refused that needs one.
  TypeSystem types(nullptr);
  // Without an API brackets and natives are unknown, casts from them are Unknown and members give
  // Unknown, while the primitive rules stay: string to int is still Parse.
  QCOMPARE(types.bracketType(u"minecraft:stone"), TypeSystem::kUnknown);
  QCOMPARE(types.fromApi(kStack), TypeSystem::kUnknown);
  QCOMPARE(types.cast(types.bracketType(u"minecraft:stone"), types.intType()), Cast::Unknown);
  QCOMPARE(types.cast(types.string(), types.intType()), Cast::Parse);
  QCOMPARE(types.member(types.bracketType(u"ore:x"), u"add").outcome,
           MemberLookup::Outcome::Unknown);
}

// Each row is a script and the findings it must give as kind@line.
void Types::findings_data() {
  QTest::addColumn<QString>("script");
  QTest::addColumn<QStringList>("expected");  // kind@line, in the text's order
  const QString import = "import crafttweaker.item.IItemStack;\n";
  // The valid row uses what the game accepts: strings for fuel, experience and an amount, null as
  // a blank in a shaped grid, literals for grids and lists, and an imported type for a list.
  QTest::newRow("valid")
      << import +
             "val list as IItemStack[] = [<minecraft:leather>, <minecraft:paper>];\n"
             "for it in list { recipes.remove(it); }\n"
             "val plate = <minecraft:furnace>;\n"
             "recipes.addShapeless(\"r\", <minecraft:log>, [plate, plate]);\n"
             "recipes.addShaped(<minecraft:log>, [[plate, null], [<ore:x>]]);\n"
             "furnace.setFuel(<minecraft:coal>, \"200\");\n"
             "furnace.addRecipe(<minecraft:glass>, <minecraft:sand>, \"0.5\");\n"
             "val st = <minecraft:sand> * \"4\";\n"
             "print(\"a\" ~ plate.displayName);\n"
      << QStringList();
  // Findings are at the line of the use, counting from 1 with blank lines included.
  QTest::newRow("misspelt property")
      << "<minecraft:diamond>.displayNme = \"x\";" << QStringList{"unknown-member@1"};
  QTest::newRow("misspelt method")
      << "\n\nrecipes.remov(<minecraft:stone>);" << QStringList{"unknown-member@3"};
  QTest::newRow("too many arguments")
      << "furnace.addRecipe(<minecraft:stick>, <minecraft:planks>, 0.5, 100, 1);"
      << QStringList{"no-overload@1"};
  QTest::newRow("ore as output")
      << "recipes.addShapeless(\"r\", <ore:ingotIron>, [<minecraft:stone>]);"
      << QStringList{"no-overload@1"};
  QTest::newRow("number in grid")
      << "recipes.addShaped(\"r\", <minecraft:log>,\n [[<minecraft:book>, 3]]);"
      << QStringList{"cannot-cast@2"};
  // A flat list where the grid goes: each ore entry cannot cast to an ingredient array while null
  // can, so three elements give two findings.
  QTest::newRow("flat grid")
      << "recipes.addShaped(\"r\", <minecraft:stick>, [<ore:stickWood>, <ore:logWood>, null]);"
      << QStringList{"cannot-cast@1", "cannot-cast@1"};
  // Nested lists where ingredients go: both inner arrays, [null] included, cannot cast to an
  // ingredient.
  QTest::newRow("nested shapeless") << "recipes.addShapeless(\"r\", <minecraft:bucket>, "
                                       "[[<minecraft:book> | <minecraft:diamond>], [null]]);"
                                    << QStringList{"cannot-cast@1", "cannot-cast@1"};
  // "high" is not a number, while "4" or "0.5" in the valid row are.
  QTest::newRow("word as experience")
      << "furnace.addRecipe(<minecraft:sand>, <minecraft:flint>, \"high\");"
      << QStringList{"not-a-number@1"};
  QTest::newRow("word as amount") << "val st = <minecraft:sand> * \"four\";"
                                  << QStringList{"not-a-number@1"};
  // A misspelt package and a misspelt type each give unknown-type; an import from scripts is the
  // pack's own and gives nothing.
  QTest::newRow("misspelt import") << "import crafttweaker.items.IItemStack;\n"
                                      "import crafttweaker.item.IItemStak;\n"
                                      "import scripts.other.Thing;\n"
                                   << QStringList{"unknown-type@1", "unknown-type@2"};
  QTest::newRow("type not imported")
      << "val x as IItemStack = <minecraft:stone>;" << QStringList{"unknown-type@1"};
  // null is reported in a shapeless list, as remove's argument and as the furnace input, though
  // the valid row shows a null blank in a shaped grid passes.
  QTest::newRow("null ingredients")
      << "recipes.addShapeless(\"r\", <minecraft:log>, [<ore:x>, "
         "null]);\nrecipes.remove(null);\n"
         "furnace.addRecipe(<minecraft:log>, null);"
      << QStringList{"null-ingredient@1", "null-ingredient@2", "null-ingredient@3"};
  QTest::newRow("parameter") << import + "function f(out as IItemStack) {\n  out.amont = 1;\n}"
                             << QStringList{"unknown-member@3"};
  // A local named like a global hides it, so its call goes unchecked; an unknown name gives
  // nothing either.
  QTest::newRow("shadowed global") << "val recipes = 5;\nrecipes.remov(1);" << QStringList();
  QTest::newRow("unknown name") << "foo.bar(1);\nfoo.addShaped(1);" << QStringList();
  QTest::newRow("call without arguments")
      << "recipes.addShapeless(\"r\", <minecraft:log>.anyDamage(), [<minecraft:stone>]);"
      << QStringList{"no-overload@1"};  // the output is an ingredient then
  // After the first missing member, the call chained on it is not reported again.
  QTest::newRow("after an unknown member")
      << "<minecraft:stone>.foo().bar();" << QStringList{"unknown-member@1"};
  // A declaration does not convert its value: the game stores it as it is.
  QTest::newRow("declared type") << import + "val s as IItemStack = <ore:ingotIron>;"
                                 << QStringList();
  // Unless the JVM holds the value otherwise than the declared type: the file fails to load.
  QTest::newRow("value held otherwise than declared")
      << "var a as int = <minecraft:stick>.displayName;\n"
         "var b as float = 0.5;\n"
         "val c as long = 3;\n"
         "var d as double = 1.5;\n"
         "var e as long = 3000000000;\n"
         "var f as int = 0x7fffffff;\n"
         "var g as bool = 1;\n"
         "var h as int = null;\n"
         "var i as string = null;\n"
         "var j as float = 2.0f;\n"
         "var k as any = \"x\";\n"
         "function f() { var l as double = 2; }\n"
         "global m as float = 0.5;\n"
      << QStringList{"missing-cast@1", "missing-cast@2", "missing-cast@3", "missing-cast@8",
                     "missing-cast@12"};
}

// Each script is parsed with checkText and checked against the fixture; every finding must also
// describe itself as text.
void Types::findings() {
  QFETCH(QString, script);
  QFETCH(QStringList, expected);
  const ScriptApi api = fixture();
  SyntaxTree tree;
  const CheckResult parsed = checkText(script, tree, nullptr);
  // Each row must parse cleanly before its API findings are compared.
  QVERIFY(!parsed.hasParseError());
  std::vector<Problem> problems;
  checkApiFindings(tree, &api, problems);
  QStringList found;
  for (const Problem& p : problems) {
    found << p.kind + u'@' + QString::number(p.line);
    QVERIFY2(!describe(p).isEmpty(), qPrintable(p.kind));
  }
  std::stable_sort(found.begin(), found.end(), [](const QString& a, const QString& b) {
    return a.section(u'@', 1).toInt() < b.section(u'@', 1).toInt();
  });
  QCOMPARE(found, expected);
}

// Members, statics and package members nothing has, packages and types where values go: how
// sure the program is (an error, a warning for a type the dump says add-ons expand, nothing
// when the pack's scripts or add-ons may add any member and the name is no slip from a real
// one), what the game then does, and the names meant.
void Types::missing_data() {
  QTest::addColumn<QString>("script");
  QTest::addColumn<bool>("zenUtils");
  QTest::addColumn<bool>("complete");  // the API's member lists are whole (read from jars)
  // kind@line severity shape near…, in the text's order
  QTest::addColumn<QStringList>("expected");
  // Six lines each misuse a stack or the recipe manager in a different way, the trailing comments
  // naming what the game does for each.
  const QString stack = "<minecraft:diamond_sword>";
  const QString uses = "val a = " + stack + ".anyDamge();\n" +  // a call: the line fails
                       stack + ".withTg({a: 1});\n" +           // with arguments: the file
                       "print(" + stack + ".displayNme);\n" +   // a value: null
                       stack + ".displayname = \"x\";\n" +      // an assignment: skipped
                       stack + ".frob(1);\n" +                  // far from any member
                       "recipes.frob(1);\n";                    // of a type nothing expands
  // The first four lines are slips from real members: after E come the shape of what the game does
  // (stop, none, null, skip) and the name meant.
  const QStringList near{"unknown-member@1 E stop anyDamage", "unknown-member@2 E none withTag",
                         "unknown-member@3 E null displayName",
                         "unknown-member@4 E skip displayName"};
  // With the dump alone, a name far from any member is a warning on the expandable stack and an
  // error on the recipe manager.
  QTest::newRow("dump") << uses << false << false
                        << near + QStringList{"unknown-member@5 W none", "unknown-member@6 E none"};
  // ZenUtils' own expansions and its scripts' $expand may add any member to any type.
  QTest::newRow("zenutils") << uses << true << false << near;
  // With whole member lists read from jars, the far name is an error even under ZenUtils.
  QTest::newRow("jars") << uses << true << true
                        << near + QStringList{"unknown-member@5 E none", "unknown-member@6 E none"};
  // Inside an argument, a call without arguments still stops the file at its line.
  QTest::newRow("in an argument") << "recipes.addShaped(\"r\", " + stack + ", [[" + stack +
                                         ".anyDamge()]]);"
                                  << false << false
                                  << QStringList{"unknown-member@1 E stop anyDamage"};
  // Only the first miss of a chain is reported, its shape set by the call on it: with an argument
  // none, without one stop.
  QTest::newRow("chain") << stack + ".displayNme.foo(1);\n" + stack + ".displayNme.foo();" << false
                         << false
                         << QStringList{"unknown-member@1 E none displayName",
                                        "unknown-member@2 E stop displayName"};
  // Nothing is reported under ZenUtils for a member of an expandable type the dump lacks, nor for
  // one the scripts add with $expand.
  QTest::newRow("expansion member, zenutils")
      << "import crafttweaker.potions.IPotion;\n"
         "function f(p as IPotion) as int { return p.numericalId; }"
      << true << false << QStringList();
  QTest::newRow("expansion of the scripts")
      << "$expand IItemStack$amounts() as int { return 1; }\nprint(" + stack + ".amounts());"
      << true << false << QStringList();
  // A misspelt static is reported near addRecipe, a real static with too few arguments gives
  // no-overload, and a far static called without arguments stops.
  QTest::newRow("statics")
      << "mods.mekanism.crusher.addRecipe(<minecraft:stone>, <minecraft:gravel>);\n"
         "mods.mekanism.crusher.addRecipes(<minecraft:stone>, <minecraft:gravel>);\n"
         "mods.mekanism.crusher.addRecipe(<minecraft:stone>);\n"
         "mods.mekanism.crusher.frob();\n"
      << false << false
      << QStringList{"unknown-static@2 E none addRecipe", "no-overload@3",
                     "unknown-static@4 E stop"};
  // An imported static class used as a value gives type-as-value, and its misspelt static names
  // the meant one.
  QTest::newRow("static of an import")
      << "import mods.mekanism.crusher;\n"
         "crusher.removeRecipe(<minecraft:stone>);\n"
         "crusher.remveRecipe(<minecraft:stone>);\n"
         "val c = crusher;\n"
      << false << false << QStringList{"unknown-static@3 E none removeRecipe", "type-as-value@4"};
  // A misspelt or wrongly cased step of a package path is reported with the meant name; a package
  // used as a value or called gives package-as-value, and a scripts path gives nothing.
  QTest::newRow("packages")
      << "mods.mekansim.crusher.addRecipe(<minecraft:stone>, <minecraft:gravel>);\n"
         "mods.mekanism.Crusher.addRecipe(<minecraft:stone>, <minecraft:gravel>);\n"
         "val p = mods.mekanism;\n"
         "print(crafttweaker.item);\n"
         "mods.mekanism(1);\n"
         "val other = scripts.lib.thing;\n"  // the scripts' own, which the API does not list
      << false << false
      << QStringList{"unknown-in-package@1 E none mekanism", "unknown-in-package@2 E none crusher",
                     "package-as-value@3", "package-as-value@4", "package-as-value@5"};
  // The args after the third give crusher for the near slip and mod for a package no mod provides.
  QTest::newRow("imports") << "import mods.mekanism.crushr;\n"
                              "import mods.recipestages.Recipes;\n"
                              "import crafttweaker.item.IItemStack;\n"
                           << false << false
                           << QStringList{"unknown-type@1 crusher", "unknown-type@2 mod"};
  // Locals and parameters named mods or crafttweaker hide the packages, and map keys are no paths,
  // so nothing is reported.
  QTest::newRow("locals first")
      << "val mods = " + stack +
             ";\nprint(mods.displayName);\n"
             "function f(crafttweaker as int) as int { return crafttweaker; }\n"
             "val m = {mods: 1, crafttweaker: 2};"
      << false << false << QStringList();
}

// membersComplete and the dialect come from the row; for the kinds of a missing name, E or W and
// the args from the fourth on are added, as is the meant name for unknown-type.
void Types::missing() {
  QFETCH(QString, script);
  QFETCH(bool, zenUtils);
  QFETCH(bool, complete);
  QFETCH(QStringList, expected);
  ScriptApi api = fixture();
  api.membersComplete = complete;
  const Dialect dialect = zenUtils ? Dialect::ZenUtils : Dialect::Stock;
  SyntaxTree tree;
  const CheckResult parsed = checkText(script, tree, nullptr, dialect);
  QVERIFY(!parsed.hasParseError());
  std::vector<Problem> problems;
  checkApiFindings(tree, &api, problems, dialect);
  QStringList found;
  for (const Problem& p : problems) {
    QString row = p.kind + u'@' + QString::number(p.line);
    static const QStringList missingKinds{"unknown-member", "unknown-static", "unknown-in-package"};
    if (missingKinds.contains(p.kind))
      row += (p.severity == Severity::Error ? QStringLiteral(" E ") : QStringLiteral(" W ")) +
             p.args.mid(3).join(u' ');
    else if (p.kind == QLatin1String("unknown-type"))
      row += u' ' + p.args.mid(3).join(u' ');
    // simplified drops the blank left when those args are empty, so "unknown-member@5 W " compares
    // as "unknown-member@5 W".
    found << row.simplified();
    QVERIFY2(!describe(p).isEmpty(), qPrintable(p.kind));
  }
  QCOMPARE(found, expected);
}

// The words: the game's shape for the use made, and what the script most likely meant.
void Types::missingWords() {
  // words checks one script and gives the description of its single finding, or the empty text
  // when there is not exactly one, so an extra finding fails the comparison.
  const ScriptApi api = fixture();
  const auto words = [&](const QString& script) {
    SyntaxTree tree;
    checkText(script, tree, nullptr);
    std::vector<Problem> problems;
    checkApiFindings(tree, &api, problems);
    return problems.size() == 1 ? describeWhat(problems.front()) : QString();
  };
  // A call without arguments stops the game at its line with a NullPointerException; a call with
  // arguments keeps the file from loading with a VerifyError; a far name gets no suggestion but a
  // note about add-ons.
  QCOMPARE(
      words("recipes.addShaped(\"r\", <minecraft:stick>, [[<minecraft:stick>.anyDamge()]]);"),
      QStringLiteral("crafttweaker.item.IItemStack 没有成员「anyDamge」：游戏运行到这一行时出错"
                     "（NullPointerException），这个文件前面的行照常运行，从这一行起都不会运行。"
                     "是不是 anyDamage？"));
  QCOMPARE(
      words("recipes.remov(<minecraft:stone>);"),
      QStringLiteral("crafttweaker.recipes.IRecipeManager 没有成员「remov」：游戏载入不了这个文件"
                     "（VerifyError），文件里的任何一行都不会运行。是不是 remove？"));
  QCOMPARE(words("<minecraft:stone>.frob(1);"),
           QStringLiteral("crafttweaker.item.IItemStack 没有成员「frob」：游戏载入不了这个文件"
                          "（VerifyError），文件里的任何一行都不会运行"
                          "（除非整合包里的某个附属模组添加了它）"));
  QCOMPARE(words("import mods.recipestages.Recipes;"),
           QStringLiteral("导入的 mods.recipestages.Recipes 不存在：整合包里没有模组提供 "
                          "mods.recipestages（没装这个模组？），游戏会报错，用到它的地方都会出错"));
  QCOMPARE(
      words("mods.mekansim.crusher.addRecipe(<minecraft:stone>, <minecraft:gravel>);"),
      QStringLiteral("整合包里没有模组提供 mods.mekansim：游戏载入不了这个文件（VerifyError），"
                     "文件里的任何一行都不会运行。是不是 mekanism？"));
  QCOMPARE(words("val p = mods.mekanism;"),
           QStringLiteral("「mods.mekanism」是包，不是值：游戏会报错，在这里用 null 代替"));
}

// A call that fits none of a method's thousands of overloads lists a few of them and says how
// many more there are; with few overloads it lists them all.
void Types::manyOverloads() {
  // 20000 identical overloads of three ints are added to the furnace.
  ScriptApi api = fixture();
  std::vector<ApiMethod> many;
  for (int i = 0; i < 20000; ++i)
    many.push_back(method(QStringLiteral("void"),
                          {QStringLiteral("int"), QStringLiteral("int"), QStringLiteral("int")}));
  api.types[kFurnace].members[QStringLiteral("crowded")] = methods(many);
  const struct {
    const char* call;
    int forms;
    int more;
  } rows[] = {
      {"furnace.crowded(\"a\");", 6, 19994},
      {"furnace.pick(\"a\", \"b\");", 2, 0},
  };
  for (const auto& row : rows) {
    SyntaxTree tree;
    const QString script = QString::fromLatin1(row.call);  // the tree views it
    QVERIFY(!checkText(script, tree, nullptr).hasParseError());
    std::vector<Problem> problems;
    checkApiFindings(tree, &api, problems);
    QVERIFY2(problems.size() == 1, row.call);
    const Problem& p = problems.front();
    QCOMPARE(p.kind, QStringLiteral("no-overload"));
    // The args from the third on are the listed forms, plus one more entry holding the count when
    // forms remain.
    const QStringList forms = p.args.mid(2);
    QCOMPARE(forms.size(), row.forms + (row.more ? 1 : 0));
    const QString text = describe(p);
    // However many overloads, the description stays under 1000 characters.
    QVERIFY2(text.size() < 1000, qPrintable(text));
    // The count appears as the default locale writes it, grouping separators included.
    if (row.more) QVERIFY2(text.contains(QLocale().toString(row.more)), qPrintable(text));
  }
}

// The game's loader on the pack's cases (tests/data/api/cases: scripts and what the game logged
// for each, with the sample game folder's dumps): the findings of the API's kinds at the lines
// the game names, and none where it names none. Left out: what the game logs without a line
// (run-time failures other than a parse of a number), and what follows from an error already
// reported (an assignment to the missing property, the uses of a type whose import failed).
void Types::gameCases_data() {
  // Each line of verdicts.tsv is a script's name, a tab and the game's verdict; the header line
  // and any line without a tab after a name are skipped, and exactly 150 rows must be read.
  QTest::addColumn<QString>("script");
  QTest::addColumn<QString>("verdict");
  QFile verdicts(QStringLiteral(TESSAFORM_TEST_DATA "/api/cases/verdicts.tsv"));
  QVERIFY(verdicts.open(QIODevice::ReadOnly));
  int rows = 0;
  for (const QByteArray& line : verdicts.readAll().split('\n')) {
    const qsizetype tab = line.indexOf('\t');
    if (tab <= 0 || line.startsWith("file\t")) continue;
    const QString name = QString::fromUtf8(line.left(tab));
    QTest::newRow(qPrintable(name)) << name << QString::fromUtf8(line.mid(tab + 1));
    ++rows;
  }
  QCOMPARE(rows, 150);
}

void Types::gameCases() {
  QFETCH(QString, script);
  QFETCH(QString, verdict);
  // The sample game folder, read once: its log's dump and its html dump.
  static QTemporaryDir dir;
  // The static lambda builds the sample game folder and reads the pack once for all rows, each
  // copied file's modification time set a minute before now.
  static const tf::pack::SnapshotPtr pack = [] {
    // Test mode points QStandardPaths at test locations, so reading the pack leaves the user's own
    // folders alone.
    QStandardPaths::setTestModeEnabled(true);
    const QString game = dir.filePath(QStringLiteral("game"));
    QDir().mkpath(game + QStringLiteral("/scripts"));
    QDir().mkpath(game + QStringLiteral("/crafttweaker_dump"));
    for (const char* file : {"crafttweaker.log", "crafttweaker_dump/tree3.html"}) {
      const QString to = game + u'/' + QLatin1String(file);
      QFile::copy(QStringLiteral(TESSAFORM_TEST_DATA "/api/game/") + QLatin1String(file), to);
      QFile f(to);
      f.open(QIODevice::ReadWrite);
      f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    }
    return tf::pack::readPack(game);
  }();
  // The pack and the API read from its dumps must both exist before any row is checked.
  QVERIFY(pack && pack->api());
  const tf::pack::PackResolver resolver(pack);

  // The game's entries, as the kinds of this program's findings.
  QStringList game;
  // "OK" means the game logged nothing; otherwise entries are split at " || ", each giving a line
  // before its first colon and a message after ": ERROR: ", which its prefix maps to a kind, the
  // last matching prefix winning.
  if (verdict != QLatin1String("OK")) {
    for (const QString& entry : verdict.split(QStringLiteral(" || "))) {
      const int line = entry.section(u':', 0, 0).toInt();
      const QString message = entry.section(QStringLiteral(": ERROR: "), 1);
      static const struct {
        const char* start;
        const char* kind;
      } kinds[] = {
          {"No such member in ", "unknown-member"},
          {"a method available but none matches", "no-overload"},
          {"Cannot cast ", "cannot-cast"},
          {"cannot cast ", "cannot-cast"},
          {"No such member: ", "unknown-type"},  // an import's
          {"Not a valid type", "unknown-type"},
          {"could not find type ", "unknown-type"},
          {"Error executing: java.lang.NumberFormatException", "not-a-number"},
      };
      QString kind;
      for (const auto& k : kinds)
        if (message.startsWith(QLatin1String(k.start))) kind = QLatin1String(k.kind);
      // The plural "methods available" is matched anywhere in the message, since the count comes
      // first.
      if (message.contains(QLatin1String("methods available but none matches")))
        kind = QStringLiteral("no-overload");
      if (!kind.isEmpty() && line > 0) game << kind + u'@' + QString::number(line);
    }
  }
  QFile file(QStringLiteral(TESSAFORM_TEST_DATA "/api/cases/") + script);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // checkBytes runs the whole check with the pack's resolver; only the API kinds that come from no
  // parse error are compared.
  const CheckResult result = checkBytes(file.readAll(), &resolver);
  QStringList ours;
  for (const Problem& p : result.problems) {
    static const QStringList apiKinds{"unknown-member", "no-overload", "cannot-cast",
                                      "unknown-type", "not-a-number"};
    if (apiKinds.contains(p.kind) && !p.parseError) ours << p.kind + u'@' + QString::number(p.line);
  }
  // Both lists are deduplicated and sorted, so a line logged twice or in another order still
  // matches.
  ours.removeDuplicates();
  game.removeDuplicates();
  ours.sort();
  game.sort();
  QCOMPARE(ours, game);

  // A file whose class the JVM refuses (the game logs a VerifyError at line 0): a value stored
  // unconverted is told only where the game refuses the file, and every refused file is told by
  // that or by what else makes its class fail (a call of a missing method, an unknown bracket).
  const bool refused = verdict.contains(QLatin1String("VerifyError"));
  // The kinds of every finding, whatever its source, for the refused-file checks.
  QStringList kinds;
  for (const Problem& p : result.problems) kinds << p.kind;
  if (kinds.contains(QLatin1String("missing-cast")))
    QVERIFY2(refused, "a value stored unconverted where the game loads the file");
  if (refused)
    QVERIFY2(kinds.contains(QLatin1String("missing-cast")) ||
                 kinds.contains(QLatin1String("unknown-member")) ||
                 kinds.contains(QLatin1String("unknown-id")),
             qPrintable(kinds.join(u' ')));

  // What the game then does with a member nothing has, as its log shows: called without
  // arguments, the file runs up to that line and stops there (a NullPointerException at the
  // line); called with arguments, none of the file loads (a VerifyError or a truncated class).
  const QStringList entries = verdict.split(QStringLiteral(" || "));
  // The lines where a missing name stops the file must equal, in order, the lines where the game
  // logged a NullPointerException.
  QStringList stops, gameStops;
  for (const QString& entry : entries)
    if (entry.contains(QLatin1String("Error executing: java.lang.NullPointerException")))
      gameStops << entry.section(u':', 0, 0);
  for (const Problem& p : result.problems) {
    static const QStringList missingKinds{"unknown-member", "unknown-static", "unknown-in-package"};
    if (!missingKinds.contains(p.kind)) continue;
    if (p.args.value(3) == QLatin1String("stop")) stops << QString::number(p.line);
    // A missing name whose shape is none must come from a file the game refused or reported as a
    // truncated class.
    if (p.args.value(3) == QLatin1String("none"))
      QVERIFY2(refused || verdict.contains(QLatin1String("Truncated class file")),
               qPrintable(describe(p)));
  }
  QCOMPARE(stops, gameStops);
  // A file the game runs whole has no package or type where a value goes, and no static or
  // package member nothing has.
  if (verdict == QLatin1String("OK"))
    for (const Problem& p : result.problems)
      QVERIFY2(p.severity != Severity::Error, qPrintable(describe(p)));
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application.
QTEST_GUILESS_MAIN(Types)
#include "test_types.moc"
