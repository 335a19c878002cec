#include "effects/linediff.h"

#include <QHash>

#include <algorithm>

namespace tf::effects {

namespace {

// Past this many edits between the common lines of the two texts, the diff stops looking.
constexpr int kMaxEdits = 1000;

std::vector<QStringView> linesOf(QStringView text) {
  std::vector<QStringView> out;
  qsizetype from = 0;
  while (true) {
    const qsizetype nl = text.indexOf(u'\n', from);
    out.push_back(text.sliced(from, (nl < 0 ? text.size() : nl) - from).trimmed());
    if (nl < 0) break;
    from = nl + 1;
  }
  return out;
}

// Marks the elements of b that are part of a longest common subsequence with a (Myers' greedy
// diff, walking back through the furthest reaches kept for each number of edits). False when
// more than kMaxEdits edits are needed.
bool commonOf(const std::vector<int>& a, const std::vector<int>& b, std::vector<bool>& inCommon) {
  const int n = int(a.size()), m = int(b.size());
  const int bound = std::min(n + m, kMaxEdits);
  // v[k] for diagonals k in [-bound - 1, bound + 1].
  const int offset = bound + 1;
  std::vector<int> v(size_t(2 * bound + 3), 0);
  // trace[d]: v over [-d - 1, d + 1] as it was before the pass with d edits.
  std::vector<std::vector<int>> trace;
  const auto at = [&](int k) -> int& { return v[size_t(k + offset)]; };
  for (int d = 0; d <= bound; ++d) {
    trace.emplace_back(v.begin() + (offset - d - 1), v.begin() + (offset + d + 2));
    for (int k = -d; k <= d; k += 2) {
      int x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
      int y = x - k;
      while (x < n && y < m && a[size_t(x)] == b[size_t(y)]) ++x, ++y;
      at(k) = x;
      if (x < n || y < m) continue;
      // Back from the end: the diagonal run of each pass is common.
      int cx = n, cy = m;
      for (int e = d; e >= 0; --e) {
        const std::vector<int>& was = trace[size_t(e)];
        const auto prior = [&](int kk) { return was[size_t(kk + e + 1)]; };
        const int ck = cx - cy;
        const int pk = (ck == -e || (ck != e && prior(ck - 1) < prior(ck + 1))) ? ck + 1 : ck - 1;
        const int px = prior(pk), py = px - pk;
        while (cx > px && cy > py) {
          --cx, --cy;
          // Never past either text, and only lines that are the same.
          if (cx < 0 || cy < 0 || cx >= n || cy >= m || a[size_t(cx)] != b[size_t(cy)])
            return false;
          inCommon[size_t(cy)] = true;
        }
        cx = px, cy = py;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<bool> addedLines(QStringView before, QStringView after) {
  const std::vector<QStringView> old = linesOf(before), now = linesOf(after);
  std::vector<bool> added(now.size(), false);
  // The common first and last lines.
  size_t head = 0;
  while (head < old.size() && head < now.size() && old[head] == now[head]) ++head;
  size_t tail = 0;
  while (tail < old.size() - head && tail < now.size() - head &&
         old[old.size() - 1 - tail] == now[now.size() - 1 - tail])
    ++tail;
  // The middles as numbers, one per distinct line; a line of only one middle is surely added or
  // removed, and no longest common subsequence holds it.
  QHash<QStringView, int> ids;
  std::vector<int> a, b;
  std::vector<size_t> bLine;
  for (size_t i = head; i < old.size() - tail; ++i)
    if (!ids.contains(old[i])) ids.insert(old[i], int(ids.size()));
  QHash<int, bool> inNew;
  for (size_t i = head; i < now.size() - tail; ++i) {
    const auto it = ids.constFind(now[i]);
    if (it == ids.cend()) {
      added[i] = true;
      continue;
    }
    b.push_back(*it);
    bLine.push_back(i);
    inNew.insert(*it, true);
  }
  for (size_t i = head; i < old.size() - tail; ++i) {
    const int id = ids.value(old[i]);
    if (inNew.contains(id)) a.push_back(id);
  }
  std::vector<bool> inCommon(b.size(), false);
  if (!commonOf(a, b, inCommon)) inCommon.assign(b.size(), false);
  for (size_t j = 0; j < b.size(); ++j)
    if (!inCommon[j]) added[bLine[j]] = true;
  return added;
}

}  // namespace tf::effects
