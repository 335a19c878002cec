#pragma once
// Places in a document as the protocol names them (line and UTF-16 character, lines ended by
// LF, CR LF or a lone CR) and as the program holds them (UTF-16 offsets), and what the editor
// features read from a document: the bracket at a place and the names a script declares.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringView>

#include <vector>

namespace tf::lsp {

// A number of the protocol (a line, a character, a version) as an integer: a value beyond the
// 64-bit range is the largest (or smallest) there is, one that is no number is fallback.
qint64 integerOf(const QJsonValue& value, qint64 fallback = 0);

class LineIndex {
 public:
  explicit LineIndex(QStringView text);
  // The offset of a position; a character past its line's end means the line's end, a line
  // past the last the text's end.
  qsizetype offset(qint64 line, qint64 character) const;
  qsizetype offset(const QJsonValue& position) const;
  QJsonObject position(qsizetype offset) const;
  QJsonObject range(qsizetype from, qsizetype to) const;

 private:
  QStringView text_;
  std::vector<qsizetype> starts_;  // each line's first offset
};

// The text between '<' and '>' around a place, when the place is inside a bracket.
struct BracketAt {
  bool found = false;
  qsizetype start = 0;  // just after '<'
  qsizetype end = 0;    // at '>' (or the end of what could still be the bracket)
  bool closed = false;  // a '>' ends it
  QString typed;        // from start to the place, blanks around ':' removed
  QString whole;        // from start to end, blanks around ':' removed
};
BracketAt bracketAt(QStringView text, qsizetype offset);

// The script's val/var/global/static names, functions and zenClasses as document symbols,
// nested in the function or class that declares them, read from the script's syntax tree; past
// a parse error, from the tokens (a text the tokenizer cannot read on gives the symbols before
// that place). Symbols nested deeper than 32 are listed as children of the 32nd.
QJsonArray documentSymbols(QStringView text, const LineIndex& lines);

}  // namespace tf::lsp
