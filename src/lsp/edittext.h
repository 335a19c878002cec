#pragma once
// A document's text while the editor changes it by ranges: held in pieces that each know their
// line breaks, so that a change finds its place and is made at a cost of about a piece and a
// walk over the pieces, never a copy or a new line index of the whole text. A change message
// of many thousand ranged edits to a large document stays as quick as its size. Lines are ended
// by LF, CR LF or a lone CR; places are UTF-16 offsets, as in LineIndex. Qt Core only.

#include <QString>
#include <QStringView>

#include <vector>

namespace tf::lsp {

class EditText {
 public:
  void setText(QStringView text);
  QString text() const;
  qsizetype size() const { return size_; }

  // The offset of a position; a character past its line's end means the line's end, a line
  // past the last the text's end (as LineIndex::offset).
  qsizetype offset(qint64 line, qint64 character) const;
  // Replaces the text from one offset to another (clamped to the text) with the given one.
  void replace(qsizetype from, qsizetype to, QStringView text);

 private:
  struct Piece {
    QString text;
    qsizetype breaks = 0;  // line breaks in it; a CR LF pair is never split between pieces
  };
  // The piece holding an offset and the offset inside it (at a piece's end for the text's end).
  std::pair<size_t, qsizetype> locate(qsizetype offset) const;
  void insertPieces(size_t at, QStringView text);
  void mendBoundary(size_t left);  // keeps a CR LF pair at the boundary after piece left whole

  std::vector<Piece> pieces_;
  qsizetype size_ = 0;
};

}  // namespace tf::lsp
