#pragma once
// The parser behind checkText(): reads a script as the game's parser does.

#include <QStringView>

#include <optional>
#include <vector>

#include "check/checker.h"
#include "check/tokenizer.h"

namespace tf::check {

class SyntaxTree;

// Parses the text; problems that do not stop the game (brackets) are appended to problems,
// and the parse error, if any, is returned. With a tree, writes the file's syntax tree into it
// (check/syntax.h) as it reads; the verdict is the same either way.
std::optional<Problem> parseScript(QStringView text, const BracketResolver* resolver,
                                   bool ignoreBracketErrors, std::vector<Problem>& problems,
                                   Dialect dialect = Dialect::Stock, SyntaxTree* tree = nullptr);

// The binary operators by level, as the game's parser reads them: a higher level binds tighter;
// 0 for a token that is no binary operator. The comparisons share kCompareLevel, and a
// comparison takes one operator only. A range ("a .. b", "a to b") and instanceof are no
// binary operators: they are read after their left operand, and a range takes the whole
// expression that follows.
int binaryLevel(Tok t);
inline constexpr int kCompareLevel = 6;

// What the file's preprocessor lines (#priority, #norun, …) say.
FileFacts readFacts(QStringView text);

}  // namespace tf::check
