// The pack's script API read from its mods folder: 300 generated jars, most of whose classes
// carry no ZenScript annotation (as in real mods), against inflating every class entry of the
// same jars with zlib; a second start with nothing changed against the first; the memory the
// API holds against the same API read from the game's dump. All in one run.
//
// Each jar holds CraftTweaker's classes without script annotations (a mod's ordinary code,
// under a package of its own) and the test mod's script classes; its entries are copied
// compressed as they are, so generating the jars costs little beside reading them.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include "pack/api.h"
#include "pack/jarapi.h"
#include "pack/pack.h"
#include "support/benchkit.h"

using namespace tf;
using namespace tf::bench;

namespace {

constexpr int kJars = 300;
constexpr int kRuns = 3;

struct RawEntry {
  QByteArray name, data;
  unz_file_info64 info{};
};

// Every entry of a jar, compressed as it is stored.
std::vector<RawEntry> rawEntries(const QString& path) {
  std::vector<RawEntry> out;
  unzFile z = unzOpen64(QFile::encodeName(path).constData());
  if (!z) qFatal("cannot open %s", qPrintable(path));
  for (int s = unzGoToFirstFile(z); s == UNZ_OK; s = unzGoToNextFile(z)) {
    RawEntry e;
    char name[1024];
    unzGetCurrentFileInfo64(z, &e.info, name, sizeof name, nullptr, 0, nullptr, 0);
    e.name = name;
    int method = 0, level = 0;
    unzOpenCurrentFile2(z, &method, &level, 1);
    e.data.resize(qsizetype(e.info.compressed_size));
    unzReadCurrentFile(z, e.data.data(), unsigned(e.data.size()));
    unzCloseCurrentFile(z);
    out.push_back(std::move(e));
  }
  unzClose(z);
  return out;
}

void writeJar(const QString& path, const std::vector<const RawEntry*>& entries,
              const QByteArray& prefix) {
  zipFile z = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
  for (const RawEntry* e : entries) {
    zip_fileinfo info{};
    const QByteArray name =
        e->name.endsWith(".class") && !e->name.startsWith("testmod/") ? prefix + e->name : e->name;
    zipOpenNewFileInZip2_64(z, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                            int(e->info.compression_method), 0, 1, 0);
    zipWriteInFileInZip(z, e->data.constData(), unsigned(e->data.size()));
    zipCloseFileInZipRaw64(z, e->info.uncompressed_size, uLong(e->info.crc));
  }
  zipClose(z, nullptr);
}

// The floor: every class entry of the jars read raw and inflated with zlib.
double inflateAll(const QStringList& jars, qint64& bytes) {
  const qint64 start = nowNs();
  bytes = 0;
  QByteArray raw, out;
  for (const QString& path : jars) {
    unzFile z = unzOpen64(QFile::encodeName(path).constData());
    for (int s = unzGoToFirstFile(z); s == UNZ_OK; s = unzGoToNextFile(z)) {
      unz_file_info64 info{};
      char name[1024];
      unzGetCurrentFileInfo64(z, &info, name, sizeof name, nullptr, 0, nullptr, 0);
      if (!QByteArrayView(name).endsWith(".class")) continue;
      int method = 0, level = 0;
      unzOpenCurrentFile2(z, &method, &level, 1);
      raw.resize(qsizetype(info.compressed_size));
      unzReadCurrentFile(z, raw.data(), unsigned(raw.size()));
      unzCloseCurrentFile(z);
      out.resize(qsizetype(info.uncompressed_size));
      if (method == Z_DEFLATED) {
        z_stream st{};
        inflateInit2(&st, -15);
        st.next_in = reinterpret_cast<Bytef*>(raw.data());
        st.avail_in = uInt(raw.size());
        st.next_out = reinterpret_cast<Bytef*>(out.data());
        st.avail_out = uInt(out.size());
        inflate(&st, Z_FINISH);
        inflateEnd(&st);
        bytes += qint64(st.total_out);
      } else {
        bytes += raw.size();
      }
    }
    unzClose(z);
  }
  return double(nowNs() - start);
}

}  // namespace

int main(int argc, char** argv) {
  headlessUnlessChosen();
  QCoreApplication app(argc, argv);
  Report report("script API from the mods folder: 300 jars, kept between starts");
  QTemporaryDir dir;
  const QString data = QStringLiteral(TESSAFORM_TEST_DATA);
  const std::vector<RawEntry> craftTweaker = rawEntries(data + "/jars/crafttweaker-script-api.jar");
  const std::vector<RawEntry> testMod = rawEntries(data + "/jars/testmod.jar");
  // A mod's ordinary code: CraftTweaker's classes without script annotations or @Mod.
  std::vector<const RawEntry*> entries;
  for (const RawEntry& e : craftTweaker) {
    if (!e.name.endsWith(".class")) continue;
    QByteArray bytes(qsizetype(e.info.uncompressed_size), 0);
    z_stream st{};
    inflateInit2(&st, -15);
    st.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e.data.constData()));
    st.avail_in = uInt(e.data.size());
    st.next_out = reinterpret_cast<Bytef*>(bytes.data());
    st.avail_out = uInt(bytes.size());
    inflate(&st, Z_FINISH);
    inflateEnd(&st);
    if (!bytes.contains("annotations/Zen") && !bytes.contains("fml/common/Mod;"))
      entries.push_back(&e);
  }
  for (const RawEntry& e : testMod) entries.push_back(&e);
  const QString game = dir.filePath("game");
  QDir().mkpath(game + "/mods");
  QStringList jars;
  for (int i = 0; i < kJars; ++i) {
    const QString path = game + QStringLiteral("/mods/mod%1.jar").arg(i, 3, 10, QChar(u'0'));
    writeJar(path, entries, "mod" + QByteArray::number(i) + "/");
    jars.append(path);
  }
  qint64 jarBytes = 0;
  for (const QString& j : jars) jarBytes += QFileInfo(j).size();

  std::vector<double> floor, first, second;
  qint64 inflated = 0;
  std::shared_ptr<const check::ScriptApi> api;
  for (int run = 0; run < kRuns; ++run) {
    floor.push_back(inflateAll(jars, inflated));
    const QString keep = dir.filePath(QStringLiteral("kept%1").arg(run));
    qint64 start = nowNs();
    pack::ModsReading reading = pack::readModsFolder(game, keep, nullptr, {});
    check::ScriptApi built = pack::buildJarApi(*reading.jars);
    first.push_back(double(nowNs() - start));
    if (reading.jarsOpened != kJars || !built.types.contains("mods.testmod.Machine"))
      report.fail("the first reading did not read every jar");
    start = nowNs();
    reading = pack::readModsFolder(game, keep, nullptr, {});
    built = pack::buildJarApi(*reading.jars);
    second.push_back(double(nowNs() - start));
    if (reading.jarsOpened != 0) report.fail("the second start opened a jar");
  }
  report.figure("jars", kJars, "");
  report.figure("jars' size", double(jarBytes) / (1 << 20), "MiB");
  report.figure("class bytes inflated", double(inflated) / (1 << 20), "MiB");
  report.figure("inflating every class entry (zlib)", median(floor) / 1e6, "ms");
  report.figure("reading the API, first start", median(first) / 1e6, "ms");
  report.figure("reading the API, second start", median(second) / 1e6, "ms");
  report.ratio("first start / inflating every class", median(first) / median(floor), 1.5);
  report.ratio("second start / first start", median(second) / median(first), 0.05);

  // Memory: CraftTweaker's API from its jar against the same API from the game's dump.
  std::vector<std::shared_ptr<const pack::JarContents>> ct{
      std::make_shared<const pack::JarContents>(
          pack::readJar(data + "/jars/crafttweaker-script-api.jar"))};
  const check::ScriptApi fromJar = pack::buildJarApi(ct);
  QFile log(data + "/api/game/crafttweaker.log");
  if (!log.open(QIODevice::ReadOnly)) qFatal("no sample log");
  const pack::SnapshotPtr s = pack::readLog(log, log.size());
  const double jarHeld = double(pack::heldBytes(fromJar));
  const double dumpHeld = double(pack::heldBytes(*s->api()));
  report.figure("API held, from the jar", jarHeld / (1 << 20), "MiB");
  report.figure("API held, from the dump", dumpHeld / (1 << 20), "MiB");
  report.ratio("API held: jar / dump", jarHeld / dumpHeld, 2.0);
  return report.exitCode();
}
