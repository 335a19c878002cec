// The findings that need the pack's API, on scripts made of pieces of recipe calls, brackets,
// arrays, declarations and loops, against a small API of CraftTweaker's shapes: no crash, no
// deep recursion, every finding inside the text at its line and column and in words on one line,
// and the same findings when the same text is checked twice.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "check/checker.h"
#include "check/syntax.h"
#include "check/typecheck.h"
#include "fuzz_check.h"

namespace {

using namespace tf::check;

// Builds one API method. When `optional` is shorter than the parameter list, the missing flags are
// padded with false, so `method("void", {ingredient, "int"})` gives two required parameters. A
// longer `optional` list is cut down to the parameter count.
ApiMethod method(const char* result, std::initializer_list<const char*> parameters,
                 std::initializer_list<bool> optional = {}) {
  ApiMethod m;
  m.returnType = QString::fromLatin1(result);
  for (const char* p : parameters) m.parameters << QString::fromLatin1(p);
  m.optional = optional;
  m.optional.resize(m.parameters.size(), false);
  return m;
}

const ScriptApi& api() {
  // The fixture is built once, inside a static initialiser, and every call returns that same
  // object.
  static const ScriptApi fixture = [] {
    ScriptApi a;
    a.fromHtml = true;
    const char* stack = "crafttweaker.item.IItemStack";
    const char* ingredient = "crafttweaker.item.IIngredient";
    const char* ore = "crafttweaker.oredict.IOreDictEntry";
    for (const char* t :
         {stack, ingredient, ore, "crafttweaker.data.IData", "crafttweaker.recipes.IRecipeManager",
          "crafttweaker.recipes.IFurnaceManager", "crafttweaker.oredict.IOreDict",
          "crafttweaker.recipes.IRecipeFunction", "java.lang.Object"}) {
      // `operator[]` creates each named type on first use; only the item stack type is marked as
      // expanded.
      ApiType& type = a.types[QString::fromLatin1(t)];
      type.name = QString::fromLatin1(t);
      type.expanded = t == stack;
    }
    // This entry already exists from the loop above, so it is looked up here rather than created.
    ApiType& s = a.types[QString::fromLatin1(stack)];
    s.supertypes << QString::fromLatin1(ingredient);
    s.members[QStringLiteral("anyDamage")].methods = {method(ingredient, {})};
    // The second parameter of `withTag` is optional, so a call with one argument or with two both
    // fit this method.
    s.members[QStringLiteral("withTag")].methods = {
        method(stack, {"crafttweaker.data.IData", "bool"}, {false, true})};
    // `displayName` is a getter of type string with no methods, so it is read as a property rather
    // than called.
    s.members[QStringLiteral("displayName")].hasGetter = true;
    s.members[QStringLiteral("displayName")].getterType = QStringLiteral("string");
    a.types[QString::fromLatin1(ore)].members[QStringLiteral("firstItem")].hasGetter = true;
    a.types[QString::fromLatin1(ore)].members[QStringLiteral("firstItem")].getterType =
        QString::fromLatin1(stack);
    a.types[QString::fromLatin1(ore)].members[QStringLiteral("addAll")].methods = {
        method("void", {"crafttweaker.oredict.IOreDictEntry[]"})};
    ApiType& r = a.types[QStringLiteral("crafttweaker.recipes.IRecipeManager")];
    // `addShaped` has two overloads: a named form whose fourth parameter is optional, and a
    // two-parameter form with no name.
    r.members[QStringLiteral("addShaped")].methods = {
        method("void",
               {"string", stack, "crafttweaker.item.IIngredient[][]",
                "crafttweaker.recipes.IRecipeFunction"},
               {false, false, false, true}),
        method("void", {stack, "crafttweaker.item.IIngredient[][]"})};
    r.members[QStringLiteral("addShapeless")].methods = {
        method("void", {"string", stack, "crafttweaker.item.IIngredient[]"})};
    r.members[QStringLiteral("remove")].methods = {method("void", {ingredient})};
    ApiType& f = a.types[QStringLiteral("crafttweaker.recipes.IFurnaceManager")];
    // The third parameter of `addRecipe` is optional, so two or three arguments both match it.
    f.members[QStringLiteral("addRecipe")].methods = {
        method("void", {stack, ingredient, "double"}, {false, false, true})};
    f.members[QStringLiteral("setFuel")].methods = {method("void", {ingredient, "int"})};
    a.globals[QStringLiteral("recipes")] = {
        QStringLiteral("recipes"), QStringLiteral("crafttweaker.recipes.IRecipeManager"), {}};
    a.globals[QStringLiteral("furnace")] = {
        QStringLiteral("furnace"),
        QStringLiteral("java:crafttweaker.api.recipes.IFurnaceManager"),
        {}};
    a.globals[QStringLiteral("oreDict")] = {
        QStringLiteral("oreDict"), QStringLiteral("crafttweaker.oredict.IOreDict"), {}};
    // `isNull` is a global with an empty type and one method, so it is used as a function taking
    // any object.
    a.globals[QStringLiteral("isNull")] = {
        QStringLiteral("isNull"), QString(), {method("bool", {"java.lang.Object"})}};
    // These are the package names the fixture knows, alongside the fully qualified type names
    // above.
    for (const char* p : {"crafttweaker", "crafttweaker.item", "crafttweaker.oredict",
                          "crafttweaker.data", "crafttweaker.recipes"})
      a.packages.insert(QString::fromLatin1(p));
    return a;
  }();
  return fixture;
}

// The script's text: odd first byte, the rest as it is; even, each byte one piece.
QString textOf(const uint8_t* data, size_t size) {
  // Empty input gives empty text, so the parser also runs on nothing.
  if (size == 0) return {};
  if (data[0] & 1)
    return QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  // Some pieces are near misses of fixture names, such as `remov` and `crafttweaker.items`,
  // alongside pieces that match them exactly.
  static const char* const pieces[] = {
      "recipes.addShaped(",
      "recipes.addShapeless(",
      "recipes.remove(",
      "recipes.remov(",
      "furnace.addRecipe(",
      "furnace.setFuel(",
      "oreDict.ingotIron",
      "isNull(",
      "<minecraft:stone>",
      "<ore:ingotIron>",
      "<liquid:water>",
      "<gas:x>",
      "\"r\"",
      "\"four\"",
      "\"200\"",
      "\"0x1p3\"",
      "1",
      "0.5",
      "null",
      "true",
      "[",
      "]",
      "{a: 1}",
      "(",
      ")",
      ",",
      ";\n",
      ".anyDamage()",
      ".withTag(",
      ".displayName",
      ".firstItem",
      ".addAll(",
      ".foo",
      " * ",
      " | ",
      " ~ ",
      " as ",
      "IItemStack",
      "IItemStack[]",
      "int[string]",
      "import crafttweaker.item.IItemStack;\n",
      "import crafttweaker.items.IItemStack;\n",
      "val x = ",
      "var y as IItemStack[] = ",
      "x",
      "y",
      "for i, v in ",
      "for a in 0 to 3 ",
      "{",
      "}",
      "function f(p as IItemStack) ",
      "return ",
      "if ",
      "p",
      "[0]",
  };
  QString text;
  // Each byte after the first picks a piece by modulo over the 55 pieces; byte 200 gives 200 % 55
  // = 35, which is " ~ ". Because 256 = 4·55 + 36, indices 0 to 35 are each picked by five byte
  // values and the rest by four.
  for (size_t i = 1; i < size; ++i) text += QString::fromUtf8(pieces[data[i] % std::size(pieces)]);
  return text;
}

QStringList findingsOf(const QString& text) {
  SyntaxTree tree;
  // The text is parsed into `tree`. API findings are sought only when there is no parse error;
  // otherwise the list stays empty.
  const CheckResult parsed = checkText(text, tree, nullptr);
  std::vector<Problem> problems;
  if (!parsed.hasParseError()) checkApiFindings(tree, &api(), problems);
  QStringList out;
  for (const Problem& p : problems) {
    FUZZ_CHECK(p.offset >= 0 && p.offset <= text.size());
    FUZZ_CHECK(p.length >= 1);
    const QStringView before = QStringView(text).first(p.offset);
    FUZZ_CHECK(p.line == before.count(u'\n') + 1);
    FUZZ_CHECK(p.column == p.offset - (before.lastIndexOf(u'\n') + 1) + 1);
    const QString words = describe(p);
    FUZZ_CHECK(!words.isEmpty());
    FUZZ_CHECK(!words.contains(u'\n') && !words.contains(u'\r'));
    // Descriptions are kept in the order found, so the comparison below also checks their order.
    out << words;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = textOf(data, size);
  // Checking the same text twice must give equal lists, and the bounds checks inside run on both
  // passes.
  FUZZ_CHECK(findingsOf(text) == findingsOf(text));
  return 0;
}
