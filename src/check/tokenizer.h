#pragma once
// The script tokenizer: splits a script into tokens exactly as the game's tokenizer does. It
// matches the longest token it can and never backs up, so "5." or "1..5" are invalid
// characters rather than a number and a dot. Only LF ends a line; columns count UTF-16 units.

#include <QString>
#include <QStringView>

#include "check/checker.h"

namespace tf::check {

enum class Tok {
  End,  // no more tokens
  Id,
  Int,
  Float,
  String,
  AOpen,
  AClose,
  SqOpen,
  SqClose,
  Dot2,
  Dot,
  Comma,
  PlusAssign,
  Plus,
  MinusAssign,
  Minus,
  MulAssign,
  Mul,
  DivAssign,
  Div,
  ModAssign,
  Mod,
  OrAssign,
  Or2,
  Or,
  AndAssign,
  And2,
  And,
  XorAssign,
  Xor,
  Quest,
  Colon,
  BrOpen,
  BrClose,
  TildeAssign,
  Tilde,
  Semicolon,
  LtEq,
  Lt,
  GtEq,
  Gt,
  Eq,
  Assign,
  NotEq,
  Not,
  Dollar,
  // ZenUtils' additions (read only in that dialect)
  Template,     // `text ${expression} text`
  Escape,       // \n and the like, only inside a template's text
  Quest2,       // ??
  QuestAssign,  // ?=
  QuestDot,     // ?.
  // keywords
  Any,
  Bool,
  Byte,
  Short,
  IntKw,
  Long,
  FloatKw,
  Double,
  StringKw,
  Function,
  In,
  Void,
  As,
  Version,
  If,
  Else,
  For,
  Return,
  Var,
  Val,
  While,
  Break,
  Continue,
  Null,
  True,
  False,
  Import,
  Global,
  Static,
  Instanceof,
  ZenClass,
  ZenConstructor,
};

// A place in the text: offset in UTF-16 units, line and column from 1.
struct Place {
  qsizetype offset = 0;
  int line = 1;
  int column = 1;
};

struct Token {
  Tok type = Tok::End;
  Place start;  // the first character
  Place end;    // just past the last character
  // Whether blanks or comments separate this token from the one before it.
  bool spaced = false;
  QStringView text(QStringView source) const {
    return source.sliced(start.offset, end.offset - start.offset);
  }
};

// Thrown when the text cannot be read on: the problem is the game's parse error.
struct Failure {
  Problem problem;
};

// Makes a parse-error problem at a place.
Problem parseProblem(const Place& at, qsizetype length, const QString& kind,
                     const QStringList& args = {});

class Tokenizer {
 public:
  enum class Mode {
    Stock,     // the game's own tokens
    ZenUtils,  // with ZenUtils' template strings, ??, ?= and ?.
    // Inside a template string, as ZenUtils reads it: no comments, and blanks or characters
    // that start no token are skipped (the next token is then "spaced").
    TemplateInner,
  };
  explicit Tokenizer(QStringView text, Mode mode = Mode::Stock)
      : text_(text), end_(text.size()), mode_(mode) {}
  // A part of the text [from, to) that starts at the place given, for a template's inside.
  Tokenizer(QStringView text, const Place& from, qsizetype to, Mode mode)
      : text_(text),
        end_(to),
        pos_(from.offset),
        line_(from.line),
        lineStart_(from.offset - from.column + 1),
        mode_(mode) {}
  // The next token (Tok::End at the end of the text); throws Failure on a character that
  // starts or continues no token. insideBracket only words the message.
  Token next(bool insideBracket) {
    Token t;
    read(insideBracket, t);
    return t;
  }
  // next() into a token kept by the caller.
  void read(bool insideBracket, Token& t);
  // Whether these are a template's tokens (its end is the template's, not the file's).
  bool readsTemplate() const { return mode_ == Mode::TemplateInner; }
  // Just past the last character read so far.
  Place here() const { return {pos_, line_, int(pos_ - lineStart_ + 1)}; }
  // The length of the plain id that follows, up to a '>' that closes a bracket: letters,
  // digits, '_' and ':' only, which read as tokens the game always accepts and that no blank
  // parts ("minecraft:stone:1"). 0 when what follows is anything else (blanks, comments, other
  // characters, "…>=", the end, a template's inside): its tokens are read one by one.
  qsizetype plainBracketId() const;
  // Moves just past a plainBracketId() of that length, as reading its tokens would.
  void skipPlain(qsizetype length) { pos_ += length; }

 private:
  [[noreturn]] void invalid(bool insideBracket);
  void advance();  // one character, counting lines
  void readTemplate();
  [[noreturn]] void unterminatedString(const Place& opened, char16_t quote);
  bool skipInTemplate(char16_t c) const;

  QStringView text_;
  qsizetype end_;  // the tokens end here
  qsizetype pos_ = 0;
  int line_ = 1;
  qsizetype lineStart_ = 0;
  Mode mode_;
};

// Text as a message quotes it: on one line (a line break is shown as ⏎) and at most 40
// characters.
QString shownOnOneLine(QStringView text);
// The token's kind as the user reads it in a message ("；" for a semicolon, the id itself…).
QString tokenShown(const Token& token, QStringView source);

}  // namespace tf::check
