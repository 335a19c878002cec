#pragma once
// Which lines of a text a line diff against an earlier text adds: the lines that are not part of
// a longest common subsequence of the two texts' lines. A line moved elsewhere is added only
// where the diff adds it. Lines are compared without the spaces at their ends (so a line break
// written "\r\n" or a changed indentation makes no line new). Qt Core only.
//
// The cost stays near linear for the edits people make: the common first and last lines are
// set aside, then the lines found in only one of the texts (surely added or removed), and the
// rest goes through Myers' diff, whose work grows with the number of edits; past a bound of
// edits the rest of the middle counts as added.

#include <QStringView>

#include <vector>

namespace tf::effects {

// One flag per line of after (index 0 is line 1; a text of n line breaks has n + 1 lines).
std::vector<bool> addedLines(QStringView before, QStringView after);

}  // namespace tf::effects
