// The script parser: reads the tokens as the game's parser does and stops at the first error,
// at the place the game names. Nesting is bounded (kMaxDepth) so that no file can exhaust the
// stack; long flat chains (a + b + c…, else if…, - - x) are loops, not recursion.

#include "check/parser.h"

#include <QStringList>

#include <algorithm>

#include "check/checker.h"
#include "check/syntax.h"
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
         Dialect dialect, std::vector<Problem>& problems, SyntaxTree* tree)
      : tree_(tree && source.size() <= SyntaxTree::kMaxText ? tree : nullptr),
        src_(source),
        lex_(source,
             dialect == Dialect::ZenUtils ? Tokenizer::Mode::ZenUtils : Tokenizer::Mode::Stock),
        resolver_(resolver),
        ignoreBracketErrors_(ignoreBracketErrors),
        zenUtils_(dialect == Dialect::ZenUtils),
        problems_(problems) {}

  void parseFile() {
    if (tree_) {
      tree_->source = src_;
      // about one node for every six characters of a script
      tree_->nodes.reserve(size_t(src_.size() / 6) + 16);
      tree_->children.reserve(size_t(src_.size() / 6) + 16);
    }
    cur_ = lex_.next(false);
    while (cur_.type == Tok::Import) {
      itemMark_ = mark();
      next();
      if (!zenUtils_ && cur_.type == Tok::Id && cur_.text(src_) == QStringView(u"native"))
        reportNativeImport(cur_);
      const Token first = cur_;
      Token last = cur_;
      required(Tok::Id, "name");
      while (optional(Tok::Dot)) {
        last = cur_;
        required(Tok::Id, "name");
      }
      const qsizetype nameEnd = last.end.offset;
      std::uint8_t flags = 0;
      if (optional(Tok::As)) {
        last = cur_;
        required(Tok::Id, "name");
        flags = syntax::HasAlias;
      }
      required(Tok::Semicolon, ";");
      if (tree_) {
        close(mark(), SyntaxKind::Import, Tok::Import, last, first.start.offset, flags);
        (*tree_)[tree_->root()].end = std::int32_t(nameEnd);
      }
    }
    while (cur_.type != Tok::End) {
      itemMark_ = mark();
      switch (cur_.type) {
        case Tok::Global:
        case Tok::Static: parseGlobal(); break;
        case Tok::Function: parseFunction(true); break;
        case Tok::ZenClass: parseClass(); break;
        case Tok::Dollar: parseExpansion(); break;
        default: parseStatement();
      }
    }
    itemMark_ = mark();
    finishTree(true);
  }

  // Closes the File node over the declarations and statements read whole (after a parse error,
  // the pieces of the one it stopped in are left out).
  void finishTree(bool complete) {
    if (!tree_) return;
    open_.resize(size_t(itemMark_));
    Token none;
    none.end.offset = 0;
    close(0, SyntaxKind::File, Tok::End, none, 0);
    tree_->nodes.back().end = std::int32_t(src_.size());
    tree_->complete = complete;
  }

 private:
  // --- the tree ----------------------------------------------------------------------------
  // Nodes are written as they are read: a finished node's index waits on open_ until the node
  // around it is finished and takes every index above its mark as its children.

  std::int32_t mark() const { return std::int32_t(open_.size()); }

  // The kinds that name, declare or assign (syntax::UsesNames).
  static bool usesNames(SyntaxKind kind) {
    switch (kind) {
      case SyntaxKind::Name:
      case SyntaxKind::Var:
      case SyntaxKind::Assign:
      case SyntaxKind::Import:
      case SyntaxKind::Global:
      case SyntaxKind::Function:
      case SyntaxKind::Param:
      case SyntaxKind::Class:
      case SyntaxKind::Field:
      case SyntaxKind::Constructor:
      case SyntaxKind::Expansion:
      case SyntaxKind::For:
      case SyntaxKind::LoopName:
      case SyntaxKind::Lambda: return true;
      default: return false;
    }
  }

  // A node over the indices from the mark on, its key the token given, its span from begin to
  // the end of the token taken last.
  void close(std::int32_t from, SyntaxKind kind, Tok op, const Token& key, qsizetype begin,
             std::uint8_t flags = 0) {
    if (!tree_) return;
    const std::int32_t count = mark() - from;
    const std::int32_t first = std::int32_t(tree_->children.size());
    if (usesNames(kind)) flags |= syntax::UsesNames;
    if (count > 0) {
      const auto kids = open_.end() - count;
      tree_->children.insert(tree_->children.end(), kids, open_.end());
      for (auto it = kids; it != open_.end(); ++it)
        flags |= tree_->nodes[size_t(*it)].flags & syntax::UsesNames;
      open_.resize(size_t(from));
    }
    open_.push_back(std::int32_t(tree_->nodes.size()));
    SyntaxNode& n = tree_->nodes.emplace_back();
    n.kind = kind;
    n.op = std::uint8_t(op);
    n.flags = flags;
    n.key = std::int32_t(key.start.offset);
    n.keyLength = std::int32_t(key.end.offset - key.start.offset);
    n.begin = std::int32_t(begin);
    n.end = std::int32_t(prevEnd_);
    n.firstChild = first;
    n.childCount = count;
  }
  // A node of one token (taken last), without children.
  void leaf(SyntaxKind kind, const Token& t) {
    if (tree_) close(mark(), kind, t.type, t, t.start.offset);
  }
  void addFlags(std::uint8_t flags) {
    if (tree_ && !open_.empty()) (*tree_)[open_.back()].flags |= flags;
  }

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
    prevEnd_ = cur_.end.offset;
    lex_.read(inBracket_, cur_);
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
    const std::int32_t m = mark();
    const Token keyword = take();
    if (cur_.type != Tok::Id) failAfterCurrent(QStringLiteral("global-needs-name"), {});
    const Token name = take();
    std::uint8_t flags = syntax::HasValue;
    if (optional(Tok::As)) {
      parseType();
      flags |= syntax::HasType;
    }
    if (cur_.type != Tok::Assign) failAfterCurrent(QStringLiteral("global-needs-value"), {});
    next();
    parseExpression();
    required(Tok::Semicolon, ";");
    close(m, SyntaxKind::Global, keyword.type, name, keyword.start.offset, flags);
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
  // "as T" when there is one; its text only when asked for (class members). Adds HasType to
  // flags when there is one.
  QString optionalType(bool wanted = true, std::uint8_t* flags = nullptr) {
    if (!optional(Tok::As)) return QStringLiteral("any");
    if (flags) *flags |= syntax::HasType;
    const qsizetype start = cur_.start.offset;
    parseType();
    return wanted ? typeSince(start) : QString();
  }

  // function name(a as T = default, …) as T { … }; a named function's default may not be a
  // plain variable, and once one argument has a default every later one needs one.
  void parseFunction(bool checkDefaults, MethodShape* shape = nullptr) {
    DepthGuard guard(*this);
    const std::int32_t m = mark();
    const Token keyword = take();
    const Token functionName = cur_;
    if (shape && cur_.type == Tok::Id) shape->name = cur_.text(src_).toString();
    required(Tok::Id, "name");
    required(Tok::BrOpen, "(");
    if (!optional(Tok::BrClose)) {
      bool hasDefault = false;
      bool first = true;
      do {
        const std::int32_t p = mark();
        const Token name = cur_;
        required(Tok::Id, "name");
        std::uint8_t flags = 0;
        const QString type = optionalType(shape, &flags);
        if (shape) shape->types << type;
        if (optional(Tok::Assign)) {
          const bool variable = parseExpression();
          if (checkDefaults && variable)
            failAfterCurrent(QStringLiteral("variable-as-default"), {});
          hasDefault = true;
          flags |= syntax::HasValue;
          if (shape) shape->defaults.push_back(int(shape->types.size()) - 1);
        } else if (checkDefaults && hasDefault && !first) {
          failAfterCurrent(QStringLiteral("missing-default"), {tokenShown(name, src_)});
        }
        close(p, SyntaxKind::Param, Tok::Id, name, name.start.offset, flags);
        first = false;
      } while (optional(Tok::Comma));
      required(Tok::BrClose, ")");
    }
    std::uint8_t flags = 0;
    const QString returns = optionalType(shape, &flags);
    if (shape) shape->returns = returns;
    parseBody();
    close(m, SyntaxKind::Function, keyword.type, functionName, keyword.start.offset,
          flags ? syntax::HasReturn : 0);
  }

  // { statements } as a Block node.
  void parseBody() {
    const std::int32_t m = mark();
    const Token open = cur_;
    required(Tok::AOpen, "{");
    while (!optional(Tok::AClose)) parseStatement();
    close(m, SyntaxKind::Block, Tok::AOpen, open, open.start.offset);
  }

  // The game compiles a class as it reads it. Each field (and each default argument of a
  // method, kept in a field) gets a getter as soon as it is read, so a name given twice stops the
  // file there ("already has a getter"). The class file is written once its closing brace is
  // read, and the JVM refuses it (stopping the load) for a field of type void or two methods or
  // constructors that it cannot tell apart; the place named is where the tokens have got to.
  [[gnu::noinline]] void parseClass() {
    DepthGuard guard(*this);
    const std::int32_t m = mark();
    const Token keyword = take();
    const Token className = cur_;
    required(Tok::Id, "name");
    std::uint8_t classFlags = 0;
    if (cur_.type == Tok::Id) {
      if (zenUtils_) {
        // ZenUtils takes any word here; after "extends" come the parent types
        const Token word = take();
        if (word.text(src_) == QStringView(u"extends")) {
          parseType();
          while (optional(Tok::Comma)) parseType();
          classFlags = syntax::HasType;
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
      const std::int32_t memberMark = mark();
      if (member == Tok::Val || member == Tok::Var || member == Tok::Static) {
        const Token keyword = take();
        const Token nameToken = cur_;
        const QString name = cur_.text(src_).toString();
        required(Tok::Id, "name");
        std::uint8_t flags = 0;
        const QString type = optionalType(true, &flags);
        if (optional(Tok::Assign)) {
          parseExpression();
          flags |= syntax::HasValue;
        }
        required(Tok::Semicolon, ";");
        close(memberMark, SyntaxKind::Field, member, nameToken, keyword.start.offset, flags);
        addGetter(name, name);
        if (type == QStringView(u"void")) refuse(1, "void-field", name);
      } else if (member == Tok::ZenConstructor) {
        const Token keyword = take();
        required(Tok::BrOpen, "(");
        QStringList types;
        while (!optional(Tok::BrClose)) {
          const std::int32_t p = mark();
          const Token name = cur_;
          required(Tok::Id, "name");
          std::uint8_t flags = 0;
          types << optionalType(true, &flags);
          close(p, SyntaxKind::Param, Tok::Id, name, name.start.offset, flags);
          optional(Tok::Comma);
        }
        parseBody();
        close(memberMark, SyntaxKind::Constructor, member, keyword, keyword.start.offset);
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
    close(m, SyntaxKind::Class, Tok::ZenClass, className, keyword.start.offset, classFlags);
    if (refusedRank != 0) failAfterCurrent(refusedKind, {refusedName});
  }

  // $expand Type$name(…) { … }
  [[gnu::noinline]] void parseExpansion() {
    const std::int32_t m = mark();
    const Token dollar = take();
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
    close(m, SyntaxKind::Expansion, Tok::Dollar, word, dollar.start.offset);
  }

  // --- statements ---------------------------------------------------------------------------

  [[gnu::noinline]] void parseStatement() {
    DepthGuard guard(*this);
    // An "else if" chain is read in this loop, so that long chains do not nest here; its If
    // nodes wait on pending_ and are closed, innermost first, once the chain ends.
    const size_t chain = pending_.size();
    for (;;) {
      const std::int32_t m = mark();
      const Token first = cur_;
      switch (cur_.type) {
        case Tok::End: unexpectedEnd();
        case Tok::AOpen:
          next();
          while (!optional(Tok::AClose)) parseStatement();
          close(m, SyntaxKind::Block, first.type, first, first.start.offset);
          break;
        case Tok::Return:
          next();
          if (cur_.type != Tok::End && cur_.type != Tok::Semicolon) parseExpression();
          required(Tok::Semicolon, ";");
          close(m, SyntaxKind::Return, first.type, first, first.start.offset);
          break;
        case Tok::Var:
        case Tok::Val: {
          next();
          const Token name = cur_;
          required(Tok::Id, "name");
          std::uint8_t flags = 0;
          if (optional(Tok::As)) {
            parseType();
            flags |= syntax::HasType;
          }
          if (optional(Tok::Assign)) {
            parseExpression();
            flags |= syntax::HasValue;
          }
          required(Tok::Semicolon, ";");
          close(m, SyntaxKind::Var, first.type, name, first.start.offset, flags);
          break;
        }
        case Tok::If:
          next();
          parseExpression();
          parseStatement();
          if (optional(Tok::Else)) {
            if (cur_.type == Tok::If) {
              pending_.push_back({m, first, -1});
              continue;
            }
            parseStatement();
            close(m, SyntaxKind::If, first.type, first, first.start.offset, syntax::HasElse);
          } else {
            close(m, SyntaxKind::If, first.type, first, first.start.offset);
          }
          break;
        case Tok::For: {
          next();
          Token name = cur_;
          required(Tok::Id, "name");
          leaf(SyntaxKind::LoopName, name);
          while (optional(Tok::Comma)) {
            name = cur_;
            required(Tok::Id, "name");
            leaf(SyntaxKind::LoopName, name);
          }
          required(Tok::In, "in");
          parseExpression();
          parseStatement();
          close(m, SyntaxKind::For, first.type, first, first.start.offset);
          break;
        }
        case Tok::While:
          next();
          parseExpression();
          parseStatement();
          close(m, SyntaxKind::While, first.type, first, first.start.offset);
          break;
        case Tok::Version: {
          next();
          const Token number = cur_;
          required(Tok::Int, "integer");
          required(Tok::Semicolon, ";");
          close(m, SyntaxKind::Version, first.type, number, first.start.offset);
          break;
        }
        case Tok::Break:
        case Tok::Continue:
          next();
          required(Tok::Semicolon, ";");
          close(m, first.type == Tok::Break ? SyntaxKind::Break : SyntaxKind::Continue, first.type,
                first, first.start.offset);
          break;
        default:
          parseExpression();
          required(Tok::Semicolon, ";");
          close(m, SyntaxKind::ExprStmt, first.type, first, first.start.offset);
          break;
      }
      closePending(chain, SyntaxKind::If, syntax::HasElse);
      return;
    }
  }

  // Closes the nodes waiting on pending_ above base, innermost (last) first.
  void closePending(size_t base, SyntaxKind kind, std::uint8_t flags = 0) {
    while (pending_.size() > base) {
      const Pending p = pending_.back();
      pending_.pop_back();
      close(p.mark, kind, p.key.type, p.key, p.begin < 0 ? p.key.start.offset : p.begin, flags);
    }
  }

  // --- types --------------------------------------------------------------------------------

  [[gnu::noinline]] void parseType() {
    DepthGuard guard(*this);
    const std::int32_t m = mark();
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
    close(m, SyntaxKind::Type, t.type, t, t.start.offset);
    bool map = false;
    while (cur_.type == Tok::SqOpen) {
      const Token open = take();
      map = !optional(Tok::SqClose);
      if (map) {
        parseType();
        required(Tok::SqClose, "]");
      }
      close(m, map ? SyntaxKind::TypeMap : SyntaxKind::TypeArray, Tok::SqOpen, open,
            t.start.offset);
    }
    // ZenUtils: a map type may be marked "$orderly" (it keeps the order of its keys)
    if (zenUtils_ && map && optional(Tok::Dollar)) {
      required(Tok::Id, "orderly");
      addFlags(syntax::Orderly);
    }
  }

  // --- expressions --------------------------------------------------------------------------
  // Each returns whether the expression is a plain variable name (possibly in parentheses).

  bool parseExpression() { return parseAssign(); }

  // "a = b = c" is read in a loop; its Assign nodes (a = (b = c)) are closed at the end.
  [[gnu::noinline]] bool parseAssign() {
    DepthGuard guard(*this);
    bool plain = true;
    const size_t chain = pending_.size();
    for (;;) {
      const std::int32_t m = mark();
      const qsizetype begin = cur_.start.offset;
      const bool variable = parseConditional();
      // ZenUtils' "x ?= y" comes where no other assignment does, with the same effect here
      if (!isAssignment(cur_.type) && cur_.type != Tok::QuestAssign) {
        closePending(chain, SyntaxKind::Assign);
        return plain && variable;
      }
      plain = false;
      pending_.push_back({m, take(), begin});
    }
  }

  // "a ? b : c ? d : e" is a ? b : (c ? d : e).
  bool parseConditional() {
    bool plain = true;
    const size_t chain = pending_.size();
    for (;;) {
      const std::int32_t m = mark();
      const qsizetype begin = cur_.start.offset;
      const bool variable = parseNullish();
      if (cur_.type != Tok::Quest) {
        closePending(chain, SyntaxKind::Conditional);
        return plain && variable;
      }
      plain = false;
      pending_.push_back({m, take(), begin});
      parseNullish();
      required(Tok::Colon, ":");
    }
  }

  // ZenUtils' "a ?? b ?? c" binds looser than "||"; the stock tokens have no "??".
  bool parseNullish() {
    const std::int32_t m = mark();
    const qsizetype begin = cur_.start.offset;
    bool plain = parseBinary(1);
    while (cur_.type == Tok::Quest2) {
      const Token op = take();
      parseBinary(1);
      close(m, SyntaxKind::Binary, op.type, op, begin);
      plain = false;
    }
    return plain;
  }

  // Binary operators by level. A comparison takes one operator only (a == b == c is an error
  // in the game), and an operator of a higher level than the last one applied is left for
  // the caller, as the game's one-function-per-level parser does.
  bool parseBinary(int minLevel) {
    const std::int32_t m = mark();
    const qsizetype begin = cur_.start.offset;
    bool plain = parseUnary();
    int last = 99;
    for (;;) {
      const int level = binaryLevel(cur_.type);
      if (level == 0 || level < minLevel || level > last ||
          (level == kCompareLevel && last == kCompareLevel))
        return plain;
      plain = false;
      const Token op = take();
      parseBinary(level + 1);
      close(m, SyntaxKind::Binary, op.type, op, begin);
      last = level;
    }
  }

  bool parseUnary() {
    bool prefixed = false;
    const size_t chain = pending_.size();
    while (cur_.type == Tok::Not || cur_.type == Tok::Minus) {
      pending_.push_back({mark(), take(), -1});
      prefixed = true;
    }
    const bool plain = parsePostfix();
    if (prefixed) closePending(chain, SyntaxKind::Unary);
    return plain && !prefixed;
  }

  bool parsePostfix() {
    const std::int32_t m = mark();
    const qsizetype begin = cur_.start.offset;
    bool plain = parsePrimary();
    for (;;) {
      switch (cur_.type) {
        case Tok::Dot:
        case Tok::QuestDot: {  // ZenUtils' "a?.name"
          const Tok dot = take().type;
          const Tok t = cur_.type;
          if (t == Tok::Id || t == Tok::Version || t == Tok::StringKw || t == Tok::String) {
            const Token name = take();
            close(m, SyntaxKind::Member, dot, name, begin);
          } else {
            const Tok before = prevType_;
            const Token bad = take();
            failInvalid(bad, before);
          }
          break;
        }
        case Tok::Dot2: {
          const Token op = take();
          parseAssign();
          close(m, SyntaxKind::Range, op.type, op, begin);
          return false;
        }
        case Tok::Id: {
          if (cur_.text(src_) != QStringView(u"to")) return plain;
          const Token op = take();
          parseAssign();
          close(m, SyntaxKind::Range, op.type, op, begin);
          return false;
        }
        case Tok::SqOpen: {
          const Token open = take();
          parseAssign();
          required(Tok::SqClose, "]");
          close(m, SyntaxKind::Index, open.type, open, begin);
          if (cur_.type == Tok::Assign) {
            const Token op = take();
            parseAssign();
            close(m, SyntaxKind::Assign, op.type, op, begin);
          }
          break;
        }
        case Tok::BrOpen: {
          const Token open = take();
          if (!optional(Tok::BrClose)) {
            parseAssign();
            while (optional(Tok::Comma)) parseAssign();
            required(Tok::BrClose, ")");
          }
          close(m, SyntaxKind::Call, open.type, open, begin);
          break;
        }
        case Tok::As:
        case Tok::Instanceof: {
          const Token op = take();
          parseType();
          close(m, SyntaxKind::Cast, op.type, op, begin);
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
        leaf(SyntaxKind::Int, t);
        return false;
      }
      case Tok::Template: {
        const std::int32_t m = mark();
        const Token t = take();
        parseTemplate(t);
        close(m, SyntaxKind::Template, t.type, t, t.start.offset);
        return false;
      }
      case Tok::Float: leaf(SyntaxKind::Float, take()); return false;
      case Tok::String: leaf(SyntaxKind::String, take()); return false;
      case Tok::True:
      case Tok::False: leaf(SyntaxKind::Bool, take()); return false;
      case Tok::Null: leaf(SyntaxKind::Null, take()); return false;
      case Tok::Id: leaf(SyntaxKind::Name, take()); return true;
      case Tok::Function: parseLambda(); return false;
      case Tok::Lt: parseBracket(); return false;
      case Tok::SqOpen: {
        const std::int32_t m = mark();
        const Token open = take();
        while (!optional(Tok::SqClose)) {
          parseAssign();
          if (!optional(Tok::Comma)) {
            required(Tok::SqClose, "] ,");
            break;
          }
        }
        close(m, SyntaxKind::Array, open.type, open, open.start.offset);
        return false;
      }
      case Tok::AOpen: {
        const std::int32_t m = mark();
        const Token open = take();
        while (!optional(Tok::AClose)) {
          parseAssign();
          required(Tok::Colon, ":");
          parseAssign();
          if (!optional(Tok::Comma)) {
            required(Tok::AClose, "} ,");
            break;
          }
        }
        close(m, SyntaxKind::Map, open.type, open, open.start.offset);
        return false;
      }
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
    const std::int32_t m = mark();
    const Token keyword = take();
    required(Tok::BrOpen, "(");
    if (!optional(Tok::BrClose)) {
      do {
        const std::int32_t p = mark();
        const Token name = cur_;
        required(Tok::Id, "name");
        std::uint8_t flags = 0;
        if (optional(Tok::As)) {
          parseType();
          flags |= syntax::HasType;
        }
        if (optional(Tok::Assign)) {
          parseExpression();
          flags |= syntax::HasValue;
        }
        close(p, SyntaxKind::Param, Tok::Id, name, name.start.offset, flags);
      } while (optional(Tok::Comma));
      required(Tok::BrClose, ")");
    }
    std::uint8_t flags = 0;
    if (optional(Tok::As)) {
      parseType();
      flags = syntax::HasReturn;
    }
    parseBody();
    close(m, SyntaxKind::Lambda, keyword.type, keyword, keyword.start.offset, flags);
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
    const qsizetype afterPrevEnd = prevEnd_;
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
    prevEnd_ = afterPrevEnd;
  }

  // <…>: every token up to the next '>' belongs to the id, across lines.
  [[gnu::noinline]] void parseBracket() {
    const Token open = cur_;
    if (const qsizetype plain = lex_.plainBracketId()) {
      // Most brackets hold a plain id: taken whole, as its tokens would give it.
      lex_.skipPlain(plain);
      const QStringView id = src_.sliced(open.end.offset, plain);
      next();  // to the '>'
      prevType_ = Tok::Id;
      const Token closing = take();
      if (tree_) {
        Token whole = open;
        whole.end = closing.end;
        close(mark(), SyntaxKind::Bracket, Tok::Lt, whole, open.start.offset);
      }
      if (resolver_) reportBracket(open, closing, false, id.toString());
      return;
    }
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
    const Token closing = take();
    if (tree_) {
      Token whole = open;
      whole.end = closing.end;
      close(mark(), SyntaxKind::Bracket, Tok::Lt, whole, open.start.offset);
    }
    reportBracket(open, closing, first, id);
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

  // A node whose children are still being read (an else-if chain's Ifs, a = b = c…).
  struct Pending {
    std::int32_t mark;
    Token key;
    qsizetype begin;  // -1: the key's start
  };

  SyntaxTree* tree_;  // null when no tree is wanted
  std::vector<std::int32_t> open_;
  std::vector<Pending> pending_;
  std::int32_t itemMark_ = 0;  // open_'s size before the declaration or statement being read
  qsizetype prevEnd_ = 0;      // just past the token taken last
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
                                   Dialect dialect, SyntaxTree* tree) {
  if (tree) {  // emptied, its room kept for the next file
    tree->nodes.clear();
    tree->children.clear();
    tree->source = {};
    tree->complete = false;
  }
  Parser parser(text, resolver, ignoreBracketErrors, dialect, problems, tree);
  try {
    parser.parseFile();
  } catch (const Failure& failure) {
    parser.finishTree(false);
    return failure.problem;
  }
  return std::nullopt;
}

}  // namespace tf::check
