// Slips of the pen, for the checker's "did you mean …?" and the pack's suggestions.

#include "check/spelling.h"

#include <algorithm>
#include <cstdlib>

namespace tf::check {

// Keeps only three rows of the table: the two before the current one are needed for the swap of
// neighbours. A length gap wider than bound needs more edits than bound, so the function returns
// early. Example: "teh" against "the" with bound 1; at i = 3, j = 3 the swap test matches and
// gives prev2[1] + 1 = 0 + 1 = 1.
int editDistance(QStringView a, QStringView b, int bound) {
  const qsizetype n = a.size(), m = b.size();
  if (std::abs(n - m) > bound) return bound + 1;
  // Rows live in one buffer per thread: no allocation per candidate.
  thread_local std::vector<int> rows;
  rows.assign(size_t(3 * (m + 1)), 0);
  int* prev2 = rows.data();
  int* prev = prev2 + (m + 1);
  int* cur = prev + (m + 1);
  for (qsizetype j = 0; j <= m; ++j) prev[j] = int(j);
  for (qsizetype i = 1; i <= n; ++i) {
    cur[0] = int(i);
    int rowMin = cur[0];
    for (qsizetype j = 1; j <= m; ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      int v = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        v = std::min(v, prev2[j - 2] + 1);
      cur[j] = v;
      rowMin = std::min(rowMin, v);
    }
    // No later row can fall below this row's minimum, so once every cell passes bound the answer
    // can only be bound + 1.
    if (rowMin > bound) return bound + 1;
    // Rotates the three row pointers so the oldest row is reused as the next current one, with
    // nothing copied.
    int* oldest = prev2;
    prev2 = prev;
    prev = cur;
    cur = oldest;
  }
  return std::min(prev[m], bound + 1);
}

NearNames::NearNames(QStringView name)
    : name_(name.toString()),
      folded_(name.toString().toCaseFolded()),
      bound_(name.size() <= 1   ? 0
             : name.size() <= 3 ? 1
                                : 2) {}

void NearNames::offer(QStringView candidate) {
  // The name itself is never offered back. A case-only match gets rank 0; any other candidate is
  // measured against name_ itself, so case counts as edits there.
  if (candidate.isEmpty() || candidate == QStringView(name_)) return;
  int rank;
  const QString folded = candidate.toString().toCaseFolded();
  if (folded == folded_) {
    rank = 0;
  } else {
    rank = editDistance(name_, candidate, bound_);
    if (rank > bound_) return;
  }
  // A repeated candidate is ignored and keeps the rank it was first given.
  for (const auto& [r, n] : found_)
    if (n == candidate) return;
  found_.emplace_back(rank, candidate.toString());
}

// Only the lowest rank present is returned. For example, ranks {2, 0, 1} yield just the rank-0
// names, in the order they were offered.
QStringList NearNames::nearest(int limit) const {
  QStringList out;
  if (found_.empty()) return out;
  int best = found_.front().first;
  for (const auto& f : found_) best = std::min(best, f.first);
  for (const auto& [rank, name] : found_)
    if (rank == best && out.size() < limit) out << name;
  return out;
}

}  // namespace tf::check
