/*
 * Reads a script one token at a time for the parser. read() skips blanks and comments, or inside a
 * template the characters that stand for themselves, then classifies the next word, number,
 * string, template or operator and records its start and end places. Every lexical error is thrown
 * as a Failure carrying a Problem from parseProblem, so reading stops at the first bad character,
 * escape or unterminated literal. The mode decides which ZenUtils tokens exist. Keyword lookup
 * goes through a table bucketed by first letter and length, built once. shownOnOneLine and
 * tokenShown shorten text for messages.
 */
#include "check/tokenizer.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace tf::check {

namespace {

// Only ASCII letters and the underscore start or continue a word; any character above 127 that
// starts a token ends up in invalid().
bool isLetter(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char16_t c) { return c >= '0' && c <= '9'; }
bool isHex(char16_t c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Only these four characters count as blanks; other space-like characters are reported by
// invalid() through isOddSpace.
bool isBlank(char16_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

struct Keyword {
  QStringView word;
  Tok type;
};
// "has" gives the same In token as "in", and each class and constructor keyword has two spellings
// that map to one token.
constexpr Keyword kKeywords[] = {
    {u"any", Tok::Any},
    {u"bool", Tok::Bool},
    {u"byte", Tok::Byte},
    {u"short", Tok::Short},
    {u"int", Tok::IntKw},
    {u"long", Tok::Long},
    {u"float", Tok::FloatKw},
    {u"double", Tok::Double},
    {u"string", Tok::StringKw},
    {u"function", Tok::Function},
    {u"in", Tok::In},
    {u"has", Tok::In},
    {u"void", Tok::Void},
    {u"as", Tok::As},
    {u"version", Tok::Version},
    {u"if", Tok::If},
    {u"else", Tok::Else},
    {u"for", Tok::For},
    {u"return", Tok::Return},
    {u"var", Tok::Var},
    {u"val", Tok::Val},
    {u"global", Tok::Global},
    {u"static", Tok::Static},
    {u"instanceof", Tok::Instanceof},
    {u"while", Tok::While},
    {u"break", Tok::Break},
    {u"continue", Tok::Continue},
    {u"null", Tok::Null},
    {u"true", Tok::True},
    {u"false", Tok::False},
    {u"import", Tok::Import},
    {u"frigginClass", Tok::ZenClass},
    {u"frigginConstructor", Tok::ZenConstructor},
    {u"zenClass", Tok::ZenClass},
    {u"zenConstructor", Tok::ZenConstructor},
};

// The keywords by first letter and length: every keyword starts with a lower-case letter and
// is 2 to 18 letters long, and at most two share both ("val" and "var", "in" and "if" …). A
// word of the script is compared with the one or two keywords of its bucket.
constexpr qsizetype kShortestKeyword = 2, kLongestKeyword = 18;
// Each slot holds an index into kKeywords, or -1 when empty, indexed by [first letter][length].
// Within a bucket the first keyword goes to first and the next to second.
struct KeywordBuckets {
  std::int8_t first[26][kLongestKeyword + 1];
  std::int8_t second[26][kLongestKeyword + 1];
  KeywordBuckets() {
    for (auto* table : {&first, &second})
      for (auto& row : *table)
        for (std::int8_t& k : row) k = -1;
    for (size_t i = 0; i < std::size(kKeywords); ++i) {
      const QStringView w = kKeywords[i].word;
      // The conditional writes into first while that slot is empty, else into second. For example,
      // "var" fills first['v' - 'a'][3], and "val", listed after it, fills second.
      std::int8_t& slot = first[w[0].unicode() - u'a'][w.size()];
      (slot < 0 ? slot : second[w[0].unicode() - u'a'][w.size()]) = std::int8_t(i);
    }
  }
};

// Index 0 is skipped because the bucket already matched the first letter. The bucket also fixes
// the length, so both words are the same size.
bool sameWord(QStringView a, QStringView b) {
  for (qsizetype i = 1; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The buckets are built on the first call. A word outside 2 to 18 characters, or one not starting
// with a lower-case letter, is an Id without any lookup; for example, "Var" is an Id.
Tok keywordOr(QStringView word) {
  static const KeywordBuckets buckets;
  if (word.size() < kShortestKeyword || word.size() > kLongestKeyword || word[0] < u'a' ||
      word[0] > u'z')
    return Tok::Id;
  const int letter = word[0].unicode() - u'a';
  for (const std::int8_t k :
       {buckets.first[letter][word.size()], buckets.second[letter][word.size()]})
    if (k >= 0 && sameWord(kKeywords[size_t(k)].word, word)) return kKeywords[size_t(k)].type;
  return Tok::Id;
}

// Chinese, Japanese, Korean and full-width characters (they take two columns), and the
// punctuation a Chinese input method types.
bool isChineseOrFullWidth(char32_t c) {
  // Code points above 0xFFFF can only match here after invalid() has joined a surrogate pair.
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || c == 0x2018 || c == 0x2019 || c == 0x201C || c == 0x201D ||
         c == 0x2026 || c == 0x2014 || c == 0x00B7 || (c >= 0x20000 && c <= 0x3FFFF);
}

// Spaces that look like a blank but are not one to the game.
bool isOddSpace(char16_t c) {
  // Vertical tab and form feed are below 32 but are caught here, because invalid() tests odd
  // spaces before control characters.
  return c == 0x00A0 || c == 0x3000 || c == 0x200B || c == 0x2007 || c == 0x202F || c == 0xFEFF ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x000B || c == 0x000C;
}

}  // namespace

bool isKeyword(QStringView word) { return keywordOr(word) != Tok::Id; }

// The length is at least 1, so a problem at the end of the text still marks one unit.
Problem parseProblem(const Place& at, qsizetype length, const QString& kind,
                     const QStringList& args) {
  Problem p;
  p.line = at.line;
  p.column = at.column;
  p.offset = at.offset;
  p.length = length < 1 ? 1 : length;
  p.severity = Severity::Error;
  p.kind = kind;
  p.args = args;
  p.parseError = true;
  return p;
}

// Returns the length of a run of letters, digits and colons that ends right before a '>' not
// followed by '='. It returns 0 otherwise, and always 0 inside a template. Example:
// "minecraft:stone>" gives 9 + 1 + 5 = 15.
qsizetype Tokenizer::plainBracketId() const {
  if (mode_ == Mode::TemplateInner) return 0;
  qsizetype i = pos_;
  while (i < end_ &&
         (isLetter(text_[i].unicode()) || isDigit(text_[i].unicode()) || text_[i] == u':'))
    ++i;
  if (i == pos_ || i >= end_ || text_[i] != u'>' || (i + 1 < end_ && text_[i + 1] == u'='))
    return 0;
  return i - pos_;
}

// Precondition: pos_ < end_. This is the step that counts lines for here(). The direct pos_ steps
// elsewhere only pass characters already known not to be '\n'.
void Tokenizer::advance() {
  if (text_[pos_] == u'\n') {
    ++line_;
    lineStart_ = pos_ + 1;
  }
  ++pos_;
}

// Never returns. The order of the tests decides the kind: a BOM only at offset 0, odd spaces
// before the non-ASCII branches, and ASCII control characters after them.
void Tokenizer::invalid(bool insideBracket) {
  const Place at = here();
  if (pos_ >= end_) throw Failure{parseProblem(at, 1, QStringLiteral("unexpected-end"))};
  const char16_t c = text_[pos_].unicode();
  qsizetype length = 1;
  QString shown{QChar(c)};
  // A surrogate pair is reported as one character of length 2, with its code point joined for the
  // tests below.
  if (QChar::isHighSurrogate(c) && pos_ + 1 < end_ && text_[pos_ + 1].isLowSurrogate()) {
    shown.append(text_[pos_ + 1]);
    length = 2;
  }
  const char32_t code = length == 2 ? QChar::surrogateToUcs4(c, text_[pos_ + 1].unicode()) : c;
  QString kind;
  QStringList args{shown};
  // A BOM anywhere but the start falls through to odd-space.
  if (c == 0xFEFF && pos_ == 0) {
    kind = QStringLiteral("byte-order-mark");
  } else if (isOddSpace(c)) {
    kind = QStringLiteral("odd-space");
    // Pads to four hex digits, then upper-cases the whole string: 0xa0 becomes "U+00A0".
    args = {QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper()};
  } else if (c > 127 && isChineseOrFullWidth(code)) {
    kind = insideBracket ? QStringLiteral("non-ascii-in-id") : QStringLiteral("non-ascii");
  } else if (c > 127) {
    // Named by its code point: it may be invisible, look like another, or break a line.
    kind = insideBracket ? QStringLiteral("odd-character-in-id") : QStringLiteral("odd-character");
    // Uses the full code point. Four is only the minimum width, so a character above 0xFFFF prints
    // with five or six digits.
    args = {QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper()};
    const QChar::Category category = QChar::category(code);
    const bool visible =
        code != 0xFFFD && category != QChar::Other_Control && category != QChar::Other_Format &&
        category != QChar::Other_NotAssigned && category != QChar::Other_PrivateUse &&
        category != QChar::Other_Surrogate && category != QChar::Separator_Line &&
        category != QChar::Separator_Paragraph && category != QChar::Separator_Space &&
        category != QChar::Mark_NonSpacing && category != QChar::Mark_Enclosing;
    // The character itself is added to the message only when it would be seen.
    if (visible) args << shown;
  } else if (c < 32 || c == 127) {
    kind = QStringLiteral("control-character");
    args = {QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper()};
  } else if (c == '`') {
    kind = QStringLiteral("zenutils-syntax");  // a template string
    args = {QStringLiteral("`…`")};
  } else {
    kind = QStringLiteral("invalid-character");
  }
  throw Failure{parseProblem(at, length, kind, args)};
}

// Inside a template, ZenUtils reads a character that starts no token as one that stands for
// itself, and leaves it out of an expression.
bool Tokenizer::skipInTemplate(char16_t c) const {
  // Letters, digits and the listed punctuation are read as tokens. Everything else, including
  // spaces, line breaks and '#', is skipped by read() in TemplateInner mode.
  if (isLetter(c) || isDigit(c)) return false;
  switch (c) {
    case '"':
    case '\'':
    case '{':
    case '}':
    case '[':
    case ']':
    case '.':
    case ',':
    case '+':
    case '-':
    case '*':
    case '/':
    case '%':
    case '|':
    case '&':
    case '^':
    case '?':
    case ':':
    case '(':
    case ')':
    case '~':
    case ';':
    case '<':
    case '>':
    case '=':
    case '!':
    case '$':
    case '\\': return false;
    default: return true;
  }
}

// `…`: any character but a backquote or a backslash, or one of the escapes \\ \` \$ \b \f
// \n \r \t \uXXXX; it may span lines.
void Tokenizer::readTemplate() {
  // Finds the closing backquote and checks the escapes on the way, without producing tokens for
  // the inside. Both unterminated errors cite the line where the template opened.
  const Place opened = here();
  advance();
  for (;;) {
    if (pos_ >= end_)
      throw Failure{parseProblem(here(), 1, QStringLiteral("unterminated-template"),
                                 {QString::number(opened.line)})};
    const char16_t c = text_[pos_].unicode();
    if (c == '`') {
      // The backquote is not a line break, so stepping pos_ directly keeps the line count right.
      ++pos_;
      return;
    }
    if (c == '\\') {
      ++pos_;
      const char16_t e = pos_ < end_ ? text_[pos_].unicode() : 0;
      if (e == '\\' || e == '`' || e == '$' || e == 'b' || e == 'f' || e == 'n' || e == 'r' ||
          e == 't') {
        ++pos_;
        continue;
      }
      if (e == 'u') {
        ++pos_;
        int digits = 0;
        while (digits < 4 && pos_ < end_ && isHex(text_[pos_].unicode())) {
          ++pos_;
          ++digits;
        }
        if (digits == 4) continue;
      }
      if (pos_ >= end_)
        throw Failure{parseProblem(here(), 1, QStringLiteral("unterminated-template"),
                                   {QString::number(opened.line)})};
      QString shown(text_[pos_]);
      // A line break is shown as \n so the message stays on one line.
      if (text_[pos_] == u'\n') shown = QStringLiteral("\\n");
      throw Failure{parseProblem(here(), 1, QStringLiteral("bad-template-escape"), {shown})};
    }
    advance();
  }
}

void Tokenizer::unterminatedString(const Place& opened, char16_t quote) {
  // Inside a template the text ends at the backquote: a lone quote in a template's text starts
  // a string to ZenUtils that never ends.
  if (mode_ == Mode::TemplateInner)
    throw Failure{parseProblem(here(), 1, QStringLiteral("quote-in-template"),
                               {QString(QChar(quote)), QString::number(opened.line)})};
  throw Failure{parseProblem(here(), 1, QStringLiteral("unterminated-string"),
                             {QString::number(opened.line)})};
}

// Fills t from the current position. spaced records whether anything was skipped before the token.
// At the end of the text the token is End, with start equal to end.
void Tokenizer::read(bool insideBracket, Token& t) {
  t.spaced = false;
  const qsizetype size = end_;
  // Blanks and comments between tokens; inside a template, what stands for itself.
  if (mode_ == Mode::TemplateInner) [[unlikely]] {
    // No comments exist here: '/' is read as an operator, and '#' is simply skipped.
    while (pos_ < size && skipInTemplate(text_[pos_].unicode())) {
      t.spaced = true;
      advance();
    }
    if (pos_ >= size) {
      t.type = Tok::End;
      t.start = t.end = here();
      return;
    }
  } else {
    for (;;) {
      if (pos_ >= size) {
        t.type = Tok::End;
        t.start = t.end = here();
        return;
      }
      const char16_t c = text_[pos_].unicode();
      if (isBlank(c)) {
        t.spaced = true;
        advance();
      } else if (c == '#' || (c == '/' && pos_ + 1 < size && text_[pos_ + 1] == u'/')) {
        t.spaced = true;
        while (pos_ < size && text_[pos_] != u'\n') ++pos_;
        if (pos_ < size) advance();
      } else if (c == '/' && pos_ + 1 < size && text_[pos_ + 1] == u'*') {
        t.spaced = true;
        const Place opened = here();
        pos_ += 2;
        for (;;) {
          if (pos_ >= size)
            throw Failure{parseProblem(here(), 1, QStringLiteral("unterminated-comment"),
                                       {QString::number(opened.line)})};
          if (text_[pos_] == u'*' && pos_ + 1 < size && text_[pos_ + 1] == u'/') {
            pos_ += 2;
            break;
          }
          advance();
        }
      } else {
        break;
      }
    }
  }

  t.start = here();
  const char16_t c = text_[pos_].unicode();
  // at() returns 0 past the end, so a lookahead never reads beyond size; 0 matches none of the
  // characters tested.
  auto at = [&](qsizetype i) -> char16_t { return i < size ? text_[i].unicode() : 0; };
  auto single = [&](Tok type) {
    ++pos_;
    return type;
  };
  // Example: "+=" gives PlusAssign and "+" gives Plus; "<=", "==" and "!=" come through here too.
  auto withAssign = [&](Tok assign, Tok plain) {
    if (at(pos_ + 1) == '=') {
      pos_ += 2;
      return assign;
    }
    ++pos_;
    return plain;
  };

  if (isLetter(c)) {
    while (pos_ < size && (isLetter(text_[pos_].unicode()) || isDigit(text_[pos_].unicode())))
      ++pos_;
    t.type = keywordOr(text_.sliced(t.start.offset, pos_ - t.start.offset));
  } else if (isDigit(c) || (c == '-' && isDigit(at(pos_ + 1)))) {
    // -?(0|[1-9][0-9]*) then a fraction, a long suffix, or (without the sign) 0x and hex digits
    const bool negative = c == '-';
    if (negative) ++pos_;
    // After a leading zero no more digits are read: "012" yields Int "0", then Int "12" on the
    // next call.
    const bool zero = text_[pos_] == u'0';
    ++pos_;
    if (!zero)
      while (isDigit(at(pos_))) ++pos_;
    t.type = Tok::Int;
    // Hex is read only without a sign; "0x" with no digits is still Int.
    if (zero && !negative && at(pos_) == 'x') {
      ++pos_;
      while (isHex(at(pos_))) ++pos_;
    } else if (at(pos_) == '.') {
      ++pos_;
      // A dot must be followed by a digit: "3." throws bad-number with the text "3.".
      if (!isDigit(at(pos_))) {
        throw Failure{
            parseProblem(here(), 1, QStringLiteral("bad-number"),
                         {text_.sliced(t.start.offset, pos_ - t.start.offset).toString()})};
      }
      while (isDigit(at(pos_))) ++pos_;
      // An exponent is read only after a fraction: "1e5" yields Int "1", then Id "e5".
      if (at(pos_) == 'e' || at(pos_) == 'E') {
        ++pos_;
        if (at(pos_) == '+' || at(pos_) == '-') ++pos_;
        if (!isDigit(at(pos_))) {
          throw Failure{
              parseProblem(here(), 1, QStringLiteral("bad-number"),
                           {text_.sliced(t.start.offset, pos_ - t.start.offset).toString()})};
        }
        while (isDigit(at(pos_))) ++pos_;
      }
      const char16_t s = at(pos_);
      if (s == 'f' || s == 'F' || s == 'd' || s == 'D') ++pos_;
      t.type = Tok::Float;
    } else if (at(pos_) == 'l' || at(pos_) == 'L') {
      ++pos_;
    }
  } else if (c == '"' || c == '\'') {
    const Place opened = here();
    advance();
    for (;;) {
      if (pos_ >= size) unterminatedString(opened, c);
      const char16_t s = text_[pos_].unicode();
      if (s == c) {
        ++pos_;
        break;
      }
      if (s == '\\') {
        ++pos_;
        const char16_t e = at(pos_);
        if (e == '\'' || e == '"' || e == '\\' || e == '/' || e == 'b' || e == 'f' || e == 'n' ||
            e == 'r' || e == 't') {
          ++pos_;
          continue;
        }
        if (e == 'u') {
          ++pos_;
          int digits = 0;
          while (digits < 4 && isHex(at(pos_))) {
            ++pos_;
            ++digits;
          }
          if (digits == 4) continue;
        }
        // A backslash as the last character is reported as an unterminated string rather than a
        // bad escape.
        if (pos_ >= size) unterminatedString(opened, c);
        QString shown(text_[pos_]);
        if (text_[pos_] == u'\n') shown = QStringLiteral("\\n");
        throw Failure{parseProblem(here(), 1, QStringLiteral("bad-escape"), {shown})};
      }
      advance();
    }
    t.type = Tok::String;
  } else {
    switch (c) {
      case '{': t.type = single(Tok::AOpen); break;
      case '}': t.type = single(Tok::AClose); break;
      case '[': t.type = single(Tok::SqOpen); break;
      case ']': t.type = single(Tok::SqClose); break;
      case '(': t.type = single(Tok::BrOpen); break;
      case ')': t.type = single(Tok::BrClose); break;
      case ',': t.type = single(Tok::Comma); break;
      case ';': t.type = single(Tok::Semicolon); break;
      case '?':
        if (mode_ != Mode::Stock && at(pos_ + 1) == '?') {
          pos_ += 2;
          t.type = Tok::Quest2;
        } else if (mode_ != Mode::Stock && at(pos_ + 1) == '=') {
          pos_ += 2;
          t.type = Tok::QuestAssign;
        } else if (mode_ != Mode::Stock && at(pos_ + 1) == '.') {
          pos_ += 2;
          t.type = Tok::QuestDot;
        } else {
          t.type = single(Tok::Quest);
        }
        break;
      case ':': t.type = single(Tok::Colon); break;
      case '$': t.type = single(Tok::Dollar); break;
      case '`':
        // A template starts only in ZenUtils mode; in Stock mode and inside a template the
        // backquote throws.
        if (mode_ != Mode::ZenUtils) invalid(insideBracket);
        readTemplate();
        t.type = Tok::Template;
        break;
      case '\\':
        if (mode_ != Mode::TemplateInner) invalid(insideBracket);
        // an escape; the template's own reading has made sure it is one
        ++pos_;
        if (at(pos_) == 'u')
          pos_ = std::min(pos_ + 5, size);
        else if (pos_ < size)
          ++pos_;
        t.type = Tok::Escape;
        break;
      case '.':
        // ".." is tested before a single dot, so two dots always give one Dot2.
        if (at(pos_ + 1) == '.') {
          pos_ += 2;
          t.type = Tok::Dot2;
        } else {
          t.type = single(Tok::Dot);
        }
        break;
      case '+': t.type = withAssign(Tok::PlusAssign, Tok::Plus); break;
      case '-': t.type = withAssign(Tok::MinusAssign, Tok::Minus); break;
      case '*': t.type = withAssign(Tok::MulAssign, Tok::Mul); break;
      case '/': t.type = withAssign(Tok::DivAssign, Tok::Div); break;
      case '%': t.type = withAssign(Tok::ModAssign, Tok::Mod); break;
      case '^': t.type = withAssign(Tok::XorAssign, Tok::Xor); break;
      case '~': t.type = withAssign(Tok::TildeAssign, Tok::Tilde); break;
      case '<': t.type = withAssign(Tok::LtEq, Tok::Lt); break;
      case '>': t.type = withAssign(Tok::GtEq, Tok::Gt); break;
      case '=': t.type = withAssign(Tok::Eq, Tok::Assign); break;
      case '!': t.type = withAssign(Tok::NotEq, Tok::Not); break;
      // "||" is tested before "|" and "|=", and likewise "&&" below.
      case '|':
        if (at(pos_ + 1) == '|') {
          pos_ += 2;
          t.type = Tok::Or2;
        } else {
          t.type = withAssign(Tok::OrAssign, Tok::Or);
        }
        break;
      case '&':
        if (at(pos_ + 1) == '&') {
          pos_ += 2;
          t.type = Tok::And2;
        } else {
          t.type = withAssign(Tok::AndAssign, Tok::And);
        }
        break;
      // invalid() throws, so t.end is never set for an unknown character.
      default: invalid(insideBracket);
    }
  }
  t.end = here();
  return;
}

// Example: 45 characters without line breaks. After 40 are copied, the next step cuts to 37 and
// adds "…", giving 38. A text of exactly 40 is returned whole. A CR LF pair becomes a single ⏎,
// and a cut that would split a surrogate pair drops its high half.
QString shownOnOneLine(QStringView text) {
  // At most 40 characters, a line break (CR LF, LF, CR or a Unicode one) shown as one ⏎.
  constexpr qsizetype kMax = 40, kCut = 37;
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (shown.size() >= kMax) {
      shown.truncate(kCut);
      if (shown.back().isHighSurrogate()) shown.chop(1);
      return shown + QStringLiteral("…");
    }
    const char16_t c = text[i].unicode();
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    if (c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029 || c == 0x85 || c == 0x0B || c == 0x0C)
      shown += QChar(0x23CE);
    else
      shown += text[i];
  }
  return shown;
}

QString tokenShown(const Token& token, QStringView source) {
  // The End token is shown as an empty string.
  if (token.type == Tok::End) return {};
  return shownOnOneLine(token.text(source));
}

}  // namespace tf::check
