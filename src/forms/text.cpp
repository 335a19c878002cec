/*
 * Converts between text and the bytes and numbers the forms use: lines split on kCrLf, a 1-based
 * search, saturating number parsing, and decoding that prefers UTF-8 and falls back to GBK.
 * toBytes always writes UTF-8, so a GBK file read by fromBytes and stored again changes encoding.
 */
#include "forms/text.h"

#include <QStringDecoder>

#include <limits>

#include "system/gbk.h"

namespace tf {

QStringList splitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (;;) {
    const qsizetype at = text.indexOf(QStringView(kCrLf), start);
    if (at < 0) break;
    lines.append(text.mid(start, at - start));
    start = at + 2;
  }
  // A separator at the very end adds no empty last line, and empty text gives no lines. Two
  // separators in a row give an empty line between them.
  if (start < text.size()) lines.append(text.mid(start));
  return lines;
}

qsizetype countLines(const QString& text) {
  qsizetype count = 0;
  qsizetype start = 0;
  for (;;) {
    const qsizetype at = text.indexOf(QStringView(kCrLf), start);
    if (at < 0) break;
    ++count;
    start = at + 2;
  }
  // Gives the number of lines splitLines returns, without building them.
  return start < text.size() ? count + 1 : count;
}

qsizetype findText(const QString& haystack, const QString& needle) {
  const qsizetype at = haystack.indexOf(needle, 0, Qt::CaseSensitive);
  // Positions are 1-based, and -1 means absent: "c" in "abc" gives 3.
  return at < 0 ? -1 : at + 1;
}

QString numberToText(qint64 n) { return QString::number(n); }

qint64 textToNumber(const QString& text) {
  // Only leading digits count, after an optional sign and with no blanks skipped: "12x" gives 12,
  // while " 5" and "-" give 0.
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    negative = text[i] == u'-';
    ++i;
  }
  const qsizetype firstDigit = i;
  qint64 value = 0;
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    const int digit = text[i].unicode() - u'0';
    // Past the qint64 maximum the value stays at the maximum, so a long negative number gives
    // minus the maximum.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  if (i == firstDigit) return 0;
  return negative ? -value : value;
}

QByteArray toBytes(const QString& text) { return text.toUtf8(); }

namespace {

bool isValidUtf8(QByteArrayView bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8.decode(bytes);
  return !utf8.hasError();
}

// Valid UTF-8 up to a last character that lacks its final bytes: a UTF-8 file cut short (or
// cut at a zero byte). Such a file is still UTF-8; read as GBK every character would change.
bool isUtf8CutShort(const QByteArray& bytes) {
  // Steps back over at most three trailing continuation bytes to the lead of the last character.
  // For text ending in E4 B8, the lead E4 needs 3 bytes but has 2, so the text counts as cut short
  // when all before E4 is valid.
  qsizetype lead = bytes.size() - 1;
  while (lead >= 0 && bytes.size() - lead <= 3 && (uchar(bytes[lead]) & 0xC0) == 0x80) --lead;
  if (lead < 0) return false;
  const uchar b = uchar(bytes[lead]);
  const qsizetype needed = (b & 0xE0) == 0xC0   ? 2
                           : (b & 0xF0) == 0xE0 ? 3
                           : (b & 0xF8) == 0xF0 ? 4
                                                : 0;
  return bytes.size() - lead < needed && isValidUtf8(QByteArrayView(bytes).first(lead));
}

}  // namespace

QString fromBytes(const QByteArray& bytes) {
  // Everything from the first zero byte on is dropped before any decoding.
  const qsizetype zero = bytes.indexOf('\0');
  const QByteArray text = zero < 0 ? bytes : bytes.left(zero);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = utf8.decode(text);
  // GBK is tried only when the bytes are neither UTF-8 nor UTF-8 with its last character cut off.
  if (!utf8.hasError() || isUtf8CutShort(text)) return decoded;
  QString fromGbk;
  if (sys::decodeGbk(text, fromGbk)) return fromGbk;
  return decoded;  // neither: keep the UTF-8 reading, bad bytes as replacement characters
}

QString toCrLf(const QString& boxText) {
  QString out = boxText;
  out.replace(QChar(u'\n'), QStringLiteral("\r\n"));
  return out;
}

QString fromCrLf(const QString& text) {
  QString out = text;
  // Only "\r\n" pairs become "\n", and a lone '\r' stays.
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return out;
}

}  // namespace tf
