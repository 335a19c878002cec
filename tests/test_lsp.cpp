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
  QJsonValue waitFor(const std::function<bool(const QJsonObject&)>& wanted, int ms = 20000) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
      for (qsizetype i = 0; i < received.size(); ++i)
        if (wanted(received[i])) return received.takeAt(i);
      if (timer.elapsed() > ms) return QJsonValue();
      if (!process.waitForReadyRead(100) && process.state() == QProcess::NotRunning) return {};
      reader.feed(process.readAllStandardOutput());
      for (auto e = reader.next(); e.type != tf::lsp::MessageReader::Event::None; e = reader.next())
        received << QJsonDocument::fromJson(e.body).object();
    }
  }
  QJsonValue response(int id) {
    return waitFor([id](const QJsonObject& m) { return m.value("id") == id; });
  }
  QJsonValue diagnostics(const QString& uri, const std::function<bool(const QJsonArray&)>& ok) {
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
    QVERIFY(response(1).toObject().contains("result"));
    notify("initialized");
  }
  // Waits until the game folder's lists have been read (the server says so in its log).
  bool waitForPack(const QString& gameFolder) {
    return !waitFor([&](const QJsonObject& m) {
              return m.value("method") == "window/logMessage" &&
                     m["params"]["message"].toString().contains(gameFolder);
            }).isUndefined();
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
        << QByteArray(R"({"result":{"items":[{"label":"iron_ingot","detail":"铁锭 · Item",
             "labelDetails":{"description":"铁锭 · Item"},"insertText":"iron_ingot",
             "textEdit":{"newText":"iron_ingot","range":{"start":{"line":0,"character":23},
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
               R"({"result":{"items":[{"label":"ingotIron","detail":"minecraft:iron_ingot · Ore dictionary"}]}})");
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
    const QJsonObject answer = client.response(2).toObject();
    const QJsonObject want = QJsonDocument::fromJson(expected).object();
    QVERIFY2(!want.isEmpty(), "the expected answer is no JSON object");
    QVERIFY2(holds(answer, want), QJsonDocument(answer).toJson().constData());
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
    const QJsonArray ofC = client.diagnostics(c, any)["params"]["diagnostics"].toArray();
    QCOMPARE(ofC.size(), 1);
    QCOMPARE(ofC[0]["message"].toString(),
             "The game skips this file: 'b.zs', earlier in the load order, has a syntax error on "
             "line 2");
    QJsonObject notice = ofC[0].toObject();
    notice.remove("message");
    QCOMPARE(notice, object(R"({"code":"skipped-file","severity":3,"source":"tessaform",
        "range":{"start":{"line":0,"character":0},"end":{"line":0,"character":0}}})"));

    // The editor opens b.zs and mends it with an incremental change.
    client.open(game.path("scripts/b.zs"), "#priority 5\nval x = [1,,2];\n");
    QVERIFY(!client.diagnostics(b, any).isUndefined());
    client.notify(
        "textDocument/didChange",
        {{"textDocument", QJsonObject{{"uri", b}, {"version", 2}}},
         {"contentChanges", QJsonArray{object(R"({"range":{"start":{"line":1,"character":10},
                       "end":{"line":1,"character":12}},"text":","})")}}});
    const QJsonValue mended =
        client.diagnostics(b, [](const QJsonArray& d) { return d.isEmpty(); });
    QCOMPARE(mended["params"]["version"].toInt(), 2);
    QVERIFY(!client.diagnostics(c, [](const QJsonArray& d) { return d.isEmpty(); }).isUndefined());

    // Several changes in one message, a whole-text replacement last.
    client.notify(
        "textDocument/didChange",
        {{"textDocument", QJsonObject{{"uri", b}, {"version", 3}}},
         {"contentChanges", QJsonArray{object(R"({"range":{"start":{"line":0,"character":0},
                       "end":{"line":9,"character":0}},"text":"x"})"),
                                       QJsonObject{{"text", "val y = (;\n"}}}}});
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
    client.request(1, "initialize",
                   {{"locale", "en"},
                    {"capabilities", QJsonObject()},
                    {"initializationOptions",
                     QJsonObject{{"tessaform", QJsonObject{{"gameFolder", game.dir.path()}}}}}});
    QVERIFY(client.response(1).toObject().contains("result"));
    client.notify("initialized");
    const QString path = elsewhere.filePath("loose.zs");
    client.open(path, "val n = <minecraft:new_thing>;\n");
    const QString uri = Client::uriOf(path);
    QVERIFY(!client
                 .diagnostics(
                     uri, [](const QJsonArray& d) { return !codeIn(d, "unknown-id").isEmpty(); })
                 .isUndefined());

    client.received.clear();  // what was published before the pack was read
    QFile log(game.path("crafttweaker.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QByteArray text = log.readAll();
    log.close();
    text.replace("\"<minecraft:iron_ingot>\",\"铁锭\"\n",
                 "\"<minecraft:iron_ingot>\",\"铁锭\"\n\"<minecraft:new_thing>\",\"新东西\"\n");
    game.write("crafttweaker.log", text);
    QVERIFY(
        !client.diagnostics(uri, [](const QJsonArray& d) { return d.isEmpty(); }).isUndefined());
  }

  // The client's locale decides the language of the messages, whatever the desktop's.
  void language() {
    GameFolder game;
    Client client;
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
    client.request(2, "textDocument/hover");
    QCOMPARE(client.response(2)["error"]["code"].toInt(), -32002);  // before initialize
    client.notify("textDocument/didOpen", {});
    client.initialize(QString());
    const auto logged = [&client](const QString& words) {
      return !client
                  .waitFor([&](const QJsonObject& m) {
                    return m.value("method") == "window/logMessage" &&
                           m["params"]["message"].toString().contains(words);
                  })
                  .isUndefined();
    };
    client.raw("Content-Length: 12x\r\n\r\n");
    QVERIFY(logged("bad Content-Length"));
    client.raw("Content-Type: application/vscode-jsonrpc\r\n\r\n");
    QVERIFY(logged("without Content-Length"));
    client.raw("no header at all\r\n\r\n");
    QVERIFY(logged("without a name"));
    client.raw(QByteArray(20000, 'h'));
    QVERIFY(logged("header longer than"));
    client.raw("\r\n\r\n");
    const auto body = [&client](const QByteArray& bytes) {
      client.raw("Content-Length: " + QByteArray::number(bytes.size()) + "\r\n\r\n" + bytes);
    };
    body("{\"jsonrpc\":\"2.0\",\"id\":3,");
    QCOMPARE(
        client.waitFor([](const QJsonObject& m) { return m.contains("error"); })["error"]["code"]
            .toInt(),
        -32700);
    body("[1,2]");
    QCOMPARE(
        client.waitFor([](const QJsonObject& m) { return m.contains("error"); })["error"]["code"]
            .toInt(),
        -32600);
    body(R"({"jsonrpc":"2.0","id":{"x":1},"method":"shutdown"})");
    QCOMPARE(
        client.waitFor([](const QJsonObject& m) { return m.contains("error"); })["error"]["code"]
            .toInt(),
        -32600);
    // Parameters of the wrong types.
    client.send(object(R"({"id":4,"method":"textDocument/completion",
        "params":{"textDocument":{"uri":7},"position":{"line":"x","character":[]}}})"));
    QCOMPARE(client.response(4)["error"]["code"].toInt(), -32602);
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
    huge += QByteArray("val a = <minecraft:stone>;\\n").repeated((100 << 20) / 28);
    huge += "\"}}}";
    body(huge);
    huge.clear();
    QVERIFY(logged("was skipped"));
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
    QCOMPARE(client.exitCode(), 1);
  }

  // exit after shutdown is 0; requests after shutdown are refused; a client that closes the
  // input without exit leaves an exit code of 1.
  void ending() {
    {
      Client client;
      client.initialize(QString());
      client.request(2, "shutdown");
      QVERIFY(client.response(2).toObject().contains("result"));
      client.request(3, "textDocument/documentSymbol");
      QCOMPARE(client.response(3)["error"]["code"].toInt(), -32600);
      client.notify("exit");
      QCOMPARE(client.exitCode(), 0);
    }
    {
      Client client;
      client.initialize(QString());
      client.process.closeWriteChannel();
      QCOMPARE(client.exitCode(), 1);
    }
  }
};

QTEST_GUILESS_MAIN(LanguageServerTest)
#include "test_lsp.moc"
