// Go to definition: the declaration a name at the place stands for, as the game's compiler
// resolves it: the innermost variable, parameter, loop name or function of the file that is
// declared before the place (a file's functions and globals wherever they stand), else a
// global of another script of the folder that the game loads before (in load order). A
// member after '.' (the API's) and a name nothing declares give no location.

#include <QFile>

#include "check/parser.h"
#include "check/syntax.h"
#include "lsp/state.h"
#include "lsp/text.h"

namespace tf::lsp {

namespace {

using check::SyntaxKind;
using check::Tok;

bool wordCharacter(QChar c) { return c.isLetterOrNumber() || c.isMark() || c == u'_'; }

// The file's syntax tree (what came before a parse error); empty for a text too long for one.
void readTree(QStringView text, check::SyntaxTree& tree) {
  if (text.size() >= check::SyntaxTree::kMaxText) return;
  std::vector<check::Problem> problems;
  check::parseScript(text, nullptr, true, problems, check::Dialect::Stock, &tree);
}

// The declaration of name that is seen at offset: the one in the innermost scope around the
// place, the last declared before it. -1 when the file has none. A loop over the tree.
std::int32_t declarationAt(const check::SyntaxTree& tree, QStringView name, qsizetype offset) {
  if (tree.empty()) return -1;
  std::int32_t best = -1;
  qsizetype bestScope = -1;  // the start of the scope the best one is declared in
  struct Step {
    std::int32_t node;
    std::int32_t next;
    qsizetype scope;  // the start of the innermost scope (function, block, loop) around it
  };
  std::vector<Step> stack{{tree.root(), 0, 0}};
  while (!stack.empty()) {
    Step& step = stack.back();
    const check::SyntaxTree::Range kids = tree.childrenOf(step.node);
    if (step.next >= kids.size()) {
      stack.pop_back();
      continue;
    }
    const std::int32_t c = kids[step.next++];
    const check::SyntaxNode& n = tree[c];
    const qsizetype scope = step.scope;
    const bool fileLevel = step.node == tree.root();
    bool declares = false;
    switch (n.kind) {
      case SyntaxKind::Var:
      case SyntaxKind::Param:
      case SyntaxKind::LoopName: declares = n.key <= offset; break;
      case SyntaxKind::Global:
      case SyntaxKind::Function:
      case SyntaxKind::Class: declares = fileLevel || n.key <= offset; break;
      default: break;
    }
    if (declares && n.keyLength > 0 && tree.keyText(c) == name && scope >= bestScope) {
      best = c;
      bestScope = scope;
    }
    // Only the scopes around the place hold what is seen there.
    const bool opensScope = n.kind == SyntaxKind::Function || n.kind == SyntaxKind::Lambda ||
                            n.kind == SyntaxKind::Block || n.kind == SyntaxKind::For ||
                            n.kind == SyntaxKind::Class || n.kind == SyntaxKind::Constructor;
    if (opensScope && !(n.begin <= offset && offset <= n.end)) continue;
    stack.push_back({c, 0, opensScope ? qsizetype(n.begin) : scope});
  }
  return best;
}

QJsonObject location(const QString& uri, const check::SyntaxTree& tree, std::int32_t node,
                     QStringView text) {
  const check::SyntaxNode& n = tree[node];
  return QJsonObject{{QStringLiteral("uri"), uri},
                     {QStringLiteral("range"), LineIndex(text).range(n.key, n.key + n.keyLength)}};
}

}  // namespace

void Server::Impl::definition(const QJsonValue& id, const QJsonObject& params) {
  Doc* doc = openDoc(id, params);
  if (!doc) {
    if (!uriParam(params).isEmpty() && params.value(QLatin1String("position")).isObject())
      respond(id, QJsonValue::Null);
    return;
  }
  const QString& text = doc->text;
  const qsizetype offset = LineIndex(text).offset(params.value(QLatin1String("position")));
  qsizetype start = offset, end = offset;
  while (start > 0 && wordCharacter(text[start - 1])) --start;
  while (end < text.size() && wordCharacter(text[end])) ++end;
  qsizetype before = start;
  while (before > 0 && (text[before - 1] == u' ' || text[before - 1] == u'\t')) --before;
  if (start == end || text[start].isDigit() || (before > 0 && text[before - 1] == u'.')) {
    respond(id, QJsonValue::Null);
    return;
  }
  const QStringView name = QStringView(text).sliced(start, end - start);
  check::SyntaxTree tree;
  readTree(text, tree);
  const std::int32_t here = declarationAt(tree, name, offset);
  if (here >= 0) {
    respond(id, location(doc->uri, tree, here, text));
    return;
  }
  // A global of a script the game loads before this one.
  const Workspace* w = workspaceOf(doc->key);
  if (w) {
    const qsizetype self = w->index.value(doc->key, qsizetype(w->order.size()));
    for (qsizetype i = 0; i < self && i < qsizetype(w->order.size()); ++i) {
      const QString& path = w->order[size_t(i)];
      QString other;
      const auto known = docs.find(path);
      if (known != docs.end() && (known->second->open || known->second->read)) {
        other = known->second->text;
      } else {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxChecked) continue;
        other = check::decodeAsTheGame(f.readAll());
      }
      check::SyntaxTree otherTree;
      readTree(other, otherTree);
      if (otherTree.empty()) continue;
      for (const std::int32_t item : otherTree.childrenOf(otherTree.root())) {
        const check::SyntaxNode& n = otherTree[item];
        if (n.kind == SyntaxKind::Global && n.opTok() == Tok::Global &&
            otherTree.keyText(item) == name) {
          respond(id, location(uriOf(path), otherTree, item, other));
          return;
        }
      }
    }
  }
  respond(id, QJsonValue::Null);
}

}  // namespace tf::lsp
