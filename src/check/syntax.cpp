#include "check/syntax.h"

#include <utility>

#include "check/tokenizer.h"

namespace tf::check {

namespace {

constexpr const char* kKindNames[] = {
    "File",      "Import",      "Global",   "Function", "Param", "Class", "Field",    "Constructor",
    "Expansion", "Block",       "Return",   "Var",      "If",    "For",   "LoopName", "While",
    "Version",   "Break",       "Continue", "ExprStmt", "Name",  "Int",   "Float",    "String",
    "Bool",      "Null",        "Bracket",  "Template", "Array", "Map",   "Lambda",   "Unary",
    "Binary",    "Conditional", "Assign",   "Member",   "Index", "Call",  "Cast",     "Range",
    "Type",      "TypeArray",   "TypeMap",
};
static_assert(std::size(kKindNames) == size_t(SyntaxKind::TypeMap) + 1);

constexpr int kIndentedDepth = 64;

}  // namespace

const char* syntaxKindName(SyntaxKind kind) { return kKindNames[size_t(kind)]; }

SyntaxPlace SyntaxTree::placeOf(qsizetype offset) const {
  SyntaxPlace place;
  qsizetype lineStart = 0;
  const qsizetype stop = std::min(offset, source.size());
  for (qsizetype i = 0; i < stop; ++i) {
    if (source[i] == u'\n') {
      ++place.line;
      lineStart = i + 1;
    }
  }
  place.column = int(offset - lineStart) + 1;
  return place;
}

QString dumpSyntax(const SyntaxTree& tree) {
  QString out;
  if (tree.empty()) return out;
  // (node, depth), children pushed in reverse so that they come out in order
  std::vector<std::pair<std::int32_t, int>> stack{{tree.root(), 0}};
  while (!stack.empty()) {
    const auto [node, depth] = stack.back();
    stack.pop_back();
    const SyntaxNode& n = tree[node];
    // deeper than a real script nests, the depth is written as a number: the indentation of a
    // long chain would grow as its square
    if (depth <= kIndentedDepth)
      out += QString(depth * 2, u' ');
    else
      out += QStringLiteral("%1| ").arg(depth);
    out += QLatin1String(syntaxKindName(n.kind));
    if (n.keyLength > 0) out += u' ' + shownOnOneLine(tree.keyText(node));
    out += u'\n';
    const SyntaxTree::Range kids = tree.childrenOf(node);
    for (std::int32_t i = kids.size(); i-- > 0;) stack.emplace_back(kids[i], depth + 1);
  }
  return out;
}

}  // namespace tf::check
