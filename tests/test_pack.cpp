// The pack's lists: reading the game's log (the sample and damaged copies of it), matching,
// suggestions and the checker's bracket lookups. No windows.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "pack/pack.h"
#include "pack/resolver.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace tf::pack;

namespace {

// Truncates any file already at the path, so each call leaves exactly the given bytes. A failed
// open stops the whole test run with qFatal, so later checks never run against a file that was not
// written.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write a file");
  f.write(bytes);
}

// An item list of the given ids, with its totals when complete.
QByteArray itemList(const QStringList& ids, bool complete = true) {
  // Builds a header, then one row per id with the id in angle brackets and the name "N". Leaving
  // out the totals gives the shape of a list the game is still writing. For {"a:a"}, complete, the
  // result is the two header lines, "<a:a>","N", then both totals lines with 1.
  QByteArray out = "List of all registered Items:\n\"REGISTRY_NAME\",\"DISPLAY_NAME\"\n";
  for (const QString& id : ids) out += "\"<" + id.toUtf8() + ">\",\"N\"\n";
  if (complete)
    out += "A total of " + QByteArray::number(ids.size()) + " unique Items registered.\n" +
           "A total of " + QByteArray::number(ids.size()) + " effective Items registered.\n";
  return out;
}

// Reads the sample from the test data folder set at build time by TESSAFORM_TEST_DATA. Each call
// returns its own bytes, so rows may alter their copies freely.
QByteArray sampleLog() {
  QFile f(QStringLiteral(TESSAFORM_TEST_DATA "/pack/crafttweaker.log"));
  if (!f.open(QIODevice::ReadOnly)) qFatal("the sample log is missing");
  return f.readAll();
}

// Parses a log held in memory through readLog, using the byte count as the size. The local copy
// gives the QBuffer a backing array that lives for the whole read, apart from the caller's bytes.
// The fourth argument is an empty progress callback. settled tells the reader whether the log is
// quiet or may still be written.
SnapshotPtr read(const QByteArray& log, const QString& zsrc = QString(), bool settled = true) {
  QByteArray copy = log;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  return readLog(buffer, copy.size(), zsrc, {}, settled);
}

// Counts per kind in summary order; -1 for a kind that was not listed.
QList<int> counts(const Snapshot& s) {
  QList<int> out;
  // Walks the kinds in enum order, so positions follow the order the rows use: items, liquids, ore
  // names, gases, entities, blocks, mods.
  for (int k = 0; k < kKindCount; ++k)
    out.append(s.summary().kinds[k].source == Source::None ? -1 : int(s.list(Kind(k)).size()));
  return out;
}

// Ids come back in list order, so a comparison checks both the members and their order.
QStringList ids(const Snapshot& s, Kind kind) {
  QStringList out;
  for (qsizetype i = 0; i < s.list(kind).size(); ++i) out.append(s.list(kind).id(i).toString());
  return out;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot named X_data adds rows, and X runs once per
// row, taking each row's columns through QFETCH.
class PackLists : public QObject {
  Q_OBJECT

 private slots:
  // Counts are items, liquids, ore names, gases, entities, blocks, mods.
  void reading_data() {
    // Each row gives a log, the expected counts per kind (-1 where the kind was never listed) and
    // the number of lines the reader reports as unreadable.
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("unreadable");
    const QByteArray sample = sampleLog();
    QTest::newRow("the sample") << sample << QList<int>{17, 3, 3, 4, 3, 2, 4} << 0;
    // Turning every LF into CR LF must change nothing, so a CR before the LF is taken as part of
    // the line end.
    QTest::newRow("CR LF line ends")
        << QByteArray(sample).replace("\n", "\r\n") << QList<int>{17, 3, 3, 4, 3, 2, 4} << 0;
    // The quoted id and the opening quote of the name take 21 bytes, so +22 ends the log one byte
    // into that item's name. The partial line is the single unreadable one, the 10 items before it
    // still count, and no later kind is listed.
    const qsizetype cut = sample.indexOf("\"<mekanism:dust:2>\",\"") + 22;
    QTest::newRow("cut short inside an item")
        << sample.left(cut) << QList<int>{10, -1, -1, -1, -1, -1, -1} << 1;
    // Ending right before that item's line leaves no partial line. The same 10 items count, with
    // nothing unreadable, because a quiet log takes an unfinished list when no complete copy
    // exists.
    QTest::newRow("cut short after an item") << sample.left(sample.indexOf("\"<mekanism:dust:2>\""))
                                             << QList<int>{10, -1, -1, -1, -1, -1, -1} << 0;
    // Appends a second gases list and a second mods list with one entry each, so both counts drop
    // to 1: a later complete copy replaces the earlier one rather than adding to it. The [SERVER]
    // line ends the gases copy.
    QTest::newRow("a list repeated: the last copy wins")
        << sample + "Gases:\n<gas:oxygen>, 氧气\n[SERVER][INFO] x\nMods list:\nmekanism - M - 1\n"
        << QList<int>{17, 3, 3, 1, 3, 2, 1} << 0;
    // The sample lists 3 ore names. A later single ore block becomes the last copy, so only that
    // one name stands.
    QTest::newRow("ore names listed twice")
        << sample + "Ore entries for <ore:ingotIron> :\n-<minecraft:iron_ingot>\n"
        << QList<int>{17, 3, 1, 4, 3, 2, 4} << 0;
    QTest::newRow("no lists") << QByteArray(
                                     "[INIT][CLIENT][INFO] Loading\n[INIT][CLIENT][INFO] done\n")
                              << QList<int>{-1, -1, -1, -1, -1, -1, -1} << 0;
    // An empty log reads like one with no lists: nothing listed and no unreadable line.
    QTest::newRow("empty file") << QByteArray() << QList<int>{-1, -1, -1, -1, -1, -1, -1} << 0;
    QByteArray bad = sample;
    // Two bytes that cannot occur in UTF-8 replace the first character of the dust's name.
    bad.replace("锇粉", "\xff\xfe粉");
    // A name that is not UTF-8 keeps its item; an id that is not is no entry.
    QTest::newRow("invalid UTF-8 in an item's name")
        << bad << QList<int>{17, 3, 3, 4, 3, 2, 4} << 0;
    // The item whose id holds a byte that is not UTF-8 is dropped: 16 items and one unreadable
    // line.
    QTest::newRow("invalid UTF-8 in an item's id")
        << QByteArray(sample).replace("mekanism:dust:2", "mekanism:\xff:2")
        << QList<int>{16, 3, 3, 4, 3, 2, 4} << 1;
    QByteArray overlong = sample;
    // Gives the diamond a name of 3 << 20 = 3,145,728 bytes. The reader refuses a line that long
    // as an entry, so that one item is dropped and counted unreadable.
    overlong.replace("\"<minecraft:diamond>\",\"钻石\"",
                     "\"<minecraft:diamond>\",\"" + QByteArray(3 << 20, 'x') + "\"");
    QTest::newRow("a line too long to be an entry")
        << overlong << QList<int>{16, 3, 3, 4, 3, 2, 4} << 1;
    // Cutting off the name's closing quote leaves a line that does not parse. Only that item is
    // lost, and the rest of the list still counts.
    QTest::newRow("a damaged item line")
        << QByteArray(sample).replace("\"<minecraft:planks>\",\"橡木木板\"",
                                      "\"<minecraft:planks>\",\"橡木")
        << QList<int>{16, 3, 3, 4, 3, 2, 4} << 1;
    // The explicit length of 6 keeps the leading NUL, which the char* constructor would stop at.
    // Junk between lists is skipped without being counted as unreadable.
    QTest::newRow("NUL bytes and binary junk between lists")
        << QByteArray(sample).replace("Blocks:\n", QByteArray("\0\x01\x02zz\n", 6) + "Blocks:\n")
        << QList<int>{17, 3, 3, 4, 3, 2, 4} << 0;
  }
  void reading() {
    QFETCH(QByteArray, log);
    QFETCH(QList<int>, counts);
    QFETCH(int, unreadable);
    // Reads with no .zsrc and a settled log, the defaults of read().
    const SnapshotPtr s = read(log);
    QCOMPARE(::counts(*s), counts);
    QCOMPARE(int(s->summary().unreadableLines), unreadable);
    // Whatever was read, the summary says it in words, a line per kind at least.
    QVERIFY(describeSummary(s->summary()).count(u'\n') >= kKindCount - 1);
  }

  // A copy of a list the game is still writing never replaces the last complete one. Counts are
  // items, gases, ore names; pending: the summary says a new copy is being written.
  void copiesBeingWritten_data() {
    // settled says whether the log is quiet. counts covers only items, gases and ore names, and
    // pending is what copiesPending() must report.
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("settled");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<bool>("pending");
    // first is a complete 3-item list. second is a 5-item list without totals, the shape of a copy
    // still being written.
    const QByteArray first = itemList({"a:a", "a:b", "a:c"});
    const QByteArray second = itemList({"b:a", "b:b", "b:c", "b:d", "b:e"}, false);
    // Unsettled, the unfinished second copy is held back. The first copy's 3 items stand, and a
    // copy is reported pending.
    QTest::newRow("items: a second copy without its totals")
        << first + second << false << QList<int>{3, -1, -1} << true;
    // Even in a quiet log, a totals-less copy does not displace a complete one. Nothing is
    // pending, since the log is no longer written.
    QTest::newRow("items: no totals, even when the log is quiet")
        << first + second << true << QList<int>{3, -1, -1} << false;
    // An ordinary line ends the totals-less copy, so it is no longer pending, but it still does
    // not replace the complete list.
    QTest::newRow("items: no totals, then an ordinary line")
        << first + second + "[SERVER][INFO] x\n"
        << false << QList<int>{3, -1, -1} << false;
    // Only the totals line completes the second copy, and then its 5 items win.
    QTest::newRow("items: the second copy with its totals")
        << first + second + "A total of 5 unique Items registered.\n"
        << false << QList<int>{5, -1, -1} << false;
    // With no complete copy to keep, a quiet log takes the unfinished one.
    QTest::newRow("items: the only copy, cut short, quiet")
        << second << true << QList<int>{5, -1, -1} << false;
    // Unsettled and with nothing complete, items stay unlisted (-1) while a copy is reported
    // pending.
    QTest::newRow("items: the only copy, still written")
        << second << false << QList<int>{-1, -1, -1} << true;
    // Gases lists have no totals line. The first copy ends at the [SERVER] line, and the second
    // runs to the end of the log.
    const QByteArray gases =
        "Gases:\n<gas:a>, A\n[SERVER][INFO] x\nGases:\n<gas:b>, B\n<gas:c>, C\n";
    // Unsettled, the copy at the end could still grow, so the first copy's single gas stands.
    QTest::newRow("gases: a second copy at the end")
        << gases << false << QList<int>{-1, 1, -1} << true;
    // In a quiet log, the copy at the end counts as finished: 2 gases.
    QTest::newRow("gases: at the end of a quiet log")
        << gases << true << QList<int>{-1, 2, -1} << false;
    // A line of another shape closes the trailing copy, so it wins even when unsettled.
    QTest::newRow("gases: followed by a line of another shape")
        << gases + "[SERVER][INFO] y\n"
        << false << QList<int>{-1, 2, -1} << false;
    // The first copy names ore:a and ore:b. The trailing copy, after the [SERVER] line, names
    // ore:a alone.
    const QByteArray ores =
        "Ore entries for <ore:a> :\n-<x:y>\nOre entries for <ore:b> :\n-<x:z>\n"
        "[SERVER][INFO] x\nOre entries for <ore:a> :\n-<x:y>\n";
    QTest::newRow("ore names: a second copy at the end")
        << ores << false << QList<int>{-1, -1, 2} << true;
    // Once closed by another line, the trailing copy replaces the first, leaving 1 ore name.
    QTest::newRow("ore names: a second copy, then a line of another shape")
        << ores + "[SERVER][INFO] y\n"
        << false << QList<int>{-1, -1, 1} << false;
  }
  void copiesBeingWritten() {
    QFETCH(QByteArray, log);
    QFETCH(bool, settled);
    QFETCH(QList<int>, counts);
    QFETCH(bool, pending);
    const SnapshotPtr s = read(log, QString(), settled);
    QList<int> got;
    // Same -1 rule as counts(), limited to the three kinds these rows give.
    for (Kind k : {Kind::Item, Kind::Gas, Kind::OreName})
      got.append(s->summary().kinds[int(k)].source == Source::None ? -1 : int(s->list(k).size()));
    QCOMPARE(got, counts);
    QCOMPARE(s->summary().copiesPending(), pending);
    // The summary text marks the pending copy with these words.
    if (pending) QVERIFY(describeSummary(s->summary()).contains("正在写入"));
    // Fed in pieces of any size, the log reads the same.
    for (qsizetype piece : {1, 7, 64}) {
      // A fresh reader for each piece size. feed takes the bytes in chunks, and finish(settled)
      // must yield the same ids as readLog. The last chunk is cut to what is left: a 10-byte log
      // fed in pieces of 7 gives 7 bytes, then 3.
      LogReader reader;
      for (qsizetype at = 0; at < log.size(); at += piece)
        reader.feed(QByteArrayView(log.constData() + at, std::min(piece, log.size() - at)));
      const SnapshotPtr fed = reader.finish(settled);
      for (Kind k : {Kind::Item, Kind::Gas, Kind::OreName}) QCOMPARE(ids(*fed, k), ids(*s, k));
    }
  }

  void namesThatAreNotUtf8() {
    QByteArray log = sampleLog();
    log.replace("锇粉", "\xff\xfe粉");
    const SnapshotPtr s = read(log);
    // The item is looked up by id, not by its position.
    const qsizetype dust = ids(*s, Kind::Item).indexOf("mekanism:dust:2");
    QVERIFY(dust >= 0);
    // Each invalid byte becomes its own U+FFFD, and the valid character after them is kept as it
    // was.
    QCOMPARE(s->list(Kind::Item).name(dust).toString(), QString("\uFFFD\uFFFD粉"));
  }

  // What is not a regular file is never read: a pipe would block, a device never ends.
  void onlyRegularFiles() {
#ifndef Q_OS_UNIX
    QSKIP("pipes and devices as files are a Unix matter");
#else
    // Two game folders. In pipe, both the log and scripts/.zsrc are FIFOs. In zero, the log is a
    // symlink to /dev/zero.
    QTemporaryDir h;
    QVERIFY(QDir(h.path()).mkpath("pipe/scripts"));
    QVERIFY(QDir(h.path()).mkpath("zero/scripts"));
    QVERIFY(::mkfifo(QFile::encodeName(h.filePath("pipe/crafttweaker.log")).constData(), 0600) ==
            0);
    QVERIFY(::mkfifo(QFile::encodeName(h.filePath("pipe/scripts/.zsrc")).constData(), 0600) == 0);
    QVERIFY(QFile::link("/dev/zero", h.filePath("zero/crafttweaker.log")));
    // For both folders the log counts as found, but its error says it is not a regular file, and
    // no list is read.
    for (const char* game : {"pipe", "zero"}) {
      const SnapshotPtr s = readPack(h.filePath(game));
      QVERIFY(s->summary().logFound);
      QVERIFY2(s->summary().logError.contains("不是普通文件"), qPrintable(s->summary().logError));
      QVERIFY(!s->summary().anyList());
    }
    // The FIFO .zsrc is refused as well and reported in its own error field.
    QVERIFY(!readPack(h.filePath("pipe"))->summary().zsrcError.isEmpty());
#endif
  }

  // Asked at every megabyte read, whatever the size said, a reading stops when told.
  void readingCanAlwaysBeStopped() {
    // A 300,000-item list without totals, several megabytes long, so the reader asks the callback
    // more than once.
    QByteArray log = itemList({}, false);
    for (int i = 0; i < 300000; ++i) log += "\"<m:item_" + QByteArray::number(i) + ">\",\"N\"\n";
    QBuffer buffer(&log);
    buffer.open(QIODevice::ReadOnly);
    int asked = 0;
    // Size 0 gives the reader no hint of the length, yet it still asks. The callback returns true
    // on the first ask (asked becomes 1) and false on the second (asked becomes 2), so reading
    // stops there.
    readLog(buffer, /*size=*/0, QString(), [&](int) { return ++asked < 2; });
    QCOMPARE(asked, 2);
    // Stopping leaves part of the buffer unread.
    QVERIFY(buffer.pos() < log.size());
  }

  // A game start rewrites the log: each kind's last complete list stands, from the data folder,
  // until the new log holds a new copy.
  // The kept lists live in the program's data folder, named once (~/.local/share/tessaform/packs
  // on Linux); a pack kept where earlier versions put them (the name twice) is moved there
  // whole, and the earlier folder goes once empty.
  void keptListsFolderMovesOnce() {
    // Test mode points the standard locations at a test-only folder, so the user's own data folder
    // is not touched.
    QStandardPaths::setTestModeEnabled(true);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QTemporaryDir h;
    const QString game = h.filePath("game");
    // The game's own folder name is taken from the path returned here, not worked out by the test.
    const QString folder = keptListsFolder(game);
    const QString name = QFileInfo(folder).fileName();
    QCOMPARE(folder, data + "/tessaform/packs/" + name);
    // Clears the new place so that the move from the earlier one has work to do.
    QDir(folder).removeRecursively();
    const QString earlier = data + "/tessaform/tessaform/packs/" + name;
    QVERIFY(QDir().mkpath(earlier + "/scripts"));
    // A file in a subfolder shows that the whole tree moves, not only the top level.
    writeFile(earlier + "/items.list", "kept bytes");
    writeFile(earlier + "/scripts/a.zs", "recipes");
    // The guard runs on every way out of the test, including an early return from a failed
    // QVERIFY.
    const auto cleanUp = qScopeGuard([&] {
      QDir(folder).removeRecursively();
      QDir(data + "/tessaform/tessaform").removeRecursively();
    });
    // This call performs the move and still returns the same path.
    QCOMPARE(keptListsFolder(game), folder);
    QFile moved(folder + "/items.list");
    QVERIFY(moved.open(QIODevice::ReadOnly));
    QCOMPARE(moved.readAll(), QByteArray("kept bytes"));
    QVERIFY(QFileInfo(folder + "/scripts/a.zs").isFile());
    // The earlier doubled folder is removed once empty.
    QVERIFY(!QFileInfo::exists(data + "/tessaform/tessaform"));
    // Once moved, the place stays the same.
    QCOMPARE(keptListsFolder(game), folder);
  }

  void listsKeptBetweenStarts() {
    QTemporaryDir h;
    QVERIFY(QDir(h.path()).mkpath("game/scripts"));
    const QString game = h.filePath("game");
    ReadOptions options;
    // Kept lists go to this folder inside the temporary folder instead of the data folder.
    options.keepFolder = h.filePath("kept");
    writeFile(game + "/crafttweaker.log", sampleLog());
    // The first reading takes every list from the log and keeps a copy of each.
    const SnapshotPtr first = readPack(game, options);
    QCOMPARE(first->summary().kinds[int(Kind::Item)].source, Source::Log);

    // A new log, as after a game restart, that lists a single gas.
    writeFile(game + "/crafttweaker.log",
              "[INIT][INFO] start\nGases:\n<gas:oxygen>, 氧气\n[INIT][INFO] done\n");
    const SnapshotPtr restarted = readPack(game, options);
    // Gases come from the new log. Items, absent from it, come from the kept copy, marked Earlier
    // with a valid start time.
    QCOMPARE(restarted->summary().kinds[int(Kind::Gas)].source, Source::Log);
    QCOMPARE(restarted->list(Kind::Gas).size(), 1);
    const KindSummary& items = restarted->summary().kinds[int(Kind::Item)];
    QCOMPARE(items.source, Source::Earlier);
    QVERIFY(items.earlierStart.isValid());
    QCOMPARE(ids(*restarted, Kind::Item), ids(*first, Kind::Item));
    QCOMPARE(restarted->list(Kind::Item).name(1).toString(), QString("花岗岩"));
    QVERIFY(restarted->knows(Kind::Item, u"minecraft:written_book"));
    QCOMPARE(restarted->suggest(Kind::Item, u"minecraft:stonee").value(0), "minecraft:stone");
    // Liquids, also absent from the new log, keep the sample's 3 from the kept copy.
    QCOMPARE(restarted->list(Kind::Liquid).size(), 3);
    const QString words = describeSummary(restarted->summary());
    QVERIFY2(words.contains("物品：17 个（来自"), qPrintable(words));
    // The summary still names this command, as it does for kinds the log itself lacks.
    QVERIFY(words.contains("/ct names display"));
    // The next reading takes the kept lists over from the snapshot it replaces.
    options.previous = restarted;
    const SnapshotPtr again = readPack(game, options);
    // The same address shows that the list object is shared with the previous snapshot, not loaded
    // again.
    QCOMPARE(&again->list(Kind::Item), &restarted->list(Kind::Item));

    // A new copy in the log replaces the kept one, and is kept in its place.
    writeFile(game + "/crafttweaker.log", itemList({"new:item"}));
    const SnapshotPtr fresh = readPack(game, options);
    // The new log's list replaces the kept one.
    QCOMPARE(ids(*fresh, Kind::Item), QStringList{"new:item"});
    writeFile(game + "/crafttweaker.log", "");
    // With an empty log and no previous snapshot, items still read as new:item, so the new list
    // was kept in place of the old one.
    QCOMPARE(ids(*readPack(game, {.keepFolder = h.filePath("kept")}), Kind::Item),
             QStringList{"new:item"});

    // A damaged kept file is no list.
    writeFile(h.filePath("kept/items.list"), "TFKL and then nothing of use");
    QCOMPARE(
        readPack(game, {.keepFolder = h.filePath("kept")})->summary().kinds[int(Kind::Item)].source,
        Source::None);
  }

  // Reading again beside the lists in use: a list read again unchanged is the one in use (held
  // once), a changed one holds exactly what the new log lists.
  void readingAgainBesideTheListsInUse_data() {
    // before is the first log's item list, and after is the whole second log. shared says whether
    // the second snapshot reuses the first one's item list object.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("shared");
    const QStringList abc{"a:a", "a:b", "a:c"};
    QTest::newRow("unchanged") << abc << itemList(abc) << abc << true;
    // The earlier shorter copy is replaced by the last complete copy, which equals the list in
    // use, so the list is shared.
    QTest::newRow("an earlier shorter copy, then the same list")
        << abc << itemList({"a:a"}) + itemList(abc) << abc << true;
    // Any difference in order, length or members yields a new list holding exactly the new ids.
    QTest::newRow("changed in the middle")
        << abc << itemList({"a:a", "x:x", "a:c"}) << QStringList{"a:a", "x:x", "a:c"} << false;
    QTest::newRow("shorter") << abc << itemList({"a:a", "a:b"}) << QStringList{"a:a", "a:b"}
                             << false;
    QTest::newRow("longer") << abc << itemList(abc + QStringList{"a:d"})
                            << QStringList{"a:a", "a:b", "a:c", "a:d"} << false;
    QTest::newRow("a new first entry") << abc << itemList(QStringList{"z:z"} + abc)
                                       << QStringList{"z:z", "a:a", "a:b", "a:c"} << false;
  }
  void readingAgainBesideTheListsInUse() {
    QFETCH(QStringList, before);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, items);
    QFETCH(bool, shared);
    QTemporaryDir h;
    // Adds the sample's lists from Liquids on, so the first reading also holds other kinds.
    writeFile(h.filePath("crafttweaker.log"),
              itemList(before) + sampleLog().mid(sampleLog().indexOf("Liquids:")));
    const SnapshotPtr first = readPack(h.path());
    // The second log holds only an item list.
    writeFile(h.filePath("crafttweaker.log"), after);
    ReadOptions options;
    options.previous = first;
    const SnapshotPtr second = readPack(h.path(), options);
    QCOMPARE(ids(*second, Kind::Item), items);
    QCOMPARE(&second->list(Kind::Item) == &first->list(Kind::Item), shared);
    for (const QString& id : items) QVERIFY(second->knows(Kind::Item, id));
    // "N" is the name itemList gives every entry.
    QCOMPARE(second->list(Kind::Item).name(0).toString(), QString("N"));
  }

  // A game folder that cannot be read says what it is, without the game's commands.
  void foldersThatCannotBeRead() {
    QTemporaryDir h;
    writeFile(h.filePath("a file"), "x");
    // One path that does not exist and one that is a file, each with the words its summary must
    // contain.
    const struct {
      QString folder;
      QString words;
    } cases[] = {{h.filePath("gone"), "文件夹已不存在"},
                 {h.filePath("a file"), "这是一个文件，不是文件夹"}};
    for (const auto& c : cases) {
      const QString words = describeSummary(readPack(c.folder)->summary());
      QVERIFY2(words.contains(c.words), qPrintable(words));
      // Neither summary mentions a /ct command or the log's name, since the folder itself is at
      // fault.
      QVERIFY(!words.contains("/ct ") && !words.contains("crafttweaker.log"));
    }
#ifdef Q_OS_UNIX
    // Root reads despite permissions, so the locked case runs only for other users.
    if (::geteuid() != 0) {
      QVERIFY(QDir(h.path()).mkpath("locked"));
      // Write-only for the owner, so the folder cannot be listed.
      QFile::setPermissions(h.filePath("locked"), QFileDevice::WriteOwner);
      QVERIFY(describeSummary(readPack(h.filePath("locked"))->summary()).contains("没有权限读取"));
      // Gives the permissions back so that QTemporaryDir can remove the folder.
      QFile::setPermissions(h.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner);
    }
#endif
  }

  // Paths are relative to a temporary folder. game holds the log and a script, new holds only mods
  // and Config, and other holds nothing.
  void gameFolderOfAChoice_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("game");
    QTest::newRow("the game folder") << "game"
                                     << "game";
    QTest::newRow("its scripts folder") << "game/scripts"
                                        << "game";
    QTest::newRow("a script in a subfolder") << "game/scripts/sub/a.zs"
                                             << "game";
    QTest::newRow("the log itself") << "game/crafttweaker.log"
                                    << "game";
    QTest::newRow("mods of a game without a log yet") << "new/mods"
                                                      << "new";
    // A Config folder with a capital still marks new as a game folder.
    QTest::newRow("config, any case") << "new/Config"
                                      << "new";
    // With no marker found, the chosen folder itself is the answer.
    QTest::newRow("a folder of no game") << "other"
                                         << "other";
  }
  void gameFolderOfAChoice() {
    QFETCH(QString, chosen);
    QFETCH(QString, game);
    QTemporaryDir h;
    for (const char* d : {"game/scripts/sub", "new/mods", "new/Config", "other"})
      QVERIFY(QDir(h.path()).mkpath(d));
    writeFile(h.filePath("game/crafttweaker.log"), "");
    writeFile(h.filePath("game/scripts/sub/a.zs"), "");
    // The expected path is cleaned, since the result is compared as a clean path.
    QCOMPARE(gameFolderFor(h.filePath(chosen)), QDir::cleanPath(h.filePath(game)));
  }

  // Positions follow the order of the sample. extra holds text after the id, such as a withTag
  // call, kept apart from the name.
  void entries() {
    const SnapshotPtr s = read(sampleLog());
    const KindList& items = s->list(Kind::Item);
    QCOMPARE(items.id(1).toString(), QString("minecraft:stone:1"));
    QCOMPARE(items.name(1).toString(), QString("花岗岩"));
    const qsizetype book = ids(*s, Kind::Item).indexOf("minecraft:written_book");
    QVERIFY(book >= 0);
    QCOMPARE(items.extra(book).toString(),
             QString(R"(.withTag({title: "Guide", author: "Pack"}))"));
    QCOMPARE(items.name(book).toString(), QString("成书"));
    QCOMPARE(ids(*s, Kind::Liquid), (QStringList{"water", "lava", "brine"}));
    QCOMPARE(s->list(Kind::Liquid).name(1).toString(), QString("熔岩"));
    QCOMPARE(ids(*s, Kind::OreName), (QStringList{"ingotIron", "ingotOsmium", "plankWood"}));
    // For an ore name, the name field holds an item id, here with any meta.
    QCOMPARE(s->list(Kind::OreName).name(2).toString(), QString("minecraft:planks:*"));
    QCOMPARE(ids(*s, Kind::Entity).first(), "minecraft:zombie");
    QCOMPARE(s->list(Kind::Entity).name(0).toString(), QString("Zombie"));
    QCOMPARE(ids(*s, Kind::Block), (QStringList{"minecraft:stone", "mekanism:oreblock"}));
    QCOMPARE(s->list(Kind::Block).name(1).toString(), QString("锇矿石"));
    QCOMPARE(ids(*s, Kind::Mod).at(2), "mekanism");
    QCOMPARE(s->list(Kind::Mod).name(2).toString(), QString("Mekanism"));
    QCOMPARE(s->list(Kind::Gas).name(3).toString(), QString("硫酸"));
  }

  void csvQuotesAndColumns() {
    // Three columns with the display name last. A doubled quote inside a field reads as one quote,
    // and a comma inside quotes stays in the name.
    const QByteArray log =
        "List of all registered Items:\n"
        "\"REGISTRY_NAME\",\"UNLOCALIZED_NAME\",\"DISPLAY_NAME\"\n"
        "\"<minecraft:name_tag>\",\"item.nameTag\",\"Tag \"\"A\"\", B\"\n"
        "A total of 1 unique Items registered by CraftTweaker.\n";
    const SnapshotPtr s = read(log);
    QCOMPARE(s->list(Kind::Item).size(), 1);
    QCOMPARE(s->list(Kind::Item).id(0).toString(), QString("minecraft:name_tag"));
    QCOMPARE(s->list(Kind::Item).name(0).toString(), QString("Tag \"A\", B"));
  }

  // The .zsrc supplies items, fluids, entities and ore names, while the log supplies only gases.
  void zsrcFillsWhatTheLogLacks() {
    QTemporaryDir h;
    QFile zsrc(h.filePath(".zsrc"));
    QVERIFY(zsrc.open(QIODevice::WriteOnly));
    zsrc.write(R"({"items":[{"name":"Nope","resourceLocation":{"domain":"x","path":"y"}}],
      "fluids":[{"name":"steam"},{"name":"oil"}],
      "entities":[{"name":"Cow","resourceLocation":{"domain":"minecraft","path":"cow"}}],
      "oredictionary":["ingotCopper"]})");
    zsrc.close();
    const SnapshotPtr s = read("Gases:\n<gas:oxygen>, 氧气\n", h.filePath(".zsrc"));
    QCOMPARE(s->summary().kinds[int(Kind::Liquid)].source, Source::Zsrc);
    QCOMPARE(ids(*s, Kind::Liquid), (QStringList{"steam", "oil"}));
    QCOMPARE(ids(*s, Kind::Entity), QStringList{"minecraft:cow"});
    QCOMPARE(ids(*s, Kind::OreName), QStringList{"ingotCopper"});
    // An item's id is domain:path from its resourceLocation. Its name field is not used as the id.
    QCOMPARE(ids(*s, Kind::Item), QStringList{"x:y"});
    // Kinds the log lists still come from the log when a .zsrc is given.
    QCOMPARE(s->summary().kinds[int(Kind::Gas)].source, Source::Log);

    // The log's own list wins over the .zsrc's.
    const SnapshotPtr both = read(sampleLog(), h.filePath(".zsrc"));
    QCOMPARE(both->summary().kinds[int(Kind::Liquid)].source, Source::Log);
    QCOMPARE(both->list(Kind::Liquid).size(), 3);

    // A damaged .zsrc is said, never fatal.
    QVERIFY(zsrc.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // JSON cut off after an open bracket.
    zsrc.write("{\"fluids\": [");
    zsrc.close();
    const SnapshotPtr damaged = read(sampleLog(), h.filePath(".zsrc"));
    // The error is kept in zsrcError and named by path in the summary text, while the log's lists
    // still read.
    QVERIFY(!damaged->summary().zsrcError.isEmpty());
    QVERIFY(describeSummary(damaged->summary()).contains("scripts/.zsrc"));
  }

  void gameFolder() {
    QTemporaryDir h;
    QVERIFY(QDir(h.path()).mkpath("game/scripts"));
    const QString game = h.filePath("game");
    // With no log, logFound is false, the summary names the folder with native separators, and no
    // list is read.
    const SnapshotPtr missing = readPack(game);
    QVERIFY(!missing->summary().logFound);
    QVERIFY(describeSummary(missing->summary()).contains(QDir::toNativeSeparators(game)));
    QVERIFY(!missing->summary().anyList());
    QVERIFY(QFile::copy(QStringLiteral(TESSAFORM_TEST_DATA "/pack/crafttweaker.log"),
                        h.filePath("game/crafttweaker.log")));
    int lastPercent = -1;
    // The callback gets a percentage and returns true to go on. The last value it receives is 100.
    const SnapshotPtr s = readPack(game, [&](int percent) {
      lastPercent = percent;
      return true;
    });
    QCOMPARE(lastPercent, 100);
    QCOMPARE(s->list(Kind::Item).size(), 17);
    QCOMPARE(s->scriptsFolder(), QDir(game).filePath("scripts"));
    const QString words = describeSummary(s->summary());
    QVERIFY(words.contains("物品：17 个"));
    // No kind read from the log has its listing command in the summary.
    for (int k = 0; k < kKindCount; ++k) QVERIFY(!words.contains(kindCommand(Kind(k))));
    // This log has no recipe lists: the summary names the commands that write them.
    QVERIFY(words.contains("/ct recipes\n"));
    QVERIFY(words.contains("/ct recipes furnace"));
    // Kinds that the log lacks name the command that lists them.
    const SnapshotPtr noLists = read("[A][B][INFO] x\n");
    QVERIFY(describeSummary(noLists->summary()).contains("/ct names display"));
    QVERIFY(describeSummary(noLists->summary()).contains("/ct gases"));
  }

  void matching_data() {
    // kinds is a bit mask built with kindBit. first is the expected leading matches, in order.
    QTest::addColumn<unsigned>("kinds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("first");
    const unsigned items = kindBit(Kind::Item);
    const unsigned itemsOres = items | kindBit(Kind::OreName);
    // Matches by display name: both stone variants whose names start with the text.
    QTest::newRow("display name prefix first")
        << items << "花岗岩" << QStringList{"minecraft:stone:1", "minecraft:stone:2"};
    // Case is ignored. The exact id comes first, then the ids it prefixes.
    QTest::newRow("the id itself, then prefixes, any case")
        << items << "MINECRAFT:STONE"
        << QStringList{"minecraft:stone", "minecraft:stone:1", "minecraft:stone:2"};
    // The text is matched against the part after the mod's colon.
    QTest::newRow("the name after the mod is a prefix")
        << items << "diamond" << QStringList{"minecraft:diamond", "minecraft:diamond_pickaxe"};
    // Matches whose id or path starts with the text come ahead of later ones, and the item prefix
    // match comes before the ore names.
    QTest::newRow("prefix before substring, items before ore names")
        << itemsOres << "ingot"
        << QStringList{"mekanism:ingot:1", "ingotIron", "ingotOsmium", "minecraft:iron_ingot",
                       "thermalfoundation:material:128"};
    // The ore: prefix limits the search to ore names and matches the rest of the text.
    QTest::newRow("ore: picks ore names") << itemsOres << "ore:plank" << QStringList{"plankWood"};
    QTest::newRow("a liquid by its name")
        << unsigned(kindBit(Kind::Liquid)) << "盐" << QStringList{"brine"};
    QTest::newRow("nothing") << items << "zzz" << QStringList{};
    QTest::newRow("empty text") << items << "" << QStringList{};
  }
  void matching() {
    QFETCH(unsigned, kinds);
    QFETCH(QString, text);
    QFETCH(QStringList, first);
    const SnapshotPtr s = read(sampleLog());
    qsizetype total = 0;
    // match takes the kind mask, the text and a limit of 50, and reports the full number of
    // matches through total. total equals the returned count here, so no row reaches the limit.
    const std::vector<Match> found = s->match(kinds, text, 50, &total);
    QStringList got;
    for (const Match& m : found) got.append(s->list(m.kind).id(m.index).toString());
    // Only the leading entries are checked, and more may follow.
    QCOMPARE(got.mid(0, first.size()), first);
    QCOMPARE(total, qsizetype(found.size()));
    // The limit holds.
    QVERIFY(s->match(kinds, text, 1).size() <= 1);
  }

  // nearest is the first suggestion expected, or empty when there is none.
  void suggestions_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("nearest");
    QTest::newRow("a letter too many") << int(Kind::Item) << "minecraft:stonee"
                                       << "minecraft:stone";
    // The meta after the id is carried over into the suggestion.
    QTest::newRow("meta kept") << int(Kind::Item) << "minecraft:stonee:1"
                               << "minecraft:stone:1";
    QTest::newRow("swapped letters") << int(Kind::Item) << "minecraft:daimond"
                                     << "minecraft:diamond";
    // A slip in the mod part searches every id, not only the ids of one mod.
    QTest::newRow("a slip in the mod's name: the whole list")
        << int(Kind::Item) << "minecraftt:stone"
        << "minecraft:stone";
    // Two slips go past the one-slip look within the id's own mod, and the nearest id is still
    // found.
    QTest::newRow("two slips: past its own mod's one-slip look")
        << int(Kind::Item) << "minecraft:daimondd"
        << "minecraft:diamond";
    QTest::newRow("capitals in its own mod") << int(Kind::Item) << "Minecraft:STONEE"
                                             << "minecraft:stone";
    QTest::newRow("a liquid") << int(Kind::Liquid) << "lavaa"
                              << "lava";
    QTest::newRow("a gas, any case") << int(Kind::Gas) << "Hydrogn"
                                     << "hydrogen";
    QTest::newRow("an entity") << int(Kind::Entity) << "minecraft:zombi"
                               << "minecraft:zombie";
    QTest::newRow("nothing near") << int(Kind::Liquid) << "quicksilver_extra"
                                  << "";
  }
  void suggestions() {
    QFETCH(int, kind);
    QFETCH(QString, id);
    QFETCH(QString, nearest);
    const SnapshotPtr s = read(sampleLog());
    // At most 3 suggestions. The asked id is itself unknown, and any suggestion given is known.
    const QStringList near = s->suggest(Kind(kind), id);
    QCOMPARE(near.value(0), nearest);
    QVERIFY(near.size() <= 3);
    QVERIFY(!s->knows(Kind(kind), id));
    if (!nearest.isEmpty()) QVERIFY(s->knows(Kind(kind), nearest));
  }

  void words() {
    // With suggestions, the words end in a question naming the first one. With none, they only say
    // the pack lacks the id.
    QCOMPARE(describeUnknown(u"minecraft:stonee", {"minecraft:stone"}),
             "整合包里没有 minecraft:stonee，是不是 minecraft:stone？");
    QCOMPARE(describeUnknown(u"x:y", {}), "整合包里没有 x:y");
  }

  // kind "" = resolves; else the severity and the first suggestion.
  void brackets_data() {
    QTest::addColumn<QString>("bracket");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("severity");
    QTest::addColumn<QString>("suggestion");
    // Severities are taken from the enum as ints. 0 fills the column in rows that resolve.
    const int error = int(tf::check::Severity::Error), warning = int(tf::check::Severity::Warning);
    QTest::newRow("item") << "minecraft:stone"
                          << "" << 0 << "";
    QTest::newRow("item with meta") << "minecraft:stone:1"
                                    << "" << 0 << "";
    // Any meta after a known id resolves, since the meta is not checked.
    QTest::newRow("meta not checked") << "minecraft:stone:99"
                                      << "" << 0 << "";
    QTest::newRow("any meta") << "minecraft:planks:*"
                              << "" << 0 << "";
    QTest::newRow("item: prefix") << "item:minecraft:diamond"
                                  << "" << 0 << "";
    // An item listed with a tag resolves by its bare id.
    QTest::newRow("an item listed with a tag") << "minecraft:written_book"
                                               << "" << 0 << "";
    // An id known only as a block resolves as an item.
    QTest::newRow("a block taken as an item") << "mekanism:oreblock"
                                              << "" << 0 << "";
    QTest::newRow("unknown item") << "minecraft:stonee"
                                  << "unknown-id" << error << "minecraft:stone";
    // The suggestion keeps the prefix the bracket used.
    QTest::newRow("unknown item, item: prefix") << "item:minecraft:stonee"
                                                << "unknown-id" << error << "item:minecraft:stone";
    // A namespace that no listed mod has is only a warning, with no suggestion.
    QTest::newRow("namespace no mod has") << "foo:bar"
                                          << "unknown-id" << warning << "";
    QTest::newRow("liquid") << "liquid:water"
                            << "" << 0 << "";
    QTest::newRow("fluid") << "fluid:lava"
                           << "" << 0 << "";
    QTest::newRow("unknown liquid") << "liquid:wter"
                                    << "unknown-id" << error << "liquid:water";
    QTest::newRow("gas in any case") << "gas:HYDROGEN"
                                     << "" << 0 << "";
    QTest::newRow("unknown gas") << "gas:hydrogn"
                                 << "unknown-id" << error << "gas:hydrogen";
    QTest::newRow("ore name") << "ore:ingotIron"
                              << "" << 0 << "";
    // An unknown ore name is a warning, not an error, though it still gets a suggestion.
    QTest::newRow("unknown ore name is a warning") << "ore:ingotIronn"
                                                   << "unknown-id" << warning << "ore:ingotIron";
    QTest::newRow("entity") << "entity:minecraft:zombie"
                            << "" << 0 << "";
    QTest::newRow("unknown entity") << "entity:minecraft:zombi"
                                    << "unknown-id" << error << "entity:minecraft:zombie";
    QTest::newRow("block state") << "blockstate:minecraft:stone"
                                 << "" << 0 << "";
    QTest::newRow("block state with properties") << "blockstate:minecraft:stone:variant=granite"
                                                 << "" << 0 << "";
    // Brackets of other handlers are left unchecked.
    QTest::newRow("other handlers are not ours") << "potion:minecraft:strength"
                                                 << "" << 0 << "";
    QTest::newRow("empty, as in <>") << ""
                                     << "" << 0 << "";
    QTest::newRow("any item") << "*"
                              << "" << 0 << "";
  }
  void brackets() {
    QFETCH(QString, bracket);
    QFETCH(QString, kind);
    QFETCH(int, severity);
    QFETCH(QString, suggestion);
    // The resolver answers from the snapshot it is given.
    const PackResolver resolver(read(sampleLog()));
    const tf::check::Problem p = resolver.resolve(bracket);
    QCOMPARE(p.kind, kind);
    // An empty kind means no problem, so there is nothing more to compare.
    if (kind.isEmpty()) return;
    QCOMPARE(int(p.severity), severity);
    // args holds the bracket text first and the suggestion second.
    QCOMPARE(p.args.value(0), bracket);
    QCOMPARE(p.args.value(1), suggestion);
  }

  void onlyLoadedKindsAreChecked() {
    // Only gases were listed. Brackets of other kinds pass unchecked, while an unknown gas is
    // still reported.
    const PackResolver resolver(read("Gases:\n<gas:oxygen>, 氧气\n"));
    QVERIFY(resolver.resolve(u"minecraft:anything").kind.isEmpty());
    QVERIFY(resolver.resolve(u"liquid:anything").kind.isEmpty());
    QVERIFY(resolver.resolve(u"ore:anything").kind.isEmpty());
    QCOMPARE(resolver.resolve(u"gas:nitrogen").kind, "unknown-id");
    // A resolver without a snapshot reports nothing.
    const PackResolver none(nullptr);
    QVERIFY(none.resolve(u"minecraft:stonee").kind.isEmpty());
  }

  // The checker asks the mods list whether the pack has a mod (ZenUtils changes the language).
  void modsListAnswersTheChecker() {
    // The answer comes from the pack's mods list.
    const PackResolver resolver(read(sampleLog()));
    QVERIFY(resolver.modLoaded(u"mekanism"));
    QVERIFY(!resolver.modLoaded(u"zenutils"));
    QVERIFY(
        PackResolver(read("Mods list:\nzenutils - ZenUtils - 1.21.3\n")).modLoaded(u"zenutils"));
    // Without a snapshot, no mod counts as loaded.
    QVERIFY(!PackResolver(nullptr).modLoaded(u"mekanism"));
  }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(PackLists)
#include "test_pack.moc"
