// Text services and the list file, without windows.

#include <QDir>
#include <QTest>

#include "support/harness.h"
#include "system/gbk.h"

using namespace tf;

// TextServices checks the text helpers and the list file; as QTest does, each slot ending in _data
// supplies the rows that the slot of the same name without the suffix reads through QFETCH.
class TextServices : public QObject {
  Q_OBJECT

 private slots:
  // Only CR LF ends a line, and a final break adds no empty line, so "a\r\nb\r\n" and "a\r\nb"
  // both give two lines, while "\r\n" alone gives one empty line and "\r\n\r\n" two.
  void splitting_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("one line, no break") << "a" << QStringList{"a"};
    QTest::newRow("two ids, trailing break") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("two ids, no trailing break") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("empty line between") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("a single break") << "\r\n" << QStringList{""};
    QTest::newRow("two breaks") << "\r\n\r\n" << QStringList{"", ""};
    QTest::newRow("lone LF and CR stay inside") << "a\nb\rc\r\nd" << QStringList{"a\nb\rc", "d"};
    // In "a\r\r\nb" the first CR has no LF after it, so it stays in the first line; the break is
    // the CR LF that follows it.
    QTest::newRow("CR before CR LF") << "a\r\r\nb" << QStringList{"a\r", "b"};
    QTest::newRow("Chinese") << "石头\r\n泥土" << QStringList{"石头", "泥土"};
  }
  void splitting() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(splitLines(text), lines);
    // countLines must agree with splitLines on every row, so it counts the lines a split would
    // give, zero for the empty text.
    QCOMPARE(countLines(text), lines.size());
  }

  // findText is case-sensitive and gives the index of the first match or -1: ".zs" starts at index
  // 4 in "a/b.zs", and in "x.zs/y" it matches at 2 even though it is not at the end.
  void search() {
    QCOMPARE(findText("a/b.zs", ".zs"), 4);
    QCOMPARE(findText("a/B.ZS", ".zs"), -1);
    QCOMPARE(findText("x.zs/y", ".zs"), 2);
    QCOMPARE(findText("", ".zs"), -1);
  }

  // textToNumber reads an optional minus and the digits that lead the text and stops at the first
  // other character, so "42abc" is 42; it gives 0 when no digit leads, a leading blank included,
  // and clamps a value past qint64's range to its largest value.
  void numbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("digits") << "123" << qint64(123);
    QTest::newRow("leading integer") << "42abc" << qint64(42);
    QTest::newRow("no digits") << "abc" << qint64(0);
    QTest::newRow("negative") << "-7" << qint64(-7);
    QTest::newRow("leading blank is not a number") << " 5" << qint64(0);
    QTest::newRow("huge saturates") << "99999999999999999999999" << qint64(9223372036854775807LL);
  }
  void numbers() {
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(textToNumber(text), value);
  }

  void numberText() {
    QCOMPARE(numberToText(0), QString("0"));
    QCOMPARE(numberToText(-15), QString("-15"));
    QCOMPARE(numberToText(2147483647), QString("2147483647"));
  }

  // fromBytes reads UTF-8, takes GBK bytes that are no valid UTF-8, and stops at the first zero
  // byte, so the five bytes "ab\0cd" read as "ab"; toCrLf and fromCrLf turn LF into CR LF and
  // back.
  void bytes() {
    QCOMPARE(toBytes("阶段"), QByteArray("\xe9\x98\xb6\xe6\xae\xb5"));
    QCOMPARE(fromBytes(QByteArray("\xe9\x98\xb6\xe6\xae\xb5")), QString("阶段"));
    // GBK bytes of "钻石", as another editor saves them: not valid UTF-8
    QCOMPARE(fromBytes(QByteArray("\xd7\xea\xca\xaf")), QString("钻石"));
    QCOMPARE(fromBytes(QByteArray("ab\0cd", 5)), QString("ab"));
    QCOMPARE(toCrLf("a\nb"), QString("a\r\nb"));
    QCOMPARE(fromCrLf("a\r\nb"), QString("a\nb"));
  }

  // GBK as the system decodes it (ICU on Linux, Windows' code page 936 on Windows): the same
  // characters, and bytes that are no GBK refused rather than guessed.
  void gbk_data() {
    // A lead byte with no second byte after it, at the end or before a blank, makes the whole
    // input refused; an empty input counts as GBK and decodes to the empty text.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isGbk");
    QTest::addColumn<QString>("text");
    QTest::newRow("Chinese") << QByteArray("\xd7\xea\xca\xaf") << true << QString("钻石");
    QTest::newRow("with ASCII") << QByteArray("<ore:\xcc\xfa>") << true << QString("<ore:铁>");
    QTest::newRow("GBK's extension") << QByteArray("\x81\x40") << true << QString("丂");
    QTest::newRow("empty") << QByteArray() << true << QString();
    QTest::newRow("a lead byte at the end") << QByteArray("ab\xd7") << false << QString();
    QTest::newRow("a lead byte before a blank") << QByteArray("\xd7 a") << false << QString();
  }
  // The decoded text is compared only for rows that are GBK, since a refused row's text is not
  // specified.
  void gbk() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isGbk);
    QFETCH(QString, text);
    QString decoded;
    QCOMPARE(tf::sys::decodeGbk(bytes, decoded), isGbk);
    if (isGbk) QCOMPARE(decoded, text);
  }

  // readListLine counts from 1; an empty line in the list reads as the empty text, just like a
  // line outside the list or a list file that does not exist yet.
  void listFile() {
    test::Harness h;
    QCOMPARE(readListLine(1), QString());  // no file yet
    QVERIFY(writeListFile("a\r\n\r\nc\r\n").isEmpty());
    QCOMPARE(readWholeFile(listFilePath()), QByteArray("a\r\n\r\nc\r\n"));
    QCOMPARE(readListLines(), (QStringList{"a", "", "c"}));
    QCOMPARE(readListLine(1), QString("a"));
    QCOMPARE(readListLine(2), QString());
    QCOMPARE(readListLine(3), QString("c"));
    // outside the list: the empty text, never a read beyond it
    QCOMPARE(readListLine(0), QString());
    QCOMPARE(readListLine(-1), QString());
    QCOMPARE(readListLine(4), QString());
  }

  // A plain folder counts as portable; a bin folder under usr that has a share folder beside it
  // does not, nor does a missing folder or the empty path.
  void listFileBesideAPortableCopyOnly() {
    test::Harness h;
    const QString portable = h.path("portable");
    const QString installed = h.path("usr/bin");
    QVERIFY(QDir().mkpath(portable));
    QVERIFY(QDir().mkpath(installed));
    QVERIFY(QDir().mkpath(h.path("usr/share")));
    QVERIFY(isPortableFolder(portable));
    QVERIFY(!isPortableFolder(installed));          // installed, even when writable
    QVERIFY(!isPortableFolder(h.path("nowhere")));  // missing folder
    QVERIFY(!isPortableFolder(QString()));
  }

  // Each failing write (a missing parent folder, a folder as the target, the empty path, a path
  // under a regular file) must return a message and leave the earlier file's bytes as they were.
  void failedWriteKeepsOldFile() {
    test::Harness h;
    const QString target = h.path("keep.zs");
    QVERIFY(writeWholeFile(target, "old").isEmpty());
    QVERIFY(!writeWholeFile(h.path("missing/x.zs"), "new").isEmpty());
    QVERIFY(!writeWholeFile(h.dir.path(), "new").isEmpty());
    QVERIFY(!writeWholeFile(QString(), "new").isEmpty());
    QVERIFY(!writeWholeFile(target + "/inside", "new").isEmpty());
    QCOMPARE(readWholeFile(target), QByteArray("old"));
  }
};

QTEST_MAIN(TextServices)
#include "test_text.moc"
