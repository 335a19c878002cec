// The language server through its standard input and output, as an editor drives it: requests
// and their answers, diagnostics of a sample game folder's scripts, and input that is no proper
// message.

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "lsp/edittext.h"
#include "lsp/messagereader.h"
#include "lsp/text.h"

namespace {

QJsonObject object(const char* json) { return QJsonDocument::fromJson(json).object(); }

// Whether every field of expected is in actual: objects by their keys, each element of an
// expected array somewhere in the actual array, strings ending with "…" as prefixes.
bool holds(const QJsonValue& actual, const QJsonValue& expected) {
  if (expected.isObject()) {
    if (!actual.isObject()) return false;
    const QJsonObject a = actual.toObject(), e = expected.toObject();
    for (auto it = e.begin(); it != e.end(); ++it)
      if (!a.contains(it.key()) || !holds(a.value(it.key()), it.value())) return false;
    return true;
  }
  if (expected.isArray()) {
    if (!actual.isArray()) return false;
    const QJsonArray a = actual.toArray();
    for (const QJsonValue& e : expected.toArray())
      if (std::none_of(a.begin(), a.end(), [&](const QJsonValue& v) { return holds(v, e); }))
        return false;
    return true;
  }
  if (expected.isString() && expected.toString().endsWith(u'…'))
    return actual.toString().startsWith(expected.toString().chopped(1));
  return actual == expected;
}

// Drives one server process over its pipes as an editor would. send() frames JSON-RPC messages
// with a Content-Length header. waitFor() reads stdout through MessageReader into the received
// queue, and every helper on top of it (response, diagnostics, initialize, waitForPack) picks
// messages out of that one queue. Messages a wait does not want stay queued, so later waits can
// still find them in arrival order.
class Client {
 public:
  Client() {
    // Starts from the test's own environment and strips the display and language variables, so the
    // server runs with no display and only LC_ALL speaks for the desktop's locale.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    env.remove("LANGUAGE");
    // A Chinese desktop: the client's locale decides the language of the messages.
    env.insert("LC_ALL", "zh_CN.UTF-8");
    process.setProcessEnvironment(env);
    // The server is the built binary, whose path is fixed at compile time, started in language
    // server mode; nothing is sent before the constructor returns.
    process.start(TESSAFORM_BINARY, {"--lsp"});
    process.waitForStarted();
  }
  // Kills a server that is still running when the client goes out of scope, so a failed test
  // leaves no process behind; tests that end the server themselves find it NotRunning here.
  ~Client() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished();
    }
  }

  // Writes the bytes as they are, with no framing; badInput uses it to send broken headers and
  // bodies.
  void raw(const QByteArray& bytes) { process.write(bytes); }
  // Adds the jsonrpc member to a copy and frames the compact body with its length. body.size()
  // counts UTF-8 bytes, which is what Content-Length holds when the text has Chinese characters.
  void send(const QJsonObject& message) {
    QJsonObject m = message;
    m.insert("jsonrpc", "2.0");
    const QByteArray body = QJsonDocument(m).toJson(QJsonDocument::Compact);
    raw("Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
  }
  // A request carries an id, so the server answers it, and response(id) finds that answer.
  void request(int id, const QString& method, const QJsonObject& params = {}) {
    send({{"id", id}, {"method", method}, {"params", params}});
  }
  // A notification has no id and gets no answer; its effects show up only as later publishes or
  // log lines.
  void notify(const QString& method, const QJsonObject& params = {}) {
    send({{"method", method}, {"params", params}});
  }

  // The next message the server sends that satisfies the predicate; the others are kept.
  QJsonValue waitFor(const std::function<bool(const QJsonObject&)>& wanted, int ms = 20000) {
    // The deadline covers the whole wait, including messages that arrive and do not match; callers
    // that expect slow work raise it from the default 20 s.
    QElapsedTimer timer;
    timer.start();
    for (;;) {
      // Messages already queued are searched first, oldest first, and the match is taken out, so
      // one message satisfies only one wait.
      for (qsizetype i = 0; i < received.size(); ++i)
        if (wanted(received[i])) return received.takeAt(i);
      // On timeout a default QJsonValue comes back, which holds no "result", "id" or "params" that
      // a caller could read.
      if (timer.elapsed() > ms) return QJsonValue();
      // Waits at most 100 ms for output; a false from waitForReadyRead ends the wait only when the
      // process has ended, otherwise the loop checks the queue and the clock again.
      if (!process.waitForReadyRead(100) && process.state() == QProcess::NotRunning) return {};
      // The reader keeps a partial frame between calls, so a message split across reads is
      // completed on a later feed.
      reader.feed(process.readAllStandardOutput());
      // Each event up to None is parsed from its body and appended to the queue in the order the
      // server sent it.
      for (auto e = reader.next(); e.type != tf::lsp::MessageReader::Event::None; e = reader.next())
        received << QJsonDocument::fromJson(e.body).object();
    }
  }
  // Matches the answer by id alone; each test gives its requests distinct ids, so an answer to one
  // request cannot stand in for another.
  QJsonValue response(int id) {
    return waitFor([id](const QJsonObject& m) { return m.value("id") == id; });
  }
  // Waits for a publish for the uri whose list passes ok. Publishes for the uri that fail ok stay
  // queued, and the uri is compared as a string with the one in params.
  QJsonValue diagnostics(const QString& uri, const std::function<bool(const QJsonArray&)>& ok) {
    return waitFor([&](const QJsonObject& m) {
      return m.value("method") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri &&
             ok(m["params"]["diagnostics"].toArray());
    });
  }
  // Runs the handshake with id 1, so callers number their own requests from 2. An empty root sends
  // a null rootUri. The English messages the tests compare come from this locale, although the
  // constructor sets a Chinese LC_ALL.
  void initialize(const QString& root, const QString& locale = "en") {
    request(1, "initialize",
            {{"processId", QJsonValue::Null},
             {"rootUri", root.isEmpty() ? QJsonValue() : QJsonValue(uriOf(root))},
             {"locale", locale},
             {"capabilities", QJsonObject()}});
    // The initialized notification goes out only after the answer has arrived, in the order the
    // protocol asks for.
    QVERIFY(response(1).toObject().contains("result"));
    notify("initialized");
  }
  // Waits until the game folder's lists have been read (the server says so in its log).
  bool waitForPack(const QString& gameFolder) {
    // The log line naming the folder is the only sign the tests have that the pack's lists have
    // been read; a request sent before it could be answered without the pack's items.
    return !waitFor([&](const QJsonObject& m) {
              return m.value("method") == "window/logMessage" &&
                     m["params"]["message"].toString().contains(gameFolder);
            }).isUndefined();
  }
  // Opens a document with the given text and version. Its uri comes from uriOf, so a later request
  // must build its uri the same way to refer to this document.
  void open(const QString& path, const QString& text, int version = 1) {
    notify("textDocument/didOpen", {{"textDocument", QJsonObject{{"uri", uriOf(path)},
                                                                 {"languageId", "zenscript"},
                                                                 {"version", version},
                                                                 {"text", text}}}});
  }
  // Waits up to 10 s for the server to end. -1 means it was still running and -2 that it crashed,
  // so neither can be mistaken for a real exit code of 0 or 1.
  int exitCode() {
    if (!process.waitForFinished(10000)) return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  }

  // FullyEncoded percent-encodes characters outside ASCII, which gives each path one spelling that
  // the tests can compare by plain string equality.
  static QString uriOf(const QString& path) {
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
  }

  // One process per Client; hostileEditor reads its pid, and ending closes its write channel
  // directly.
  QProcess process;
  // Splits the server's output into messages; it is fed across calls to waitFor and keeps any
  // partial frame until the rest arrives.
  tf::lsp::MessageReader reader;
  // Messages read but not yet claimed by a wait; a test may clear it to drop stale publishes.
  QList<QJsonObject> received;
};

// A game folder: the sample log, and scripts that load in the order a, b, c (#priority).
struct GameFolder {
  // Removed, with everything in it, when the GameFolder goes out of scope.
  QTemporaryDir dir;
  // Copies the sample log into the root and writes three scripts. Their #priority values 10 and 5
  // put a.zs before b.zs, and c.zs has none and is expected last. a.zs names an item id that the
  // pack lacks on its second line, and b.zs has a doubled comma.
  GameFolder() {
    QDir(dir.path()).mkpath("scripts");
    // TESSAFORM_TEST_DATA is a string literal fixed at compile time and is joined to the rest of
    // the path by literal concatenation.
    QFile::copy(TESSAFORM_TEST_DATA "/pack/crafttweaker.log", path("crafttweaker.log"));
    write("scripts/a.zs",
          "#priority 10\n"
          "recipes.remove(<minecraft:iron_ingt>);\n"
          "val ingot = <minecraft:iron_ingot>;\n");
    write("scripts/b.zs", "#priority 5\nval x = [1,,2];\n");
    write("scripts/c.zs", "print(\"later\");\n");
  }
  // Names are relative to the temporary folder, e.g. path("scripts/a.zs").
  QString path(const QString& name) const { return dir.filePath(name); }
  QString scripts() const { return path("scripts"); }
  // Creates missing parent folders first, so names such as "scripts/many/s0001.zs" work; an
  // existing file is truncated and rewritten, which is how the log gets rewritten in
  // packFromSettingsAndLogChanges.
  void write(const QString& name, const QByteArray& text) const {
    QDir().mkpath(QFileInfo(path(name)).absolutePath());
    QFile f(path(name));
    f.open(QIODevice::WriteOnly);
    f.write(text);
  }
};

// Returns the first diagnostic with the code, or an empty object when none has it. Callers test
// for presence with isEmpty(), and reading a field of the empty object gives undefined.
QJsonObject codeIn(const QJsonArray& diagnostics, const QString& code) {
  for (const QJsonValue& d : diagnostics)
    if (d["code"] == code) return d.toObject();
  return {};
}

}  // namespace

// Slots that talk to a server each start their own through Client, so no state carries from one
// test to the next. Most of them build a game folder first, then wait for the pack's log line or
// for a publish before asking anything.
class LanguageServerTest : public QObject {
  Q_OBJECT

 private slots:
  // Requests on an open document and their answers.
  void requests_data() {
    // Each row holds the document text, a request without its id or textDocument, and the expected
    // answer as JSON text that holds() compares.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("expected");
    // The rows below rely on these line numbers: 0 is an item bracket, 1 an ore bracket, 2 an
    // unknown id, 3 to 6 a function, 7 to 9 a zenClass, and 10 a comparison whose '<' opens no
    // bracket.
    const QString script =
        "val ingot = <minecraft:iro>;\n"
        "val ore = <ore:ingotIr>;\n"
        "recipes.remove(<minecraft:iron_ingt>);\n"
        "function twice(x as int) as int {\n"
        "  var y = x * 2;\n"
        "  return y;\n"
        "}\n"
        "zenClass Counter {\n"
        "  static count as int = 0;\n"
        "}\n"
        "val z = 1 < 2;\n";
    // Character 26 is just after "iro" in "val ingot = <minecraft:iro>;", so the replace range is
    // 23 to 26, the three letters typed after "minecraft:". The detail shows the display name as
    // the pack gives it.
    QTest::newRow("completion in an item bracket")
        << script
        << QByteArray(
               R"({"method":"textDocument/completion","params":{"position":{"line":0,"character":26}}})")
        << QByteArray(R"({"result":{"items":[{"label":"iron_ingot","detail":"铁锭 · Item",
             "labelDetails":{"description":"铁锭 · Item"},"insertText":"iron_ingot",
             "textEdit":{"newText":"iron_ingot","range":{"start":{"line":0,"character":23},
             "end":{"line":0,"character":26}}}}]}})");
    // The document is one line with no closing '>', and both numbers are far past any 64-bit
    // integer. The expected newText closes the bracket, so the position has to land at the end of
    // "iro".
    QTest::newRow("completion at a place beyond the 64-bit range: the end")
        << "val i = <minecraft:iro"
        << QByteArray(
               R"({"method":"textDocument/completion","params":{"position":{"line":1e30,"character":1e300}}})")
        << QByteArray(
               R"({"result":{"items":[{"label":"iron_ingot","textEdit":{"newText":"iron_ingot>"}}]}})");
    // "val d = <" is 9 characters and the two typed characters add one UTF-16 unit each, so 11 is
    // the end. The label is the id whose display name was typed.
    QTest::newRow("completion by display name")
        << "val d = <钻石"
        << QByteArray(
               R"({"method":"textDocument/completion","params":{"position":{"line":0,"character":11}}})")
        << QByteArray(
               R"({"result":{"items":[{"label":"minecraft:diamond","textEdit":{"newText":"minecraft:diamond>"}}]}})");
    QTest::newRow("completion of an ore name")
        << script
        << QByteArray(
               R"({"method":"textDocument/completion","params":{"position":{"line":1,"character":22}}})")
        << QByteArray(
               R"({"result":{"items":[{"label":"ingotIron","detail":"minecraft:iron_ingot · Ore dictionary"}]}})");
    // "liq" matches the start of a kind, and the item offered is the kind with its colon; in LSP's
    // completion kinds, 14 is a keyword.
    QTest::newRow("completion of a kind's prefix")
        << "val l = <liq"
        << QByteArray(
               R"({"method":"textDocument/completion","params":{"position":{"line":0,"character":12}}})")
        << QByteArray(R"({"result":{"items":[{"label":"liquid:","kind":14}]}})");
    // On "val z = 1 < 2;", character 12 lies past the '<', which opens no bracket here. The answer
    // is an empty list rather than null.
    QTest::newRow("no completion outside brackets")
        << script
        << QByteArray(
               R"({"method":"textDocument/completion","params":{"position":{"line":10,"character":12}}})")
        << QByteArray(R"({"result":{"isIncomplete":false,"items":[]}})");
    QTest::newRow("hover on an unknown item names the suggestion")
        << script
        << QByteArray(
               R"({"method":"textDocument/hover","params":{"position":{"line":2,"character":20}}})")
        << QByteArray(R"({"result":{"contents":{"kind":"markdown",
             "value":"minecraft:iron_ingt is not in the pack. Did you mean minecraft:iron_ingot?"},
             "range":{"start":{"line":2,"character":15},"end":{"line":2,"character":36}}}})");
    // Character 10 is inside the bracket; a known item is answered with its display name, its id,
    // its kind and its mod.
    QTest::newRow("hover on a known item")
        << "val i = <minecraft:iron_ingot>;"
        << QByteArray(
               R"({"method":"textDocument/hover","params":{"position":{"line":0,"character":10}}})")
        << QByteArray(
               R"({"result":{"contents":{"value":"**铁锭** `<minecraft:iron_ingot>`\n\nKind: Item, mod: Minecraft"}}})");
    // Character 8 is the '<' itself, which counts as inside the bracket; an ore name's hover lists
    // the items that belong to it.
    QTest::newRow("hover on an ore name lists its members")
        << "val o = <ore:ingotIron>;"
        << QByteArray(
               R"({"method":"textDocument/hover","params":{"position":{"line":0,"character":8}}})")
        << QByteArray(
               R"({"result":{"contents":{"value":"**ingotIron** `<ore:ingotIron>`\n\nKind: Ore dictionary\n\nMembers: minecraft:iron_ingot"}}})");
    // Outside a bracket, hover answers null rather than an empty result.
    QTest::newRow("no hover outside brackets")
        << script
        << QByteArray(
               R"({"method":"textDocument/hover","params":{"position":{"line":10,"character":10}}})")
        << QByteArray(R"({"result":null})");
    QTest::newRow("document symbols")
        << script << QByteArray(R"({"method":"textDocument/documentSymbol","params":{}})")
        << QByteArray(R"({"result":[{"name":"ingot","kind":14},{"name":"ore"},
             {"name":"twice","kind":12,"range":{"start":{"line":3,"character":0},"end":{"line":6,"character":1}},
              "children":[{"name":"y","kind":13}]},
             {"name":"Counter","kind":5,"children":[{"name":"count","kind":14}]},{"name":"z"}]})");
    QTest::newRow("symbols before a character the game cannot read")
        << "val a = 1;\nval b = 2 ` 3;\nval c = 4;\n"
        << QByteArray(R"({"method":"textDocument/documentSymbol","params":{}})")
        << QByteArray(R"({"result":[{"name":"a"},{"name":"b"}]})");
    // -32601 is JSON-RPC's code for a method that is not found.
    QTest::newRow("an unknown method")
        << script << QByteArray(R"({"method":"textDocument/rename","params":{}})")
        << QByteArray(R"({"error":{"code":-32601}})");
    // A hover without a position is answered with -32602, invalid params.
    QTest::newRow("a position missing")
        << script << QByteArray(R"({"method":"textDocument/hover","params":{}})")
        << QByteArray(R"({"error":{"code":-32602}})");
    // A second initialize on an initialized server is answered with -32600, invalid request.
    QTest::newRow("initialize again")
        << script << QByteArray(R"({"method":"initialize","params":{}})")
        << QByteArray(R"({"error":{"code":-32600}})");
  }
  // Runs each row against a fresh server and a fresh game folder.
  void requests() {
    QFETCH(QString, text);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, expected);
    GameFolder game;
    Client client;
    // No root is sent. t.zs lies in the game folder's root next to crafttweaker.log, and the test
    // waits for the log line naming that folder before asking.
    client.initialize(QString());
    const QString path = game.path("t.zs");
    client.open(path, text);
    QVERIFY(client.waitForPack(QDir::cleanPath(game.dir.path())));
    QJsonObject r = QJsonDocument::fromJson(request).object();
    // Id 2, because initialize used 1; the textDocument is added here, so the rows need not repeat
    // the path, which changes from run to run.
    r.insert("id", 2);
    QJsonObject params = r["params"].toObject();
    params.insert("textDocument", QJsonObject{{"uri", Client::uriOf(path)}});
    r.insert("params", params);
    client.send(r);
    const QJsonObject answer = client.response(2).toObject();
    const QJsonObject want = QJsonDocument::fromJson(expected).object();
    // Guards against a row whose expected text fails to parse, since an empty want would hold for
    // any answer.
    QVERIFY2(!want.isEmpty(), "the expected answer is no JSON object");
    // On failure the whole answer is printed, so the difference can be read off.
    QVERIFY2(holds(answer, want), QJsonDocument(answer).toJson().constData());
  }

  // What the checker's types know, against a game folder with a dump of the script API: members
  // after '.' (a global's, a bracket's, a variable's, a parameter's, inside an unfinished call,
  // a package's), the overloads inside a call's parentheses, a member's signature and a name's
  // type on hover; nothing where the type is not known.
  void typeKnowledge_data() {
    // The same three columns as requests_data, read by typeKnowledge.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("expected");
    const auto at = [](const char* method, int line, int character) {
      return QString::fromUtf8(
                 "{\"method\":\"%1\",\"params\":{\"position\":{\"line\":%2,\"character\":%3}}}")
          .arg(method)
          .arg(line)
          .arg(character)
          .toUtf8();
    };
    const char* completion = "textDocument/completion";
    // An empty items list; holds() alone accepts any list for it, which is why typeKnowledge
    // checks for emptiness again.
    const QByteArray none("{\"result\":{\"items\":[]}}");
    // "recipes." is 8 characters, so the replace range is empty, at 8 to 8, and insertText equals
    // the label; in LSP's completion kinds, 2 is a method.
    QTest::newRow("a global's methods, with their overloads")
        << "recipes." << at(completion, 0, 8)
        << QByteArray(R"({"result":{"isIncomplete":false,"items":[{"label":"addShaped","kind":2,
             "detail":"addShaped\u0028…","insertText":"addShaped","textEdit":{"newText":"addShaped",
             "range":{"start":{"line":0,"character":8},"end":{"line":0,"character":8}}}},
             {"label":"remove"}]}})");
    // With "addSha" typed, the range 8 to 14 covers the partial word, so choosing the item
    // replaces it.
    QTest::newRow("the typed word is replaced")
        << "recipes.addSha" << at(completion, 0, 14)
        << QByteArray(R"({"result":{"items":[{"label":"addShaped","textEdit":{"newText":"addShaped",
             "range":{"start":{"line":0,"character":8},"end":{"line":0,"character":14}}}}]}})");
    // s's type comes from the bracket; amount and withTag are expected next to displayName, which
    // is a property (10) typed string.
    QTest::newRow("a bracket's members and its supertypes'")
        << "val s = <minecraft:stone>;\ns." << at(completion, 1, 2)
        << QByteArray(R"({"result":{"items":[{"label":"displayName","kind":10,"detail":"string"},
             {"label":"withTag","kind":2},{"label":"amount"}]}})");
    QTest::newRow("inside an unfinished call, a function and a loop")
        << "function f(a as crafttweaker.item.IItemStack) {\n"
           "  for i in 0 .. 2 {\n"
           "    recipes.addShaped(a, [[a."
        << at(completion, 2, 29) << QByteArray(R"({"result":{"items":[{"label":"withTag"}]}})");
    // "crafttweaker.item." ends at 26; IItemStack is offered as a class (7).
    QTest::newRow("a package's packages and types")
        << "val x = crafttweaker.item." << at(completion, 0, 26)
        << QByteArray(R"({"result":{"items":[{"label":"IItemStack","kind":7}]}})");
    // After the import, IItemStack names a type, and ".wrong." after it leaves no known value to
    // offer members of.
    QTest::newRow("an imported type's name is no value")
        << "import crafttweaker.item.IItemStack;\nval t = IItemStack.wrong."
        << at(completion, 1, 25) << none;
    // A value declared as any has no known members to list.
    QTest::newRow("any offers nothing") << "val x as any = 1;\nx." << at(completion, 1, 2) << none;
    QTest::newRow("a call's void result offers nothing")
        << "print(\"a\")." << at(completion, 0, 11) << none;
    // The map literal is left open after "recipes.", at character 22, and the expected answer is
    // an empty list.
    QTest::newRow("a text that cannot be made whole offers nothing")
        << "val m = {\"a\": recipes." << at(completion, 0, 22) << none;
    // Character 32 is the end of the line, inside the // comment.
    QTest::newRow("a '.' in a comment offers nothing")
        << "val s = <minecraft:stone>; // s." << at(completion, 0, 32) << none;
    // "recipes.addShaped(" is 18 characters and the bracket 17, so 37 lies after the comma and the
    // space; one comma before the position gives activeParameter 1.
    QTest::newRow("the overloads inside a call, the second parameter active")
        << "recipes.addShaped(<minecraft:stone>, " << at("textDocument/signatureHelp", 0, 37)
        << QByteArray(R"({"result":{"activeParameter":1,"signatures":[
             {"label":"addShaped\u0028IItemStack, IIngredient[][], …"},
             {"label":"addShaped\u0028string, IItemStack, IIngredient[][], …"}]}})");
    // Right after "print(" no comma has been typed, so parameter 0 is active.
    QTest::newRow("a global function's signature")
        << "print(" << at("textDocument/signatureHelp", 0, 6)
        << QByteArray(
               R"({"result":{"activeParameter":0,"signatures":[{"label":"print\u0028string\u0029 as void"}]}})");
    QTest::newRow("no signature outside a call")
        << "val a = 1;" << at("textDocument/signatureHelp", 0, 9)
        << QByteArray(R"({"result":null})");
    // Character 10 lies inside "remove", which spans characters 8 to 13.
    QTest::newRow("hover on a member names its overloads")
        << "recipes.remove(<minecraft:stone>);" << at("textDocument/hover", 0, 10)
        << QByteArray(R"({"result":{"contents":{"kind":"markdown","value":"`remove\u0028…"}}})");
    QTest::newRow("hover on a name gives its type")
        << "val s = <minecraft:stone>;\ns.withTag({});" << at("textDocument/hover", 1, 0)
        << QByteArray(R"({"result":{"contents":{"value":"`s as IItemStack`"}}})");
    const char* definition = "textDocument/definition";
    const QString scopes =
        "val a = 1;\nfunction f(a as int) {\n  print(a);\n}\nprint(a);\ng();\n"
        "function g() {}\nfor a in 0 .. 2 { print(a); }";
    QTest::newRow("definition: a parameter hides a val")
        << scopes << at(definition, 2, 8)
        << QByteArray(R"({"result":{"range":{"start":{"line":1,"character":11},
             "end":{"line":1,"character":12}}}})");
    QTest::newRow("definition: the val outside the function")
        << scopes << at(definition, 4, 6)
        << QByteArray(R"({"result":{"range":{"start":{"line":0,"character":4}}}})");
    QTest::newRow("definition: a function declared further down")
        << scopes << at(definition, 5, 0)
        << QByteArray(R"({"result":{"range":{"start":{"line":6,"character":9}}}})");
    QTest::newRow("definition: a loop's name")
        << scopes << at(definition, 7, 24)
        << QByteArray(R"({"result":{"range":{"start":{"line":7,"character":4}}}})");
    // remove comes from the API dump and has no place in a script to point to.
    QTest::newRow("no definition of an API member")
        << "recipes.remove(<minecraft:stone>);" << at(definition, 0, 10)
        << QByteArray(R"({"result":null})");
    // a has no "as" type, so hover has nothing to show.
    QTest::newRow("no hover on a name of unknown type")
        << "function f(a) {\n  print(a);\n}" << at("textDocument/hover", 1, 8)
        << QByteArray(R"({"result":null})");
  }
  // The same steps as requests, with the API test game folder: its log plus the dump's tree3.html,
  // and t.zs placed under scripts.
  void typeKnowledge() {
    QFETCH(QString, text);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, expected);
    QTemporaryDir game;
    QDir(game.path()).mkpath("scripts/");
    QDir(game.path()).mkpath("crafttweaker_dump");
    QVERIFY(QFile::copy(TESSAFORM_TEST_DATA "/api/game/crafttweaker.log",
                        game.filePath("crafttweaker.log")));
    QVERIFY(QFile::copy(TESSAFORM_TEST_DATA "/api/game/crafttweaker_dump/tree3.html",
                        game.filePath("crafttweaker_dump/tree3.html")));
    Client client;
    client.initialize(QString());
    const QString path = game.filePath("scripts/t.zs");
    client.open(path, text);
    QVERIFY(client.waitForPack(QDir::cleanPath(game.path())));
    QJsonObject r = QJsonDocument::fromJson(request).object();
    r.insert("id", 2);
    QJsonObject params = r["params"].toObject();
    params.insert("textDocument", QJsonObject{{"uri", Client::uriOf(path)}});
    r.insert("params", params);
    client.send(r);
    const QJsonObject answer = client.response(2).toObject();
    const QJsonObject want = QJsonDocument::fromJson(expected).object();
    QVERIFY2(!want.isEmpty(), "the expected answer is no JSON object");
    QVERIFY2(holds(answer, want), QJsonDocument(answer).toJson().constData());
    // An empty list expected is an empty answer, not one that holds nothing in particular.
    if (want["result"]["items"].isArray() && want["result"]["items"].toArray().isEmpty())
      QVERIFY2(answer["result"]["items"].toArray().isEmpty(),
               QJsonDocument(answer).toJson().constData());
  }

  // A log the game has only just written has its dump set aside as still being written; the
  // server takes it up once the log has been quiet, though the log does not change again.
  void dumpStillBeingWrittenIsTakenUpLater() {
    // A game folder holding only the API test log, with no dump file copied.
    QTemporaryDir game;
    QDir(game.path()).mkpath("scripts/");
    const QString log = game.filePath("crafttweaker.log");
    QVERIFY(QFile::copy(TESSAFORM_TEST_DATA "/api/game/crafttweaker.log", log));
    {
      QFile f(log);
      QVERIFY(f.open(QIODevice::ReadWrite));
      // setFileTime needs the file open; setting the modification time to now makes the log look
      // just written, and the block closes the file before the server starts.
      QVERIFY(f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime));
    }
    Client client;
    client.initialize(QString());
    const QString path = game.filePath("scripts/t.zs");
    client.open(path, "recipes.");
    QVERIFY(client.waitForPack(QDir::cleanPath(game.path())));
    QElapsedTimer waited;
    waited.start();
    int id = 2;
    QJsonArray items;
    // Polls with a new id each round, 200 ms apart, for up to 10 s. The log is not touched again,
    // so members can appear only once the server takes the quiet log as settled.
    while (items.isEmpty() && waited.elapsed() < 10000) {
      client.request(++id, "textDocument/completion",
                     {{"textDocument", QJsonObject{{"uri", Client::uriOf(path)}}},
                      {"position", QJsonObject{{"line", 0}, {"character", 8}}}});
      // An error answer or a timeout also reads as an empty list here, so the loop simply tries
      // again until the time runs out.
      items = client.response(id)["result"]["items"].toArray();
      if (items.isEmpty()) QTest::qWait(200);
    }
    QVERIFY2(!items.isEmpty(), "no members once the log had settled");
  }

  // Go to definition reaches a global of a script the game loads before, not one loaded after.
  void definitionAcrossFiles() {
    QTemporaryDir game;
    QDir(game.path()).mkpath("scripts");
    // Writes a script into the temporary folder; the QVERIFY inside the lambda leaves only the
    // lambda when it fails.
    const auto write = [&](const QString& name, const QByteArray& text) {
      QFile f(game.filePath(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(text);
    };
    // first.zs has priority 10 and second.zs 5, so first.zs loads before second.zs. third.zs has
    // no #priority line and declares later, which the test expects to load after second.zs.
    write("scripts/first.zs", "#priority 10\nglobal shared as int = 1;\n");
    write("scripts/second.zs", "#priority 5\nprint(shared);\nprint(later);\n");
    write("scripts/third.zs", "global later as int = 2;\n");
    Client client;
    // The scripts folder is the root here, so first.zs and third.zs can be found without being
    // opened.
    client.initialize(game.filePath("scripts"));
    const QString path = game.filePath("scripts/second.zs");
    client.open(path, "#priority 5\nprint(shared);\nprint(later);\n");
    // Asks for the definition at character 8 of the given line, which lies inside the name after
    // "print(".
    const auto definition = [&](int id, int line) {
      client.request(id, "textDocument/definition",
                     {{"textDocument", QJsonObject{{"uri", Client::uriOf(path)}}},
                      {"position", QJsonObject{{"line", line}, {"character", 8}}}});
      return client.response(id)["result"];
    };
    const QJsonValue shared = definition(2, 1);
    QCOMPARE(shared["uri"].toString(), Client::uriOf(game.filePath("scripts/first.zs")));
    QVERIFY2(holds(shared, object(R"({"range":{"start":{"line":1,"character":7},
                                      "end":{"line":1,"character":13}}})")),
             QJsonDocument(shared.toObject()).toJson().constData());
    // later is declared only in a script the test takes to load after second.zs, so no definition
    // is expected.
    QVERIFY(definition(3, 2).isNull());
  }

  // The scripts folder at start, in load order: the unknown id with its suggestion, the parse
  // error at the game's line, and the file the game then skips; a fix typed in the editor
  // clears both once typing pauses.
  void diagnostics() {
    GameFolder game;
    Client client;
    client.initialize(game.scripts());
    const QString a = Client::uriOf(game.path("scripts/a.zs"));
    const QString b = Client::uriOf(game.path("scripts/b.zs"));
    const QString c = Client::uriOf(game.path("scripts/c.zs"));
    // Accepts only a non-empty list, so any empty publishes for the same uri are passed over and
    // stay queued.
    const auto any = [](const QJsonArray& d) { return !d.isEmpty(); };
    const QJsonArray ofA = client.diagnostics(a, any)["params"]["diagnostics"].toArray();
    QCOMPARE(codeIn(ofA, "unknown-id")["message"].toString(),
             "minecraft:iron_ingt is not in the pack. Did you mean minecraft:iron_ingot?");
    QCOMPARE(codeIn(ofA, "unknown-id")["range"].toObject(),
             object(R"({"start":{"line":1,"character":15},"end":{"line":1,"character":36}})"));
    const QJsonArray ofB = client.diagnostics(b, any)["params"]["diagnostics"].toArray();
    QCOMPARE(ofB.size(), 1);
    QCOMPARE(ofB[0]["severity"].toInt(), 1);
    QCOMPARE(ofB[0]["range"]["start"]["line"].toInt(), 1);  // the game's line 2
    QCOMPARE(ofB[0]["range"]["start"]["character"].toInt(), 11);
    // c.zs parses on its own, but gets one note because b.zs, before it in the load order, does
    // not.
    const QJsonArray ofC = client.diagnostics(c, any)["params"]["diagnostics"].toArray();
    QCOMPARE(ofC.size(), 1);
    QCOMPARE(ofC[0]["message"].toString(),
             "The game skips this file: 'b.zs', earlier in the load order, has a syntax error on "
             "line 2");
    QJsonObject notice = ofC[0].toObject();
    notice.remove("message");
    // The rest of the note: information severity (3), the server's source name, and an empty range
    // at the file's start.
    QCOMPARE(notice, object(R"({"code":"skipped-file","severity":3,"source":"tessaform",
        "range":{"start":{"line":0,"character":0},"end":{"line":0,"character":0}}})"));

    // The editor opens b.zs and mends it with an incremental change.
    client.open(game.path("scripts/b.zs"), "#priority 5\nval x = [1,,2];\n");
    // The didChange below is sent only once a publish has followed the open.
    QVERIFY(!client.diagnostics(b, any).isUndefined());
    // Replacing characters 10 to 12, the two commas, with one comma turns "val x = [1,,2];" into
    // "val x = [1,2];".
    client.notify(
        "textDocument/didChange",
        {{"textDocument", QJsonObject{{"uri", b}, {"version", 2}}},
         {"contentChanges", QJsonArray{object(R"({"range":{"start":{"line":1,"character":10},
                       "end":{"line":1,"character":12}},"text":","})")}}});
    // Waits for an empty list for b.zs; its version must be the change's version.
    const QJsonValue mended =
        client.diagnostics(b, [](const QJsonArray& d) { return d.isEmpty(); });
    QCOMPARE(mended["params"]["version"].toInt(), 2);
    // With b.zs mended, the note on c.zs must go away, although c.zs was never opened or changed.
    QVERIFY(!client.diagnostics(c, [](const QJsonArray& d) { return d.isEmpty(); }).isUndefined());

    // Several changes in one message, a whole-text replacement last.
    client.notify(
        "textDocument/didChange",
        {{"textDocument", QJsonObject{{"uri", b}, {"version", 3}}},
         {"contentChanges", QJsonArray{object(R"({"range":{"start":{"line":0,"character":0},
                       "end":{"line":9,"character":0}},"text":"x"})"),
                                       QJsonObject{{"text", "val y = (;\n"}}}}});
    // The first change replaces everything from 0:0 to 9:0, past the last line, with "x", and the
    // second replaces the whole text. The result, "val y = (;\n", has its error at character 9,
    // the ';' after '('.
    const QJsonValue broken = client.diagnostics(b, any);
    QCOMPARE(broken["params"]["version"].toInt(), 3);
    QCOMPARE(broken["params"]["diagnostics"][0]["range"]["start"].toObject(),
             object(R"({"line":0,"character":9})"));
  }

  // The game folder named in the settings serves scripts anywhere; when the game rewrites its
  // log, the lists are read again and the open scripts checked again.
  void packFromSettingsAndLogChanges() {
    GameFolder game;
    QTemporaryDir elsewhere;
    Client client;
    // No rootUri is sent: the game folder is named only in initializationOptions, and the opened
    // script lies in an unrelated temporary folder.
    client.request(1, "initialize",
                   {{"locale", "en"},
                    {"capabilities", QJsonObject()},
                    {"initializationOptions",
                     QJsonObject{{"tessaform", QJsonObject{{"gameFolder", game.dir.path()}}}}}});
    QVERIFY(client.response(1).toObject().contains("result"));
    client.notify("initialized");
    const QString path = elsewhere.filePath("loose.zs");
    // new_thing is not in the sample log yet, so an unknown-id diagnostic is expected.
    client.open(path, "val n = <minecraft:new_thing>;\n");
    const QString uri = Client::uriOf(path);
    QVERIFY(!client
                 .diagnostics(
                     uri, [](const QJsonArray& d) { return !codeIn(d, "unknown-id").isEmpty(); })
                 .isUndefined());

    // Without this, an empty publish queued earlier could satisfy the final wait.
    client.received.clear();  // what was published before the pack was read
    QFile log(game.path("crafttweaker.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QByteArray text = log.readAll();
    log.close();
    // Adds a new_thing entry after the iron ingot line. The client sends nothing about this
    // change, so the empty list waited for below has to come from the server noticing the file.
    text.replace("\"<minecraft:iron_ingot>\",\"铁锭\"\n",
                 "\"<minecraft:iron_ingot>\",\"铁锭\"\n\"<minecraft:new_thing>\",\"新东西\"\n");
    game.write("crafttweaker.log", text);
    QVERIFY(
        !client.diagnostics(uri, [](const QJsonArray& d) { return d.isEmpty(); }).isUndefined());
  }

  // What lines do, as "--check --pack" says it, published with the diagnostics: a removal as
  // information (its hover names twenty recipes, then how many more), a grid the pack already
  // uses (its hover shows the other recipe's grid), a removal of nothing; and again once a
  // change is checked.
  void effects() {
    GameFolder game;
    QFile sample(TESSAFORM_TEST_DATA "/recipes/crafttweaker.log");
    QVERIFY(sample.open(QIODevice::ReadOnly));
    QByteArray log = sample.readAll();
    QByteArray more;
    // Twenty-five shapeless recipes, test:glass0 to test:glass24, all making glass, go before the
    // [SERVER_STARTED] marker, so removing glass touches 25 recipes.
    for (int i = 0; i < 25; ++i)
      more += "recipes.addShapeless(\"test:glass" + QByteArray::number(i) +
              "\", <minecraft:glass>, [<minecraft:flint>, <minecraft:sand>]);\n";
    log.replace("[SERVER_STARTED]", more + "[SERVER_STARTED]");
    game.write("crafttweaker.log", log);
    // The three sample scripts are deleted, so new.zs is the only script checked.
    for (const char* name : {"scripts/a.zs", "scripts/b.zs", "scripts/c.zs"})
      QFile::remove(game.path(name));
    const QByteArray script =
        "recipes.remove(<minecraft:torch>);\n"
        "recipes.remove(<minecraft:glass>);\n"
        "recipes.addShapeless(\"n\", <minecraft:stick>, [<minecraft:dye:1>, <minecraft:wool>]);\n"
        "recipes.remove(<minecraft:iron_nugget>);\n";
    game.write("scripts/new.zs", script);
    Client client;
    client.initialize(game.scripts());
    const QString uri = Client::uriOf(game.path("scripts/new.zs"));
    // Waits for the publish that carries a removes diagnostic, the one with the effects.
    const QJsonArray found = client
                                 .diagnostics(uri,
                                              [](const QJsonArray& d) {
                                                return !codeIn(d, "removes").isEmpty();
                                              })["params"]["diagnostics"]
                                 .toArray();
    // Each row gives a code, the line the diagnostic starts on, its LSP severity (2 warning, 3
    // information) and words its message must contain; the empty string is contained in any
    // message.
    const struct {
      const char* code;
      int line, severity;
      const char* words;
    } expected[] = {{"removes", 0, 3, "minecraft:torch"},
                    {"removes", 1, 3, "25"},
                    {"recipe-conflict", 2, 2, "minecraft:red_wool"},
                    {"removes-nothing", 3, 2, ""}};
    for (const auto& e : expected) {
      const auto d = std::find_if(found.begin(), found.end(), [&](const QJsonValue& v) {
        return v["code"] == e.code && v["range"]["start"]["line"] == e.line;
      });
      QVERIFY2(d != found.end(), e.code);
      const QJsonObject diagnostic = (*d).toObject();
      QCOMPARE(diagnostic["severity"].toInt(), e.severity);
      QVERIFY2(diagnostic["message"].toString().contains(e.words),
               qPrintable(diagnostic["message"].toString()));
    }

    // The hovers need the document open, and the wait after opening has the opened copy checked
    // before any hover is asked.
    client.open(game.path("scripts/new.zs"), script);
    const auto hover = [&](int id, int line) {
      client.request(id, "textDocument/hover",
                     {{"textDocument", QJsonObject{{"uri", uri}}},
                      {"position", QJsonObject{{"line", line}, {"character", 3}}}});
      return client.response(id)["result"]["contents"]["value"].toString();
    };
    client.diagnostics(uri, [](const QJsonArray& d) { return !codeIn(d, "removes").isEmpty(); });
    // Glass's hover lists 20 of the 25 recipes, one per "\n- `" line, then "and 5 more", which is
    // 25 minus 20.
    const QString removal = hover(2, 1);
    QVERIFY2(removal.contains("`test:glass0`") && removal.contains("and 5 more") &&
                 removal.count("\n- `") == 20,
             qPrintable(removal));
    const QString conflict = hover(3, 2);
    QVERIFY2(conflict.contains("minecraft:red_wool") &&
                 conflict.contains("<minecraft:dye:1>, <minecraft:wool>"),
             qPrintable(conflict));

    client.notify(
        "textDocument/didChange",
        {{"textDocument", QJsonObject{{"uri", uri}, {"version", 2}}},
         {"contentChanges", QJsonArray{object(R"({"range":{"start":{"line":0,"character":26},
                       "end":{"line":0,"character":31}},"text":"stick"})")}}});
    const QJsonValue changed = client.diagnostics(uri, [](const QJsonArray& d) {
      return codeIn(d, "removes")["message"].toString().contains("minecraft:stick");
    });
    QCOMPARE(changed["params"]["version"].toInt(), 2);
  }

  // The client's locale decides the language of the messages, whatever the desktop's.
  void language() {
    GameFolder game;
    Client client;
    // The message is expected word for word in the client's zh-CN; the other tests pass en with
    // the same LC_ALL and expect English.
    client.initialize(game.scripts(), "zh-CN");
    const QJsonValue ofC = client.diagnostics(Client::uriOf(game.path("scripts/c.zs")),
                                              [](const QJsonArray& d) { return !d.isEmpty(); });
    QCOMPARE(ofC["params"]["diagnostics"][0]["message"].toString(),
             "游戏会跳过这个文件：加载顺序在它前面的「b.zs」第 2 行有语法错误");
  }

  // Damaged framing and bodies, requests at the wrong time, a huge document: an error answer
  // or a log line, and the server goes on answering.
  void badInput() {
    GameFolder game;
    Client client;
    // Before initialize, a request is answered with -32002, server not initialized. The didOpen
    // right after gets no answer, and the handshake still works after both.
    client.request(2, "textDocument/hover");
    QCOMPARE(client.response(2)["error"]["code"].toInt(), -32002);  // before initialize
    client.notify("textDocument/didOpen", {});
    client.initialize(QString());
    // Waits, up to the default 20 s, for a log message that contains the words.
    const auto logged = [&client](const QString& words) {
      return !client
                  .waitFor([&](const QJsonObject& m) {
                    return m.value("method") == "window/logMessage" &&
                           m["params"]["message"].toString().contains(words);
                  })
                  .isUndefined();
    };
    // Damaged framing: a log line, and the next message is read and answered all the same.
    const QByteArray pad(300, 'x');  // longer than the short body's missing bytes
    const struct {
      QByteArray bytes;
      const char* logged;
    } damaged[] = {
        {"Content-Length: 12x\r\n\r\n", "bad Content-Length"},
        {"Content-Length: -5\r\n\r\n{\"jsonrpc\":\"2.0\",\"method\":\"initialized\"}",
         "bad Content-Length"},
        {"Content-Length: 1e3\r\n\r\n{\"jsonrpc\":\"2.0\",\"method\":\"initialized\"}",
         "bad Content-Length"},
        {"Content-Type: application/vscode-jsonrpc\r\n\r\n{\"jsonrpc\":\"2.0\"}",
         "without Content-Length"},
        {"no header at all\r\n\r\n", "without a name"},
        {QByteArray(20000, 'h'), "header longer than"},
        {"Content-Length: 200\r\n\r\n{\"jsonrpc\":\"2.0\",\"id\":9", "shorter than its"},
    };
    // Ids from 100 on, one per damaged frame, keep these answers apart from the test's other ids.
    int next = 100;
    // Each damaged frame is followed by a good request, and both the log line and that request's
    // answer have to come.
    for (const auto& d : damaged) {
      client.raw(d.bytes);
      client.request(
          next, "textDocument/documentSymbol",
          {{"textDocument", QJsonObject{{"uri", "file:///none.zs"}}}, {"pad", QString(pad)}});
      QVERIFY2(logged(d.logged), d.logged);
      QVERIFY2(client.response(next)["result"].isArray(), d.logged);
      ++next;
    }
    // A header block with no fields; the body sent next must still be read, as the checks that
    // follow show.
    client.raw("\r\n\r\n");
    // Frames the bytes with a correct Content-Length but adds no jsonrpc member, unlike send().
    const auto body = [&client](const QByteArray& bytes) {
      client.raw("Content-Length: " + QByteArray::number(bytes.size()) + "\r\n\r\n" + bytes);
    };
    // A truncated object is a parse error, -32700.
    body("{\"jsonrpc\":\"2.0\",\"id\":3,");
    QCOMPARE(
        client.waitFor([](const QJsonObject& m) { return m.contains("error"); })["error"]["code"]
            .toInt(),
        -32700);
    // Valid JSON that is an array rather than an object is answered with -32600.
    body("[1,2]");
    QCOMPARE(
        client.waitFor([](const QJsonObject& m) { return m.contains("error"); })["error"]["code"]
            .toInt(),
        -32600);
    // An object is no valid request id, so this shutdown is refused with -32600 and does not take
    // effect.
    body(R"({"jsonrpc":"2.0","id":{"x":1},"method":"shutdown"})");
    QCOMPARE(
        client.waitFor([](const QJsonObject& m) { return m.contains("error"); })["error"]["code"]
            .toInt(),
        -32600);
    // Parameters of the wrong types.
    client.send(object(R"({"id":4,"method":"textDocument/completion",
        "params":{"textDocument":{"uri":7},"position":{"line":"x","character":[]}}})"));
    // A number as the uri and position fields of the wrong types are answered with -32602.
    QCOMPARE(client.response(4)["error"]["code"].toInt(), -32602);
    // A change to a document that was never opened, with a negative line and no end, is only
    // logged as not open.
    client.notify(
        "textDocument/didChange",
        object("{\"textDocument\":{\"uri\":\"file:///none.zs\"},\"contentChanges\":[{\"range\":"
               "{\"start\":{\"line\":-5,\"character\":99}},\"text\":\"x\"}]}"));
    QVERIFY(logged("not open"));

    // A document of 100 MB: refused with a log line as it streams past.
    QByteArray huge =
        "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didOpen\",\"params\":"
        "{\"textDocument\":{\"uri\":\"" +
        Client::uriOf(game.path("huge.zs")).toUtf8() +
        "\",\"languageId\":\"zenscript\",\"version\":1,\"text\":\"";
    // Each repeat is 28 bytes, with backslash and n counted as two, so (100 << 20) / 28 =
    // 3,744,914 repeats give just under 100 MiB of text.
    huge += QByteArray("val a = <minecraft:stone>;\\n").repeated((100 << 20) / 28);
    huge += "\"}}}";
    body(huge);
    // Frees the test's copy once it has been written.
    huge.clear();
    QVERIFY(logged("was skipped"));
    // After the huge document, a small one is opened and hovered to show the server still answers.
    const QString small = game.path("small.zs");
    client.open(small, "val i = <minecraft:iron_ingot>;");
    client.send(
        {{"id", 5},
         {"method", "textDocument/hover"},
         {"params", QJsonObject{{"textDocument", QJsonObject{{"uri", Client::uriOf(small)}}},
                                {"position", object(R"({"line":0,"character":12})")}}}});
    QVERIFY(client.response(5).toObject().contains("result"));

    // exit without shutdown: 1.
    client.notify("exit");
    // exit before shutdown ends with code 1.
    QCOMPARE(client.exitCode(), 1);
  }

  // The text ranged changes are made in agrees with the whole text and its line index at every
  // step: lines ended by LF, CR LF and lone CRs, pairs split and joined by edits, places past a
  // line's end and past the last line.
  void editText() {
    // The fixed seed makes the 2,000 edits the same on every run, so a failure can be replayed.
    QRandomGenerator random(27);
    // Pieces mix the three line ends, so joining them forms CR LF pairs and splits them again,
    // together with a 3,000-character line and the empty string.
    const QString pieces[] = {"a", "bc", "\n", "\r", "\r\n", "val x;", QString(3000, u'y'), ""};
    // Joins 0 to 5 random pieces.
    const auto some = [&] {
      QString t;
      for (int n = int(random.bounded(6)); n > 0; --n) t += pieces[random.bounded(8)];
      return t;
    };
    QString expected;
    // 150 such groups make the starting text.
    for (int i = 0; i < 150; ++i) expected += some();
    tf::lsp::EditText text;
    text.setText(expected);
    for (int step = 0; step < 2000; ++step) {
      // A LineIndex over the expected text is built afresh at each step, as the reference the
      // incremental EditText is held to.
      const tf::lsp::LineIndex lines(expected);
      // Lines from -2 to 497 and characters from -2 to 4997 reach before the start, past line ends
      // and past the last line.
      const qint64 line = random.bounded(500) - 2, character = random.bounded(5000) - 2;
      const qsizetype from = lines.offset(line, character);
      QCOMPARE(text.offset(line, character), from);
      // The end lies on the same line or up to two lines later and never before from, so the
      // replaced span is never negative.
      const qsizetype to =
          std::max(from, lines.offset(line + random.bounded(3), random.bounded(50)));
      const QString inserted = some();
      expected.replace(from, to - from, inserted);
      // EditText takes start and end offsets where QString::replace takes a start and a length,
      // hence to - from on the line above.
      text.replace(from, to, inserted);
      QCOMPARE(text.size(), expected.size());
    }
    // After all the steps the full texts must match, not only their sizes.
    QCOMPARE(text.text(), expected);
  }

  // What an attacker measured against the server, each within bounds now: deep nesting in an
  // answer, one change message of many edits to a large document, positions beyond any range,
  // a flood of log changes, and the first check of a large scripts folder.
  void hostileEditor() {
    GameFolder game;
    // Names run from s0000 to s1999, padded to four digits; each script holds the same unknown id.
    for (int i = 0; i < 2000; ++i)
      game.write(QStringLiteral("scripts/many/s%1.zs").arg(i, 4, 10, QLatin1Char('0')),
                 "val x = <minecraft:iron_ingt>;\n");
    Client client;
    // Listing 2,000 scripts may take a while in a sanitizer's build.
    client.request(1, "initialize",
                   {{"rootUri", Client::uriOf(game.scripts())},
                    {"locale", "en"},
                    {"capabilities", QJsonObject()}});
    // Allows up to 120 s for the answer to initialize.
    QVERIFY(client.waitFor([](const QJsonObject& m) { return m.value("id") == 1; }, 120000)
                .toObject()
                .contains("result"));
    client.notify("initialized");
    const auto pid = client.process.processId();
    // Reads a field of the server's /proc status file as a number, the first word after the field
    // name; it gives -1 when the file or the field is missing.
    const auto status = [pid](const char* field) {
      QFile f(QStringLiteral("/proc/%1/status").arg(pid));
      if (!f.open(QIODevice::ReadOnly)) return qint64(-1);
      for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
          return line.mid(qstrlen(field)).trimmed().split(' ')[0].toLongLong();
      return qint64(-1);
    };

    // Every one of the 2,000 scripts gets its diagnostics.
    QSet<QString> published;
    // The predicate collects each uri under /many/ whose publish has an unknown-id, in a set so
    // that repeated publishes count once, and it is satisfied once all 2,000 are in.
    client.waitFor(
        [&](const QJsonObject& m) {
          if (m.value("method") == "textDocument/publishDiagnostics" &&
              m["params"]["uri"].toString().contains("/many/") &&
              !codeIn(m["params"]["diagnostics"].toArray(), "unknown-id").isEmpty())
            published.insert(m["params"]["uri"].toString());
          return published.size() == 2000;
        },
        120000);
    QCOMPARE(published.size(), 2000);

    // 20,000 nested functions: an outline nested no deeper than an editor shows.
    const QString deep = "deep.zs";
    // 20,000 nested "function f() {" lines, followed by 20,000 closing braces.
    client.open(game.path(deep),
                QString("function f() {\n").repeated(20000) + QString("}\n").repeated(20000));
    client.request(2, "textDocument/documentSymbol",
                   {{"textDocument", QJsonObject{{"uri", Client::uriOf(game.path(deep))}}}});
    // Follows the last symbol's children downwards, counting levels, until a level is empty or
    // missing.
    QJsonValue level = client.response(2)["result"];
    int depth = 0;
    while (level.isArray() && !level.toArray().isEmpty()) {
      ++depth;
      level = level.toArray().last()["children"];
    }
    QCOMPARE(depth, 33);  // the 32nd function lists every one deeper as its own

    // 20,000 ranged edits in one message on a document of 1.7 MB, then a position beyond the
    // 64-bit range: the end of the text.
    const QString big = "big.zs";
    // Each line is 35 characters (14 + 20 + 1), so 1,700,000 / 35 = 48,571 lines, about 1.7 MB.
    const QString line = "val a = 1; // " + QString(20, u'x') + "\n";
    client.open(game.path(big), line.repeated(1700000 / line.size()));
    QJsonArray edits;
    // Line (i * 7919) % 40000 stays below 40,000, inside the document; 7919 shares no factor with
    // 40000, so the 20,000 lines are all different. Even i delete character 3, and odd i replace
    // it with two spaces.
    for (int i = 0; i < 20000; ++i)
      edits.append(QJsonObject{
          {"range",
           QJsonObject{{"start", QJsonObject{{"line", (i * 7919) % 40000}, {"character", 3}}},
                       {"end", QJsonObject{{"line", (i * 7919) % 40000}, {"character", 4}}}}},
          {"text", i % 2 ? "  " : ""}});
    // A last edit far beyond any line and character, which has to land at the end of the text so
    // that the last symbol is "last".
    edits.append(object(R"({"range":{"start":{"line":1e30,"character":1e300},
        "end":{"line":1e30,"character":1e300}},"text":"val last = 2;"})"));
    // The clock covers sending the 20,000 edits and the documentSymbol answer, which can come only
    // after them.
    QElapsedTimer timer;
    timer.start();
    client.notify(
        "textDocument/didChange",
        {{"textDocument", QJsonObject{{"uri", Client::uriOf(game.path(big))}, {"version", 2}}},
         {"contentChanges", edits}});
    client.request(3, "textDocument/documentSymbol",
                   {{"textDocument", QJsonObject{{"uri", Client::uriOf(game.path(big))}}}});
    const QJsonArray symbols = client.response(3)["result"].toArray();
#ifdef __SANITIZE_ADDRESS__
    constexpr qint64 kBoundMs = 60000;  // a sanitizer's build runs several times slower
#else
    constexpr qint64 kBoundMs = 10000;       // the line index made anew per edit took 22 s
#endif
    QVERIFY2(timer.elapsed() < kBoundMs, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!symbols.isEmpty());
    QCOMPARE(symbols.last()["name"].toString(), "last");

    // A change of the log every 20 ms for two seconds: one read at a time.
    const qint64 threadsBefore = status("Threads:");
    qint64 threadsMost = 0, memoryMost = 0;
    // 100 appends to the log, each followed by a watched-file notice of type 2 (changed) and a 20
    // ms wait, about 2 s in all, sampling threads and resident memory after each.
    for (int i = 0; i < 100; ++i) {
      QFile log(game.path("crafttweaker.log"));
      QVERIFY(log.open(QIODevice::Append));
      log.write("[INITIALIZATION][CLIENT][INFO] another line\n");
      log.close();
      client.notify(
          "workspace/didChangeWatchedFiles",
          {{"changes", QJsonArray{QJsonObject{{"uri", Client::uriOf(game.path("crafttweaker.log"))},
                                              {"type", 2}}}}});
      QTest::qWait(20);
      threadsMost = std::max(threadsMost, status("Threads:"));
      memoryMost = std::max(memoryMost, status("VmRSS:"));
    }
    QVERIFY2(threadsMost <= threadsBefore + 1, qPrintable(QString::number(threadsMost)));
#ifdef __SANITIZE_ADDRESS__
    constexpr qint64 kMemoryKb = qint64(3) << 20;  // a sanitizer holds freed memory back
#else
    constexpr qint64 kMemoryKb = 512 << 10;  // 27 reads at once held 1.5 GB
#endif
    // VmRSS is in kB, so 512 << 10 is a bound of 512 MiB, and the sanitizer's 3 << 20 kB is 3 GiB.
    QVERIFY2(memoryMost < kMemoryKb, qPrintable(QString::number(memoryMost)));
    // A final shutdown must still be answered after all that load.
    client.request(4, "shutdown");
    QVERIFY(client.response(4).toObject().contains("result"));
  }

  // exit after shutdown is 0; requests after shutdown are refused; a client that closes the
  // input without exit leaves an exit code of 1.
  void ending() {
    {
      Client client;
      client.initialize(QString());
      client.request(2, "shutdown");
      QVERIFY(client.response(2).toObject().contains("result"));
      // After shutdown, further requests are refused with -32600.
      client.request(3, "textDocument/documentSymbol");
      QCOMPARE(client.response(3)["error"]["code"].toInt(), -32600);
      client.notify("exit");
      // exit after shutdown ends with code 0.
      QCOMPARE(client.exitCode(), 0);
    }
    {
      Client client;
      client.initialize(QString());
      // Closes the server's input with no exit sent, so end of input alone has to end the server,
      // and with code 1.
      client.process.closeWriteChannel();
      QCOMPARE(client.exitCode(), 1);
    }
  }
};

// A main with no GUI application object, as the test needs no display.
QTEST_GUILESS_MAIN(LanguageServerTest)
#include "test_lsp.moc"
