// What each system does differently with files, as the program sees it: replacing a file that is
// read-only or held open by another program, reading a file another program is writing, and paths
// with Chinese folder names, backslashes and more than Windows' 260 characters. The same tests
// run on Linux and, cross-built, on Windows (under wine); where the systems differ, each one's
// behaviour is stated.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include "forms/files.h"
#include "system/files.h"

using namespace tf;

namespace {

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// The names in folder, hidden ones too (a left-behind temporary file would show).
QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Whether a read-only file refuses writing here (the system's administrator writes anyway).
bool readOnlyBinds(const QString& folder) {
  const QString probe = folder + "/probe";
  {
    QFile f(probe);
    if (!f.open(QIODevice::WriteOnly)) return false;
  }
  QFile::setPermissions(probe, QFileDevice::ReadOwner | QFileDevice::ReadUser);
  QFile f(probe);
  const bool binds = !f.open(QIODevice::Append);
  f.close();
  QFile::setPermissions(probe, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QFile::remove(probe);
  return binds;
}

}  // namespace

class SystemFiles : public QObject {
  Q_OBJECT

 private slots:
  // A file the user made read-only keeps its bytes, the user is told why, and nothing is left
  // beside it.
  void readOnlyFileStaysWhole() {
    QTemporaryDir h;
    if (!readOnlyBinds(h.path())) QSKIP("run as the administrator: read-only files are written");
    const QString target = h.filePath("a.zs");
    QVERIFY(writeWholeFile(target, "old").isEmpty());
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    const QString failure = writeWholeFile(target, "new");
    QVERIFY2(failure.contains("没有写入权限"), qPrintable(failure));
    QCOMPARE(contents(target), QByteArray("old"));
    QCOMPARE(entries(h.path()), QStringList{"a.zs"});
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }

  // A file another program holds open: Linux replaces it (the other program keeps the old
  // bytes it opened); Windows refuses to replace a file opened without leave to delete it (as
  // the game and many editors open theirs), and then the old file stays whole and the user is
  // told that it is in use.
  void fileHeldOpen() {
    QTemporaryDir h;
    const QString target = h.filePath("a.zs");
    QVERIFY(writeWholeFile(target, "old").isEmpty());
    QFile holder(target);
    QVERIFY(holder.open(QIODevice::ReadOnly));
    const QString failure = writeWholeFile(target, "new");
    holder.close();
#ifdef Q_OS_WIN
    QVERIFY2(failure.contains("正在被使用"), qPrintable(failure));
    QCOMPARE(contents(target), QByteArray("old"));
#else
    QCOMPARE(failure, QString());
    QCOMPARE(contents(target), QByteArray("new"));
#endif
    QCOMPARE(entries(h.path()), QStringList{"a.zs"});
  }

  // A log the game is writing is read, and while the program reads it the game may still write,
  // rename and delete it (as the game does with its log at a new start).
  void logBeingWritten() {
    QTemporaryDir h;
    const QString log = h.filePath("crafttweaker.log");
    QFile game(log);
    QVERIFY(game.open(QIODevice::WriteOnly));
    QVERIFY(game.write("first line\n") > 0);
    QVERIFY(game.flush());
    QByteArray bytes;
    QCOMPARE(readRegularFile(log, bytes), QString());
    QCOMPARE(bytes, QByteArray("first line\n"));

    QFile reading(log);
    QCOMPARE(sys::openShared(reading), 0);
    QVERIFY(game.write("second line\n") > 0);
    QVERIFY(game.flush());
    game.close();
    QVERIFY(QFile::rename(log, log + ".1"));
    QCOMPARE(reading.readAll(), QByteArray("first line\nsecond line\n"));
    QVERIFY(QFile::remove(log + ".1"));
  }

  // Paths a Windows user has: a user folder with Chinese characters and a blank, backslashes
  // (Windows' own separator; on Linux a backslash is part of a name), and a path longer than 260
  // characters. The file is written, read, listed and told apart from a folder alike.
  void paths_data() {
    QTest::addColumn<QString>("relative");
    QTest::newRow("a Chinese user folder")
        << QString("Users/张三 李四/AppData/Roaming/.minecraft/scripts/a.zs");
    QString deep;
    for (int i = 0; i < 12; ++i) deep += QString("folder-number-%1-of-a-long-path/").arg(i);
    QTest::newRow("longer than 260 characters") << deep + "a.zs";
  }
  void paths() {
    QFETCH(QString, relative);
    QTemporaryDir h;
    const QString path = h.filePath(relative);
    const QString folder = QFileInfo(path).absolutePath();
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(writeWholeFile(path, "recipes;\r\n"), QString());
    QByteArray bytes;
    QCOMPARE(readRegularFile(path, bytes), QString());
    QCOMPARE(bytes, QByteArray("recipes;\r\n"));
    QCOMPARE(pathKind(path), PathKind::File);
    QCOMPARE(pathKind(folder), PathKind::Folder);
    QCOMPARE(pathKind(folder + "/nothing"), PathKind::Missing);
    sys::FolderListing listing(folder);
    QCOMPARE(listing.error(), 0);
    QString name;
    QVERIFY(listing.next(name));
    QCOMPARE(name, QString("a.zs"));
    QVERIFY(!listing.next(name));
#ifdef Q_OS_WIN
    // The same file by Windows' own separators.
    const QString native = QDir::toNativeSeparators(path);
    QCOMPARE(writeWholeFile(native, "again"), QString());
    QCOMPARE(readRegularFile(native, bytes), QString());
    QCOMPARE(bytes, QByteArray("again"));
    QCOMPARE(entries(folder), QStringList{"a.zs"});
#endif
  }

  // A typed path: Windows' backslashes are its separators; on Linux a backslash belongs to the
  // name.
  void typedPath() {
#ifdef Q_OS_WIN
    QCOMPARE(trimmedPath(" C:\\Users\\张三\\a.zs\n"), QString("C:/Users/张三/a.zs"));
    QCOMPARE(trimmedPath("\\\\server\\share\\a.zs"), QString("//server/share/a.zs"));
    QVERIFY(fileNameContains(trimmedPath("C:\\game.d\\a.zs"), "a.zs"));
    QVERIFY(!fileNameContains(trimmedPath("C:\\game.d\\a.zs"), ".d"));
#else
    QCOMPARE(trimmedPath(" a\\b.zs\n"), QString("a\\b.zs"));
#endif
  }

  // A folder is no file to read or replace, on either system.
  void folderIsNoFile() {
    QTemporaryDir h;
    QByteArray bytes;
    QCOMPARE(readRegularFile(h.path(), bytes), QString("这个路径是一个文件夹"));
    QCOMPARE(writeWholeFile(h.path(), "x"), QString("这个路径是一个文件夹"));
    QCOMPARE(sys::replaceFile(h.path(), "x"), sys::kNotRegularFile);
  }
};

QTEST_GUILESS_MAIN(SystemFiles)
#include "test_system.moc"
