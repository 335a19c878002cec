#pragma once
// Slips of the pen: how far one name is from another, and the names of a list a script most
// likely meant when it wrote one that does not exist ("did you mean …?"). Qt Core only.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace tf::check {

// Edit distance (insertions, deletions, substitutions, swaps of neighbours) when at most
// bound, else bound + 1.
int editDistance(QStringView a, QStringView b, int bound);

// The names offered that are a slip from a name: the same but for case, or one or two edits
// from it (one for a name of two or three characters, which two edits make into almost any
// other short name; none for a name of one). The nearest are kept: a name differing only in
// case before one edit, before two.
class NearNames {
 public:
  explicit NearNames(QStringView name);
  void offer(QStringView candidate);
  // The nearest names, each once, in the order offered, at most `limit`.
  QStringList nearest(int limit = 3) const;
  bool isEmpty() const { return found_.empty(); }

 private:
  QString name_;
  QString folded_;
  int bound_;
  std::vector<std::pair<int, QString>> found_;  // by rank: 0 case only, then the distance
};

}  // namespace tf::check
