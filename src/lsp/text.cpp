#include "lsp/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "check/parser.h"
#include "check/syntax.h"
#include "check/tokenizer.h"

namespace tf::lsp {

qint64 integerOf(const QJsonValue& value, qint64 fallback) {
  if (!value.isDouble()) return fallback;
  const double d = value.toDouble();
  if (std::isnan(d)) return fallback;
  // 2^63 is the first double past the range; converting it, or anything beyond, is undefined.
  constexpr double kLimit = 9223372036854775808.0;
  if (d >= kLimit) return std::numeric_limits<qint64>::max();
  if (d <= -kLimit) return std::numeric_limits<qint64>::min();
  return qint64(d);
}

LineIndex::LineIndex(QStringView text) : text_(text) {
  starts_.push_back(0);
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c == u'\n') {
      starts_.push_back(i + 1);
    } else if (c == u'\r') {
      if (i + 1 < n && text[i + 1] == u'\n') ++i;
      starts_.push_back(i + 1);
    }
  }
}

qsizetype LineIndex::offset(qint64 line, qint64 character) const {
  if (line < 0) return 0;
  if (line >= qint64(starts_.size())) return text_.size();
  const qsizetype start = starts_[size_t(line)];
  qsizetype end = line + 1 < qint64(starts_.size()) ? starts_[size_t(line) + 1] : text_.size();
  // The line's break is not part of it.
  if (end > start && text_[end - 1] == u'\n') --end;
  if (end > start && text_[end - 1] == u'\r') --end;
  if (character < 0) return start;
  return start + qsizetype(std::min<qint64>(character, end - start));
}

qsizetype LineIndex::offset(const QJsonValue& position) const {
  const QJsonObject p = position.toObject();
  return offset(integerOf(p.value(QLatin1String("line"))),
                integerOf(p.value(QLatin1String("character"))));
}

QJsonObject LineIndex::position(qsizetype offset) const {
  offset = std::clamp<qsizetype>(offset, 0, text_.size());
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
  const qsizetype line = qsizetype(after - starts_.begin()) - 1;
  return {{QStringLiteral("line"), double(line)},
          {QStringLiteral("character"), double(offset - starts_[size_t(line)])}};
}

QJsonObject LineIndex::range(qsizetype from, qsizetype to) const {
  return {{QStringLiteral("start"), position(from)},
          {QStringLiteral("end"), position(std::max(from, to))}};
}

namespace {

// Characters an id inside a bracket is written with (ids, metas, wildcards, blanks around ':').
bool bracketCharacter(QChar c) {
  return c.isLetterOrNumber() || c == u'_' || c == u':' || c == u'.' || c == u'-' || c == u'*' ||
         c == u'@' || c == u'/' || c == u' ' || c == u'\t';
}

// The bracket's text as the checker hands it on: blanks around ':' removed. Returns false when
// blanks separate two words, as they never do inside a bracket.
bool normalised(QStringView raw, QString& out) {
  out.clear();
  const QString trimmed = raw.toString().trimmed();
  for (qsizetype i = 0; i < trimmed.size(); ++i) {
    const QChar c = trimmed[i];
    if (c != u' ' && c != u'\t') {
      out += c;
      continue;
    }
    qsizetype j = i;
    while (j < trimmed.size() && (trimmed[j] == u' ' || trimmed[j] == u'\t')) ++j;
    const bool nextToColon =
        (!out.isEmpty() && out.back() == u':') || (j < trimmed.size() && trimmed[j] == u':');
    if (!nextToColon) return false;
    i = j - 1;
  }
  return true;
}

}  // namespace

BracketAt bracketAt(QStringView text, qsizetype offset) {
  BracketAt b;
  if (offset < 0 || offset > text.size()) return b;
  qsizetype open = offset;
  while (open > 0 && bracketCharacter(text[open - 1])) --open;
  if (open == 0 || text[open - 1] != u'<') return b;
  qsizetype end = offset;
  while (end < text.size() && bracketCharacter(text[end])) ++end;
  // Blanks at the end belong to the script, not the bracket, unless a '>' follows them.
  b.closed = end < text.size() && text[end] == u'>';
  if (!b.closed)
    while (end > offset && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
  if (!normalised(text.sliced(open, offset - open), b.typed)) return b;
  if (!normalised(text.sliced(open, end - open), b.whole)) return b;
  // "a <= b", "a < b": a comparison, not a bracket.
  if (offset > open && (text[open] == u' ' || text[open] == u'\t')) return b;
  b.found = true;
  b.start = open;
  b.end = end;
  return b;
}

namespace {

using check::SyntaxKind;
using check::Tok;

enum SymbolKind { kClass = 5, kFunction = 12, kVariable = 13, kConstant = 14 };

// A function or class whose members are being listed.
struct Open {
  QJsonObject symbol;
  QJsonArray children;
  int depth = 0;  // the token walk: the brace depth inside its body
  bool bodyStarted = false;
};

// Symbols nest at most this deep; deeper ones are listed in the deepest that holds them. An
// editor shows no more, and an answer nested deeper is more than clients (and the server's
// own writing of the answer) can take.
constexpr size_t kMaxSymbolDepth = 32;

// The symbols being listed: the top level and the functions and classes open around the place.
struct Outline {
  const LineIndex& lines;
  QJsonArray top;
  std::vector<Open> open;

  void add(const QJsonObject& symbol) {
    const size_t holder = std::min(open.size(), kMaxSymbolDepth);
    if (holder == 0)
      top.append(symbol);
    else
      open[holder - 1].children.append(symbol);
  }
  void close(qsizetype end) {
    Open o = std::move(open.back());
    open.pop_back();
    QJsonObject range = o.symbol.value(QLatin1String("range")).toObject();
    range.insert(QStringLiteral("end"), lines.position(end));
    o.symbol.insert(QStringLiteral("range"), range);
    if (!o.children.isEmpty()) o.symbol.insert(QStringLiteral("children"), o.children);
    add(o.symbol);
  }
  // From the keyword to the name; the name is the selection.
  QJsonObject symbol(const QString& name, int kind, qsizetype begin, qsizetype nameBegin,
                     qsizetype nameEnd) const {
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("kind"), kind},
                       {QStringLiteral("range"), lines.range(begin, nameEnd)},
                       {QStringLiteral("selectionRange"), lines.range(nameBegin, nameEnd)}};
  }
};

// The symbols of the file's syntax tree: its declarations wherever they stand, nested in the
// named function or class that holds them (a lambda's, a constructor's and an expansion's are
// their holder's). A loop over an explicit stack.
void treeSymbols(const check::SyntaxTree& tree, Outline& out) {
  struct Step {
    std::int32_t node;
    std::int32_t next;
    bool holds;  // a function or class symbol was opened for it
  };
  std::vector<Step> stack{{tree.root(), 0, false}};
  while (!stack.empty()) {
    Step& step = stack.back();
    const check::SyntaxTree::Range kids = tree.childrenOf(step.node);
    if (step.next < kids.size()) {
      const std::int32_t parent = step.node;
      const std::int32_t c = kids[step.next++];
      const check::SyntaxNode& n = tree[c];
      const QString name = tree.keyText(c).toString();
      bool holds = false;
      switch (n.kind) {
        case SyntaxKind::Var:
        case SyntaxKind::Global:
        case SyntaxKind::Field:
          if (n.keyLength > 0)
            out.add(out.symbol(name, n.opTok() == Tok::Var ? kVariable : kConstant, n.begin, n.key,
                               n.key + n.keyLength));
          break;
        case SyntaxKind::Function:
        case SyntaxKind::Class:
          // An expansion's function is the expansion's shape, no declaration of its own.
          if (n.keyLength > 0 && tree[parent].kind != SyntaxKind::Expansion) {
            out.open.push_back(
                {out.symbol(name, n.kind == SyntaxKind::Function ? kFunction : kClass, n.begin,
                            n.key, n.key + n.keyLength),
                 {}});
            holds = true;
          }
          break;
        default: break;
      }
      stack.push_back({c, 0, holds});
      continue;
    }
    if (step.holds) out.close(tree[step.node].end);
    stack.pop_back();
  }
}

// The symbols the tokens from a place on declare: for the part of a text the parser could not
// read (a parse error stops the tree at the statement it is in). A text the tokenizer cannot
// read on gives the symbols before that place.
void tokenSymbols(QStringView text, qsizetype from, Outline& out) {
  int depth = 0;
  qsizetype lastEnd = from;
  const auto symbol = [&](const QString& name, int kind, const check::Token& keyword,
                          const check::Token& nameToken) {
    return out.symbol(name, kind, keyword.start.offset, nameToken.start.offset,
                      nameToken.end.offset);
  };
  check::Tokenizer tokenizer(text, check::Place{from, 1, 1}, text.size(),
                             check::Tokenizer::Mode::Stock);
  try {
    for (check::Token t = tokenizer.next(false); t.type != Tok::End; t = tokenizer.next(false)) {
      lastEnd = t.end.offset;
      switch (t.type) {
        case Tok::AOpen:
          ++depth;
          if (!out.open.empty() && !out.open.back().bodyStarted && out.open.back().depth == depth)
            out.open.back().bodyStarted = true;
          break;
        case Tok::AClose:
          if (!out.open.empty() && out.open.back().bodyStarted && out.open.back().depth == depth)
            out.close(t.end.offset);
          depth = std::max(0, depth - 1);
          break;
        case Tok::Val:
        case Tok::Var:
        case Tok::Global:
        case Tok::Static: {
          const check::Token name = tokenizer.next(false);
          lastEnd = name.end.offset;
          if (name.type != Tok::Id) break;
          const bool constant = t.type != Tok::Var;
          out.add(symbol(name.text(text).toString(), constant ? kConstant : kVariable, t, name));
          break;
        }
        case Tok::Function:
        case Tok::ZenClass: {
          const check::Token name = tokenizer.next(false);
          lastEnd = name.end.offset;
          // "function(x) {...}": a function value without a name.
          if (name.type != Tok::Id) {
            if (name.type == Tok::AOpen) ++depth;
            break;
          }
          out.open.push_back({symbol(name.text(text).toString(),
                                     t.type == Tok::Function ? kFunction : kClass, t, name),
                              {},
                              depth + 1});
          break;
        }
        default: break;
      }
    }
  } catch (const check::Failure&) {
    // The symbols before the place the text cannot be read on.
  }
  while (!out.open.empty()) out.close(lastEnd);
}

}  // namespace

QJsonArray documentSymbols(QStringView text, const LineIndex& lines) {
  Outline out{lines, {}, {}};
  // The syntax tree as the parser writes it; after a parse error it holds the statements before
  // the one the error is in, and the tokens from there on give the rest.
  qsizetype from = 0;
  if (text.size() < check::SyntaxTree::kMaxText) {
    check::SyntaxTree tree;
    std::vector<check::Problem> problems;
    const bool failed =
        check::parseScript(text, nullptr, true, problems, check::Dialect::Stock, &tree).has_value();
    if (!tree.empty()) {
      treeSymbols(tree, out);
      if (!failed && tree.complete) return out.top;
      for (const std::int32_t item : tree.childrenOf(tree.root()))
        from = std::max(from, qsizetype(tree[item].end));
    }
  }
  tokenSymbols(text, from, out);
  return out.top;
}

}  // namespace tf::lsp
