// What script lines do to the pack's recipes: the game's matching rules as a table of removals
// against a small fixture pack. No windows.

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "check/commandline.h"
#include "effects/effectscommand.h"
#include "effects/evaluator.h"
#include "effects/findings.h"
#include "effects/linediff.h"
#include "effects/matching.h"
#include "pack/scriptcopies.h"

using namespace tf::pack;
using namespace tf::effects;

namespace {

// The sample game's log with a few more recipes: an output with a tag, a small chest whose grid
// is the crafting table's, a grid that differs from its mirror image.
const char* const kMoreRecipes =
    "recipes.addShapeless(\"minecraft:guide\", <minecraft:written_book>.withTag({title: "
    "\"Guide\", author: \"Pack\", pages: [\"a\", \"b\"]}), [<minecraft:book>, "
    "<minecraft:feather>]);\n"
    "recipes.addShapeless(\"minecraft:plain_book\", <minecraft:written_book>, "
    "[<minecraft:book>]);\n"
    "recipes.addShaped(\"minecraft:small_chest\", <minecraft:chest>, [[<ore:plankWood>, "
    "<ore:plankWood>], [<ore:plankWood>, <ore:plankWood>]]);\n"
    "recipes.addShaped(\"minecraft:flag\", <minecraft:wool>, [[<minecraft:stick>, "
    "<minecraft:wool:14>], [<minecraft:stick>, null]]);\n";

// Builds the shared pack snapshot once per test run, through a function-local static set by an
// immediately invoked lambda, so every caller gets the same SnapshotPtr. It reads the sample log
// and splices kMoreRecipes in front of the "[SERVER_STARTED]" marker, so the extra recipes land
// inside the logged recipe list. It then parses the result from memory. A missing sample file
// stops the whole run with qFatal instead of failing one row.
SnapshotPtr fixture() {
  static SnapshotPtr pack = [] {
    QFile f(QStringLiteral(TESSAFORM_TEST_DATA "/recipes/crafttweaker.log"));
    if (!f.open(QIODevice::ReadOnly)) qFatal("the sample log is missing");
    QByteArray log = f.readAll();
    // QByteArray::replace changes every occurrence of the marker. If the sample had no marker,
    // nothing would be inserted and the rows that name the extra recipes (guide, plain_book,
    // small_chest, flag) would find nothing.
    log.replace("[SERVER_STARTED]", QByteArray(kMoreRecipes) + "[SERVER_STARTED]");
    // The buffer reads the local byte array in place, so it must not outlive `log`. Both end
    // together when the lambda returns, after readLog has consumed them.
    QBuffer buffer(&log);
    buffer.open(QIODevice::ReadOnly);
    return readLog(buffer, log.size());
  }();
  return pack;
}

// Parses one ingredient written as in a script. A parse failure aborts the process with qFatal, so
// a typing error in a table row stops the whole run rather than failing quietly as an empty
// ingredient.
Ingredient ing(const QString& text) {
  Ingredient in;
  if (!parseIngredient(text.toUtf8(), in)) qFatal("bad ingredient in a test: %s", qPrintable(text));
  return in;
}

// Turns text such as "[[<a:b>, null], [null, <ore:d>]]" into rows of ingredients. The outer
// brackets are cut off by dropping the first and last byte, and the rest is split at top-level
// commas so commas inside a cell's brackets or tag stay with that cell. Each row is then trimmed
// and cut the same way. The text must therefore start and end with a bracket, with no surrounding
// spaces. A null cell also goes through ing, so parseIngredient decides what an empty slot is.
std::vector<std::vector<Ingredient>> grid(const QString& text) {
  std::vector<QByteArrayView> rows, cells;
  const QByteArray bytes = text.toUtf8();
  std::vector<std::vector<Ingredient>> out;
  splitTopLevel(QByteArrayView(bytes).sliced(1, bytes.size() - 2), ',', rows);
  for (QByteArrayView row : rows) {
    // Rows after the first begin with the space that followed the separating comma. Trimming first
    // makes the one-byte slice below remove the row's own brackets rather than that space.
    row = row.trimmed();
    splitTopLevel(row.sliced(1, row.size() - 2), ',', cells);
    out.emplace_back();
    for (QByteArrayView c : cells) out.back().push_back(ing(QString::fromUtf8(c)));
  }
  return out;
}

// A folded value as the tests write it.
QString show(const Value& v) {
  // Renders a folded value in the notation the expected strings of evaluation_data are written in.
  // A number with isInt goes through a qint64 cast, so 30 prints as "30" without a fraction. Any
  // other number uses QString::number's default form, so 0.5 prints as "0.5".
  switch (v.kind) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return v.flag ? "true" : "false";
    case Value::Kind::Number:
      return v.isInt ? QString::number(qint64(v.number)) : QString::number(v.number);
    case Value::Kind::String: return '"' + v.text + '"';
    // Data values, such as a tag compound, print their text unquoted, exactly as held. That is why
    // a row expects `.withTag({x: 1, y: "z"})` with the inner quotes but no outer ones.
    case Value::Kind::Data: return v.text;
    // Each alternative prints as `<id>`, with an "ore:" prefix for ore stacks. The metadata part
    // is ":*" for the any-meta value, omitted when 0, and ":N" otherwise. A tag is appended raw
    // inside `.withTag(...)`, and a sized stack gets " * count". For example, a stack with id
    // "a:c", meta 3, sized with count 2 gives `<a:c:3> * 2`.
    case Value::Kind::Ingredient: {
      QStringList alternatives;
      for (const Stack& st : v.ingredient.alternatives) {
        QString a = '<' + QString::fromUtf8(st.type == Stack::Type::Ore ? "ore:" + st.id : st.id);
        if (st.meta == kAnyMeta)
          a += ":*";
        else if (st.meta != 0)
          a += ':' + QString::number(st.meta);
        a += '>';
        if (!st.tag.isEmpty()) a += ".withTag(" + QString::fromUtf8(st.tag) + ')';
        if (st.sized) a += " * " + QString::number(st.count);
        alternatives.append(a);
      }
      // Alternatives are joined with " | ". The trailing "?" marks the whole ingredient as
      // uncertain, not one alternative, as in `[<a:c>?]` for the row with noReturn().
      return alternatives.join(" | ") + (v.uncertain ? "?" : "");
    }
    case Value::Kind::Array: {
      QStringList items;
      // Recurses into each item, so a nested grid prints as `[[<a:c>, null], [null, <ore:d>]]`,
      // with the inner arrays rendered by this same function.
      for (const Value& item : *v.items) items.append(show(item));
      return '[' + items.join(", ") + ']';
    }
    // Any kind not listed prints as a bare "?". A row expecting a real value would then fail to
    // compare rather than pass unnoticed.
    default: return "?";
  }
}

// One string per recorded call: "file:line method(args)". The file part is whatever Call::file
// holds. The rows expect 0 and 1 there, the script's position in the list given to evaluate, even
// though every script is named "f.zs".
QStringList shown(const Evaluation& e) {
  QStringList out;
  for (const Call& c : e.calls) {
    QStringList args;
    for (const Value& a : c.args) args.append(show(a));
    out.append(
        QStringLiteral("%1:%2 %3(%4)").arg(c.file).arg(c.line).arg(c.method, args.join(", ")));
  }
  return out;
}

// A game folder for the command line: the sample log (with more lines where asked) and scripts.
// The scripts are dated before the log (the last start ran them as they are) or after it.
struct Game {
  // The game folder. QTemporaryDir deletes it, with the scripts and log written into it, when the
  // Game is destroyed.
  QTemporaryDir dir;
  Game() { QDir(dir.path()).mkpath("scripts"); }
  // The copies the check keeps for this game folder are found through keptListsFolder and deleted
  // explicitly. Deleting the temporary directory is not relied on for them, so the next test
  // starts with no kept copies, wherever that folder lies.
  ~Game() { QDir(keptListsFolder(dir.path())).removeRecursively(); }
  // An empty name gives the game folder itself, which is what `--pack` receives. Any other name is
  // resolved inside the folder.
  QString path(const QString& name = QString()) const {
    return name.isEmpty() ? dir.path() : dir.filePath(name);
  }
  // before: lines before the sample's; recipes: more lines of its recipe list; after: lines at
  // its end.
  void writeLog(const QByteArray& before = {}, const QByteArray& recipes = {},
                const QByteArray& after = {}) const {
    // Rebuilds the whole log from the sample. WriteOnly truncates, so each call replaces the file
    // and gives it a fresh modification time. copiesFollowTheStarts uses a fresh log to stand for
    // a new start of the game. `after` is appended past the sample's end, so zero-count lines
    // written there come after everything the sample logged.
    QFile sample(QStringLiteral(TESSAFORM_TEST_DATA "/recipes/crafttweaker.log"));
    QFile log(path("crafttweaker.log"));
    if (!sample.open(QIODevice::ReadOnly) || !log.open(QIODevice::WriteOnly))
      qFatal("cannot write the test log");
    // Both files must open, or the run stops. A missing sample would otherwise leave an empty log,
    // and every expectation would fail for an unrelated reason.
    QByteArray text = before + sample.readAll();
    text.replace("[SERVER_STARTED]", recipes + "[SERVER_STARTED]");
    log.write(text + after);
  }
  // ranBefore: dated an hour before the log was written, else an hour after.
  void writeScript(const QString& name, const QByteArray& text, bool ranBefore = true) const {
    // Writes a script and then moves its modification time an hour away from the log's. With the
    // log at 12:00, a ranBefore script is dated 11:00 and any other one 13:00. writeLog must have
    // run first: without a log, lastModified is invalid and the time cannot be set.
    QFile f(path("scripts/" + name));
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write a test script");
    f.write(text);
    // Flushing before setFileTime matters. Data still buffered would be written when the file
    // closes at the end of the scope, and that write would stamp the current time over the one set
    // here.
    f.flush();
    const QDateTime logTime = QFileInfo(path("crafttweaker.log")).lastModified();
    f.setFileTime(logTime.addSecs(ranBefore ? -3600 : 3600), QFileDevice::FileModificationTime);
  }
  // "--check --pack GAME --format json GAME/scripts": the problems of the kinds what lines do,
  // as "file:line kind" (and its arguments when asked), and what was said on the side.
  QStringList check(QString* said = nullptr, bool withArgs = false) const {
    // Runs the command line as a user would, in the json format, over the whole scripts folder. It
    // reduces each reported problem to "file name:line kind". With withArgs, each argument is
    // appended after a space, giving for example "crafttweaker.log:0 pack-conflict will
    // minecraft:a minecraft:b". The exit code is ignored here, and what went to the error stream
    // is handed back through `said` when asked.
    QString out, err;
    QTextStream o(&out), e(&err);
    tf::cli::runCheckCommand({"--check", "--pack", path(), "--format", "json", path("scripts")}, o,
                             e, &openPackWithEffects);
    // The text streams buffer into their strings. Without these flushes, `out` could still be
    // short of the JSON when it is parsed.
    o.flush();
    e.flush();
    if (said) *said = err;
    QStringList got;
    // Output that is not a JSON array parses as an empty array, so it reads back as an empty list,
    // the same as a check that found nothing.
    for (const QJsonValue& v : QJsonDocument::fromJson(out.toUtf8()).array()) {
      const QJsonObject j = v.toObject();
      got.append(QFileInfo(j["path"].toString()).fileName() + ':' +
                 QString::number(j["line"].toInt()) + ' ' + j["kind"].toString());
      if (withArgs)
        for (const QJsonValue& a : j["args"].toArray()) got.last() += ' ' + a.toString();
    }
    return got;
  }
};
}  // namespace

// Table-driven tests of the matching rules, the script evaluator, the findings and the line diff.
// The later slots drive the command line against temporary game folders built by Game.
class Effects : public QObject {
  Q_OBJECT

 private slots:
  // With test mode on, any location the code under test takes from QStandardPaths points into Qt's
  // test directories, not into the user's own data.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // A removal and the recipes it hits (crafting: by name; furnace: by output).
  void removals_data() {
    // `call` picks the Matcher method, and `args` are its arguments as script text. `hits` are the
    // expected recipes in order: crafting names, furnace output texts, a single count for "count",
    // or "throws".
    QTest::addColumn<QString>("call");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("hits");
    // The lists are compared in order with QCOMPARE, so expected hits are written in the order the
    // matcher returns them.
    const QStringList planks{"minecraft:oak_planks", "minecraft:spruce_planks",
                             "minecraft:birch_planks"};
    // Item, meta and count.
    QTest::newRow("an item with subtypes: meta 0 only")
        << "remove" << QStringList{"<minecraft:planks>"} << QStringList{"minecraft:oak_planks"};
    QTest::newRow(":* hits every meta")
        << "remove" << QStringList{"<minecraft:planks:*>"} << planks;
    // Sticks have no subtypes, so a meta of 5 in the removal does not narrow the match and the
    // stick recipe is still hit.
    QTest::newRow("an item without subtypes: any meta hits")
        << "remove" << QStringList{"<minecraft:stick:5>"} << QStringList{"minecraft:stick"};
    // The torch recipe's output is 4 torches. `* 4` asks for at least 4 and hits it, while `* 5`
    // in the next row asks for more and hits nothing.
    QTest::newRow("* N hits outputs of at least N")
        << "remove" << QStringList{"<minecraft:torch> * 4"} << QStringList{"minecraft:torch"};
    QTest::newRow("* N misses smaller outputs")
        << "remove" << QStringList{"<minecraft:torch> * 5"} << QStringList{};
    QTest::newRow("every recipe of the output")
        << "remove" << QStringList{"<minecraft:iron_ingot>"}
        << QStringList{"minecraft:iron_ingot_from_block", "minecraft:iron_ingot_from_nuggets"};
    QTest::newRow("an ore name: what its members hit")
        << "remove" << QStringList{"<ore:plankWood>"} << planks;
    // Each alternative hits on its own. The chest alternative takes both chest recipes, the pack's
    // and the small one from kMoreRecipes.
    QTest::newRow("alternatives") << "remove"
                                  << QStringList{"<minecraft:stick> | <minecraft:chest>"}
                                  << QStringList{"minecraft:stick", "minecraft:chest",
                                                 "minecraft:small_chest"};
    // Compares only the number of hits, so the row need not list every crafting recipe of the
    // fixture. 18 counts the sample's recipes together with the four spliced in.
    QTest::newRow("<*> hits everything: counted")
        << "count" << QStringList{"<*>"} << QStringList{"18"};
    // NBT.
    QTest::newRow("a tag: the recipe's tag must hold it")
        << "remove" << QStringList{"<minecraft:written_book>.withTag({title: \"Guide\"})"}
        << QStringList{"minecraft:guide"};
    // The recipe's pages are ["a", "b"]. A removal tag holding the list ["b"] still matches, so
    // list containment is tested, not equality of the lists.
    QTest::newRow("a tag with a list inside")
        << "remove" << QStringList{"<minecraft:written_book>.withTag({pages: [\"b\"]})"}
        << QStringList{"minecraft:guide"};
    QTest::newRow("a tag the recipe lacks")
        << "remove" << QStringList{"<minecraft:written_book>.withTag({title: \"Other\"})"}
        << QStringList{};
    QTest::newRow("no tag: any tag") << "remove" << QStringList{"<minecraft:written_book>"}
                                     << QStringList{"minecraft:guide", "minecraft:plain_book"};
    // The second argument to remove turns on exact tag matching. An ingredient without a tag then
    // hits only the untagged plain_book, not the tagged guide.
    QTest::newRow("nbtMatch: no tag hits only untagged")
        << "removeExact" << QStringList{"<minecraft:written_book>"}
        << QStringList{"minecraft:plain_book"};
    // removeShaped: the declared size exactly, each slot's first stack.
    const QString chest3 =
        "[[<ore:plankWood>, <ore:plankWood>, <ore:plankWood>], [<ore:plankWood>, null, "
        "<ore:plankWood>], [<ore:plankWood>, <ore:plankWood>, <ore:plankWood>]]";
    // The pack's 3x3 chest has an empty centre and plank ore slots. Each slot is compared by its
    // first stack, and null meets only the empty slot.
    QTest::newRow("removeShaped 3x3") << "removeShaped" << QStringList{"<minecraft:chest>", chest3}
                                      << QStringList{"minecraft:chest"};
    // The small chest's 2x2 ore slots have `<minecraft:planks>` as their first stack, so a grid of
    // that item matches. A 2x2 grid does not meet the 3x3 chest.
    QTest::newRow("removeShaped 2x2")
        << "removeShaped"
        << QStringList{"<minecraft:chest>",
                       "[[<minecraft:planks>, <minecraft:planks>], [<minecraft:planks>, "
                       "<minecraft:planks>]]"}
        << QStringList{"minecraft:small_chest"};
    // Filling the centre with planks leaves no cell for the chest's empty slot, so the 3x3 chest
    // is no longer hit.
    QTest::newRow("removeShaped: null only meets an empty slot")
        << "removeShaped"
        << QStringList{"<minecraft:chest>", QString(chest3).replace("null", "<ore:plankWood>")}
        << QStringList{};
    // The stick recipe is two tall and one wide. A 1x1 grid is a different size, so it misses.
    QTest::newRow("removeShaped: the size must be equal")
        << "removeShaped" << QStringList{"<minecraft:stick>", "[[<ore:plankWood>]]"}
        << QStringList{};
    // A grid with a short second row is expected to be reported as throwing in the game, with no
    // recipes at all. removals checks that the hit list is empty in that case.
    QTest::newRow("removeShaped: a short row throws in the game")
        << "removeShaped"
        << QStringList{"<minecraft:chest>",
                       "[[<ore:plankWood>, <ore:plankWood>], [<ore:plankWood>]]"}
        << QStringList{"throws"};
    // Without a grid, every shaped recipe of the output is hit.
    QTest::newRow("removeShaped without a grid")
        << "removeShaped" << QStringList{"<minecraft:chest>"}
        << QStringList{"minecraft:chest", "minecraft:small_chest"};
    // The plank recipes are shapeless, so removeShaped skips them even though their outputs match.
    QTest::newRow("removeShaped skips shapeless")
        << "removeShaped" << QStringList{"<minecraft:planks:*>"} << QStringList{};
    // removeShapeless: sizes, each ingredient in some slot.
    QTest::newRow("removeShapeless")
        << "removeShapeless"
        << QStringList{"<minecraft:wool:14>", "<minecraft:wool>", "<minecraft:dye:1>"}
        << QStringList{"minecraft:red_wool"};
    QTest::newRow("removeShapeless: fewer ingredients")
        << "removeShapeless" << QStringList{"<minecraft:wool:14>", "<minecraft:dye:1>"}
        << QStringList{};
    // With the wildcard form, a list shorter than the recipe still matches, so red wool is hit
    // with two ingredients.
    QTest::newRow("removeShapeless: fewer ingredients, wildcard")
        << "removeShapelessWildcard" << QStringList{"<minecraft:wool:14>", "<minecraft:dye:1>"}
        << QStringList{"minecraft:red_wool"};
    // By name, mod, pattern, input.
    QTest::newRow("removeByRecipeName with the mod id")
        << "removeByRecipeName" << QStringList{"minecraft:stick"} << QStringList{"minecraft:stick"};
    // The name is compared in full, including the "minecraft:" part, so a bare "stick" meets
    // nothing.
    QTest::newRow("removeByRecipeName without the mod id never matches")
        << "removeByRecipeName" << QStringList{"stick"} << QStringList{};
    QTest::newRow("removeByMod, any case") << "removeByMod" << QStringList{"CraftTweaker"}
                                           << QStringList{"crafttweaker:glass_from_sand"};
    // The pattern must cover the whole recipe name. That is why the bare "planks" in the next row
    // matches no name.
    QTest::newRow("removeByRegex: the whole name")
        << "removeByRegex" << QStringList{"minecraft:.*_planks"} << planks;
    QTest::newRow("removeByRegex: a part does not match")
        << "removeByRegex" << QStringList{"planks"} << QStringList{};
    // Ore slots are compared through their first member. Every recipe with a plank-wood slot is
    // hit by `<minecraft:planks>` meta 0.
    QTest::newRow("removeByInput: an ore slot's first member")
        << "removeByInput" << QStringList{"<minecraft:planks>"}
        << QStringList{"minecraft:stick", "minecraft:crafting_table", "minecraft:chest",
                       "minecraft:small_chest"};
    QTest::newRow("removeByInput: an item slot")
        << "removeByInput" << QStringList{"<minecraft:flint>"}
        << QStringList{"minecraft:flint_and_steel"};
    // Furnace.
    QTest::newRow("furnace without input") << "furnace" << QStringList{"<minecraft:iron_ingot>"}
                                           << QStringList{"<minecraft:iron_ingot>"};
    // The furnace remove gets an output and an optional input. The iron ingot is smelted from
    // something other than gold ore, so naming that input misses.
    QTest::newRow("furnace with an input of another item")
        << "furnace" << QStringList{"<minecraft:iron_ingot>", "<minecraft:gold_ore>"}
        << QStringList{};
    // Charcoal's furnace entry is keyed on logs with any meta. A removal naming
    // `<minecraft:log:2>` as the input still meets it.
    QTest::newRow("furnace with an input the :* key takes")
        << "furnace" << QStringList{"<minecraft:coal:1>", "<minecraft:log:2>"}
        << QStringList{"<minecraft:coal:1>"};
    // Coal has subtypes. Meta 0 does not meet the charcoal output, which is meta 1.
    QTest::newRow("furnace: another meta of an item with subtypes")
        << "furnace" << QStringList{"<minecraft:coal>"} << QStringList{};
  }
  // Sends the row to the named Matcher method. Both "remove" and "count" use plain remove. Both
  // removeShapeless forms share one branch, with the "Wildcard" suffix as the flag. An unknown
  // name leaves `h` default-built, so the row compares empty results.
  void removals() {
    QFETCH(QString, call);
    QFETCH(QStringList, args);
    QFETCH(QStringList, hits);
    const SnapshotPtr pack = fixture();
    const Matcher m(*pack);
    const RecipeBook& book = pack->recipes();
    Hits h;
    if (call == "remove" || call == "count")
      h = m.remove(ing(args[0]));
    else if (call == "removeExact")
      h = m.remove(ing(args[0]), true);
    else if (call == "removeShaped")
      h = m.removeShaped(ing(args[0]),
                         args.size() > 1 ? std::optional(grid(args[1])) : std::nullopt);
    else if (call.startsWith("removeShapeless")) {
      std::vector<Ingredient> ings;
      // Everything after the output is the ingredient list. mid(1) skips the output in args[0].
      for (const QString& a : args.mid(1)) ings.push_back(ing(a));
      h = m.removeShapeless(ing(args[0]), ings, call.endsWith("Wildcard"));
    } else if (call == "removeByRecipeName")
      h = m.removeByRecipeName(args[0]);
    else if (call == "removeByMod")
      h = m.removeByMod(args[0]);
    else if (call == "removeByRegex")
      h = m.removeByRegex(args[0]);
    else if (call == "removeByInput")
      h = m.removeByInput(ing(args[0]));
    else if (call == "furnace")
      h = m.furnaceRemove(ing(args[0]),
                          args.size() > 1 ? std::optional(ing(args[1])) : std::nullopt);
    QStringList got;
    if (call == "count") {
      // Hits::recipes holds indices. For furnace rows they index the furnace list and are shown as
      // its output text; for all others they index the crafting list and are shown by recipe name.
      got = {QString::number(h.recipes.size())};
    } else if (h.throwsInGame) {
      got = {"throws"};
      QVERIFY(h.recipes.empty());
    } else {
      for (qsizetype i : h.recipes)
        got.append(call == "furnace" ? QString::fromUtf8(book.furnaceOutputText(book.furnace(i)))
                                     : QString::fromUtf8(book.name(book.crafting(i))));
    }
    QCOMPARE(got, hits);
  }

  // Recipes that a new grid would also craft.
  void sameGrid_data() {
    // Shaped grids are written "[[..]]" and shapeless ones "[..]". `mirrored` says whether the new
    // recipe is itself mirrored. `certain` expects Certainty::Will when true and anything else,
    // such as a possible conflict, when false.
    QTest::addColumn<QString>("grid");  // shaped as [[..]], shapeless as [..]
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<QStringList>("hits");
    QTest::addColumn<bool>("certain");
    // The crafting table and the small chest both use a 2x2 plank-wood grid. Oak planks are the
    // ore's members, so both are hit for certain.
    QTest::newRow("the crafting table's grid in oak planks")
        << "[[<minecraft:planks>, <minecraft:planks>], [<minecraft:planks>, <minecraft:planks>]]"
        << false << QStringList{"minecraft:crafting_table", "minecraft:small_chest"} << true;
    QTest::newRow("another item: no conflict")
        << "[[<minecraft:stone>, <minecraft:planks>], [<minecraft:planks>, <minecraft:planks>]]"
        << false << QStringList{} << true;
    // The flag is shaped [[stick, wool:14], [stick, null]], and this grid is its mirror image. An
    // unmirrored new recipe therefore only may collide. Declared mirrored in the next row, it
    // will.
    const QString flipped = "[[<minecraft:wool:14>, <minecraft:stick>], [null, <minecraft:stick>]]";
    QTest::newRow("only the mirror image fits: may")
        << flipped << false << QStringList{"minecraft:flag"} << false;
    QTest::newRow("a mirrored new recipe: will")
        << flipped << true << QStringList{"minecraft:flag"} << true;
    QTest::newRow("another place of a slot: no fit")
        << "[[<minecraft:stick>, <minecraft:wool:14>], [<minecraft:stick>, <minecraft:stick>]]"
        << false << QStringList{} << true;
    // A shapeless grid meets a shapeless recipe whatever the order of its cells. Red wool is
    // listed as dye:1 and wool in the pack.
    QTest::newRow("a shapeless grid in any order")
        << "[<minecraft:wool>, <minecraft:dye:1>]" << false << QStringList{"minecraft:red_wool"}
        << true;
    QTest::newRow("shapeless: the count must be the same")
        << "[<minecraft:wool>, <minecraft:dye:1>, <minecraft:dye:1>]" << false << QStringList{}
        << true;
    // A shaped 1x1 grid of spruce log (log:1) also crafts the shapeless spruce-plank recipe, since
    // it holds that recipe's one item.
    QTest::newRow("a shaped grid of a shapeless recipe's items")
        << "[[<minecraft:log:1>]]" << false << QStringList{"minecraft:spruce_planks"} << true;
    // The stick recipe is two plank-wood slots, one above the other. Birch and spruce planks are
    // both members of that ore, so the grid fits.
    QTest::newRow("an ore member meets an ore slot")
        << "[[<minecraft:planks:2>], [<minecraft:planks:1>]]" << false
        << QStringList{"minecraft:stick"} << true;
    QTest::newRow("alternatives meet one of theirs")
        << "[[<minecraft:dirt> | <minecraft:diamond>, <minecraft:diamond>, <minecraft:diamond>], "
           "[null, <ore:stickWood>, null], [null, <minecraft:stick>, null]]"
        << false << QStringList{"minecraft:diamond_pickaxe"} << true;
  }
  // Shaped text is flattened row by row, with height and width taken from the rows. A 2x2 grid
  // gives 4 cells, height 2 and width 2. Shapeless text fills the cells in order and leaves both
  // sizes at 0, which is how this test hands sameGrid a shapeless grid. A shaped grid needs at
  // least one row, since front() is read.
  void sameGrid() {
    QFETCH(QString, grid);
    QFETCH(bool, mirrored);
    QFETCH(QStringList, hits);
    QFETCH(bool, certain);
    const SnapshotPtr pack = fixture();
    const Matcher m(*pack);
    std::vector<Ingredient> cells;
    int height = 0, width = 0;
    if (grid.startsWith("[[")) {
      // The global qualifier is needed because the QFETCH above declares a local QString named
      // `grid`, which hides the helper function.
      const auto rows = ::grid(grid);
      height = int(rows.size());
      width = int(rows.front().size());
      for (const auto& row : rows) cells.insert(cells.end(), row.begin(), row.end());
    } else {
      std::vector<QByteArrayView> parts;
      const QByteArray bytes = grid.toUtf8();
      splitTopLevel(QByteArrayView(bytes).sliced(1, bytes.size() - 2), ',', parts);
      for (QByteArrayView p : parts) cells.push_back(ing(QString::fromUtf8(p)));
    }
    const Hits h = m.sameGrid(cells, height, width, mirrored);
    QStringList got;
    for (qsizetype i : h.recipes)
      got.append(QString::fromUtf8(pack->recipes().name(pack->recipes().crafting(i))));
    QCOMPARE(got, hits);
    QCOMPARE(h.certainty == Certainty::Will, certain);
  }

  // The values recipe calls receive, folded; calls that cannot be folded are counted.
  void evaluation_data() {
    // Each entry of `files` becomes one script, all named "f.zs" and evaluated in list order.
    // `calls` are the expected folded calls, and `notFollowed` is the number of places the
    // evaluator gave up on.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("notFollowed");
    QTest::newRow("a literal") << QStringList{"recipes.remove(<minecraft:stick>);"}
                               << QStringList{"0:1 remove(<minecraft:stick>)"} << 0;
    // An addition without a name is shown with null in the name's place, so later arguments keep
    // the positions they have in the named form.
    QTest::newRow("an addition without a name keeps the named form's places")
        << QStringList{"recipes.addShapeless(<a:b> * 2, [<a:c>]);"}
        << QStringList{"0:1 addShapeless(null, <a:b> * 2, [<a:c>])"} << 0;
    QTest::newRow("bindings, count, alternatives")
        << QStringList{"val a = <minecraft:stick>;\nvar b as IIngredient = a * 2 | <ore:x>;\n"
                       "recipes.remove(b);"}
        << QStringList{"0:3 remove(<minecraft:stick> * 2 | <ore:x>)"} << 0;
    QTest::newRow("a loop over an array")
        << QStringList{"val items = [<a:b>, <a:c:3>] as IItemStack[];\n"
                       "for item in items {\n  recipes.remove(item);\n}"}
        << QStringList{"0:3 remove(<a:b>)", "0:3 remove(<a:c:3>)"} << 0;
    QTest::newRow("a loop with an index")
        << QStringList{"for i, name in [\"x\", \"y\"] { recipes.removeByRecipeName(\"m:\" + name + i); }"}
        << QStringList{"0:1 removeByRecipeName(\"m:x0\")", "0:1 removeByRecipeName(\"m:y1\")"} << 0;
    // The end of a range is exclusive: `1 .. 3` runs i = 1 and 2.
    QTest::newRow("a range")
        << QStringList{"for i in 1 .. 3 { recipes.removeByRecipeName(\"m:r\" ~ i); }"}
        << QStringList{"0:1 removeByRecipeName(\"m:r1\")", "0:1 removeByRecipeName(\"m:r2\")"} << 0;
    // The range's end takes the whole `1 + 1`, so `0 .. 1 + 1` yields 0 and 1. In `5 + 0 .. 6` the
    // range starts after the plus, so the loop source is a sum and that loop counts as one place
    // not followed.
    QTest::newRow("a range holds all that follows, not what comes before")
        << QStringList{"for i in 0 .. 1 + 1 { recipes.removeByRecipeName(\"m:r\" ~ i); }\n"
                       "for j in 5 + 0 .. 6 { recipes.remove(<a:b>); }"}
        << QStringList{"0:1 removeByRecipeName(\"m:r0\")", "0:1 removeByRecipeName(\"m:r1\")"}
        << 1;
    // n = 1·10 + 2·10 = 30, so the name is "m:30". The expected string is written with "2:3" and
    // then rewritten to "0:3", the first script and its third line.
    QTest::newRow("nested loops and a reassigned var")
        << QStringList{"var n = 0;\nfor a in [1, 2] { for b in [10] { n += a * b; } }\n"
                       "recipes.removeByRecipeName(\"m:\" + n);"}
        << QStringList{"2:3 removeByRecipeName(\"m:30\")"}.replaceInStrings("2:3", "0:3") << 0;
    // anyDamage() shows as ":*", and the cast to IIngredient leaves the value as it was.
    QTest::newRow("tag, any damage, :*, as")
        << QStringList{"recipes.remove(<a:b:*>.withTag({x: 1, y: \"z\"}) as IIngredient);\n"
                       "recipes.remove(<a:c>.anyDamage(), true);"}
        << QStringList{"0:1 remove(<a:b:*>.withTag({x: 1, y: \"z\"}))",
                       "0:2 remove(<a:c:*>, true)"}
        << 0;
    QTest::newRow("a transformer makes the value uncertain")
        << QStringList{"recipes.addShapeless(\"n\", <a:b>, [<a:c>.noReturn()]);"}
        << QStringList{"0:1 addShapeless(\"n\", <a:b>, [<a:c>?])"} << 0;
    QTest::newRow("a nested grid with null")
        << QStringList{"recipes.addShaped(\"n\", <a:b> * 2, [[<a:c>, null], [null, <ore:d>]]);"}
        << QStringList{"0:1 addShaped(\"n\", <a:b> * 2, [[<a:c>, null], [null, <ore:d>]])"} << 0;
    QTest::newRow("a function's parameter is not followed")
        << QStringList{"function f(x as IItemStack) {\n  recipes.remove(x);\n}\nf(<a:b>);"}
        << QStringList{} << 1;
    QTest::newRow("a property's value is not followed")
        << QStringList{"recipes.remove(<ore:x>.firstItem);\nrecipes.remove(<a:b>);"}
        << QStringList{"0:2 remove(<a:b>)"} << 1;
    // The guarded removal and the else removal are each counted as not followed, 2 in all. The
    // unconditional furnace call after them is still folded.
    QTest::newRow("a condition is not followed")
        << QStringList{"if (loadedMods has \"x\") {\n  recipes.remove(<a:b>);\n} else "
                       "recipes.remove(<a:c>);\nfurnace.remove(<a:d>);"}
        << QStringList{"0:4 remove(<a:d>)"} << 2;
    // The global is followed into the second file, shown as file 1. The static string is not,
    // which gives one place not followed.
    QTest::newRow("globals across files in load order")
        << QStringList{"global g as IItemStack = <a:b>;\nstatic s as string = \"m:s\";",
                       "recipes.remove(g);\nrecipes.removeByRecipeName(s);"}
        << QStringList{"1:1 remove(<a:b>)"} << 1;
    QTest::newRow("an import's short name")
        << QStringList{"import mods.avaritia.ExtremeCrafting as EC;\n"
                       "import mods.extendedcrafting.TableCrafting;\n"
                       "EC.addShaped(\"n\", <a:b>, [[<a:c>]]);\n"
                       "TableCrafting.addShaped(0, <a:b>, [[<a:c>]]);"}
        << QStringList{"0:3 addShaped(\"n\", <a:b>, [[<a:c>]])",
                       "0:4 addShaped(0, <a:b>, [[<a:c>]])"}
        << 0;
    QTest::newRow("furnace with experience")
        << QStringList{"furnace.addRecipe(<a:b>, <a:c> | <a:d>, 0.5);"}
        << QStringList{"0:1 addRecipe(<a:b>, <a:c> | <a:d>, 0.5)"} << 0;
    QTest::newRow("arrays joined and indexed, ternary")
        << QStringList{"val a = [<a:b>] + <a:c>;\nrecipes.remove(a[1]);\n"
                       "recipes.removeByRecipeName(a.length > 1 ? \"m:yes\" : \"m:no\");"}
        << QStringList{"0:2 remove(<a:c>)", "0:3 removeByRecipeName(\"m:yes\")"} << 0;
    // A billion passes is more than the evaluator follows. The loop counts once as not followed,
    // and the next line is still folded.
    QTest::newRow("a loop too long to follow")
        << QStringList{"for i in 0 .. 1000000000 { recipes.remove(<a:b>); }\nrecipes.remove(<a:c>);"}
        << QStringList{"0:2 remove(<a:c>)"} << 1;
    QTest::newRow("a name in an inner block hides the outer one until the block ends")
        << QStringList{"val a = <a:b>;\nfor i in [1, 2] { val a = <a:c>; recipes.remove(a); }\n"
                       "for a in [<a:d>] { recipes.remove(a); }\nrecipes.remove(a);"}
        << QStringList{"0:2 remove(<a:c>)", "0:2 remove(<a:c>)", "0:3 remove(<a:d>)",
                       "0:4 remove(<a:b>)"}
        << 0;
    // The loop runs 30 passes, but the unknown `i.x` removal and the `if` each count only once,
    // giving 2.
    QTest::newRow("a call a loop passes unknown is told once")
        << QStringList{"for i in 0 .. 30 { recipes.remove(i.x); if (true) { recipes.remove(<a:b>); } }"}
        << QStringList{} << 2;
    // The array grows from 1 to 4 items, so a[3] is the last `<a:c>` added. The text gains "x"
    // three times, giving "m:xxx".
    QTest::newRow("arrays and texts grown in place")
        << QStringList{"var a = [<a:b>];\nvar s = \"m:\";\nfor i in 0 .. 3 { a += <a:c>; s ~= \"x\"; }\n"
                       "recipes.remove(a[3]);\nrecipes.removeByRecipeName(s);"}
        << QStringList{"0:4 remove(<a:c>)", "0:5 removeByRecipeName(\"m:xxx\")"} << 0;
    QTest::newRow("break ends the loop, continue its pass")
        << QStringList{"for i in 0 .. 5 { recipes.removeByRecipeName(\"m:a\" ~ i); break; }\n"
                       "for i in [1, 2] { recipes.removeByRecipeName(\"m:b\" ~ i); continue;\n"
                       "  recipes.remove(<a:b>); }"}
        << QStringList{"0:1 removeByRecipeName(\"m:a0\")", "0:2 removeByRecipeName(\"m:b1\")",
                       "0:2 removeByRecipeName(\"m:b2\")"}
        << 0;
    QTest::newRow("a loop body without braces, compound assignments, ??")
        << QStringList{"var n = 7;\nn %= 4;\nfor i in 0 .. 2 recipes.removeByRecipeName(\"m:\" ~ n ~ i);\n"
                       "val x = null;\nrecipes.remove(x ?? <a:b>);"}
        << QStringList{"0:3 removeByRecipeName(\"m:30\")", "0:3 removeByRecipeName(\"m:31\")",
                       "0:5 remove(<a:b>)"}
        << 0;
    // Once an element or a member has been assigned, the value is no longer known. Both removals
    // count as not followed and neither is folded.
    QTest::newRow("an element or member assigned makes the value unknown")
        << QStringList{"val a = [<a:b>];\na[0] = <a:c>;\nrecipes.remove(a[0]);\n"
                       "val c = [<a:d>];\nc.x = 1;\nrecipes.remove(c[0]);"}
        << QStringList{} << 2;
    QTest::newRow("an unclosed file stops where it breaks")
        << QStringList{"recipes.remove(<a:b>);\nrecipes.remove([[[[<a:c>"}
        << QStringList{"0:1 remove(<a:b>)"} << 0;
  }
  // Every script gets the same name, so the file part of each expected call tells them apart only
  // by position.
  void evaluation() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, calls);
    QFETCH(int, notFollowed);
    std::vector<ScriptText> texts;
    for (const QString& f : files) texts.push_back(ScriptText{"f.zs", f});
    const Evaluation e = evaluate(texts);
    QCOMPARE(shown(e), calls);
    QCOMPARE(int(e.notFollowed.size()), notFollowed);
  }

  // Hostile files end quickly and shallow; where a bound is reached, the line says which
  // (reached: the first bound met, empty for any or none), and the last call still counts.
  void hostileFiles_data() {
    // `reached` names the first bound the evaluation is expected to report. Empty means the row
    // checks no bound, only time, size and one report per line. `last` is appended to check that
    // the file is still read past a bound met inside a statement.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reached");
    const QString last = "\nrecipes.remove(<a:last>);";
    QTest::newRow("deep brackets") << "recipes.remove(" + QString(100000, '[') + ");"
                                   << "";
    QTest::newRow("deep blocks") << QString(100000, '{') + "recipes.remove(<a:b>);"
                                 << "";
    QTest::newRow("many else branches")
        << "if (true) {}" + QString("else if (true) {}").repeated(20000) << "";
    // Fifty nested loops of 1000 passes each would be 1000^50 steps; the step bound is expected to
    // stop them.
    QTest::newRow("loops in loops") << QString("for a in 0 .. 1000 { ").repeated(50) +
                                           "recipes.remove(<a:b>);" + QString(50, '}')
                                    << "steps";
    QTest::newRow("an array grown in a loop")
        << "var a = [1];\nfor i in 0 .. 90000 { a = a + a; }\nrecipes.remove(a);"
        << "depth";
    // 1000 outer passes of an inner range of two billion.
    QTest::newRow("a range too long inside a loop")
        << "for i in 0 .. 1000 { for j in 0 .. 2000000000 { } }" + last << "passes";
    // The span 9e18 − (−9e18) = 1.8e19 is larger than the greatest qint64 (about 9.22e18).
    // Counting the passes as a signed difference would overflow, and the row expects the passes
    // bound instead.
    QTest::newRow("a range from the least number to the greatest")
        << "for i in -9000000000000000000 .. 9000000000000000000 { }" + last << "passes";
    QTest::newRow("many ranges too long")
        << QString("for j in 0 .. 2000000000 { }\n").repeated(200) + last << "passes";
    QTest::newRow("200 nested followed loops")
        << QString("for a in 0 .. 100000 {\n").repeated(200) + QString(200, '}') + last << "steps";
    // "ab" doubled 19 times is 2·2^19 = 1,048,576 characters. Each of the 1000 appends then adds s
    // + s, about 2.1 million characters, so the total reaches about two billion characters and the
    // memory bound is expected.
    QTest::newRow("a text doubled, then held a thousand times")
        << "var s = \"ab\";\nfor i in 0 .. 19 { s = s + s; }\nvar a = [s];\n" +
               QString("a = a + (s + s);\n").repeated(1000) + "recipes.remove(a);" + last
        << "memory";
    QTest::newRow("an array in an array, deeper and deeper")
        << "var a = [1];\n" + QString("a = [a];\n").repeated(200000) + "recipes.remove(a);" + last
        << "depth";
    QTest::newRow("a member of a member, deeper and deeper")
        << "val a = <a:b>" + QString(".x").repeated(100000) + ";" + last << "members";
    QTest::newRow("65 names after a bracket")
        << "recipes.remove(<a:b>" + QString(".name").repeated(65) + ");" + last << "members";
    // Each `a | a` doubles the alternatives, so 60 lines would give 2^60 of them, and the memory
    // bound is expected to stop the growth first.
    QTest::newRow("an ingredient doubled")
        << "var a = <a:b>;\n" + QString("a = a | a;\n").repeated(60) + "recipes.remove(a);" + last
        << "memory";
    QString vals;
    // Each val names the one at half its index; the first names itself. Following a chain back to
    // v0 takes about 16 steps, since 2^15 = 32,768 < 40,000 ≤ 2^16.
    for (int i = 0; i < 40000; ++i) vals += QString("val v%1 = v%2;\n").arg(i).arg(i / 2);
    QTest::newRow("40,000 vals and their uses") << vals + last << "";
    // Only the first of the 1000 passes enters the branch with its 2000 removals, so no bound is
    // expected.
    QTest::newRow("an if in a followed loop")
        << "for i in 0 .. 1000 {\nif (i == 0) {\n" +
               QString("recipes.remove(<a:b>);\n").repeated(2000) + "}\n}" + last
        << "";
  }
  // Each hostile text must finish within 20 seconds and record fewer than 100,000 calls. The
  // elapsed milliseconds are printed on failure.
  void hostileFiles() {
    QFETCH(QString, text);
    QFETCH(QString, reached);
    QElapsedTimer t;
    t.start();
    const Evaluation e = evaluate({ScriptText{"f.zs", text}});
    QVERIFY(e.calls.size() < 100000);
    QVERIFY2(t.elapsed() < 20000, qPrintable(QString::number(t.elapsed())));
    // The names must stay in the order of the values of OverBudget::what, since the kind is turned
    // into an index with a plain int cast.
    static const char* const kWhat[] = {"steps", "memory", "passes", "depth", "members", "loops"};
    if (!reached.isEmpty()) {
      QVERIFY(!e.overBudget.empty());
      QCOMPARE(QString(kWhat[int(e.overBudget.front().what)]), reached);
    }
    // Each line at most once.
    QSet<int> lines;
    for (const OverBudget& o : e.overBudget) {
      QVERIFY(!lines.contains(o.line));
      lines.insert(o.line);
    }
    // Past a bound met inside a statement, the file reads on.
    if (text.endsWith("<a:last>);") && reached != "steps")
      QCOMPARE(shown(e).value(shown(e).size() - 1).section(' ', 1), "remove(<a:last>)");
  }

  // What new lines will do, as problems: "line kind args".
  void findings_data() {
    // Each problem is written "line kind" followed by its arguments joined by spaces. Empty
    // arguments therefore leave trailing spaces: "2 removes-nothing  " is a removal with two empty
    // arguments.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("removes, with the names")
        << "recipes.remove(<minecraft:planks:*>);"
        << QStringList{
               "1 removes will 3 minecraft:oak_planks minecraft:spruce_planks "
               "minecraft:birch_planks"};
    // For the unmatched metadata, the first argument is "has" and the second lists what the pack
    // has of that item. Dirt has nothing in the pack, so both arguments are empty.
    QTest::newRow("removes nothing, with what the pack has")
        << "recipes.remove(<minecraft:planks:7>);\nrecipes.remove(<minecraft:dirt>);"
        << QStringList{
               "1 removes-nothing has minecraft:oak_planks, minecraft:spruce_planks, "
               "minecraft:birch_planks",
               "2 removes-nothing  "};
    QTest::newRow("removeShaped of another size names the sizes")
        << "recipes.removeShaped(<minecraft:stick>, [[<ore:plankWood>]]);"
        << QStringList{"1 removes-nothing sizes 2x1"};
    QTest::newRow("a short row")
        << "recipes.removeShaped(<minecraft:chest>, [[<ore:plankWood>, <ore:plankWood>], "
           "[<ore:plankWood>]]);"
        << QStringList{"1 removes-nothing short-row "};
    QTest::newRow("recipes.remove runs before the other removals")
        << "recipes.removeShaped(<minecraft:chest>);\nrecipes.remove(<minecraft:chest>);"
        << QStringList{"1 removes-nothing  ",
                       "2 removes will 2 minecraft:chest minecraft:small_chest"};
    QTest::newRow("a script's removal never hits a script's recipe")
        << "recipes.remove(<minecraft:glass>);"
        << QStringList{"1 removes-nothing has crafttweaker:glass_from_sand"};
    QTest::newRow("a name without its mod id") << "recipes.removeByRecipeName(\"stick\");"
                                               << QStringList{"1 recipe-name-without-mod stick"};
    QTest::newRow("a grid the pack uses")
        << "recipes.addShapeless(\"n\", <minecraft:dirt>, [<minecraft:dye:1>, <minecraft:wool>]);"
        << QStringList{"1 recipe-conflict will minecraft:red_wool  "};
    QTest::newRow("a grid whose recipe is removed first: no conflict")
        << "recipes.addShapeless(\"n\", <minecraft:dirt>, [<minecraft:dye:1>, <minecraft:wool>]);\n"
           "recipes.remove(<minecraft:wool:14>);"
        << QStringList{"2 removes will 1 minecraft:red_wool"};
    // The conflict is reported at the later line and names the earlier recipe, its file and its
    // line. The noReturn() transformer lowers it from will to may.
    QTest::newRow("two new lines, one grid; a transformer makes it may")
        << "recipes.addShaped(\"a\", <minecraft:dirt>, [[<minecraft:diamond>]]);\n"
           "recipes.addShaped(\"b\", <minecraft:stone>, [[<minecraft:diamond>.noReturn()]]);"
        << QStringList{"2 recipe-conflict may crafttweaker:a f.zs 1"};
    QTest::newRow("lines without a name: a grid the pack uses, an ore name as output")
        << "recipes.addShapeless(<minecraft:dirt>, [<minecraft:dye:1>, <minecraft:wool>]);\n"
           "recipes.addShaped(<ore:ingotIron>, [[<minecraft:diamond>]]);\n"
           "recipes.addShapedMirrored(<minecraft:stone>, [[<minecraft:diamond>]]);"
        << QStringList{"1 recipe-conflict will minecraft:red_wool  ", "2 ore-as-output ingotIron",
                       "3 recipe-conflict will  f.zs 2"};
    QTest::newRow("a name used twice")
        << "recipes.addShaped(\"a\", <minecraft:dirt>, [[<minecraft:diamond>]]);\n"
           "recipes.addShaped(\"a\", <minecraft:stone>, [[<minecraft:dirt>]]);"
        << QStringList{"2 duplicate-recipe-name a f.zs 1"};
    QTest::newRow("a name the pack's script recipes hold")
        << "recipes.addShaped(\"glass_from_sand\", <minecraft:stone>, [[<minecraft:dirt>]]);"
        << QStringList{"1 duplicate-recipe-name glass_from_sand  "};
    QTest::newRow("an extreme recipe name used twice")
        << "mods.avaritia.ExtremeCrafting.addShaped(\"N\", <minecraft:dirt>, "
           "[[<minecraft:diamond>]]);\n"
           "mods.avaritia.ExtremeCrafting.addShaped(\"N\", <minecraft:stone>, "
           "[[<minecraft:dirt>]]);"
        << QStringList{"2 recipe-replaced N f.zs 1"};
    QTest::newRow("a name where the tier belongs; a tier as text is fine")
        << "mods.extendedcrafting.TableCrafting.addShaped(\"NAMEPLACEHOLDER\", <minecraft:dirt>, "
           "[[<minecraft:diamond>]]);\n"
           "mods.extendedcrafting.TableCrafting.addShaped(\"2\", <minecraft:stone>, "
           "[[<minecraft:dirt>]]);"
        << QStringList{"1 not-a-number NAMEPLACEHOLDER int tier"};
    QTest::newRow("an ore name as output")
        << "furnace.addRecipe(<ore:ingotIron>, <minecraft:dirt>);"
        << QStringList{"1 ore-as-output ingotIron"};
    QTest::newRow("a removal a loop passes is told once")
        << "for i in 0 .. 50 {\n  recipes.remove(<minecraft:dirt>);\n}"
        << QStringList{"2 removes-nothing  "};
    // A removal inside a loop reports the union of its passes. The chest, spruce planks (planks:1)
    // and dirt together give 3 recipes, and three passes on the stick still give 1.
    QTest::newRow("a removal in a loop removes what its passes remove together")
        << "for item in [<minecraft:chest>, <minecraft:planks:1>, <minecraft:dirt>] {\n"
           "  recipes.remove(item);\n}\nfor i in 0 .. 3 {\n  recipes.remove(<minecraft:stick>);\n}"
        << QStringList{
               "2 removes will 3 minecraft:chest minecraft:small_chest "
               "minecraft:spruce_planks",
               "5 removes will 1 minecraft:stick"};
    QTest::newRow("a loop too long to follow says so at its line")
        << "recipes.remove(<minecraft:dirt>);\nfor i in 0 .. 1000000000 {\n  "
           "recipes.remove(<minecraft:dirt>);\n}"
        << QStringList{"1 removes-nothing  ", "2 not-followed passes"};
    // The chain of member names is bounded at 64. The 65th name reaches the bound, and the bound's
    // value is reported.
    QTest::newRow("65 names after a bracket: the chain of members is the bound reached")
        << "recipes.remove(<minecraft:dirt>" + QString(".name").repeated(65) + ");"
        << QStringList{"1 not-followed members 64"};
    QTest::newRow("new grids met through an ore name and through alternatives")
        << "recipes.addShaped(\"a\", <minecraft:dirt>, [[<ore:ingotIron>, <minecraft:sand>]]);\n"
           "recipes.addShaped(\"b\", <minecraft:dirt>, [[<minecraft:iron_ingot>, "
           "<minecraft:sand>]]);\n"
           "recipes.addShaped(\"c\", <minecraft:dirt>, [[<minecraft:stone> | "
           "<minecraft:gravel>]]);\n"
           "recipes.addShaped(\"d\", <minecraft:dirt>, [[<minecraft:gravel>]]);"
        << QStringList{"2 recipe-conflict will crafttweaker:a f.zs 1",
                       "4 recipe-conflict will crafttweaker:c f.zs 3"};
    // A furnace hit is shown as output ← input. Naming dirt as the input of the glass removal
    // meets nothing.
    QTest::newRow("furnace removals")
        << "furnace.remove(<minecraft:glass>);\nfurnace.remove(<minecraft:glass>, "
           "<minecraft:dirt>);"
        << QStringList{"1 removes will 1 <minecraft:glass> ← <minecraft:sand>",
                       "2 removes-nothing  "};
  }
  // a.problems holds one list per script, and front() is the only script here.
  void findings() {
    QFETCH(QString, script);
    QFETCH(QStringList, found);
    const Analysis a = analyse(*fixture(), {ScriptInput{"f.zs", script}});
    QStringList got;
    for (const tf::check::Problem& p : a.problems.front())
      got.append(QString::number(p.line) + ' ' + p.kind + ' ' + p.args.join(' '));
    QCOMPARE(got, found);
    // Every finding is worded.
    for (const tf::check::Problem& p : a.problems.front())
      QVERIFY(!describeWhat(p).contains(p.kind));
  }

  // A name where TableCrafting's tier belongs is the type checker's not-a-number, at the same
  // place: merged with the check's findings it is told once, whichever step found it first.
  void aNameAsTierIsOneFinding() {
    const QString script =
        "val t = \"x\";\nmods.extendedcrafting.TableCrafting.addShaped(\n  \"big\", "
        "<minecraft:dirt>, "
        "[[<minecraft:diamond>]]);\nmods.extendedcrafting.TableCrafting.addShaped(t, "
        "<minecraft:dirt>, [[<minecraft:stone>]]);";
    const Analysis a = analyse(*fixture(), {ScriptInput{"f.zs", script}});
    QCOMPARE(a.problems.front().size(), size_t(2));
    const tf::check::Problem literal = a.problems.front()[0];
    QCOMPARE(literal.kind, QString("not-a-number"));
    QCOMPARE(script.mid(literal.offset, literal.length), QString("\"big\""));
    QCOMPARE(literal.line, 3);
    QCOMPARE(literal.column, 3);
    QCOMPARE(a.problems.front()[1].line, 4);  // a variable holding the name: at the argument
    tf::check::Problem checked = literal;
    checked.args = QStringList{"big", "int"};
    std::vector<tf::check::Problem> problems{checked};
    tf::check::Problem parse;
    parse.parseError = true;
    parse.offset = 0;
    problems.push_back(parse);
    tf::check::addFindings(problems, a.problems.front());
    QCOMPARE(problems.size(), size_t(3));
    QCOMPARE(problems[0].args, checked.args);
    QCOMPARE(problems[1].line, 4);
    QVERIFY(problems[2].parseError);
  }

  void onlyNewLinesAreJudged() {
    ScriptInput in{"f.zs",
                   "recipes.remove(<minecraft:stick>);\nrecipes.remove(<minecraft:torch>);"};
    in.allNew = false;
    in.newLines = {false, true};
    const Analysis a = analyse(*fixture(), {in});
    QCOMPARE(a.problems.front().size(), 1u);
    QCOMPARE(a.problems.front().front().line, 2);
    // removalCount returns how many recipes one line removes: 3 for every plank, 0 for dirt, and
    // −1 when the text cannot be read as a call.
    QCOMPARE(removalCount(*fixture(), "recipes.remove(<minecraft:planks:*>,false);"), 3);
    QCOMPARE(removalCount(*fixture(), "recipes.remove(<minecraft:dirt>);"), 0);
    QCOMPARE(removalCount(*fixture(), "recipes.remove(<minecraft:"), -1);
  }

  // The lines a diff against the text of the last start adds, as line numbers.
  void lineDiff_data() {
    // `added` lists the 1-based numbers of the lines in `after` that the diff marks as added.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QList<int>>("added");
    QTest::newRow("the same") << "a\nb\nc"
                              << "a\nb\nc" << QList<int>{};
    QTest::newRow("a line added in the middle") << "a\nb\nc"
                                                << "a\nb\nx\nc" << QList<int>{3};
    QTest::newRow("a line changed") << "a\nb\nc"
                                    << "a\nB\nc" << QList<int>{2};
    QTest::newRow("a line removed") << "a\nb\nc"
                                    << "a\nc" << QList<int>{};
    QTest::newRow("a line moved down: added where it went") << "x\na\nb\nc"
                                                            << "a\nb\nc\nx" << QList<int>{4};
    QTest::newRow("a repeated line once more") << "a\nb\na"
                                               << "a\nb\na\nb\na" << QList<int>{4, 5};
    // Line ends (CRLF or LF) and leading or trailing spaces are ignored, so this text adds
    // nothing.
    QTest::newRow("line breaks and indentation only") << "a\nb\n"
                                                      << "  a\r\nb  \r\n"
                                                      << QList<int>{};
    QTest::newRow("no text before") << ""
                                    << "a\nb" << QList<int>{1, 2};
    QTest::newRow("swapped lines: one of them") << "p\na\nb\nq"
                                                << "p\nb\na\nq" << QList<int>{3};
  }
  // There is one flag per line of `after`, counted as newlines plus one. A trailing newline
  // therefore adds a last, empty line: "a\nb\n" gives 3 flags.
  void lineDiff() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QList<int>, added);
    const std::vector<bool> flags = addedLines(before, after);
    QCOMPARE(flags.size(), size_t(after.count('\n') + 1));
    QList<int> got;
    for (size_t i = 0; i < flags.size(); ++i)
      if (flags[i]) got.append(int(i + 1));
    QCOMPARE(got, added);
  }

  // More edits than the diff follows: the rest of the middle counts as added.
  void lineDiffManyEdits() {
    // 20,000 lines each. Before cycles i % 3000 and after cycles (7·i) % 3000, so the two orders
    // differ almost everywhere and the edit count exceeds what the diff follows.
    QString before, after;
    for (int i = 0; i < 20000; ++i) {
      before += QString::number(i % 3000) + '\n';
      after += QString::number((i * 7) % 3000) + '\n';
    }
    const std::vector<bool> flags = addedLines(before, after);
    // Both texts end with a newline, which gives 20,000 + 1 flags. The shared empty last line is
    // not marked, and some middle lines must be.
    QCOMPARE(flags.size(), size_t(20001));
    QVERIFY(!flags.back());  // the common last (empty) line
    QVERIFY(std::count(flags.begin(), flags.end(), true) > 0);
  }

  // In the scripts the last start ran, only the lines typed since are judged: against the copy
  // kept when the log was read.
  void newLinesAgainstTheLastStart_data() {
    // `ran` is the script as the last start ran it, and `now` is its text at the second check.
    // With ranBefore the script is dated before the log, so the first check keeps a copy to diff
    // against. `found` lists the expected problems of tweaks.zs.
    QTest::addColumn<QByteArray>("ran");
    QTest::addColumn<QByteArray>("now");
    QTest::addColumn<bool>("ranBefore");  // unchanged since the log was written, so kept
    QTest::addColumn<QStringList>("found");
    const QByteArray planks = "recipes.remove(<minecraft:planks:*>);\n";
    const QByteArray dirt = "recipes.remove(<minecraft:flint>);\n";
    const QByteArray stick = "recipes.remove(<minecraft:stick>);\n";
    QTest::newRow("unchanged") << dirt << dirt << true << QStringList{};
    QTest::newRow("a line added") << dirt << dirt + planks << true
                                  << QStringList{"tweaks.zs:2 removes"};
    QTest::newRow("a line changed")
        << dirt + stick << dirt + planks << true << QStringList{"tweaks.zs:2 removes"};
    QTest::newRow("a line removed") << dirt + stick << stick << true << QStringList{};
    QTest::newRow("a line moved") << planks + dirt + stick << dirt + stick + planks << true
                                  << QStringList{"tweaks.zs:3 removes"};
    QTest::newRow("a call over lines, changed in its second line")
        << QByteArray("recipes.remove(\n<minecraft:diamond>);\n")
        << QByteArray("recipes.remove(\n<minecraft:flint>);\n") << true
        << QStringList{"tweaks.zs:1 removes-nothing"};
    // The script is dated after the log, so no copy is kept. The later text cannot be diffed, and
    // its lines are taken as run.
    QTest::newRow("changed before the log was read: no copy, lines count as run")
        << dirt << dirt + planks << false << QStringList{};
  }
  // The first check reads the log and takes the copies. The script is then rewritten after the
  // log, and a second, never-run file is added. That file is judged as a whole, so its removal is
  // always expected at the end. The side message naming one file is expected only when tweaks.zs
  // had no copy.
  void newLinesAgainstTheLastStart() {
    QFETCH(QByteArray, ran);
    QFETCH(QByteArray, now);
    QFETCH(bool, ranBefore);
    QFETCH(QStringList, found);
    Game game;
    game.writeLog();
    game.writeScript("tweaks.zs", ran, ranBefore);
    game.check();  // the log is read: the copies are taken
    game.writeScript("tweaks.zs", now, false);
    // A file the last start did not run is new as a whole.
    game.writeScript("zz_new.zs", "recipes.remove(<minecraft:stick>);\n", false);
    QString said;
    QCOMPARE(game.check(&said), found + QStringList{"zz_new.zs:1 removes"});
    QCOMPARE(said.contains("1 个文件的影响要等下次启动游戏后才知道"), !ranBefore);
    // The user's script is never written.
    QFile script(game.path("scripts/tweaks.zs"));
    QVERIFY(script.open(QIODevice::ReadOnly));
    QCOMPARE(script.readAll(), now);
  }

  // The copies follow the starts: replaced when the log was written anew, and a damaged copy is
  // taken as no copy.
  void copiesFollowTheStarts() {
    // Walks one game folder through several starts. The first check keeps the copy; an edit dated
    // after the log is judged against it; a log that only grew keeps it; and a rewritten log dated
    // after the script means that text has now run.
    Game game;
    const QByteArray dirt = "recipes.remove(<minecraft:flint>);\n";
    const QByteArray planks = "recipes.remove(<minecraft:planks:*>);\n";
    game.writeLog();
    game.writeScript("tweaks.zs", dirt);
    game.check();
    game.writeScript("tweaks.zs", dirt + planks, false);
    QCOMPARE(game.check(), QStringList{"tweaks.zs:2 removes"});
    // Read again during the same start (the log only grew): the copy stays.
    {
      // Appending keeps the earlier content and only grows the log, which the check is expected to
      // treat as the same start. The scope closes the file before the next check reads it.
      QFile log(game.path("crafttweaker.log"));
      QVERIFY(log.open(QIODevice::Append));
      log.write("[SERVER_STARTED][SERVER][INFO] later\n");
    }
    QCOMPARE(game.check(), QStringList{"tweaks.zs:2 removes"});
    // A new start ran the file as it is now.
    game.writeLog("[PREINITIALIZATION][CLIENT][INFO] another start\n");
    game.writeScript("tweaks.zs", dirt + planks);
    QCOMPARE(game.check(), QStringList{});
    // A damaged copy: its lines are unknown.
    const QDir copies(keptListsFolder(game.path()) + "/scripts");
    // The folder holds exactly the one copy and the "index" file. Each copy is rewritten with
    // other content, and the check is expected to treat it as no copy: no lines judged, and the
    // side message.
    const QStringList held = copies.entryList({"*"}, QDir::Files);
    QCOMPARE(held.size(), 2);  // the copy and the index
    for (const QString& name : held) {
      if (name == "index") continue;
      QFile copy(copies.filePath(name));
      QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
      copy.write("recipes.remove(<minecraft:stick>);\n");
    }
    game.writeScript("tweaks.zs", dirt + planks + dirt, false);
    QString said;
    QCOMPARE(game.check(&said), QStringList{});
    QVERIFY(said.contains("1 个文件的影响要等下次启动游戏后才知道"));
    // A damaged index: the same.
    QFile index(copies.filePath("index"));
    // With the index replaced by junk, ScriptCopies::open is expected to give an empty set, the
    // same as having no copies at all.
    QVERIFY(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
    index.write("junk");
    index.close();
    const ScriptCopies none = ScriptCopies::open(keptListsFolder(game.path()), game.path());
    QVERIFY(none.empty());
    // A log naming a script outside the scripts folder: nothing outside is copied.
    game.writeLog(
        "[INITIALIZATION][CLIENT][INFO] [crafttweaker | SIDE_CLIENT]: Loading Script: "
        "{[0:crafttweaker]: ../crafttweaker.log}\n");
    // Asked to keep a path that leaves the scripts folder, nothing is kept for it. tweaks.zs is
    // not kept either, since its date (an hour past the earlier log's) is still after this newly
    // written log.
    QVERIFY(keepScriptCopies(keptListsFolder(game.path()), game.path(),
                             {"../crafttweaker.log", "tweaks.zs"}));
    const ScriptCopies kept = ScriptCopies::open(keptListsFolder(game.path()), game.path());
    QVERIFY(!kept.read("../crafttweaker.log"));
    QVERIFY(!kept.read("tweaks.zs"));  // written after the log
  }

  // Recipes of the pack that share a grid now: each pair once, at the line that adds a script's
  // own recipe when there is one, else as the pack's; gone when a new line removes one of them.
  void packPairs_data() {
    // `recipes` are spliced into the log's recipe list. `added`, when not empty, is written as
    // zz_new.zs, dated after the log. Pairs only among the pack's recipes are reported at
    // "crafttweaker.log:0".
    QTest::addColumn<QByteArray>("recipes");
    QTest::addColumn<QByteArray>("added");  // a script the last start did not run
    QTest::addColumn<QStringList>("found");
    QTest::newRow("two of the pack") << QByteArray(kMoreRecipes) << QByteArray()
                                     << QStringList{
                                            "crafttweaker.log:0 pack-conflict will "
                                            "minecraft:crafting_table minecraft:small_chest"};
    // The pack's crafting table uses plank-wood slots, and the new recipe uses that ore's first
    // member in each slot, so the two share a grid.
    QTest::newRow("an ore name and its first member")
        << QByteArray(
               "recipes.addShaped(\"minecraft:f\", <minecraft:chest>, [[<minecraft:planks>, "
               "<minecraft:planks>], [<minecraft:planks>, <minecraft:planks>]]);\n")
        << QByteArray()
        << QStringList{
               "crafttweaker.log:0 pack-conflict will minecraft:crafting_table "
               "minecraft:f"};
    QTest::newRow("three with one grid: each later one with the first, in the lists' order")
        << QByteArray(kMoreRecipes) +
               "recipes.addShaped(\"minecraft:f\", <minecraft:chest>, [[<minecraft:planks>, "
               "<minecraft:planks>], [<minecraft:planks>, <minecraft:planks>]]);\n"
        << QByteArray()
        << QStringList{
               "crafttweaker.log:0 pack-conflict will minecraft:crafting_table "
               "minecraft:small_chest",
               "crafttweaker.log:0 pack-conflict will minecraft:crafting_table "
               "minecraft:f"};
    // The pair includes a recipe that the sample tweaks.zs adds, so it is reported at that
    // script's line as a recipe conflict, not as a pack conflict.
    QTest::newRow("with a script's own recipe: at its line")
        << QByteArray(
               "recipes.addShaped(\"minecraft:sandy\", <minecraft:glass>, "
               "[[<minecraft:sand>, <minecraft:sand>]]);\n")
        << QByteArray() << QStringList{"tweaks.zs:1 recipe-conflict will minecraft:sandy  "};
    QTest::newRow("only as mirror images: may")
        << QByteArray(
               "recipes.addShaped(\"minecraft:a\", <minecraft:glass>, [[<minecraft:sand>, "
               "<minecraft:flint>]]);\n"
               "recipes.addShaped(\"minecraft:b\", <minecraft:stick>, [[<minecraft:flint>, "
               "<minecraft:sand>]]);\n")
        << QByteArray()
        << QStringList{"crafttweaker.log:0 pack-conflict may minecraft:a minecraft:b"};
    QTest::newRow("a shapeless recipe and a shaped one of its items")
        << QByteArray(
               "recipes.addShapeless(\"minecraft:c\", <minecraft:glass>, "
               "[<minecraft:flint>, <minecraft:sand>]);\n"
               "recipes.addShaped(\"minecraft:d\", <minecraft:stick>, [[<minecraft:sand>], "
               "[<minecraft:flint>]]);\n")
        << QByteArray()
        << QStringList{"crafttweaker.log:0 pack-conflict will minecraft:c minecraft:d"};
    QTest::newRow("one of them removed by a new line")
        << QByteArray(kMoreRecipes) << QByteArray("recipes.remove(<minecraft:chest>);\n")
        << QStringList{"zz_new.zs:1 removes will 2 minecraft:chest minecraft:small_chest"};
  }
  // The sample tweaks.zs is written dated before the log, so it counts as run by the last start.
  // Only `added` counts as new.
  void packPairs() {
    QFETCH(QByteArray, recipes);
    QFETCH(QByteArray, added);
    QFETCH(QStringList, found);
    Game game;
    game.writeLog({}, recipes);
    QFile sample(QStringLiteral(TESSAFORM_TEST_DATA "/recipes/scripts/tweaks.zs"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    game.writeScript("tweaks.zs", sample.readAll());
    if (!added.isEmpty()) game.writeScript("zz_new.zs", added, false);
    QCOMPARE(game.check(nullptr, true), found);
  }

  // The game names a recipe added without a name after a hash. Such a recipe of the lists is
  // the line's own from the last start when it makes the same output from the same grid; in a
  // check of the whole folder it stays only while a line that ran still adds that output.
  void unnamedRecipes() {
    // A recipe logged under a generated "ct_shapeless-" name stands for an addition made without a
    // name. The pack here is read from a log holding only that recipe.
    const QByteArray hashed =
        "recipes.addShapeless(\"crafttweaker:ct_shapeless-42\", <minecraft:stick> * 2, "
        "[<minecraft:flint>, <minecraft:sand>]);\n";
    QByteArray log = QByteArray("Recipes:\n") + hashed;
    QBuffer buffer(&log);
    buffer.open(QIODevice::ReadOnly);
    const SnapshotPtr pack = readLog(buffer, log.size());
    const auto found = [&](const QString& script) {
      QStringList got;
      const Analysis a = analyse(*pack, {ScriptInput{"f.zs", script}});
      for (const tf::check::Problem& p : a.problems[0]) got.append(p.kind + ' ' + p.args.join(' '));
      return got;
    };
    // Same output and the same ingredients in another order: taken to be this line's own recipe
    // from the last start, so there is no conflict.
    QCOMPARE(found("recipes.addShapeless(<minecraft:stick> * 2, [<minecraft:sand>, "
                   "<minecraft:flint>]);"),
             QStringList());
    // A different output from the same grid is a conflict, named by the logged name.
    QCOMPARE(found("recipes.addShapeless(<minecraft:glass>, [<minecraft:sand>, "
                   "<minecraft:flint>]);"),
             QStringList{"recipe-conflict will crafttweaker:ct_shapeless-42  "});

    const QByteArray unnamed =
        "recipes.addShapeless(<minecraft:stick> * 2, [<minecraft:flint>, <minecraft:sand>]);\n";
    const QByteArray added =
        "recipes.addShapeless(\"glassy\", <minecraft:glass>, [<minecraft:sand>, "
        "<minecraft:flint>]);\n";
    // In a check of the whole folder, the logged unnamed recipe counts only while a run line still
    // adds stick × 2. When tweaks.zs drops that line, the new glass recipe meets nothing.
    for (const bool stillThere : {true, false}) {
      Game game;
      game.writeLog({}, hashed);
      QFile sample(QStringLiteral(TESSAFORM_TEST_DATA "/recipes/scripts/tweaks.zs"));
      QVERIFY(sample.open(QIODevice::ReadOnly));
      game.writeScript("tweaks.zs", sample.readAll() + (stillThere ? unnamed : QByteArray()));
      game.writeScript("zz_new.zs", added, false);
      QCOMPARE(game.check(nullptr, true),
               stillThere
                   ? QStringList{"zz_new.zs:1 recipe-conflict will crafttweaker:ct_shapeless-42  "}
                   : QStringList());
    }
  }

  // The last start's counts of removals that removed nothing, at the removal they name.
  void zeroCounts_data() {
    QTest::addColumn<QByteArray>("logged");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QStringList>("found");
    // The game's zero counts are written after the sample log's end, with this prefix. The
    // script's removals are dated before the log, so they count as run.
    const QByteArray info = "[POSTINITIALIZATION][CLIENT][INFO] ";
    QTest::newRow("a furnace removal")
        << info + "Removing furnace recipes for: <minecraft:flint>\n" + info +
               "0 recipes removed for: <minecraft:flint>\n"
        << QByteArray("furnace.remove(<minecraft:flint>);\n")
        << QStringList{"tweaks.zs:1 game-reported 0 recipes removed for: <minecraft:flint>"};
    QTest::newRow("the second of two with one output")
        << info + "1 recipes removed for: <minecraft:glass>\n" + info +
               "0 recipes removed for: <minecraft:glass>\n"
        << QByteArray("furnace.remove(<minecraft:glass>);\nfurnace.remove(<minecraft:glass>);\n")
        << QStringList{"tweaks.zs:2 game-reported 0 recipes removed for: <minecraft:glass>"};
    // removeShaped's count line says only "0 removed". The output comes from the log line before
    // it, and both lines are joined in the reported text.
    QTest::newRow("removeShaped, named by the line before")
        << info + "Removing Shaped recipes for <minecraft:stick>\n" + info + "0 removed\n"
        << QByteArray("recipes.removeShaped(<minecraft:stick>, [[<minecraft:flint>]]);\n")
        << QStringList{
               "tweaks.zs:1 game-reported Removing Shaped recipes for <minecraft:stick>: 0 "
               "removed"};
    QTest::newRow("no such removal any more: the log's")
        << info + "0 recipes removed for: <minecraft:gold_ingot>\n"
        << QByteArray("furnace.remove(<minecraft:glass>);\n")
        << QStringList{
               "crafttweaker.log:0 game-reported 0 recipes removed for: <minecraft:gold_ingot>"};
    QTest::newRow("removals that removed something")
        << info + "Removing Shaped recipes for <minecraft:stick>\n" + info + "1 removed\n" + info +
               "2 recipes removed for: <minecraft:glass>\n"
        << QByteArray(
               "recipes.removeShaped(<minecraft:stick>);\nfurnace.remove(<minecraft:glass>);\n")
        << QStringList{};
  }
  void zeroCounts() {
    QFETCH(QByteArray, logged);
    QFETCH(QByteArray, script);
    QFETCH(QStringList, found);
    Game game;
    game.writeLog({}, {}, logged);
    game.writeScript("tweaks.zs", script);
    QCOMPARE(game.check(nullptr, true), found);
  }

  // The command line: --preview and --check with the pack, in the three formats.
  void commandLine() {
    // Builds the game folder by hand rather than through Game. The script is later truncated and
    // the log appended, so the check can see a run line and the game's own warning about it.
    QTemporaryDir h;
    QVERIFY(QDir(h.path()).mkpath("scripts"));
    QFile log(h.filePath("crafttweaker.log"));
    QFile sample(QStringLiteral(TESSAFORM_TEST_DATA "/recipes/crafttweaker.log"));
    QVERIFY(log.open(QIODevice::WriteOnly) && sample.open(QIODevice::ReadOnly));
    log.write(sample.readAll());
    log.close();
    QFile script(h.filePath("scripts/new.zs"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(
        "recipes.remove(<minecraft:planks:*>);\nrecipes.addShaped(\"x\", <ore:ingotIron>, "
        "[[<minecraft:sand>]]);\n");
    script.close();
    // Returns the exit code and what went to the output stream. What went to the error stream is
    // dropped.
    const auto run = [&](const QStringList& args, QString* out) {
      QString err;
      QTextStream o(out), e(&err);
      const int code = tf::cli::runCheckCommand(args, o, e, &openPackWithEffects);
      o.flush();
      return code;
    };
    QString text;
    QCOMPARE(run({"--preview", "--pack", h.path(), h.filePath("scripts/new.zs")}, &text), 1);
    QVERIFY2(text.contains("new.zs:1:1: info: 将删除 3 个配方：minecraft:oak_planks"),
             qPrintable(text));
    QVERIFY(text.contains("new.zs:2:1: error: "));

    QString json;
    QCOMPARE(run({"--check", "--pack", h.path(), "--format", "json", h.filePath("scripts")}, &json),
             1);
    const QJsonArray a = QJsonDocument::fromJson(json.toUtf8()).array();
    QVERIFY2(a.size() == 2, qPrintable(json));
    const QJsonObject removes = a[0].toObject();
    QCOMPARE(removes["kind"].toString(), "removes");
    QCOMPARE(removes["severity"].toString(), "info");
    QCOMPARE(removes["count"].toInt(), 3);
    QCOMPARE(removes["recipes"].toArray().size(), 3);
    QCOMPARE(removes["line"].toInt(), 1);
    QCOMPARE(a[1].toObject()["kind"].toString(), "ore-as-output");

    QString github;
    QCOMPARE(run({"--preview", "--pack", h.path(), "--format=github", h.filePath("scripts/new.zs")},
                 &github),
             1);
    // The GitHub annotation format escapes ':' in the file path as %3A, so a path with a drive
    // letter stays one field.
    QVERIFY2(github.startsWith("::notice file=" + h.filePath("scripts/new.zs").replace(':', "%3A") +
                               ",line=1,col=1::将删除 3 个配方"),
             qPrintable(github));
    QVERIFY(github.contains("\n::error file="));

    // Only information and warnings: exit code 0.
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write("recipes.remove(<minecraft:diamond>);\n");
    script.close();
    QString quiet;
    // With only a warning left, the exit code is 0.
    QCOMPARE(run({"--preview", "--pack", h.path(), h.filePath("scripts/new.zs")}, &quiet), 0);
    QVERIFY(quiet.contains("warning: 不会删除任何配方"));
    // The last start's own words, at their file and line (not for a preview).
    QVERIFY(log.open(QIODevice::Append));
    // A warning the game logged in the form "file:line > message" is reported by --check at that
    // script line. --preview leaves it out, as checked below.
    log.write("[INITIALIZATION][CLIENT][WARNING] new.zs:1 > No such member: x\n");
    log.close();
    QString reported;
    QCOMPARE(run({"--check", "--pack", h.path(), h.filePath("scripts")}, &reported), 0);
    QVERIFY2(reported.contains("new.zs:1:1: warning: 上次启动时游戏报告：No such member: x"),
             qPrintable(reported));
    QCOMPARE(run({"--preview", "--pack", h.path(), h.filePath("scripts/new.zs")}, &quiet), 0);
    QVERIFY(!quiet.contains("上次启动时"));
    // Bad use: 2.
    QCOMPARE(run({"--preview", h.filePath("scripts/new.zs")}, &quiet), 2);
    QCOMPARE(run({"--check", "--format", "xml", h.filePath("scripts/new.zs")}, &quiet), 2);
  }

  void tags_data() {
    // `outer` is the recipe's tag and `inner` the one asked for. `contains` expects tagContains to
    // find every key and value of inner within outer.
    QTest::addColumn<QString>("outer");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<bool>("contains");
    QTest::newRow("a key of several") << "{a: 1, b: \"x\"}"
                                      << "{b: \"x\"}" << true;
    QTest::newRow("a nested compound") << "{d: {Name: \"n\", Lore: [\"l\"]}}"
                                       << "{d: {Name: \"n\"}}" << true;
    QTest::newRow("another value") << "{a: 1}"
                                   << "{a: 2}" << false;
    // A value cast "as short" and the same value written with the "s" suffix count as the same
    // typed value.
    QTest::newRow("a type written differently") << "{a: 1 as short}"
                                                << "{a: 1s}" << true;
    QTest::newRow("a missing key") << "{a: 1}"
                                   << "{b: 1}" << false;
    // Two hundred unclosed braces never form a valid compound, so nothing is contained in it.
    QTest::newRow("deep junk") << QString(200, '{') << "{a: 1}" << false;
  }
  void tags() {
    QFETCH(QString, outer);
    QFETCH(QString, inner);
    QFETCH(bool, contains);
    QCOMPARE(tagContains(outer.toUtf8(), inner.toUtf8()), contains);
  }
};

QTEST_MAIN(Effects)
#include "test_effects.moc"
