// Scripts and files made to hurt, each at the size that once cost minutes or gigabytes, checked
// by the program as a pack's CI runs it ("tessaform --check --pack GAME FILE", a process of its
// own) against a pack of 100,000 items and 200,000 recipes with an ore name of 2,000 members.
// Each case's time is held against three times a one-line script's with the same pack plus ten
// times a plain "--check" of the same file, and its peak memory against three times the one-line
// script's. Then the same check of 50 unknown ids against 50 known ones at 1,000,000 items.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/benchkit.h"
#include "support/packlog.h"

extern char** environ;

using namespace tf;
using namespace tf::bench;

namespace {

constexpr int kRuns = 3;
constexpr int kRecipes = 200'000;
constexpr int kOreMembers = 2'000;

struct Run {
  double ns = 0;
  qint64 peak = 0;  // bytes
  int exitCode = -1;
};

// Runs the program with the arguments, its output thrown away: wall time and peak memory.
Run runProgram(const QStringList& args) {
  // The program built with this benchmark, or another one named by TESSAFORM_BINARY.
  const QByteArray program = qEnvironmentVariableIsSet("TESSAFORM_BINARY")
                                 ? qgetenv("TESSAFORM_BINARY")
                                 : QByteArray(TESSAFORM_BINARY);
  std::vector<QByteArray> bytes{program};
  for (const QString& a : args) bytes.push_back(QFile::encodeName(a));
  std::vector<char*> argv;
  for (QByteArray& b : bytes) argv.push_back(b.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Run run;
  const qint64 start = nowNs();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return run;
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.ns = double(nowNs() - start);
  run.peak = qint64(usage.ru_maxrss) << 10;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The median time and the largest peak of kRuns runs.
Run measure(const QStringList& args) {
  std::vector<double> times;
  Run out;
  for (int r = 0; r < kRuns; ++r) {
    const Run run = runProgram(args);
    times.push_back(run.ns);
    out.peak = std::max(out.peak, run.peak);
    out.exitCode = run.exitCode;
  }
  out.ns = median(times);
  return out;
}

QByteArray item(int i) { return "<minecraft:material_" + QByteArray::number(i % 6000) + '>'; }

// The ore name of many members, then the recipe list: shaped grids of items, no two alike,
// some of them members of the ore name, every tenth with the ore name itself in a slot.
QByteArray oreAndRecipes() {
  QByteArray text = "Ore entries for <ore:many> :\n";
  for (int k = 0; k < kOreMembers; ++k) text += "-" + item(k * 3) + "\n";
  text += "Recipes:\n";
  for (int i = 0; i < kRecipes; ++i) {
    const QByteArray slot = i % 10 == 0 ? QByteArray("<ore:many>") : item(i * 7);
    text += "recipes.addShaped(\"mod" + QByteArray::number(i % 300) + ":r" + QByteArray::number(i) +
            "\", " + item(i) + ", [[" + slot + ", " + item(i / 6000 * 7 + 1) + "], [" + item(i) +
            ", null]]);\n";
  }
  return text;
}

struct Case {
  const char* name;
  QByteArray text;
};

std::vector<Case> cases() {
  std::vector<Case> out;
  out.push_back({"1. a range too long inside a loop",
                 "for i in 0 .. 1000 { for j in 0 .. 2000000000 { } }\n"});
  out.push_back(
      {"1. 200 ranges too long", QByteArray("for j in 0 .. 2000000000 { }\n").repeated(200)});
  out.push_back(
      {"2. 200 nested followed loops",
       QByteArray("for i in 0 .. 100000 { ").repeated(200) + QByteArray(200, '}') + '\n'});
  out.push_back({"3. a text doubled to 2^19, held 1,000 times",
                 "var s = \"a\";\nfor i in 0 .. 19 { s += s; }\nvar a = [s];\n" +
                     QByteArray("a += s + s;\n").repeated(1000)});
  out.push_back(
      {"4. a = [a] 200,000 times", "var a = [1];\n" + QByteArray("a = [a];\n").repeated(200000)});
  QByteArray vals;
  for (int i = 0; i < 40000; ++i) {
    vals += "val v" + QByteArray::number(i) + " = " +
            (i == 0 ? item(1) : "v" + QByteArray::number(i / 2)) + ";\n";
    if (i % 100 == 99) vals += "recipes.remove(v" + QByteArray::number(i) + ");\n";
  }
  out.push_back({"5. 40,000 vals and their uses", vals});
  out.push_back({"6. a 2,000-line if in a followed loop",
                 "for i in 0 .. 100000 {\nif (i == 0) {\n" +
                     QByteArray("recipes.remove(<minecraft:material_1>);\n").repeated(2000) +
                     "}\n}\n"});
  QByteArray grids;
  for (int i = 0; i < 20000; ++i)
    grids += "recipes.addShaped(\"n" + QByteArray::number(i) + "\", " + item(i) + ", [[" + item(i) +
             ", " + item(i / 7) + "], [" + item(i / 49) + ", null]]);\n";
  out.push_back({"7. 20,000 distinct addShaped lines", grids});
  out.push_back({"8. removeByInput of 2,000 members", "recipes.removeByInput(<ore:many>);\n"});
  out.push_back(
      {"8. addShaped and addShapeless of 2,000 members",
       "recipes.addShaped(\"x\", <minecraft:material_1>, [[<ore:many>, <ore:many>], "
       "[<ore:many>, null]]);\n"
       "recipes.addShapeless(\"y\", <minecraft:material_1>, [<ore:many>, <ore:many>]);\n"});
  out.push_back({"10. a removal of nothing in a long loop",
                 "for i in 0 .. 13227 { recipes.remove(<minecraft:nothing_here>); }\n"});
  return out;
}

// A log of the item list only: count items of seven mods, sixteen metas each.
bool writeItems(const QString& game, int count) {
  QDir().mkpath(game + QStringLiteral("/scripts"));
  QFile f(game + QStringLiteral("/crafttweaker.log"));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QByteArray piece = "List of all registered Items:\n\"REGISTRY_NAME\",\"DISPLAY_NAME\"\n";
  for (int i = 0; i < count; ++i) {
    piece += "\"<mod" + QByteArray::number(i % 7) + ":m" + QByteArray::number(i / 16);
    if (i % 16) piece += ':' + QByteArray::number(i % 16);
    piece += ">\",\"N " + QByteArray::number(i) + "\"\n";
    if (piece.size() > (1 << 20)) {
      if (f.write(piece) != piece.size()) return false;
      piece.clear();
    }
  }
  piece +=
      "A total of " + QByteArray::number(count) + " unique Items registered by CraftTweaker.\n";
  // dated a minute back, as a finished game's log is (see main)
  return f.write(piece) == piece.size() && f.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                                         QFileDevice::FileModificationTime);
}

bool writeFile(const QString& path, const QByteArray& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  Report report("hostile scripts and files: time and memory against a one-line script");
  QTemporaryDir dir;
  // The lists the program keeps between runs go to this run's own folder.
  qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
  const QString game = dir.filePath(QStringLiteral("game"));
  if (writeLargePack(game) < 0) {
    report.fail("could not write the log");
    return report.exitCode();
  }
  {
    const QByteArray more = oreAndRecipes();
    QFile log(game + QStringLiteral("/crafttweaker.log"));
    if (!log.open(QIODevice::Append) || log.write(more) != more.size()) {
      report.fail("could not write the recipe list");
      return report.exitCode();
    }
    // A log changed within the last second is one the game may still be writing: its last
    // copies would not be taken, and the first runs would read no recipes at all.
    log.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
  }
  const QString one = dir.filePath(QStringLiteral("one.zs"));
  writeFile(one, "recipes.remove(<minecraft:material_1>);\n");
  const Run base = measure({"--check", "--pack", game, one});
  if (base.exitCode < 0) {
    report.fail("the program did not run");
    return report.exitCode();
  }
  report.figure("one-line script with the pack: time", base.ns / 1e6, "ms");
  report.figure("one-line script with the pack: peak memory", double(base.peak) / (1 << 20), "MiB");

  std::vector<std::pair<QByteArray, QString>> files;
  int n = 0;
  for (const Case& c : cases()) {
    const QString path = dir.filePath(QStringLiteral("case%1.zs").arg(n++));
    if (!writeFile(path, c.text)) {
      report.fail("could not write a script");
      return report.exitCode();
    }
    files.emplace_back(c.name, path);
  }
  // A script that is a link to a file of the system that never ends.
  const QString endless = dir.filePath(QStringLiteral("endless.zs"));
  if (QFile::link(QStringLiteral("/proc/self/pagemap"), endless))
    files.emplace_back("9. a .zs linked to /proc/self/pagemap", endless);
  else
    report.skip("no link to /proc/self/pagemap");

  for (const auto& [name, path] : files) {
    const Run hostile = measure({"--check", "--pack", game, path});
    const Run plain = measure({"--check", path});
    if (hostile.exitCode < 0 || hostile.exitCode > 2) {
      report.fail((name + ": the check crashed").constData());
      continue;
    }
    report.figure((name + ": time").constData(), hostile.ns / 1e6, "ms");
    report.figure((name + ": plain --check time").constData(), plain.ns / 1e6, "ms");
    report.figure((name + ": peak memory").constData(), double(hostile.peak) / (1 << 20), "MiB");
    report.ratio((name + ": time / (3x one line + 10x plain)").constData(),
                 hostile.ns / (3 * base.ns + 10 * plain.ns), 1.0);
    report.ratio((name + ": peak memory / one line's").constData(),
                 double(hostile.peak) / double(std::max<qint64>(1, base.peak)), 3.0);
  }

  // Suggestions at 1,000,000 items: the whole check of 50 unknown ids against 50 known ones.
  const QString large = dir.filePath(QStringLiteral("large"));
  constexpr int kItems = 1'000'000;
  if (!writeItems(large, kItems)) {
    report.fail("could not write the large log");
    return report.exitCode();
  }
  QByteArray known, unknown;
  for (int i = 0; i < 50; ++i) {
    const int k = (i * 19'997) % kItems;
    const QByteArray id = "mod" + QByteArray::number(k % 7) + ":m" + QByteArray::number(k / 16) +
                          (k % 16 ? ':' + QByteArray::number(k % 16) : QByteArray());
    known += "recipes.remove(<" + id + ">);\n";
    QByteArray wrong = id;
    wrong.insert(wrong.indexOf(':') + 2, 'x');  // a slip inside the name, the mod kept
    unknown += "recipes.remove(<" + wrong + ">);\n";
  }
  const QString knownScript = dir.filePath(QStringLiteral("known.zs"));
  const QString unknownScript = dir.filePath(QStringLiteral("unknown.zs"));
  writeFile(knownScript, known);
  writeFile(unknownScript, unknown);
  const Run withKnown = measure({"--check", "--pack", large, knownScript});
  const Run withUnknown = measure({"--check", "--pack", large, unknownScript});
  if (withKnown.exitCode != 0 || withUnknown.exitCode != 1)
    report.fail("the checks did not judge the ids");
  report.figure("1,000,000 items: 50 known ids", withKnown.ns / 1e6, "ms");
  report.figure("1,000,000 items: 50 unknown ids", withUnknown.ns / 1e6, "ms");
  report.ratio("1,000,000 items: 50 unknown ids / 50 known ids, whole process",
               withUnknown.ns / withKnown.ns, 2.0);
  return report.exitCode();
}
