// The language server against what it adapts, in one run: diagnostics of a 10,000-line script
// after a one-character change against checking that script with --check in-process, without a
// pack and with a pack whose recipe lists give the lines effects (--check --pack, the pack read
// once); the first check of a 2,000-file scripts folder against --check of that folder;
// completion and hover over a 1,000,000-item pack against one keystroke's matching in an id
// box; member completion after '.' against id completion over the same pack with a dump of the
// script API, in a script of 300 lines; and the memory of the "tessaform --lsp" process with a
// 100,000-item pack open against the lists' held size plus the program's start.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QUrl>

#include "check/commandline.h"
#include "effects/effectscommand.h"
#include "lsp/messagereader.h"
#include "lsp/server.h"
#include "pack/pack.h"
#include "support/benchkit.h"
#include "support/packlog.h"

using namespace tf;
using namespace tf::bench;

namespace {

// Each measured pair is the median of seven runs. startUp alone uses three runs of its own.
constexpr int kRuns = 7;
// The six shapes repeat in turn, so a 10,000-line script holds the first four shapes 1,667 times
// each and the last two 1,666 times each.
constexpr int kLines = 10'000;
constexpr int kMillion = 1'000'000;
constexpr int kRecipes = 20'000;
constexpr int kFolderFiles = 2'000;

// Scripts here are built by cycling these lines with index i % 6. The fourth line (index 3) holds
// the "0.5" that the one-character edits change. diagnostics requires the whole cycle to pass
// --check without a pack.
const char* const kShapes[] = {
    "recipes.addShaped(\"torch_4\", <minecraft:torch> * 4, [[<minecraft:coal>, null, null], "
    "[<minecraft:stick>, null, null], [null, null, null]]);",
    "recipes.addShapeless(\"dust\", <thermal:material:1>, [<ore:ingotIron>, <minecraft:flint>]);",
    "recipes.remove(<minecraft:bread>);",
    "furnace.addRecipe(<minecraft:glass>,<minecraft:sand>,0.5);",
    "furnace.setFuel(<minecraft:coal_block>,16000);",
    "mods.ItemStages.addItemStage('iron_age',<ore:ingotIron>);",
};

// The same fully encoded form is used in every message and in the uri comparison in
// effectsDiagnostics. A differently encoded uri would match no published diagnostics.
QString uriOf(const QString& path) {
  return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

// Only the JSON body is built here. Server::receive takes the body alone, while memory() adds the
// Content-Length header itself for the separate process.
QByteArray body(const QJsonObject& message) {
  QJsonObject m = message;
  m.insert("jsonrpc", "2.0");
  return QJsonDocument(m).toJson(QJsonDocument::Compact);
}

// An in-process server and what it sent.
struct Session {
  // reader and sent are declared before server, so they exist before the server's callback can be
  // called. They are destroyed only after the server.
  lsp::MessageReader reader;
  QList<QJsonObject> sent;
  lsp::Server server{[this](const QByteArray& m) {
    reader.feed(m);
    // Each outgoing message is fed into the reader, and every complete message is parsed into
    // sent. A partial message stays in the reader until the rest arrives.
    for (auto e = reader.next(); e.type == lsp::MessageReader::Event::Message; e = reader.next())
      sent << QJsonDocument::fromJson(e.body).object();
  }};
  // The settle time is set to 0 before initialize, so it already holds for the opening and for
  // every change that follows.
  explicit Session(const QString& root) {
    server.setSettleMs(0);
    // An empty root sends a null rootUri. diagnostics uses this to check without any pack.
    server.receive(
        body({{"id", 1},
              {"method", "initialize"},
              {"params", QJsonObject{{"rootUri", root.isEmpty() ? QJsonValue() : uriOf(root)}}}}));
    // initialized follows initialize, as the protocol orders them.
    server.receive(body({{"method", "initialized"}, {"params", QJsonObject()}}));
  }
  // Every opened document starts at version 1, so the changes sent later start at version 2.
  void open(const QString& path, const QString& text) {
    server.receive(
        body({{"method", "textDocument/didOpen"},
              {"params", QJsonObject{{"textDocument", QJsonObject{{"uri", uriOf(path)},
                                                                  {"languageId", "zenscript"},
                                                                  {"version", 1},
                                                                  {"text", text}}}}}}));
  }
  // Runs events until a message satisfies the predicate; false after a minute.
  template <typename F>
  bool waitFor(F wanted) {
    // One minute, in nanoseconds.
    const qint64 deadline = nowNs() + 60'000'000'000LL;
    while (nowNs() < deadline) {
      // The whole list is scanned from the start. On a match, that message and everything before
      // it are dropped, so a later wait cannot match an older message; messages after the match
      // stay.
      for (qsizetype i = 0; i < sent.size(); ++i)
        if (wanted(sent[i])) {
          sent.remove(0, i + 1);
          return true;
        }
      // Events run for up to 5 ms at a time. Any work the server queues on the event loop sends
      // its messages only here.
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return false;
  }
};

// The value is VmRSS from /proc/PID/status, which is given in kB. For example, "VmRSS:   123456
// kB" becomes 123456 * 1024 = 126,418,944 bytes. The result is -1 when the file cannot be opened
// or has no such line.
qint64 residentBytes(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/status").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
  return -1;
}

// Each run times an in-process --check of the file without a pack. It then times a one-character
// change sent to a rootless server until diagnostics for that version are published.
void diagnostics(Report& report, const QString& dir) {
  QString text;
  for (int i = 0; i < kLines; ++i) {
    text += QLatin1String(kShapes[i % std::size(kShapes)]);
    text += u'\n';
  }
  const QString path = dir + QStringLiteral("/big.zs");
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0) {
    report.fail("could not write the script");
    return;
  }
  f.close();

  std::vector<double> command, server;
  // A null root means the server reads no pack, to match --check without --pack.
  Session s{QString()};
  s.open(path, text);
  const QString uri = uriOf(path);
  for (int run = 0; run < kRuns; ++run) {
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    qint64 start = nowNs();
    cli::runCheckCommand({QStringLiteral("--check"), path}, outStream, errStream);
    command.push_back(double(nowNs() - start));

    // One character typed in the middle of the script: "0.5" becomes "0.6" and back.
    const int line = kLines / 2 + 3 - (kLines / 2 + 3) % int(std::size(kShapes)) + 3;
    // Each change has a new version, so the wait below can tell this change's diagnostics from
    // earlier ones.
    const int version = run + 2;
    // In the furnace line "0.5" starts at index 53, so at = 55 is the '5'. The range 55..56
    // replaces exactly that character.
    const int at = int(QByteArray(kShapes[line % std::size(kShapes)]).indexOf("0.5")) + 2;
    const QJsonObject change{
        {"range", QJsonObject{{"start", QJsonObject{{"line", line}, {"character", at}}},
                              {"end", QJsonObject{{"line", line}, {"character", at + 1}}}}},
        {"text", run % 2 ? "5" : "6"}};
    const QByteArray message = body(
        {{"method", "textDocument/didChange"},
         {"params", QJsonObject{{"textDocument", QJsonObject{{"uri", uri}, {"version", version}}},
                                {"contentChanges", QJsonArray{change}}}}});
    // The time covers the receive call and the wait for the publish.
    start = nowNs();
    s.server.receive(message);
    // The version must match, or a publish left over from an earlier change would end the wait
    // early.
    const bool published = s.waitFor([&](const QJsonObject& m) {
      return m.value("method") == "textDocument/publishDiagnostics" &&
             m["params"]["version"].toInt() == version;
    });
    server.push_back(double(nowNs() - start));
    if (!published) {
      report.fail("no diagnostics after the change");
      return;
    }
    // The command's problems are written to out. Any text there means the shapes do not pass,
    // which would make the two timings measure different work.
    if (!out.isEmpty()) {
      report.fail("the script has problems; the shapes should pass");
      return;
    }
  }
  report.figure("--check of a 10,000-line script, in-process", median(command) / 1e6, "ms");
  report.figure("diagnostics after a one-character change", median(server) / 1e6, "ms");
  report.ratio("diagnostics / --check", median(server) / median(command), 2.0);
}

// The server reads the pack named by the root. The log message naming the folder is the sign that
// the pack is read, and it must arrive before any request is timed.
void completion(Report& report, const QString& game, const pack::Snapshot& pack) {
  Session s(game);
  const QString path = game + QStringLiteral("/scripts/typing.zs");
  s.open(path, QString());
  // The folder is compared in cleaned form, since the message may name it without extra
  // separators.
  if (!s.waitFor([&](const QJsonObject& m) {
        return m.value("method") == "window/logMessage" &&
               m["params"]["message"].toString().contains(QDir::cleanPath(game));
      })) {
    report.fail("the server did not read the pack");
    return;
  }
  const QString uri = uriOf(path);
  // The queries mix an id prefix, upper case, a Chinese display name, a word and a query that
  // matches nothing.
  const QStringList queries = {"m", "material_12", "STONE", "锇", "ingot", "zzz", "Copper"};
  std::vector<double> box, server;
  qsizetype sink = 0;
  int version = 1;
  for (int run = 0; run < kRuns; ++run) {
    for (const QString& q : queries) {
      qint64 start = nowNs();
      // Matching is limited to items and to 50 results, as an id box would ask.
      sink += qsizetype(pack.match(pack::kindBit(pack::Kind::Item), q, 50).size());
      box.push_back(double(nowNs() - start));

      // The cursor goes at the end of this line, inside the open bracket.
      const QString line = QStringLiteral("val x = <") + q;
      // A change without a range replaces the whole document with this single line.
      s.server.receive(
          body({{"method", "textDocument/didChange"},
                {"params",
                 QJsonObject{{"textDocument", QJsonObject{{"uri", uri}, {"version", ++version}}},
                             {"contentChanges", QJsonArray{QJsonObject{{"text", line}}}}}}}));
      const QByteArray request =
          body({{"id", version},
                {"method", "textDocument/completion"},
                {"params",
                 QJsonObject{{"textDocument", QJsonObject{{"uri", uri}}},
                             {"position", QJsonObject{{"line", 0}, {"character", line.size()}}}}}});
      // sent is cleared so its last message can only be the answer to this request.
      s.sent.clear();
      start = nowNs();
      s.server.receive(request);
      // Only the receive call is timed. The answer must already be in sent when it returns, with
      // no event loop run.
      server.push_back(double(nowNs() - start));
      // The request id is set equal to the version, so it identifies this request's answer.
      if (s.sent.isEmpty() || s.sent.back().value("id") != version) {
        report.fail("completion did not answer at once");
        return;
      }
      sink += QJsonValue(s.sent.back())["result"]["items"].toArray().size();
    }
  }
  report.figure("an id box's matching, one keystroke (1,000,000 items)", median(box) / 1e6, "ms");
  report.figure("completion over the same pack", median(server) / 1e6, "ms");
  report.ratio("completion / id box", median(server) / median(box), 2.0);

  // Hover on a bracket: the id box's matching of the id against the server's answer.
  const QStringList ids = {"mod5:material_1234:3", "minecraft:torch", "mod96:material_62499:15",
                           "mod7:material_9", "mod1:nothing_here"};
  std::vector<double> boxIds, hovers;
  const int failedBefore = report.mark();
  for (int run = 0; run < kRuns; ++run) {
    for (const QString& id : ids) {
      qint64 start = nowNs();
      sink += qsizetype(pack.match(pack::kindBit(pack::Kind::Item), id, 50).size());
      boxIds.push_back(double(nowNs() - start));

      const QString line = QStringLiteral("val x = <%1>;").arg(id);
      s.server.receive(
          body({{"method", "textDocument/didChange"},
                {"params",
                 QJsonObject{{"textDocument", QJsonObject{{"uri", uri}, {"version", ++version}}},
                             {"contentChanges", QJsonArray{QJsonObject{{"text", line}}}}}}}));
      const QByteArray request = body(
          {{"id", version},
           {"method", "textDocument/hover"},
           {"params", QJsonObject{{"textDocument", QJsonObject{{"uri", uri}}},
                                  {"position", QJsonObject{{"line", 0}, {"character", 12}}}}}});
      s.sent.clear();
      start = nowNs();
      s.server.receive(request);
      hovers.push_back(double(nowNs() - start));
      if (s.sent.isEmpty() || s.sent.back().value("id") != version) {
        report.fail("hover did not answer at once");
        return;
      }
      // A missing hover is recorded, but the loop keeps measuring.
      if (!QJsonValue(s.sent.back())["result"].isObject())
        report.fail(qPrintable("no hover on " + id));
    }
  }
  // A sink of 0 means neither the completion queries nor the hover ids matched anything.
  if (sink == 0) report.fail("nothing matched");
  if (!report.measured(failedBefore)) return;
  report.figure("an id box's matching of a whole id", median(boxIds) / 1e6, "ms");
  report.figure("hover on a bracket", median(hovers) / 1e6, "ms");
  report.ratio("hover / id box", median(hovers) / median(boxIds), 2.0);
}

// Member completion after '.' against id completion in a bracket, in the same 300-line script
// over the same pack: the 1,000,000 items with the dump of CraftTweaker's script API appended
// to the log (the tests' sample game folder's).
void memberCompletion(Report& report, const QString& game) {
  QFile sample(QStringLiteral(TESSAFORM_TEST_DATA "/api/game/crafttweaker.log"));
  QFile log(game + QStringLiteral("/crafttweaker.log"));
  // The log is opened for appending, so the million items and the recipes stay in front of the
  // dump.
  if (!sample.open(QIODevice::ReadOnly) || !log.open(QIODevice::Append)) {
    report.fail("could not append the API's dump");
    return;
  }
  // The dump: from the empty line before "Bracket Handlers:" to the end.
  const QByteArray dump = sample.readAll();
  // sliced(at) keeps the leading newline, so the dump starts on a line of its own after the log's
  // last line.
  const qsizetype at = dump.indexOf("\nBracket Handlers:");
  if (at < 0 || log.write(dump.sliced(at)) < 0) {
    report.fail("could not append the API's dump");
    return;
  }
  // Dated a minute back, as a log the game has finished writing.
  log.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
  // The log is closed before the Session exists, so the server reads the finished file.
  log.close();
  // This session is new, so it reads the log with the dump added.
  Session s(game);
  const QString path = game + QStringLiteral("/scripts/members.zs");
  s.open(path, QString());
  if (!s.waitFor([&](const QJsonObject& m) {
        return m.value("method") == "window/logMessage" &&
               m["params"]["message"].toString().contains(QDir::cleanPath(game));
      })) {
    report.fail("the server did not read the pack");
    return;
  }
  QString script;
  for (int i = 0; i < 300; ++i) {
    script += QLatin1String(kShapes[i % std::size(kShapes)]);
    script += u'\n';
  }
  script += QStringLiteral("val stone = <minecraft:stone>;\n");
  const QString uri = uriOf(path);
  int version = 1;
  // The time of one completion request at the end of the script with this last line.
  const auto complete = [&](const QString& line, bool members) {
    // The whole text is replaced each time, so each request sees the same 301 lines plus only this
    // last line.
    const QString text = script + line;
    s.server.receive(body(
        {{"method", "textDocument/didChange"},
         {"params", QJsonObject{{"textDocument", QJsonObject{{"uri", uri}, {"version", ++version}}},
                                {"contentChanges", QJsonArray{QJsonObject{{"text", text}}}}}}}));
    const QByteArray request =
        body({{"id", version},
              {"method", "textDocument/completion"},
              {"params",
               QJsonObject{{"textDocument", QJsonObject{{"uri", uri}}},
                           {"position", QJsonObject{{"line", 301}, {"character", line.size()}}}}}});
    s.sent.clear();
    const qint64 start = nowNs();
    s.server.receive(request);
    const double took = double(nowNs() - start);
    // A failed answer is recorded, but its time is still returned and counted.
    if (s.sent.isEmpty() || s.sent.back().value("id") != version) {
      report.fail("completion did not answer at once");
    } else if (QJsonValue(s.sent.back())["result"]["items"].toArray().isEmpty()) {
      report.fail(qPrintable((members ? "no members after " : "no ids in ") + line));
    }
    return took;
  };
  const QStringList ids = {"val x = <m", "val x = <material_12", "val x = <minecraft:to",
                           "val x = <ingot", "val x = <Copper"};
  // The member cases include a prefix after a dot and a member of a variable declared in the
  // script (stone). They also include a call left unfinished inside a grid.
  const QStringList members = {"recipes.", "recipes.addSha", "stone.", "furnace.set",
                               "recipes.addShaped(<minecraft:torch>, [[stone.wi"};
  std::vector<double> idTimes, memberTimes;
  const int failedBefore = report.mark();
  for (int run = 0; run < kRuns; ++run) {
    // Id and member requests alternate within each run, so both meet the server in the same state.
    for (const QString& line : ids) idTimes.push_back(complete(line, false));
    for (const QString& line : members) memberTimes.push_back(complete(line, true));
  }
  if (!report.measured(failedBefore)) return;
  report.figure("id completion in a 300-line script (1,000,000 items, with the API)",
                median(idTimes) / 1e6, "ms");
  report.figure("member completion in the same script", median(memberTimes) / 1e6, "ms");
  report.ratio("member completion / id completion", median(memberTimes) / median(idTimes), 2.0);
}

// A game folder with 1,000,000 items (the shapes' own among them) and a crafting list of
// 20,000 recipes, some of which the shapes' lines remove or share a grid with. Returns false
// when it cannot be written.
bool writeMillionPack(const QString& game) {
  // The log holds a header, the ten ids the shapes use and the million generated items. The total
  // count follows, then one ore name, the mods list, the recipe list and a last server line.
  QDir().mkpath(game + QStringLiteral("/scripts"));
  QFile f(game + QStringLiteral("/crafttweaker.log"));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QByteArray piece =
      "[INITIALIZATION][CLIENT][INFO] CraftTweaker: Building registry\n"
      "List of all registered Items:\n\"REGISTRY_NAME\",\"DISPLAY_NAME\"\n";
  // These are the ids the shape lines name, so their brackets resolve against this pack.
  for (const char* id : {"minecraft:torch", "minecraft:coal", "minecraft:stick", "minecraft:bread",
                         "minecraft:glass", "minecraft:sand", "minecraft:flint",
                         "minecraft:coal_block", "minecraft:iron_ingot", "thermal:material:1"})
    piece += "\"<" + QByteArray(id) + ">\",\"" + id + "\"\n";
  // Display names cycle through eight entries in mixed scripts, so queries such as "Copper" and
  // "锇" match many items.
  static const char* const kNames[] = {
      "石头", "Copper Ingot", "锇锭",          "Pure Certus Quartz",
      "铁网", "无尽锭",       "Machine Frame", "红色羊毛"};
  // flush writes the buffer and empties it. It returns false on a short write.
  const auto flush = [&] {
    const bool ok = f.write(piece) == piece.size();
    piece.clear();
    return ok;
  };
  for (int i = 0; i < kMillion; ++i) {
    // For example, i = 35 gives "<mod35:material_2:3>" with the display name "Pure Certus Quartz
    // 35". Items with i % 16 == 0 carry no meta suffix.
    piece += "\"<mod" + QByteArray::number(i % 97) + ":material_" + QByteArray::number(i / 16);
    if (i % 16) piece += ':' + QByteArray::number(i % 16);
    piece += ">\",\"" + QByteArray(kNames[i % 8]) + ' ' + QByteArray::number(i) + "\"\n";
    // The buffer is written out whenever it passes 1 MiB, so its size stays near that bound.
    if (piece.size() > (1 << 20) && !flush()) return false;
  }
  // The total counts the ten named ids as well as the million generated ones.
  piece += "A total of " + QByteArray::number(kMillion + 10) +
           " unique Items registered by CraftTweaker.\n"
           "Ore entries for <ore:ingotIron> :\n-<minecraft:iron_ingot>\n"
           "Mods list:\nminecraft - Minecraft - 1.12.2\nthermal - Thermal - 1.0\n";
  // The mods list names each of mod0 to mod96 used by the generated ids.
  for (int i = 0; i < 97; ++i) piece += "mod" + QByteArray::number(i) + " - Mod - 1.0\n";
  // These two recipes make the bread and torch that the shapes' remove and addShaped lines name.
  piece +=
      "Recipes:\n"
      "recipes.addShapeless(\"minecraft:bread\", <minecraft:bread>, [<minecraft:flint>, "
      "<minecraft:flint>, <minecraft:flint>]);\n"
      "recipes.addShaped(\"minecraft:torch\", <minecraft:torch> * 4, [[<minecraft:coal>], "
      "[<minecraft:stick>]]);\n";
  // For example, i = 5 gives "mod5:r5", making <mod5:material_5> * 2 from mod1:material_5, a stick
  // and mod2:material_5.
  for (int i = 0; i < kRecipes; ++i) {
    const QByteArray n = QByteArray::number(i);
    piece += "recipes.addShaped(\"mod" + QByteArray::number(i % 97) + ":r" + n + "\", <mod" +
             QByteArray::number(i % 97) + ":material_" + n + "> * 2, [[<mod1:material_" + n +
             ">, <minecraft:stick>], [null, <mod2:material_" + n + ">]]);\n";
  }
  piece += "[SERVER_STARTED][SERVER][INFO] Fixing up CraftTweaker\n";
  return flush();
}

// The script of the shapes, kLines long, in the game's scripts folder.
QString writeShapes(const QString& path) {
  QString text;
  for (int i = 0; i < kLines; ++i) {
    text += QLatin1String(kShapes[i % std::size(kShapes)]);
    text += u'\n';
  }
  QFile f(path);
  // An empty return marks a failed write, and the caller tests for it.
  if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0) return QString();
  return text;
}

// Diagnostics with what the lines do, after a one-character change, against the command line's
// check of the same file with the same pack (read once, as the server holds it).
void effectsDiagnostics(Report& report, const QString& game, const pack::SnapshotPtr& pack) {
  const QString path = game + QStringLiteral("/scripts/big.zs");
  const QString text = writeShapes(path);
  if (text.isEmpty()) {
    report.fail("could not write the script");
    return;
  }
  // The opener ignores its arguments and wraps the pack that was already read. The command's time
  // therefore holds no reading of the log, as the server's does not either.
  const cli::PackOpener opener = [&pack](const QString&, QTextStream&) {
    return std::unique_ptr<check::BracketResolver>(effects::packResolverWithEffects(pack));
  };
  // With the scripts folder as root, the server finds the game folder above it.
  Session s(game + QStringLiteral("/scripts"));
  s.open(path, text);
  const QString uri = uriOf(path);
  // A message counts as showing effects when any of its diagnostics has the code "removes".
  const auto effectsOf = [](const QJsonObject& m) {
    for (const QJsonValue& d : m["params"]["diagnostics"].toArray())
      if (d["code"] == "removes") return true;
    return false;
  };
  // The first publish with effects shows that the pack is loaded. Waiting for it keeps the pack's
  // reading out of every timed change.
  if (!s.waitFor([&](const QJsonObject& m) {
        return m.value("method") == "textDocument/publishDiagnostics" &&
               m["params"]["uri"] == uri && effectsOf(m);
      })) {
    report.fail("the server published no effects");
    return;
  }
  std::vector<double> command, server;
  qsizetype commandFound = 0, serverFound = 0;
  for (int run = 0; run < kRuns; ++run) {
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    qint64 start = nowNs();
    // JSON output makes it possible to count the problems reported for big.zs.
    cli::runCheckCommand({QStringLiteral("--check"), QStringLiteral("--pack"), game,
                          QStringLiteral("--format"), QStringLiteral("json"), path},
                         outStream, errStream, opener);
    command.push_back(double(nowNs() - start));
    outStream.flush();
    commandFound = 0;
    for (const QJsonValue& v : QJsonDocument::fromJson(out.toUtf8()).array())
      if (QFileInfo(v["path"].toString()).fileName() == QLatin1String("big.zs")) ++commandFound;

    // One character typed in the middle of the script: "0.5" becomes "0.6" and back.
    const int line = kLines / 2 + 3 - (kLines / 2 + 3) % int(std::size(kShapes)) + 3;
    const int version = run + 2;
    const int at = int(QByteArray(kShapes[line % std::size(kShapes)]).indexOf("0.5")) + 2;
    const QJsonObject change{
        {"range", QJsonObject{{"start", QJsonObject{{"line", line}, {"character", at}}},
                              {"end", QJsonObject{{"line", line}, {"character", at + 1}}}}},
        {"text", run % 2 ? "5" : "6"}};
    const QByteArray message = body(
        {{"method", "textDocument/didChange"},
         {"params", QJsonObject{{"textDocument", QJsonObject{{"uri", uri}, {"version", version}}},
                                {"contentChanges", QJsonArray{change}}}}});
    start = nowNs();
    s.server.receive(message);
    const bool published = s.waitFor([&](const QJsonObject& m) {
      if (m.value("method") != "textDocument/publishDiagnostics" ||
          m["params"]["version"].toInt() != version || !effectsOf(m))
        return false;
      // The server's count is the full diagnostics list of the matching publish for this version.
      serverFound = m["params"]["diagnostics"].toArray().size();
      return true;
    });
    server.push_back(double(nowNs() - start));
    if (!published) {
      report.fail("no diagnostics with effects after the change");
      return;
    }
  }
  // Zero problems also fails, since without them the two checks show no effects to compare.
  if (commandFound == 0 || commandFound != serverFound) {
    report.fail(qPrintable(QStringLiteral("the command line found %1 problems, the server %2")
                               .arg(commandFound)
                               .arg(serverFound)));
    return;
  }
  report.figure("--check --pack of the script, in-process (pack read once)", median(command) / 1e6,
                "ms");
  report.figure("diagnostics with effects after a one-character change", median(server) / 1e6,
                "ms");
  report.ratio("diagnostics with effects / --check --pack", median(server) / median(command), 2.0);
}

// The first check of a scripts folder of 2,000 files: every file's diagnostics published,
// against --check of the folder.
void startUp(Report& report, const QString& dir) {
  // The files are named s0000 to s1999, each holding the same three lines.
  const QString scripts = dir + QStringLiteral("/many/scripts");
  QDir().mkpath(scripts);
  for (int i = 0; i < kFolderFiles; ++i) {
    QFile f(scripts + QStringLiteral("/s%1.zs").arg(i, 4, 10, QLatin1Char('0')));
    if (!f.open(QIODevice::WriteOnly) ||
        f.write("val a = [1, 2, 3];\nrecipes.remove(<minecraft:bread>);\n"
                "furnace.addRecipe(<minecraft:glass>, <minecraft:sand>, 0.5);\n") < 0) {
      report.fail("could not write the scripts");
      return;
    }
  }
  std::vector<double> command, server;
  for (int run = 0; run < 3; ++run) {
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    qint64 start = nowNs();
    cli::runCheckCommand({QStringLiteral("--check"), scripts}, outStream, errStream);
    command.push_back(double(nowNs() - start));

    start = nowNs();
    // The session is built inside the timing and anew each run, so each run measures a first check
    // from initialize on.
    Session s(scripts);
    QSet<QString> published;
    const bool all = s.waitFor([&](const QJsonObject& m) {
      // The uris go into a set, so a file published more than once is still counted once.
      if (m.value("method") == "textDocument/publishDiagnostics")
        published.insert(m["params"]["uri"].toString());
      return published.size() == kFolderFiles;
    });
    server.push_back(double(nowNs() - start));
    if (!all) {
      report.fail("not every script's diagnostics were published");
      return;
    }
  }
  report.figure("--check of a 2,000-file scripts folder, in-process", median(command) / 1e6, "ms");
  report.figure("the server's first check of it, every file published", median(server) / 1e6, "ms");
  report.ratio("first check / --check", median(server) / median(command), 3.0);
}

void memory(Report& report, const QString& game, const pack::Snapshot& pack) {
  QProcess p;
  // This is a separate process, so its resident size holds only the server.
  p.start(QStringLiteral(TESSAFORM_BINARY), {QStringLiteral("--lsp")});
  if (!p.waitForStarted()) {
    report.fail("tessaform --lsp does not start");
    return;
  }
  lsp::MessageReader reader;
  const auto send = [&p](const QJsonObject& m) {
    const QByteArray b = body(m);
    // Over standard input the body needs its Content-Length header and the blank line that follows
    // it.
    p.write("Content-Length: " + QByteArray::number(b.size()) + "\r\n\r\n" + b);
  };
  const auto waitFor = [&](const std::function<bool(const QJsonObject&)>& wanted) {
    // The wait allows two minutes, twice the in-process wait, for the process to read the pack.
    const qint64 deadline = nowNs() + 120'000'000'000LL;
    while (nowNs() < deadline) {
      // Reads wait up to 100 ms. The reader keeps a partial message across reads.
      if (p.waitForReadyRead(100)) reader.feed(p.readAllStandardOutput());
      // All of the reader's events are drained until None, skipping any that are not messages.
      for (auto e = reader.next(); e.type != lsp::MessageReader::Event::None; e = reader.next())
        if (e.type == lsp::MessageReader::Event::Message &&
            wanted(QJsonDocument::fromJson(e.body).object()))
          return true;
    }
    return false;
  };
  send({{"id", 1}, {"method", "initialize"}, {"params", QJsonObject()}});
  waitFor([](const QJsonObject& m) { return m.value("id") == 1; });
  send({{"method", "initialized"}, {"params", QJsonObject()}});
  // The start figure is taken 300 ms after initialized, once the process is idle.
  QThread::msleep(300);
  const qint64 started = residentBytes(p.processId());
  const QString path = game + QStringLiteral("/scripts/typing.zs");
  send(
      {{"method", "textDocument/didOpen"},
       {"params", QJsonObject{{"textDocument", QJsonObject{{"uri", uriOf(path)},
                                                           {"languageId", "zenscript"},
                                                           {"version", 1},
                                                           {"text", "val x = <minecraft:mat"}}}}}});
  // Opening a script inside the game folder makes the server read that pack. The log message
  // naming the folder marks the read as done.
  const bool read = waitFor([&](const QJsonObject& m) {
    return m.value("method") == "window/logMessage" &&
           m["params"]["message"].toString().contains(QDir::cleanPath(game));
  });
  QThread::msleep(300);
  const qint64 withPack = residentBytes(p.processId());
  // Shutdown and exit are sent before the results are checked, so the process is told to end on
  // every path.
  send({{"id", 2}, {"method", "shutdown"}});
  send({{"method", "exit"}});
  p.waitForFinished(10000);
  if (!read || started < 0 || withPack < 0) {
    report.fail("could not measure the server's memory");
    return;
  }
  // The held size comes from the pack read in this process from the same game folder.
  const double held = double(pack.heldBytes());
  report.figure("server at start (resident)", double(started) / (1 << 20), "MiB");
  report.figure("the lists' held size", held / (1 << 20), "MiB");
  report.figure("server with the pack open (resident)", double(withPack) / (1 << 20), "MiB");
  report.ratio("with the pack / (held size + start)", double(withPack) / (held + double(started)),
               1.5);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  Report report("language server: diagnostics, effects, first check, completion, hover, memory");
  QTemporaryDir dir;
  const QString game = dir.filePath(QStringLiteral("game"));
  const QString million = dir.filePath(QStringLiteral("million"));
  // writeLargePack returns a negative value when it cannot write.
  if (writeLargePack(game) < 0 || !writeMillionPack(million)) {
    report.fail("could not write the log");
    return report.exitCode();
  }
  // These two parts use no pack, so they come first.
  diagnostics(report, dir.path());
  startUp(report, dir.path());
  {
    // The million-item snapshot is read once and shared by the command's opener and the completion
    // timings. It goes out of scope before memberCompletion appends to the log.
    const pack::SnapshotPtr pack = pack::readPack(million);
    effectsDiagnostics(report, million, pack);
    completion(report, million, *pack);
  }
  // The same pack with the API's dump (changes the log: after the measures above).
  memberCompletion(report, million);
  // The large pack read here gives the held size that memory compares the server against.
  const pack::SnapshotPtr pack = pack::readPack(game);
  memory(report, game, *pack);
  return report.exitCode();
}
