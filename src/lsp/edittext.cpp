/*
 * Holds a text as a vector of pieces, each at most kPiece long (one more for a CR LF pair) and
 * carrying its break count, with size_ tracking the total length. setText and replace both build
 * pieces through insertPieces. replace cuts out the pieces an edit spans, splices the new text
 * into what remains of them, and mends CR LF pairs at the new boundaries. offset walks the
 * per-piece break counts to reach a line, then walks that line's characters.
 */
#include "lsp/edittext.h"

#include <algorithm>

namespace tf::lsp {

namespace {

// Pieces are made at most this long (one more to keep a CR LF pair together).
constexpr qsizetype kPiece = 2048;

bool isBreak(QChar c) { return c == u'\n' || c == u'\r'; }

// Counts CR LF as one break and a lone CR or LF as one each, so "a\r\nb\rc\n" gives 3.
qsizetype countBreaks(QStringView text) {
  qsizetype n = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n') {
      ++n;
    } else if (text[i] == u'\r') {
      ++n;
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    }
  }
  return n;
}

}  // namespace

void EditText::setText(QStringView text) {
  pieces_.clear();
  size_ = 0;
  insertPieces(0, text);
}

QString EditText::text() const {
  QString out;
  out.reserve(size_);
  for (const Piece& p : pieces_) out += p.text;
  return out;
}

void EditText::insertPieces(size_t at, QStringView text) {
  std::vector<Piece> made;
  for (qsizetype start = 0; start < text.size();) {
    qsizetype length = std::min(kPiece, text.size() - start);
    // If the cut falls between a CR and an LF, the LF is taken too: with CR at index 2047 and LF
    // at 2048, the piece is 2049 long.
    if (start + length < text.size() && text[start + length - 1] == u'\r' &&
        text[start + length] == u'\n')
      ++length;
    const QStringView part = text.sliced(start, length);
    made.push_back({part.toString(), countBreaks(part)});
    start += length;
  }
  size_ += text.size();
  pieces_.insert(pieces_.begin() + qsizetype(at), std::make_move_iterator(made.begin()),
                 std::make_move_iterator(made.end()));
}

// An offset on a boundary belongs to the next piece's start, and the last piece takes any offset
// up to its end: for sizes 2048 and 100, offset 2048 gives (1,0) and 2148 gives (1,100).
std::pair<size_t, qsizetype> EditText::locate(qsizetype offset) const {
  qsizetype before = 0;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    const qsizetype size = pieces_[i].text.size();
    if (offset < before + size || i + 1 == pieces_.size())
      return {i, std::clamp<qsizetype>(offset - before, 0, size)};
    before += size;
  }
  return {0, 0};
}

void EditText::mendBoundary(size_t left) {
  if (left + 1 >= pieces_.size()) return;
  Piece& a = pieces_[left];
  Piece& b = pieces_[left + 1];
  if (a.text.isEmpty() || b.text.isEmpty() || !a.text.endsWith(u'\r') || !b.text.startsWith(u'\n'))
    return;
  // "\r" + "\n" were two breaks, are one now.
  a.text += u'\n';
  b.text.remove(0, 1);
  b.breaks = countBreaks(b.text);
  if (b.text.isEmpty()) pieces_.erase(pieces_.begin() + qsizetype(left) + 1);
}

void EditText::replace(qsizetype from, qsizetype to, QStringView text) {
  from = std::clamp<qsizetype>(from, 0, size_);
  to = std::clamp<qsizetype>(to, from, size_);
  if (pieces_.empty()) {
    insertPieces(0, text);
    return;
  }
  const auto [first, at] = locate(from);
  const auto [last, end] = locate(to);
  // For pieces "abc","def", replace(2,4,"X") locates (0,2) and (1,1), making "ab"+"X"+"ef" =
  // "abXef".
  QString middle = pieces_[first].text.left(at);
  middle += text;
  middle += QStringView(pieces_[last].text).sliced(end);
  for (size_t i = first; i <= last; ++i) size_ -= pieces_[i].text.size();
  pieces_.erase(pieces_.begin() + qsizetype(first), pieces_.begin() + qsizetype(last) + 1);
  // A small remainder joins a neighbour, so that many small changes make no crowd of pieces.
  if (middle.size() < kPiece / 4 && first < pieces_.size() &&
      pieces_[first].text.size() + middle.size() <= kPiece) {
    size_ -= pieces_[first].text.size();
    middle += pieces_[first].text;
    pieces_.erase(pieces_.begin() + qsizetype(first));
  }
  const size_t before = pieces_.size();
  insertPieces(first, middle);
  const size_t made = pieces_.size() - before;
  // Both ends of the new run may split a CR LF pair, so each boundary is mended.
  if (made > 0) mendBoundary(first + made - 1);
  if (first > 0) mendBoundary(first - 1);
}

qsizetype EditText::offset(qint64 line, qint64 character) const {
  if (line < 0 || pieces_.empty()) return 0;
  // The line's start: after the line-th break.
  size_t piece = 0;
  qsizetype inPiece = 0, global = 0;
  if (line > 0) {
    qint64 breaks = 0;
    for (piece = 0; piece < pieces_.size(); ++piece) {
      if (breaks + pieces_[piece].breaks >= line) break;
      breaks += pieces_[piece].breaks;
      global += pieces_[piece].text.size();
    }
    // Fewer than line breaks means the line is past the last one: the text's end.
    if (piece == pieces_.size()) return size_;
    const QString& t = pieces_[piece].text;
    for (qsizetype i = 0; i < t.size(); ++i) {
      if (!isBreak(t[i])) continue;
      if (t[i] == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') ++i;
      if (++breaks == line) {
        inPiece = i + 1;
        break;
      }
    }
    global += inPiece;
  }
  if (character <= 0) return global;
  // Along the line, never past its break.
  qint64 left = character;
  // Whole pieces without breaks are skipped at once. Otherwise the walk stops at a break, so for
  // "ab\ncd", offset(0,5) gives 2.
  for (; piece < pieces_.size(); ++piece, inPiece = 0) {
    const Piece& p = pieces_[piece];
    if (inPiece == 0 && p.breaks == 0 && left >= p.text.size()) {
      left -= p.text.size();
      global += p.text.size();
      continue;
    }
    for (qsizetype i = inPiece; i < p.text.size(); ++i) {
      if (left == 0 || isBreak(p.text[i])) return global;
      --left;
      ++global;
    }
  }
  return global;
}

}  // namespace tf::lsp
