// The language server through its standard input and output, as an editor drives it: requests
// and their answers, diagnostics of a sample game folder's scripts, and input that is no proper
// message.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "lsp/messagereader.h"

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

class Client {
 public:
  Client() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    env.remove("LANGUAGE");
    // A Chinese desktop: the client's locale decides the language of the messages.
    env.insert("LC_ALL", "zh_CN.UTF-8");
    process.setProcessEnvironment(env);
    process.start(TESSAFORM_BINARY, {"--lsp"});
    process.waitForStarted();
  }
  ~Client() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished();
    }
  }

  void raw(const QByteArray& bytes) { process.write(bytes); }
  void send(const QJsonObject& message) {
    QJsonObject m = message;
    m.insert("jsonrpc", "2.0");
    const QByteArray body = QJsonDocument(m).toJson(QJsonDocument::Compact);
    raw("Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
  }
  void request(int id, const QString& method, const QJsonObject& params = {}) {
    send({{"id", id}, {"method", method}, {"params", params}});
  }
  void notify(const QString& method, const QJsonObject& params = {}) {
    send({{"method", method}, {"params", params}});
  }

  // The next message the server sends that satisfies the predicate; the others are kept.
  QJsonObject waitFor(const std::function<bool(const QJsonObject&)>& wanted, int ms = 20000) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
      for (qsizetype i = 0; i < received.size(); ++i)
        if (wanted(received[i])) return received.takeAt(i);
      if (timer.elapsed() > ms) return {};
      if (!process.waitForReadyRead(100) && process.state() == QProcess::NotRunning) return {};
      reader.feed(process.readAllStandardOutput());
      for (auto e = reader.next(); e.type != tf::lsp::MessageReader::Event::None; e = reader.next())
        received << QJsonDocument::fromJson(e.body).object();
    }
  }
  QJsonObject response(int id) {
    return waitFor([id](const QJsonObject& m) { return m.value("id") == id; });
  }
  QJsonObject diagnostics(const QString& uri, const std::function<bool(const QJsonArray&)>& ok) {
    return waitFor([&](const QJsonObject& m) {
      return m.value("method") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri &&
             ok(m["params"]["diagnostics"].toArray());
    });
  }
  void initialize(const QString& root, const QString& locale = "en") {
    request(1, "initialize",
            {{"processId", QJsonValue::Null},
             {"rootUri", root.isEmpty() ? QJsonValue() : QJsonValue(uriOf(root))},
             {"locale", locale},
             {"capabilities", QJsonObject()}});
    QVERIFY(response(1).contains("result"));
    notify("initialized");
  }
  // Waits until the game folder's lists have been read (the server says so in its log).
  bool waitForPack(const QString& gameFolder) {
    return !waitFor([&](const QJsonObject& m) {
              return m.value("method") == "window/logMessage" &&
                     m["params"]["message"].toString().contains(gameFolder);
            }).isEmpty();
  }
  void open(const QString& path, const QString& text, int version = 1) {
    notify("textDocument/didOpen", {{"textDocument", QJsonObject{{"uri", uriOf(path)},
                                                                 {"languageId", "zenscript"},
                                                                 {"version", version},
                                                                 {"text", text}}}});
  }
  int exitCode() {
    if (!process.waitForFinished(10000)) return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  }

  static QString uriOf(const QString& path) {
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
  }

  QProcess process;
  tf::lsp::MessageReader reader;
  QList<QJsonObject> received;
};

// A game folder: the sample log, and scripts that load in the order a, b, c (#priority).
struct GameFolder {
  QTemporaryDir dir;
  GameFolder() {
    QDir(dir.path()).mkpath("scripts");
    QFile::copy(TESSAFORM_TEST_DATA "/pack/crafttweaker.log", path("crafttweaker.log"));
    write("scripts/a.zs",
          "#priority 10\n"
          "recipes.remove(<minecraft:iron_ingt>);\n"
          "val ingot = <minecraft:iron_ingot>;\n");
    write("scripts/b.zs", "#priority 5\nval x = [1,,2];\n");
    write("scripts/c.zs", "print(\"later\");\n");
  }
  QString path(const QString& name) const { return dir.filePath(name); }
  QString scripts() const { return path("scripts"); }
  void write(const QString& name, const QByteArray& text) const {
    QFile f(path(name));
    f.open(QIODevice::WriteOnly);
    f.write(text);
  }
};

QJsonObject codeIn(const QJsonArray& diagnostics, const QString& code) {
  for (const QJsonValue& d : diagnostics)
    if (d["code"] == code) return d.toObject();
  return {};
}

}  // namespace

class LanguageServerTest : public QObject {
  Q_OBJECT

 private slots:
  // Requests on an open document and their answers.
  void requests_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("expected");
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
    QTest::newRow("completion in an item bracket")
        << script
        << QByteArray(
               R"({"method":"textDocument/completion","params":{"position":{"line":0,"character":26}}})")
        << QByteArray(R"({"result":{"items":[{"label":"minecraft:iron_ingot","detail":"铁锭 · Item",
             "textEdit":{"newText":"minecraft:iron_ingot","range":{"start":{"line":0,"character":13},
             "end":{"line":0,"character":26}}}}]}})");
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
               R"({"result":{"items":[{"label":"ore:ingotIron","detail":"minecraft:iron_ingot · Ore dictionary"}]}})");
    QTest::newRow("completion of a kind's prefix")
        << "val l = <liq"
        << QByteArray(
               R"({"method":"textDocument/completion","params":{"position":{"line":0,"character":12}}})")
        << QByteArray(R"({"result":{"items":[{"label":"liquid:","kind":14}]}})");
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
    QTest::newRow("hover on a known item")
        << "val i = <minecraft:iron_ingot>;"
        << QByteArray(
               R"({"method":"textDocument/hover","params":{"position":{"line":0,"character":10}}})")
        << QByteArray(
               R"({"result":{"contents":{"value":"**铁锭** `<minecraft:iron_ingot>`\n\nKind: Item, mod: Minecraft"}}})");
    QTest::newRow("hover on an ore name lists its members")
        << "val o = <ore:ingotIron>;"
        << QByteArray(
               R"({"method":"textDocument/hover","params":{"position":{"line":0,"character":8}}})")
        << QByteArray(
               R"({"result":{"contents":{"value":"**ingotIron** `<ore:ingotIron>`\n\nKind: Ore dictionary\n\nMembers: minecraft:iron_ingot"}}})");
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
    QTest::newRow("an unknown method")
        << script << QByteArray(R"({"method":"textDocument/rename","params":{}})")
        << QByteArray(R"({"error":{"code":-32601}})");
    QTest::newRow("a position missing")
        << script << QByteArray(R"({"method":"textDocument/hover","params":{}})")
        << QByteArray(R"({"error":{"code":-32602}})");
    QTest::newRow("initialize again")
        << script << QByteArray(R"({"method":"initialize","params":{}})")
        << QByteArray(R"({"error":{"code":-32600}})");
  }
  void requests() {
    QFETCH(QString, text);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, expected);
    GameFolder game;
    Client client;
    client.initialize(QString());
    const QString path = game.path("t.zs");
    client.open(path, text);
    QVERIFY(client.waitForPack(QDir::cleanPath(game.dir.path())));
    QJsonObject r = QJsonDocument::fromJson(request).object();
    r.insert("id", 2);
    QJsonObject params = r["params"].toObject();
    params.insert("textDocument", QJsonObject{{"uri", Client::uriOf(path)}});
    r.insert("params", params);
    client.send(r);
    const QJsonObject answer = client.response(2);
    const QJsonObject want = QJsonDocument::fromJson(expected).object();
    QVERIFY2(!want.isEmpty(), "the expected answer is no JSON object");
    QVERIFY2(holds(answer, want), QJsonDocument(answer).toJson().constData());
  }
};

QTEST_GUILESS_MAIN(LanguageServerTest)
#include "test_lsp.moc"
