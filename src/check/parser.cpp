// The script parser: reads the tokens as the game's parser does and stops at the first error,
// at the place the game names. Nesting is bounded (kMaxDepth) so that no file can exhaust the
// stack; long flat chains (a + b + c…, else if…, - - x) are loops, not recursion.

#include "check/parser.h"

#include <QStringList>

#include "check/checker.h"
#include "check/tokenizer.h"

namespace tf::check {

int binaryLevel(Tok t) {
  switch (t) {
    case Tok::Or2: return 1;
    case Tok::And2: return 2;
    case Tok::Or: return 3;
    case Tok::Xor: return 4;
    case Tok::And: return 5;
    case Tok::Eq:
    case Tok::NotEq:
    case Tok::Lt:
    case Tok::LtEq:
    case Tok::Gt:
    case Tok::GtEq:
    case Tok::In: return 6;
    case Tok::Plus:
    case Tok::Minus:
    case Tok::Tilde: return 7;
    case Tok::Mul:
    case Tok::Div:
    case Tok::Mod: return 8;
    default: return 0;
  }
}

namespace {

// Levels of nesting (brackets, blocks, bodies) a script may use. Far beyond any real script,
// and far below what would exhaust a thread's stack.
constexpr int kMaxDepth = 500;

bool isAssignment(Tok t) {
  switch (t) {
    case Tok::Assign:
    case Tok::PlusAssign:
    case Tok::MinusAssign:
    case Tok::TildeAssign:
    case Tok::MulAssign:
    case Tok::DivAssign:
    case Tok::ModAssign:
    case Tok::OrAssign:
    case Tok::AndAssign:
    case Tok::XorAssign: return true;
    default: return false;
  }
}

bool isBuiltinType(Tok t) {
  switch (t) {
    case Tok::Any:
    case Tok::Void:
    case Tok::Bool:
    case Tok::Byte:
    case Tok::Short:
    case Tok::IntKw:
    case Tok::Long:
    case Tok::FloatKw:
    case Tok::Double:
    case Tok::StringKw: return true;
    default: return false;
  }
}

// Whether an integer token is a number the game can hold (a 64-bit signed value).
bool integerFits(QStringView text) {
  if (text.endsWith(u'l') || text.endsWith(u'L')) text.chop(1);
  if (text.startsWith(u"0x")) {
    QStringView digits = text.sliced(2);
    if (digits.isEmpty()) return false;
    while (digits.size() > 1 && digits.front() == u'0') digits = digits.sliced(1);
    if (digits.size() > 16) return false;
    return digits.size() < 16 || digits.front() <= u'7';
  }
  bool negative = text.startsWith(u'-');
  if (negative) text = text.sliced(1);
  const QStringView limit =
      negative ? QStringView(u"9223372036854775808") : QStringView(u"9223372036854775807");
  if (text.size() != limit.size()) return text.size() < limit.size();
  return text.compare(limit) <= 0;
}

class Parser {
 public:
  Parser(QStringView source, const BracketResolver* resolver, bool ignoreBracketErrors,
         Dialect dialect, std::vector<Problem>& problems)
      : src_(source),
        lex_(source,
             dialect == Dialect::ZenUtils ? Tokenizer::Mode::ZenUtils : Tokenizer::Mode::Stock),
        resolver_(resolver),
        ignoreBracketErrors_(ignoreBracketErrors),
        zenUtils_(dialect == Dialect::ZenUtils),
        problems_(problems) {}

  void parseFile() {
    cur_ = lex_.next(false);
    while (cur_.type == Tok::Import) {
      next();
      if (!zenUtils_ && cur_.type == Tok::Id && cur_.text(src_) == QStringView(u"native"))
        reportNativeImport(cur_);
      required(Tok::Id, "name");
      while (optional(Tok::Dot)) required(Tok::Id, "name");
      if (optional(Tok::As)) required(Tok::Id, "name");
      required(Tok::Semicolon, ";");
    }
    while (cur_.type != Tok::End) {
      switch (cur_.type) {
        case Tok::Global:
        case Tok::Static: parseGlobal(); break;
        case Tok::Function: parseFunction(true); break;
        case Tok::ZenClass: parseClass(); break;
        case Tok::Dollar: parseExpansion(); break;
        default: parseStatement();
      }
    }
  }

 private:
  struct DepthGuard {
    explicit DepthGuard(Parser& p) : parser(p) {
      if (++parser.depth_ > kMaxDepth) parser.failTooDeep();
    }
    ~DepthGuard() { --parser.depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    Parser& parser;
  };

  qsizetype tokenLength(const Token& t) const { return t.end.offset - t.start.offset; }

  // Consumes the current token and reads the one after it, as the game does: a character the
  // game cannot read is found when the token before it is taken.
  [[gnu::noinline]] void next() {
    if (cur_.type == Tok::End) unexpectedEnd();
    prevType_ = cur_.type;
    cur_ = lex_.next(inBracket_);
  }
  // next() that gives the token taken.
  Token take() {
    Token taken = cur_;
    next();
    return taken;
  }

  bool optional(Tok type) {
    if (cur_.type != type) return false;
    next();
    return true;
  }

  void required(Tok type, const char* expected) {
    if (cur_.type == type) {
      next();
      return;
    }
    failExpected(expected);
  }

  [[noreturn, gnu::cold, gnu::noinline]] void unexpectedEnd() {
    throw Failure{parseProblem(cur_.start, 1,
                               lex_.readsTemplate() ? QStringLiteral("unexpected-template-end")
                                                    : QStringLiteral("unexpected-end"))};
  }

  // The game names the place just past the token it did not expect; the marker lies on that
  // token when it sits on one line.
  [[noreturn, gnu::cold, gnu::noinline]] void failAfterCurrent(const QString& kind,
                                                               const QStringList& args) {
    if (cur_.type == Tok::End) throw Failure{parseProblem(cur_.start, 1, kind, args)};
    if (cur_.start.line == cur_.end.line)
      throw Failure{parseProblem(cur_.start, tokenLength(cur_), kind, args)};
    throw Failure{parseProblem(cur_.end, 1, kind, args)};
  }

  [[noreturn, gnu::cold, gnu::noinline]] void failExpected(const char* expectedText) {
    const QString expected = QString::fromLatin1(expectedText);
    if (cur_.type == Tok::End)
      throw Failure{parseProblem(cur_.start, 1,
                                 lex_.readsTemplate() ? QStringLiteral("expected-at-template-end")
                                                      : QStringLiteral("expected-at-end"),
                                 {expected})};
    const QString found = tokenShown(cur_, src_);
    if (!zenUtils_ && cur_.type == Tok::Dollar &&
        src_.sliced(cur_.end.offset).startsWith(QStringView(u"orderly")))
      failAfterCurrent(QStringLiteral("zenutils-syntax"), {QStringLiteral("$orderly")});
    if (expected == QStringLiteral(";") && !cur_.spaced) {
      if (prevType_ == Tok::String && (cur_.type == Tok::Id || cur_.type == Tok::String))
        failAfterCurrent(QStringLiteral("quote-in-string"), {found});
      if (cur_.type == Tok::Int && found.startsWith(u'-'))
        failAfterCurrent(QStringLiteral("minus-joined-to-number"), {found});
    }
    failAfterCurrent(QStringLiteral("expected"), {expected, found});
  }

  // The game's "Invalid expression": the token has been taken; its place is its start.
  [[noreturn, gnu::cold, gnu::noinline]] void failInvalid(const Token& bad, Tok before) {
    const QString found = tokenShown(bad, src_);
    QString kind = QStringLiteral("invalid-expression");
    if (before == Tok::Mul && bad.type != Tok::Lt && bad.type != Tok::Import) {
      // "<a:b> * )": the count after '*' is missing
      throw Failure{
          parseProblem(bad.start, tokenLength(bad), QStringLiteral("missing-count"), {found})};
    }
    if (before == Tok::Quest && !bad.spaced &&
        (bad.type == Tok::Quest || bad.type == Tok::Assign || bad.type == Tok::Dot)) {
      // "a ?? b", "x ?= y", "a?.b": ZenUtils' operators, two tokens to the game
      throw Failure{parseProblem(bad.start, tokenLength(bad), QStringLiteral("zenutils-syntax"),
                                 {u'?' + tokenShown(bad, src_)})};
    }
    if (before == Tok::Dot || before == Tok::QuestDot) {
      // "a.)" or "a.in": a member's name belongs after the dot
      throw Failure{
          parseProblem(bad.start, tokenLength(bad), QStringLiteral("member-expected"), {found})};
    }
    switch (bad.type) {
      case Tok::Import: kind = QStringLiteral("import-after-statement"); break;
      case Tok::Comma:
        if (before == Tok::Comma)
          kind = QStringLiteral("missing-value-between-commas");
        else if (before == Tok::SqOpen || before == Tok::BrOpen || before == Tok::AOpen)
          kind = QStringLiteral("missing-value-before-comma");
        break;
      case Tok::BrClose:
        if (before == Tok::Comma)
          kind = QStringLiteral("trailing-comma-in-call");
        else
          kind = QStringLiteral("missing-value-before");
        break;
      case Tok::Semicolon:
        if (before == Tok::Semicolon || before == Tok::End || before == Tok::AOpen ||
            before == Tok::AClose)
          kind = QStringLiteral("extra-semicolon");
        else
          kind = QStringLiteral("missing-value-before");
        break;
      case Tok::SqClose:
      case Tok::AClose: kind = QStringLiteral("missing-value-before"); break;
      default: break;
    }
    throw Failure{parseProblem(bad.start, tokenLength(bad), kind, {found})};
  }

  [[noreturn, gnu::cold, gnu::noinline]] void failTooDeep() {
    throw Failure{parseProblem(cur_.start, tokenLength(cur_), QStringLiteral("too-deep"),
                               {QString::number(kMaxDepth)})};
  }

  // The game converts an integer only once the token after it has been read, and the
  // conversion's failure is no parse error: the loader names the place its tokens have reached,
  // just past that next token (on its line, or at the end of the file).
  [[noreturn, gnu::cold, gnu::noinline]] void failBadNumber(const Token& t) {
    failAfterCurrent(QStringLiteral("bad-number"), {tokenShown(t, src_)});
  }

  // --- declarations -------------------------------------------------------------------------

  [[gnu::noinline]] void parseGlobal() {
    next();
    if (cur_.type != Tok::Id) failAfterCurrent(QStringLiteral("global-needs-name"), {});
    next();
    if (optional(Tok::As)) parseType();
    if (cur_.type != Tok::Assign) failAfterCurrent(QStringLiteral("global-needs-value"), {});
    next();
    parseExpression();
    required(Tok::Semicolon, ";");
  }

  // What a class's method looks like to the class file the game writes.
  struct MethodShape {
    QString name;
    QStringList types;  // of the arguments
    QString returns;
    std::vector<int> defaults;  // the arguments with a default value
  };

  // A type as written, without blanks; "any" when none is given. The type has just been read.
  QString typeSince(qsizetype start) const {
    QString text;
    for (const QChar c : src_.sliced(start, cur_.start.offset - start))
      if (!c.isSpace()) text += c;
    return text;
  }
  // "as T" when there is one; its text only when asked for (class members).
  QString optionalType(bool wanted = true) {
    if (!optional(Tok::As)) return QStringLiteral("any");
    const qsizetype start = cur_.start.offset;
    parseType();
    return wanted ? typeSince(start) : QString();
  }

  // function name(a as T = default, …) as T { … }; a named function's default may not be a
  // plain variable, and once one argument has a default every later one needs one.
  void parseFunction(bool checkDefaults, MethodShape* shape = nullptr) {
    DepthGuard guard(*this);
    next();
    if (shape && cur_.type == Tok::Id) shape->name = cur_.text(src_).toString();
    required(Tok::Id, "name");
    required(Tok::BrOpen, "(");
    if (!optional(Tok::BrClose)) {
      bool hasDefault = false;
      bool first = true;
      do {
        const Token name = cur_;
        required(Tok::Id, "name");
        const QString type = optionalType(shape);
        if (shape) shape->types << type;
        if (optional(Tok::Assign)) {
          const bool variable = parseExpression();
          if (checkDefaults && variable)
            failAfterCurrent(QStringLiteral("variable-as-default"), {});
          hasDefault = true;
          if (shape) shape->defaults.push_back(int(shape->types.size()) - 1);
        } else if (checkDefaults && hasDefault && !first) {
          failAfterCurrent(QStringLiteral("missing-default"), {tokenShown(name, src_)});
        }
        first = false;
      } while (optional(Tok::Comma));
      required(Tok::BrClose, ")");
    }
    const QString returns = optionalType(shape);
    if (shape) shape->returns = returns;
    required(Tok::AOpen, "{");
    while (!optional(Tok::AClose)) parseStatement();
  }

  // The game compiles a class as it reads it. Each field (and each default argument of a
  // method, kept in a field) gets a getter as soon as it is read, so a name given twice stops the
  // file there ("already has a getter"). The class file is written once its closing brace is
  // read, and the JVM refuses it (stopping the load) for a field of type void or two methods or
  // constructors that it cannot tell apart; the place named is where the tokens have got to.
  [[gnu::noinline]] void parseClass() {
    DepthGuard guard(*this);
    next();
    required(Tok::Id, "name");
    if (cur_.type == Tok::Id) {
      if (zenUtils_) {
        // ZenUtils takes any word here; after "extends" come the parent types
        const Token word = take();
        if (word.text(src_) == QStringView(u"extends")) {
          parseType();
          while (optional(Tok::Comma)) parseType();
        }
      } else if (cur_.text(src_) == QStringView(u"extends")) {
        failAfterCurrent(QStringLiteral("zenutils-syntax"), {QStringLiteral("extends")});
      }
    }
    required(Tok::AOpen, "{");
    QStringList getters;                                // every name that has a getter
    if (zenUtils_) getters << QStringLiteral("class");  // ZenUtils gives every class one
    QStringList signatures;                             // of the methods and constructors written
    // What the JVM refuses in the class file, in the order it looks: fields, then methods.
    int refusedRank = 0;
    QString refusedKind, refusedName;
    auto refuse = [&](int rank, const char* kind, const QString& name) {
      if (refusedRank == 0 || rank < refusedRank) {
        refusedRank = rank;
        refusedKind = QString::fromLatin1(kind);
        refusedName = name;
      }
    };
    auto addGetter = [&](const QString& key, const QString& shown) {
      if (getters.contains(key)) failAfterCurrent(QStringLiteral("duplicate-member"), {shown});
      getters << key;
    };
    for (;;) {
      const Tok member = cur_.type;
      if (member == Tok::Val || member == Tok::Var || member == Tok::Static) {
        next();
        const QString name = cur_.text(src_).toString();
        required(Tok::Id, "name");
        const QString type = optionalType();
        if (optional(Tok::Assign)) parseExpression();
        required(Tok::Semicolon, ";");
        addGetter(name, name);
        if (type == QStringView(u"void")) refuse(1, "void-field", name);
      } else if (member == Tok::ZenConstructor) {
        next();
        required(Tok::BrOpen, "(");
        QStringList types;
        while (!optional(Tok::BrClose)) {
          required(Tok::Id, "name");
          types << optionalType();
          optional(Tok::Comma);
        }
        required(Tok::AOpen, "{");
        while (!optional(Tok::AClose)) parseStatement();
        const QString signature = QStringLiteral("zenConstructor(%1)").arg(types.join(u','));
        if (signatures.contains(signature))
          refuse(2, "duplicate-constructor", signature);
        else
          signatures << signature;
      } else if (member == Tok::Function) {
        MethodShape shape;
        parseFunction(false, &shape);
        const QString arguments = QStringLiteral("%1(%2)").arg(shape.name, shape.types.join(u','));
        for (const int i : shape.defaults)
          addGetter(QStringLiteral("\x01%1#%2").arg(arguments).arg(i), shape.name);
        const QString signature = arguments + u'\x01' + shape.returns;
        if (signatures.contains(signature))
          refuse(3, "duplicate-method", arguments);
        else
          signatures << signature;
      } else {
        break;
      }
    }
    required(Tok::AClose, "}");
    if (refusedRank != 0) failAfterCurrent(refusedKind, {refusedName});
  }

  // $expand Type$name(…) { … }
  [[gnu::noinline]] void parseExpansion() {
    next();
    const Token word = take();
    if (word.type != Tok::Id || word.text(src_) != QStringView(u"expand"))
      throw Failure{parseProblem(word.start, tokenLength(word), QStringLiteral("expected"),
                                 {QStringLiteral("expand"), tokenShown(word, src_)})};
    parseType();
    if (cur_.type == Tok::End) unexpectedEnd();
    if (cur_.type != Tok::Dollar)
      throw Failure{parseProblem(cur_.start, tokenLength(cur_), QStringLiteral("expected"),
                                 {QStringLiteral("$"), tokenShown(cur_, src_)})};
    parseFunction(true);
  }

  // --- statements ---------------------------------------------------------------------------

  [[gnu::noinline]] void parseStatement() {
    DepthGuard guard(*this);
    for (;;) {  // loops only for "else if", so that long chains do not nest
      switch (cur_.type) {
        case Tok::End: unexpectedEnd();
        case Tok::AOpen:
          next();
          while (!optional(Tok::AClose)) parseStatement();
          return;
        case Tok::Return:
          next();
          if (cur_.type != Tok::End && cur_.type != Tok::Semicolon) parseExpression();
          required(Tok::Semicolon, ";");
          return;
        case Tok::Var:
        case Tok::Val:
          next();
          required(Tok::Id, "name");
          if (optional(Tok::As)) parseType();
          if (optional(Tok::Assign)) parseExpression();
          required(Tok::Semicolon, ";");
          return;
        case Tok::If:
          next();
          parseExpression();
          parseStatement();
          if (!optional(Tok::Else)) return;
          if (cur_.type == Tok::If) continue;
          parseStatement();
          return;
        case Tok::For:
          next();
          required(Tok::Id, "name");
          while (optional(Tok::Comma)) required(Tok::Id, "name");
          required(Tok::In, "in");
          parseExpression();
          parseStatement();
          return;
        case Tok::While:
          next();
          parseExpression();
          parseStatement();
          return;
        case Tok::Version:
          next();
          required(Tok::Int, "integer");
          required(Tok::Semicolon, ";");
          return;
        case Tok::Break:
        case Tok::Continue:
          next();
          required(Tok::Semicolon, ";");
          return;
        default:
          parseExpression();
          required(Tok::Semicolon, ";");
          return;
      }
    }
  }

  // --- types --------------------------------------------------------------------------------

  [[gnu::noinline]] void parseType() {
    DepthGuard guard(*this);
    const Token t = take();
    if (isBuiltinType(t.type)) {
      // nothing more
    } else if (t.type == Tok::Id) {
      while (optional(Tok::Dot)) required(Tok::Id, "name");
    } else if (t.type == Tok::Function) {
      required(Tok::BrOpen, "(");
      if (!optional(Tok::BrClose)) {
        parseType();
        while (optional(Tok::Comma)) parseType();
        required(Tok::BrClose, ")");
      }
      parseType();
    } else if (t.type == Tok::SqOpen) {
      parseType();
      required(Tok::SqClose, "]");
    } else {
      throw Failure{parseProblem(t.start, tokenLength(t), QStringLiteral("unknown-type"),
                                 {tokenShown(t, src_)})};
    }
    bool map = false;
    while (optional(Tok::SqOpen)) {
      map = !optional(Tok::SqClose);
      if (map) {
        parseType();
        required(Tok::SqClose, "]");
      }
    }
    // ZenUtils: a map type may be marked "$orderly" (it keeps the order of its keys)
    if (zenUtils_ && map && optional(Tok::Dollar)) required(Tok::Id, "orderly");
  }

  // --- expressions --------------------------------------------------------------------------
  // Each returns whether the expression is a plain variable name (possibly in parentheses).

  bool parseExpression() { return parseAssign(); }

  [[gnu::noinline]] bool parseAssign() {
    DepthGuard guard(*this);
    bool plain = true;
    for (;;) {
      const bool variable = parseConditional();
      // ZenUtils' "x ?= y" comes where no other assignment does, with the same effect here
      if (!isAssignment(cur_.type) && cur_.type != Tok::QuestAssign) return plain && variable;
      plain = false;
      next();
    }
  }

  bool parseConditional() {
    bool plain = true;
    for (;;) {
      const bool variable = parseNullish();
      if (!optional(Tok::Quest)) return plain && variable;
      plain = false;
      parseNullish();
      required(Tok::Colon, ":");
    }
  }

  // ZenUtils' "a ?? b ?? c" binds looser than "||"; the stock tokens have no "??".
  bool parseNullish() {
    bool plain = parseBinary(1);
    while (optional(Tok::Quest2)) {
      parseBinary(1);
      plain = false;
    }
    return plain;
  }

  // Binary operators by level. A comparison takes one operator only (a == b == c is an error
  // in the game), and an operator of a higher level than the last one applied is left for
  // the caller, as the game's one-function-per-level parser does.
  bool parseBinary(int minLevel) {
    bool plain = parseUnary();
    int last = 99;
    for (;;) {
      const int level = binaryLevel(cur_.type);
      if (level == 0 || level < minLevel || level > last ||
          (level == kCompareLevel && last == kCompareLevel))
        return plain;
      plain = false;
      next();
      parseBinary(level + 1);
      last = level;
    }
  }

  bool parseUnary() {
    bool prefixed = false;
    while (cur_.type == Tok::Not || cur_.type == Tok::Minus) {
      next();
      prefixed = true;
    }
    const bool plain = parsePostfix();
    return plain && !prefixed;
  }

  bool parsePostfix() {
    bool plain = parsePrimary();
    for (;;) {
      switch (cur_.type) {
        case Tok::Dot: {
          next();
          const Tok t = cur_.type;
          if (t == Tok::Id || t == Tok::Version || t == Tok::StringKw || t == Tok::String) {
            next();
          } else {
            const Tok before = prevType_;
            const Token bad = take();
            failInvalid(bad, before);
          }
          break;
        }
        case Tok::Dot2:
          next();
          parseAssign();
          return false;
        case Tok::Id:
          if (cur_.text(src_) != QStringView(u"to")) return plain;
          next();
          parseAssign();
          return false;
        case Tok::SqOpen:
          next();
          parseAssign();
          required(Tok::SqClose, "]");
          if (optional(Tok::Assign)) parseAssign();
          break;
        case Tok::BrOpen:
          next();
          if (!optional(Tok::BrClose)) {
            parseAssign();
            while (optional(Tok::Comma)) parseAssign();
            required(Tok::BrClose, ")");
          }
          break;
        case Tok::As:
        case Tok::Instanceof:
          next();
          parseType();
          break;
        case Tok::QuestDot: {  // ZenUtils' "a?.name"
          next();
          const Tok t = cur_.type;
          if (t == Tok::Id || t == Tok::Version || t == Tok::StringKw || t == Tok::String) {
            next();
          } else {
            const Tok before = prevType_;
            const Token bad = take();
            failInvalid(bad, before);
          }
          break;
        }
        default: return plain;
      }
      plain = false;
    }
  }

  bool parsePrimary() {
    switch (cur_.type) {
      case Tok::End: unexpectedEnd();
      case Tok::Int: {
        const Token t = take();
        if (!integerFits(t.text(src_))) failBadNumber(t);
        return false;
      }
      case Tok::Template: {
        const Token t = take();
        parseTemplate(t);
        return false;
      }
      case Tok::Float:
      case Tok::String:
      case Tok::True:
      case Tok::False:
      case Tok::Null: next(); return false;
      case Tok::Id: next(); return true;
      case Tok::Function: parseLambda(); return false;
      case Tok::Lt: parseBracket(); return false;
      case Tok::SqOpen:
        next();
        while (!optional(Tok::SqClose)) {
          parseAssign();
          if (!optional(Tok::Comma)) {
            required(Tok::SqClose, "] ,");
            break;
          }
        }
        return false;
      case Tok::AOpen:
        next();
        while (!optional(Tok::AClose)) {
          parseAssign();
          required(Tok::Colon, ":");
          parseAssign();
          if (!optional(Tok::Comma)) {
            required(Tok::AClose, "} ,");
            break;
          }
        }
        return false;
      case Tok::BrOpen: {
        next();
        const bool plain = parseAssign();
        required(Tok::BrClose, ")");
        return plain;
      }
      default: {
        const Tok before = prevType_;
        const Token bad = take();
        failInvalid(bad, before);
      }
    }
  }

  [[gnu::noinline]] void parseLambda() {
    DepthGuard guard(*this);
    next();
    required(Tok::BrOpen, "(");
    if (!optional(Tok::BrClose)) {
      do {
        required(Tok::Id, "name");
        if (optional(Tok::As)) parseType();
        if (optional(Tok::Assign)) parseExpression();
      } while (optional(Tok::Comma));
      required(Tok::BrClose, ")");
    }
    if (optional(Tok::As)) parseType();
    required(Tok::AOpen, "{");
    while (!optional(Tok::AClose)) parseStatement();
  }

  // A ZenUtils template string: its text is read again as tokens (no comments; blanks and
  // characters that start no token are skipped), and "${" right before an expression and its
  // "}" inserts that expression. Templates do not nest. Problems are placed in the file.
  [[gnu::noinline]] void parseTemplate(const Token& t) {
    Place inside = t.start;
    ++inside.offset;
    ++inside.column;
    const Tokenizer outer = lex_;
    const Token after = cur_;
    const Tok afterPrev = prevType_;
    lex_ = Tokenizer(src_, inside, t.end.offset - 1, Tokenizer::Mode::TemplateInner);
    cur_ = lex_.next(false);
    while (cur_.type != Tok::End) {
      if (cur_.type != Tok::Dollar) {
        next();
        continue;
      }
      next();
      if (cur_.type == Tok::AOpen && !cur_.spaced) {
        next();
        parseAssign();
        required(Tok::AClose, "}");
      }
    }
    lex_ = outer;
    cur_ = after;
    prevType_ = afterPrev;
  }

  // <…>: every token up to the next '>' belongs to the id, across lines.
  [[gnu::noinline]] void parseBracket() {
    const Token open = cur_;
    inBracket_ = true;
    next();
    QString id;
    bool first = true;
    Tok last = Tok::End;
    while (cur_.type != Tok::Gt) {
      if (cur_.type == Tok::End) {
        inBracket_ = false;
        throw Failure{parseProblem(cur_.start, 1, QStringLiteral("unterminated-bracket"),
                                   {QString::number(open.start.line)})};
      }
      const Token t = take();
      if (resolver_) {  // the id is only spelled out for a lookup
        if (!first && t.spaced && t.type != Tok::Colon && last != Tok::Colon) id += u' ';
        id += t.text(src_);
      }
      last = t.type;
      first = false;
    }
    inBracket_ = false;
    const Token close = take();
    reportBracket(open, close, first, id);
  }

  // The game without ZenUtils has no "native" package: it logs an error for the import and
  // reads on.
  [[gnu::noinline]] void reportNativeImport(const Token& name) {
    Problem p = parseProblem(name.start, tokenLength(name), QStringLiteral("zenutils-import"),
                             {QStringLiteral("native")});
    p.parseError = false;
    problems_.push_back(p);
  }

  [[gnu::noinline]] void reportBracket(const Token& open, const Token& close, bool empty,
                                       const QString& id) {
    Problem p;
    if (empty) {
      // The game logs "Could not resolve <>" and goes on, as for an unknown id: an error where
      // the lookup judges it so, otherwise (no kind to check it by) a warning.
      const Severity severity = resolver_ && !(p = resolver_->resolve(id)).kind.isEmpty()
                                    ? p.severity
                                    : Severity::Warning;
      p = Problem();
      p.kind = QStringLiteral("empty-id");
      p.severity = severity;
    } else if (resolver_) {
      p = resolver_->resolve(id);
      if (p.kind.isEmpty()) return;
    } else {
      return;
    }
    p.line = open.start.line;
    p.column = open.start.column;
    p.offset = open.start.offset;
    p.length = close.end.offset - open.start.offset;
    p.parseError = false;
    // The game only logs an unresolved bracket of such a file as information.
    if (ignoreBracketErrors_) p.severity = Severity::Warning;
    problems_.push_back(p);
  }

  QStringView src_;
  Tokenizer lex_;  // the file's tokens, or a template's while its inside is read
  const BracketResolver* resolver_;
  bool ignoreBracketErrors_;
  bool zenUtils_;
  std::vector<Problem>& problems_;
  Token cur_;
  Tok prevType_ = Tok::End;  // the type of the token taken last
  bool inBracket_ = false;
  int depth_ = 0;
};

}  // namespace

std::optional<Problem> parseScript(QStringView text, const BracketResolver* resolver,
                                   bool ignoreBracketErrors, std::vector<Problem>& problems,
                                   Dialect dialect) {
  Parser parser(text, resolver, ignoreBracketErrors, dialect, problems);
  try {
    parser.parseFile();
  } catch (const Failure& failure) {
    return failure.problem;
  }
  return std::nullopt;
}

}  // namespace tf::check
