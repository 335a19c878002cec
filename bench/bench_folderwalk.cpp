// Walking a scripts folder whose folders nest far deeper than the walk follows: 2,500 levels,
// each with a script, against a folder nested exactly as deep as the walk goes. The folders
// past the walk's depth are reported, not walked, so the deep folder costs no more than the
// walk's own depth, however deep it goes.

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "check/checker.h"
#include "support/benchkit.h"

using namespace tf;
using namespace tf::bench;

namespace {

constexpr int kRuns = 5;
constexpr int kDeep = 2500;

// Folders "d" nested levels deep below folder, each holding a script; a broken one at the
// bottom. Made and removed level by level from inside (the whole path is longer than the
// system takes in one name).
bool writeScript(const char* name, const char* text) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const ssize_t length = ssize_t(std::strlen(text));
  const bool written = ::write(fd, text, size_t(length)) == length;
  return ::close(fd) == 0 && written;
}

bool makeNested(const QString& folder, int levels) {
  const int back = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool made = QDir::setCurrent(folder);
  for (int i = 0; made && i < levels; ++i)
    made = ::mkdir("d", 0755) == 0 && ::chdir("d") == 0 && writeScript("a.zs", "print(1);\n");
  made = made && writeScript("broken.zs", "recipes.remove(<a:b>,,false);\n");
  made = ::fchdir(back) == 0 && made;
  ::close(back);
  return made;
}

void removeNested(const QString& folder, int levels) {
  const int back = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (!QDir::setCurrent(folder)) return;
  int depth = 0;
  while (depth < levels && ::chdir("d") == 0) ++depth;
  ::unlink("broken.zs");
  for (; depth > 0; --depth) {
    ::unlink("a.zs");
    if (::chdir("..") != 0) break;
    ::rmdir("d");
  }
  if (::fchdir(back) != 0) std::perror("fchdir");
  ::close(back);
}

}  // namespace

int main() {
  Report report("walking a scripts folder 2,500 levels deep against one as deep as the walk goes");
  QTemporaryDir deep, limit;
  if (!makeNested(deep.path(), kDeep) || !makeNested(limit.path(), check::kMaxFolderDepth)) {
    report.fail("the nested folders cannot be made");
    return report.exitCode();
  }
  std::vector<double> deepNs, limitNs;
  for (int run = 0; run < kRuns; ++run) {
    qint64 start = nowNs();
    const check::ScriptFolder d = check::walkScriptsFolder(deep.path());
    deepNs.push_back(double(nowNs() - start));
    if (d.problems.size() != 1) report.fail("the folder past the walk's depth is not reported");

    start = nowNs();
    const check::ScriptFolder l = check::walkScriptsFolder(limit.path());
    limitNs.push_back(double(nowNs() - start));
    if (!l.problems.empty() || l.files.size() != size_t(check::kMaxFolderDepth) + 1)
      report.fail("a folder as deep as the walk goes is not walked whole");
  }
  removeNested(deep.path(), kDeep);
  removeNested(limit.path(), check::kMaxFolderDepth);
  report.figure("2,500 levels", median(deepNs) / 1e6, "ms");
  report.figure("as deep as the walk goes", median(limitNs) / 1e6, "ms");
  report.ratio("2,500 levels / as deep as the walk goes", median(deepNs) / median(limitNs), 1.5);
  return report.exitCode();
}
