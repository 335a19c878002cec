#include "effects/evaluator.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "check/parser.h"
#include "check/syntax.h"
#include "check/tokenizer.h"

namespace tf::effects {

using check::SyntaxKind;
using check::SyntaxNode;
using check::SyntaxTree;
using check::Tok;
using check::Token;
using Kind = Value::Kind;

bool Value::known() const {
  switch (kind) {
    case Kind::Unknown:
    case Kind::Path:
    case Kind::Member:
    case Kind::Range: return false;
    case Kind::Array:
      return !items || std::all_of(items->begin(), items->end(), [](const Value& v) {
        return v.kind == Kind::Null || v.known();
      });
    default: return true;
  }
}

namespace {

// Nesting of blocks and loops, and elements of an array, beyond any real script. A loop takes
// two frames (the loop, and its body's block on each pass).
constexpr size_t kMaxFrames = 2 * 256;
constexpr qsizetype kMaxItems = 100000;
// What a value held costs against the memory budget: an element, a text's character.
constexpr qint64 kValueBytes = qint64(sizeof(Value)) + 64;
constexpr qint64 kCharBytes = 2;
// The longest text a value holds.
constexpr qsizetype kMaxText = qsizetype(1) << 20;

struct Target {
  const char* path;
  Action action;
};
constexpr Target kTargets[] = {
    {"recipes.remove", Action::Remove},
    {"recipes.removeShaped", Action::RemoveShaped},
    {"recipes.removeShapeless", Action::RemoveShapeless},
    {"recipes.removeByRecipeName", Action::RemoveByRecipeName},
    {"recipes.removeByRegex", Action::RemoveByRegex},
    {"recipes.removeByMod", Action::RemoveByMod},
    {"recipes.removeByInput", Action::RemoveByInput},
    {"recipes.addShaped", Action::AddShaped},
    {"recipes.addHiddenShaped", Action::AddShaped},
    {"recipes.addShapedMirrored", Action::AddShapedMirrored},
    {"recipes.addShapeless", Action::AddShapeless},
    {"recipes.addHiddenShapeless", Action::AddShapeless},
    {"furnace.remove", Action::FurnaceRemove},
    {"furnace.addRecipe", Action::FurnaceAdd},
    {"mods.avaritia.ExtremeCrafting.addShaped", Action::ExtremeAddShaped},
    {"mods.avaritia.ExtremeCrafting.addShapeless", Action::ExtremeAddShapeless},
    {"mods.avaritia.ExtremeCrafting.remove", Action::ExtremeRemove},
    {"mods.extendedcrafting.TableCrafting.addShaped", Action::TableAddShaped},
    {"mods.extendedcrafting.TableCrafting.addShapedMirrored", Action::TableAddShapedMirrored},
    {"mods.extendedcrafting.TableCrafting.addShapeless", Action::TableAddShapeless},
    {"mods.extendedcrafting.TableCrafting.remove", Action::TableRemove},
};

const Target* findTarget(const QString& path) {
  for (const Target& t : kTargets)
    if (path == QLatin1String(t.path)) return &t;
  return nullptr;
}

// Whether a name path belongs to one of the followed objects (for counting what is skipped).
bool isTargetObject(const QString& path) {
  return path == QLatin1String("recipes") || path == QLatin1String("furnace") ||
         path == QLatin1String("mods.avaritia.ExtremeCrafting") ||
         path == QLatin1String("mods.extendedcrafting.TableCrafting");
}

QString unescape(QStringView quoted) {
  QString out;
  if (quoted.size() < 2) return out;
  const QStringView s = quoted.sliced(1, quoted.size() - 2);
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] != u'\\' || i + 1 >= s.size()) {
      out += s[i];
      continue;
    }
    const QChar e = s[++i];
    switch (e.unicode()) {
      case 'n': out += u'\n'; break;
      case 't': out += u'\t'; break;
      case 'r': out += u'\r'; break;
      case 'b': out += u'\b'; break;
      case 'f': out += u'\f'; break;
      case 'u': {
        bool ok = false;
        const ushort code = i + 4 < s.size() ? s.sliced(i + 1, 4).toString().toUShort(&ok, 16) : 0;
        if (ok) {
          out += QChar(code);
          i += 4;
        } else {
          out += e;
        }
        break;
      }
      default: out += e;
    }
  }
  return out;
}

// A number as an integer, within range (NaN and infinities included).
qint64 whole(double v) {
  if (!(v == v)) return 0;
  return qint64(std::clamp(v, -9.0e18, 9.0e18));
}

Value number(double v, bool isInt) {
  Value out;
  out.kind = Kind::Number;
  out.number = v;
  out.isInt = isInt;
  return out;
}

Value string(QString s) {
  Value out;
  out.kind = Kind::String;
  out.text = std::move(s);
  return out;
}

QString numberText(const Value& v) {
  return v.isInt ? QString::number(whole(v.number)) : QString::number(v.number);
}

// The id inside a bracket's text ("<" … ">"): its tokens joined as the game joins them, a blank
// where blanks or comments part two tokens, none next to a ':'.
QString bracketId(QStringView bracket) {
  QString id;
  check::Tokenizer lex(bracket);
  try {
    lex.next(false);  // "<"
    Tok last = Tok::End;
    for (bool first = true;; first = false) {
      const Token t = lex.next(true);
      if (t.type == Tok::Gt || t.type == Tok::End) break;
      if (!first && t.spaced && t.type != Tok::Colon && last != Tok::Colon) id += u' ';
      id += t.text(bracket);
      last = t.type;
    }
  } catch (const check::Failure&) {
    // The parser read the bracket whole, so its tokens are readable; nothing else to do.
  }
  return id;
}

// A dotted name as written ("mods . avaritia.ExtremeCrafting"), without what parts its words.
QString dottedName(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text)
    if (c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$') out += c;
  return out;
}

// The compound assignments and the operator each applies.
Tok operatorOf(Tok assign) {
  switch (assign) {
    case Tok::PlusAssign: return Tok::Plus;
    case Tok::TildeAssign: return Tok::Tilde;
    case Tok::MinusAssign: return Tok::Minus;
    case Tok::MulAssign: return Tok::Mul;
    case Tok::DivAssign: return Tok::Div;
    case Tok::ModAssign: return Tok::Mod;
    case Tok::OrAssign: return Tok::Or;
    case Tok::AndAssign: return Tok::And;
    case Tok::XorAssign: return Tok::Xor;
    default: return Tok::End;
  }
}

// Where each line of a text starts, for a finding's line and column.
class LineStarts {
 public:
  explicit LineStarts(QStringView text) {
    starts_.push_back(0);
    for (qsizetype i = 0; i < text.size(); ++i)
      if (text[i] == u'\n') starts_.push_back(i + 1);
  }
  int line(qsizetype offset) const {
    return int(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin());
  }
  int column(qsizetype offset) const { return int(offset - starts_[size_t(line(offset) - 1)] + 1); }

 private:
  std::vector<qsizetype> starts_;
};

}  // namespace

// The state shared by the files of one evaluation: globals, what was found, and the bytes the
// values may still take.
struct EvalShared {
  QHash<QString, Value> globals;
  Evaluation result;
  qint64 memory = 0;
};

namespace {

// Runs one file's syntax tree: statements with an explicit stack of frames (blocks and loops),
// expressions with an explicit stack of nodes, so neither recurses however deep the tree.
class FileEvaluator {
 public:
  FileEvaluator(EvalShared& shared, int file, QStringView text)
      : shared_(shared), file_(file), src_(text), lines_(text) {}

  void run() {
    std::vector<check::Problem> problems;
    // ZenUtils' reading takes every file the game's own does, with the same tree, and the
    // files that use its additions as well.
    check::parseScript(src_, nullptr, false, problems, check::Dialect::ZenUtils, &tree_);
    if (tree_.empty()) return;
    told_.assign(tree_.nodes.size(), false);
    siteKind_.assign(tree_.nodes.size(), 0);
    budget_ = qint64(tree_.nodes.size()) * kStepsPerNode + kBaseSteps;
    execute();
  }

 private:
  // A block's statements still to run, or a loop (which runs its body's statements as a block
  // of their own on each pass).
  struct Frame {
    const std::int32_t* next = nullptr;  // the statements [next, end)
    const std::int32_t* end = nullptr;
    size_t scope = 0;  // locals to keep when the frame ends
    bool loop = false;
    std::int32_t node = 0;  // a loop's For node
    // A loop's values: the array's items, shared with the array, or the numbers from, from + 1,
    // ... of a range (made one at a time).
    std::shared_ptr<const std::vector<Value>> items;
    qint64 from = 0;
    qint64 passes = 0;
    qint64 pass = 0;
    QString indexName, valueName;
  };
  // A local binding; shadowed: the index of the binding of the same name it hides, or -1.
  struct Local {
    QString name;
    Value value;
    int shadowed = -1;
  };

  const SyntaxNode& node(std::int32_t i) const { return tree_[i]; }
  std::int32_t child(std::int32_t i, std::int32_t k) const { return tree_.childrenOf(i)[k]; }
  std::int32_t lastChild(std::int32_t i) const {
    const SyntaxTree::Range c = tree_.childrenOf(i);
    return c[c.size() - 1];
  }

  // ------------------------------------------------------------------------------------------
  // What is not followed

  // The path a call's callee names when it is a dotted name ("recipes.remove", an import's
  // short name stood for), else empty.
  QString calleePath(std::int32_t callee) {
    QStringList parts;
    std::int32_t at = callee;
    while (node(at).kind == SyntaxKind::Member && node(at).opTok() == Tok::Dot &&
           node(at).childCount == 1) {
      --budget_;
      parts.prepend(tree_.keyText(at).toString());
      at = child(at, 0);
    }
    if (node(at).kind != SyntaxKind::Name || parts.isEmpty()) return {};
    parts.prepend(resolveAlias(tree_.keyText(at).toString()));
    return parts.join(u'.');
  }

  // Whether the call is one of the followed recipe calls (by its callee's path).
  bool isFollowedCall(std::int32_t call) {
    qint8& kind = siteKind_[size_t(call)];
    if (kind == 0) {
      const QString path = calleePath(child(call, 0));
      const qsizetype dot = path.lastIndexOf(u'.');
      kind = dot > 0 && isTargetObject(path.left(dot)) && findTarget(path) ? 1 : 2;
    }
    return kind == 1;
  }

  // Counts the followed calls in the subtree as not followed: code that runs later, elsewhere
  // or under a condition. A subtree told once is not walked again (a loop passing the same
  // skipped statement).
  void skipped(std::int32_t root) {
    if (skippedNodes_.contains(root)) return;
    skippedNodes_.insert(root);
    std::vector<std::int32_t> stack{root};
    while (!stack.empty()) {
      const std::int32_t at = stack.back();
      stack.pop_back();
      --budget_;
      if (node(at).kind == SyntaxKind::Call && isFollowedCall(at)) notFollowed(at);
      const SyntaxTree::Range c = tree_.childrenOf(at);
      for (std::int32_t k = c.size() - 1; k >= 0; --k) stack.push_back(c[k]);
    }
  }

  // Tells the call as not followed, once, at its callee's start.
  void notFollowed(std::int32_t call) {
    if (told_[size_t(call)]) return;
    told_[size_t(call)] = true;
    const qsizetype offset = node(child(call, 0)).begin;
    shared_.result.notFollowed.push_back(NotFollowed{file_, lines_.line(offset), offset});
  }

  // Tells that a bound was reached at the offset's line (once per line).
  void overBudget(OverBudget::What what, qsizetype offset) {
    const int line = lines_.line(offset);
    if (linesTold_.contains(line)) return;
    linesTold_.insert(line);
    shared_.result.overBudget.push_back(
        OverBudget{file_, line, lines_.column(offset), offset, what});
  }

  // Takes bytes from the memory budget for a value about to be made at the current node;
  // false (and told) when they are not there.
  bool spend(qint64 bytes) {
    if (bytes <= shared_.memory) {
      shared_.memory -= bytes;
      return true;
    }
    // What is left stays for smaller values: one value too large does not stop the others.
    overBudget(OverBudget::What::Memory, at_);
    return false;
  }

  // An array of the items, unless it would nest too deeply or take more than the budget.
  Value array(std::vector<Value> items) {
    int depth = 0;
    for (const Value& v : items) depth = std::max(depth, int(v.depth));
    if (depth + 1 > kMaxDepth) {
      overBudget(OverBudget::What::Depth, at_);
      return Value::unknown();
    }
    if (!spend(kValueBytes * qint64(items.size() + 1))) return Value::unknown();
    Value out;
    out.kind = Kind::Array;
    out.depth = quint8(depth + 1);
    out.items = std::make_shared<std::vector<Value>>(std::move(items));
    return out;
  }

  // ------------------------------------------------------------------------------------------
  // Names

  QString resolveAlias(const QString& name) const { return aliases_.value(name, name); }

  // The binding a name reads: the innermost local, else the file's static, else a global.
  Value* lookup(const QString& name) {
    if (const auto it = innermost_.constFind(name); it != innermost_.cend())
      return &locals_[size_t(*it)].value;
    if (auto it = statics_.find(name); it != statics_.end()) return &*it;
    if (auto it = shared_.globals.find(name); it != shared_.globals.end()) return &*it;
    return nullptr;
  }

  void pushLocal(const QString& name, Value v) {
    auto it = innermost_.find(name);
    const int shadowed = it == innermost_.end() ? -1 : *it;
    locals_.push_back(Local{name, std::move(v), shadowed});
    if (it == innermost_.end())
      innermost_.insert(name, int(locals_.size() - 1));
    else
      *it = int(locals_.size() - 1);
  }

  // Ends the locals past the first count, newest first, uncovering what they hid.
  void dropLocals(size_t count) {
    while (locals_.size() > count) {
      const Local& l = locals_.back();
      if (l.shadowed < 0)
        innermost_.remove(l.name);
      else
        innermost_.insert(l.name, l.shadowed);
      locals_.pop_back();
    }
  }

  // ------------------------------------------------------------------------------------------
  // Statements

  void execute() {
    const SyntaxTree::Range top = tree_.childrenOf(tree_.root());
    frames_.push_back(Frame{top.begin(), top.end(), 0});
    while (!frames_.empty()) {
      if (budget_ < 0) {
        stopped();
        return;
      }
      --budget_;
      Frame& f = frames_.back();
      if (f.loop) {
        nextPass();
        continue;
      }
      if (f.next == f.end) {
        dropLocals(f.scope);
        frames_.pop_back();
        continue;
      }
      current_ = *f.next++;
      statement(current_);
    }
  }

  // The step budget ran out: what is still to run, the passes of the loops under way and the
  // rest of the file, is not followed.
  void stopped() {
    shared_.result.cutShort.push_back(file_);
    overBudget(OverBudget::What::Steps, at_);
    skippedNodes_.clear();
    // The statement under way when an expression ran out, then each frame's rest, outermost
    // first; a loop under way is not followed as a whole, and nothing inside it then counts.
    if (aborted_) skipped(current_);
    for (const Frame& f : frames_) {
      if (f.loop) {
        skipped(f.node);
        break;
      }
      for (const std::int32_t* s = f.next; s != f.end; ++s) skipped(*s);
    }
    frames_.clear();
  }

  // A loop's next pass (its values bound, its body's statements run as a block), or its end.
  void nextPass() {
    Frame& loop = frames_.back();
    dropLocals(loop.scope);
    if (loop.pass >= loop.passes) {
      frames_.pop_back();
      return;
    }
    if (!loop.indexName.isEmpty()) pushLocal(loop.indexName, number(double(loop.pass), true));
    pushLocal(loop.valueName, loop.items ? (*loop.items)[size_t(loop.pass)]
                                         : number(double(loop.from + loop.pass), true));
    ++loop.pass;
    const std::int32_t body = lastChild(loop.node);
    Frame block;
    block.scope = locals_.size();
    if (node(body).kind == SyntaxKind::Block) {
      const SyntaxTree::Range c = tree_.childrenOf(body);
      block.next = c.begin();
      block.end = c.end();
    } else {  // a single statement
      const SyntaxTree::Range c = tree_.childrenOf(loop.node);
      block.next = c.end() - 1;
      block.end = c.end();
    }
    frames_.push_back(std::move(block));
  }

  void statement(std::int32_t s) {
    const SyntaxNode& n = node(s);
    at_ = n.begin;
    switch (n.kind) {
      case SyntaxKind::Import: {
        const QString path = dottedName(tree_.text(s));
        aliases_.insert(tree_.keyText(s).toString(), path);
        break;
      }
      case SyntaxKind::Global:
      case SyntaxKind::Var: declaration(s); break;
      case SyntaxKind::Block: {
        if (frames_.size() >= kMaxFrames) {
          skipped(s);
          break;
        }
        const SyntaxTree::Range c = tree_.childrenOf(s);
        frames_.push_back(Frame{c.begin(), c.end(), locals_.size()});
        break;
      }
      case SyntaxKind::If:
      case SyntaxKind::While: {
        // The condition runs; what it guards runs under it: not followed.
        evaluate(child(s, 0));
        const SyntaxTree::Range c = tree_.childrenOf(s);
        for (std::int32_t k = 1; k < c.size(); ++k) skipped(c[k]);
        break;
      }
      case SyntaxKind::For: forStatement(s); break;
      case SyntaxKind::ExprStmt: evaluate(child(s, 0)); break;
      case SyntaxKind::Break:
      case SyntaxKind::Continue: leaveLoop(n.kind == SyntaxKind::Break); break;
      case SyntaxKind::Version: break;
      case SyntaxKind::Return:
        // A script's own return ends nothing the program follows; its value is not a call's.
        break;
      default:
        // Functions, classes and expansions: their bodies run when something calls them.
        skipped(s);
        break;
    }
  }

  // break / continue: the blocks up to the innermost loop end, and for a break the loop too.
  // Outside a loop of this file's own, nothing.
  void leaveLoop(bool leave) {
    size_t k = frames_.size();
    while (k > 0 && !frames_[k - 1].loop) --k;
    if (k == 0) return;
    dropLocals(frames_[k - 1].scope);
    frames_.resize(leave ? k - 1 : k);
  }

  void declaration(std::int32_t s) {
    const SyntaxNode& n = node(s);
    const QString name = tree_.keyText(s).toString();
    Value v;
    if (n.kind == SyntaxKind::Global || n.has(check::syntax::HasValue)) {
      const std::int32_t value = lastChild(s);
      if (node(value).kind != SyntaxKind::Type) v = evaluate(value);
    } else {
      v.kind = Kind::Null;
    }
    if (n.kind == SyntaxKind::Global && n.opTok() == Tok::Global)
      shared_.globals.insert(name, std::move(v));
    else if (n.kind == SyntaxKind::Global)
      statics_.insert(name, std::move(v));
    else
      pushLocal(name, std::move(v));
  }

  void forStatement(std::int32_t s) {
    const SyntaxTree::Range c = tree_.childrenOf(s);
    const std::int32_t names = c.size() - 2;
    if (names < 1 || names > 2) {
      skipped(s);
      return;
    }
    Frame loop;
    loop.loop = true;
    loop.node = s;
    loop.valueName = tree_.keyText(c[names - 1]).toString();
    if (names == 2) loop.indexName = tree_.keyText(c[0]).toString();
    const Value over = evaluate(c[names]);
    at_ = node(s).begin;
    if (over.kind == Kind::Range) {
      const qint64 from = whole(over.number), to = whole(over.to);
      loop.from = from;
      // Counted without overflow: the ends may lie 1.8e19 apart.
      const quint64 span = to > from ? quint64(to) - quint64(from) : 0;
      loop.passes = qint64(std::min<quint64>(span, quint64(kMaxPasses) + 1));
      if (loop.passes > kMaxPasses) {
        // Too long to follow: told at once, nothing made.
        overBudget(OverBudget::What::Passes, at_);
        skipped(c[names + 1]);
        return;
      }
    } else if (over.kind == Kind::Array && over.items) {
      loop.items = over.items;
      loop.passes = qint64(over.items->size());
    } else {
      skipped(c[names + 1]);
      return;
    }
    if (loop.passes == 0) return;
    if (frames_.size() >= kMaxFrames) {
      overBudget(OverBudget::What::Loops, at_);
      skipped(c[names + 1]);
      return;
    }
    loop.scope = locals_.size();
    frames_.push_back(std::move(loop));
  }

  // x += v on an array or x ~= v on a text that no other value shares: extended where it is
  // instead of copied, so that growing a value in a loop costs what is added. False when the
  // value is shared or of another kind.
  bool appendInPlace(Tok op, Value& target, const Value& v) {
    if (op == Tok::PlusAssign && target.kind == Kind::Array && target.items &&
        target.items.use_count() == 1 && qsizetype(target.items->size()) < kMaxItems) {
      if (v.depth + 1 > kMaxDepth) return false;
      if (!spend(kValueBytes)) {
        target = Value::unknown();
        return true;
      }
      // Only this binding holds the items: changing them changes no other value.
      const_cast<std::vector<Value>&>(*target.items).push_back(v);
      target.depth = quint8(std::max<int>(target.depth, v.depth + 1));
      return true;
    }
    if ((op == Tok::PlusAssign || op == Tok::TildeAssign) && target.kind == Kind::String &&
        v.kind == Kind::String && target.text.isDetached()) {
      if (target.text.size() + v.text.size() > kMaxText) {
        overBudget(OverBudget::What::Memory, at_);
        target = Value::unknown();
        return true;
      }
      if (!spend(kCharBytes * v.text.size())) {
        target = Value::unknown();
        return true;
      }
      target.text += v.text;
      return true;
    }
    return false;
  }

  // An assignment (x = v, x += v, x ?= v …): the name's binding changes. An element or a
  // member assigned (a[i] = v, a.b = v) makes the value it belongs to unknown from here on.
  void assign(std::int32_t a, const Value& v) {
    std::int32_t target = child(a, 0);
    const Tok op = node(a).opTok();
    if (node(target).kind != SyntaxKind::Name) {
      while (node(target).kind == SyntaxKind::Member || node(target).kind == SyntaxKind::Index) {
        --budget_;
        target = child(target, 0);
      }
      if (node(target).kind == SyntaxKind::Name)
        if (Value* bound = lookup(tree_.keyText(target).toString())) *bound = Value::unknown();
      return;
    }
    Value* bound = lookup(tree_.keyText(target).toString());
    if (!bound) return;
    if (op == Tok::Assign) {
      *bound = v;
    } else if (op == Tok::QuestAssign) {
      if (bound->kind == Kind::Null) *bound = v;
    } else if (!appendInPlace(op, *bound, v)) {
      *bound = applyBinary(operatorOf(op), *bound, v);
    }
  }

  // ------------------------------------------------------------------------------------------
  // Expressions

  // The expression's value. Children are evaluated before their parent, left to right, from
  // an explicit stack; a value used as an operand is settled first (a member not called is a
  // property), but a callee and a member's object stay as they are.
  Value evaluate(std::int32_t root) {
    const size_t workBase = work_.size(), valueBase = values_.size();
    work_.push_back(Work{root, false});
    while (work_.size() > workBase) {
      if (--budget_ < 0) {
        aborted_ = true;
        work_.resize(workBase);
        values_.resize(valueBase);
        return Value::unknown();
      }
      const Work w = work_.back();
      const SyntaxNode& n = node(w.node);
      if (!w.visited) {
        work_.back().visited = true;
        const std::int32_t first = firstOperand(n);
        if (first < 0) {  // a leaf, or a node whose children are not run now
          work_.pop_back();
          at_ = n.begin;
          values_.push_back(leaf(w.node));
          continue;
        }
        const SyntaxTree::Range c = tree_.childrenOf(w.node);
        const std::int32_t last = n.kind == SyntaxKind::Cast ? 0 : c.size() - 1;
        for (std::int32_t k = last; k >= first; --k) work_.push_back(Work{c[k], false});
        continue;
      }
      work_.pop_back();
      at_ = n.begin;
      const SyntaxTree::Range c = tree_.childrenOf(w.node);
      const std::int32_t first = firstOperand(n);
      const std::int32_t count = (n.kind == SyntaxKind::Cast ? 1 : c.size()) - first;
      Value* operands = values_.data() + (values_.size() - size_t(count));
      Value v = combine(w.node, operands, count);
      values_.resize(values_.size() - size_t(count));
      values_.push_back(std::move(v));
    }
    Value out = settle(std::move(values_.back()));
    values_.pop_back();
    return out;
  }

  struct Work {
    std::int32_t node;
    bool visited;
  };

  // The first child evaluated as an operand of the node, or -1 when none is (a leaf, a map
  // literal, a function value, a template).
  static std::int32_t firstOperand(const SyntaxNode& n) {
    switch (n.kind) {
      case SyntaxKind::Array: return n.childCount > 0 ? 0 : -1;
      case SyntaxKind::Unary:
      case SyntaxKind::Binary:
      case SyntaxKind::Conditional:
      case SyntaxKind::Member:
      case SyntaxKind::Index:
      case SyntaxKind::Call:
      case SyntaxKind::Cast:
      case SyntaxKind::Range: return 0;
      case SyntaxKind::Assign: return 1;  // the value; the target is a place, not a value
      default: return -1;
    }
  }

  // A node whose children are not evaluated now.
  Value leaf(std::int32_t i) {
    const SyntaxNode& n = node(i);
    const QStringView text = tree_.text(i);
    switch (n.kind) {
      case SyntaxKind::Int: {
        bool ok = false;
        qint64 v = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                       ? text.sliced(2).toLongLong(&ok, 16)
                       : text.toLongLong(&ok);
        if (!ok) v = 0;
        return number(double(v), true);
      }
      case SyntaxKind::Float: {
        QStringView s = text;
        if (s.endsWith(u'f') || s.endsWith(u'F') || s.endsWith(u'd') || s.endsWith(u'D')) s.chop(1);
        return number(s.toDouble(), false);
      }
      case SyntaxKind::String: return string(unescape(text));
      case SyntaxKind::Bool: {
        Value v;
        v.kind = Kind::Bool;
        v.flag = n.opTok() == Tok::True;
        return v;
      }
      case SyntaxKind::Null: {
        Value v;
        v.kind = Kind::Null;
        return v;
      }
      case SyntaxKind::Bracket: {
        Value v;
        v.kind = Kind::Ingredient;
        v.ingredient.alternatives = {pack::parseBracketStack(bracketId(text).toUtf8())};
        return v;
      }
      case SyntaxKind::Name: {
        const QString name = tree_.keyText(i).toString();
        if (const Value* bound = lookup(name)) return *bound;
        Value v;
        v.kind = Kind::Path;
        v.text = resolveAlias(name);
        return v;
      }
      case SyntaxKind::Map: {
        // A map literal: its text, for .withTag(...); what it holds is not folded.
        Value v;
        if (spend(kCharBytes * text.size())) {
          v.kind = Kind::Data;
          v.text = text.toString();
        }
        return v;
      }
      case SyntaxKind::Array: return array({});
      default:
        // A function value (its body runs when something calls it), a template string.
        skipped(i);
        return Value::unknown();
    }
  }

  // The node's value from its operands' (those from firstOperand() on).
  Value combine(std::int32_t i, Value* operands, std::int32_t count) {
    const SyntaxNode& n = node(i);
    const auto operand = [&](std::int32_t k) { return settle(std::move(operands[k])); };
    switch (n.kind) {
      case SyntaxKind::Array: {
        std::vector<Value> items;
        items.reserve(size_t(std::min<qsizetype>(count, kMaxItems)));
        for (std::int32_t k = 0; k < count && k < kMaxItems; ++k) items.push_back(operand(k));
        return array(std::move(items));
      }
      case SyntaxKind::Unary: {
        Value a = operand(0);
        if (n.opTok() == Tok::Minus && a.kind == Kind::Number) {
          a.number = -a.number;
          return a;
        }
        if (n.opTok() == Tok::Not && a.kind == Kind::Bool) {
          a.flag = !a.flag;
          return a;
        }
        return Value::unknown();
      }
      case SyntaxKind::Binary: {
        Value a = operand(0), b = operand(1);
        if (n.opTok() == Tok::Quest2) {  // ZenUtils' "a ?? b"
          if (a.kind == Kind::Null) return b;
          return a.kind == Kind::Unknown ? Value::unknown() : a;
        }
        return applyBinary(n.opTok(), a, b);
      }
      case SyntaxKind::Range: return applyBinary(Tok::Dot2, operand(0), operand(1));
      case SyntaxKind::Conditional: {
        const Value c = operand(0);
        if (c.kind != Kind::Bool) return Value::unknown();
        return c.flag ? operand(1) : operand(2);
      }
      case SyntaxKind::Assign: {
        Value v = operand(0);
        assign(i, v);
        return v;
      }
      case SyntaxKind::Member: {
        Value& object = operands[0];
        if (object.kind == Kind::Path) {
          const QString name = memberName(i);
          if (object.text.size() + name.size() < kMaxText) object.text += u'.' + name;
          return std::move(object);
        }
        if (n.opTok() == Tok::QuestDot && object.kind == Kind::Null) return std::move(object);
        if (object.depth + 1 > kMaxDepth) {
          // An array in it may nest too, but here it is the chain of members that is too long.
          overBudget(
              object.kind == Kind::Member ? OverBudget::What::Members : OverBudget::What::Depth,
              at_);
          return Value::unknown();
        }
        Value member;
        member.kind = Kind::Member;
        member.text = memberName(i);
        member.depth = quint8(object.depth + 1);
        member.items = std::make_shared<std::vector<Value>>(std::vector<Value>{std::move(object)});
        return member;
      }
      case SyntaxKind::Index: return index(operand(0), operand(1));
      case SyntaxKind::Call: {
        std::vector<Value> args;
        args.reserve(size_t(count - 1));
        for (std::int32_t k = 1; k < count; ++k) args.push_back(operand(k));
        return call(i, operands[0], args);
      }
      case SyntaxKind::Cast:
        if (n.opTok() != Tok::As) return Value::unknown();
        return cast(operand(0), lastChild(i));
      default: return Value::unknown();
    }
  }

  // A member's name as written after the dot (a quoted name without its quotes).
  QString memberName(std::int32_t member) const {
    const QStringView key = tree_.keyText(member);
    if (key.startsWith(u'"') || key.startsWith(u'\'')) return unescape(key);
    return key.toString();
  }

  // A member that was not called: a property, whose value is not folded (but ".length").
  Value settle(Value v) {
    if (v.kind != Kind::Member) return v;
    const Value& base = v.items->front();
    if (v.text == QLatin1String("length") && base.kind == Kind::Array && base.items)
      return number(double(base.items->size()), true);
    if (v.text == QLatin1String("length") && base.kind == Kind::String)
      return number(double(base.text.size()), true);
    return Value::unknown();
  }
  Value applyBinary(Tok op, const Value& a, const Value& b) {
    const bool numbers = a.kind == Kind::Number && b.kind == Kind::Number;
    const bool bothInt = numbers && a.isInt && b.isInt;
    switch (op) {
      case Tok::Or:
        if (a.kind == Kind::Ingredient && b.kind == Kind::Ingredient) {
          if (!spend(kValueBytes *
                     qint64(a.ingredient.alternatives.size() + b.ingredient.alternatives.size())))
            return {};
          Value r = a;
          r.ingredient.alternatives += b.ingredient.alternatives;
          r.uncertain = a.uncertain || b.uncertain;
          return r;
        }
        if (bothInt) return number(double(whole(a.number) | whole(b.number)), true);
        return {};
      case Tok::Plus:
      case Tok::Tilde: {
        if (a.kind == Kind::Array && a.items && op == Tok::Plus) {
          if (qsizetype(a.items->size()) >= kMaxItems) return {};
          budget_ -= qint64(a.items->size());  // the copy costs its length
          if (b.depth + 1 > kMaxDepth) {
            overBudget(OverBudget::What::Depth, at_);
            return {};
          }
          std::vector<Value> items;
          if (!spend(kValueBytes * qint64(a.items->size() + 1))) return {};
          items.reserve(a.items->size() + 1);
          items = *a.items;
          items.push_back(b);
          Value r;
          r.kind = Kind::Array;
          r.depth = quint8(std::max<int>(a.depth, b.depth + 1));
          r.items = std::make_shared<std::vector<Value>>(std::move(items));
          return r;
        }
        const auto asText = [](const Value& v, QString* s) {
          if (v.kind == Kind::String)
            *s = v.text;
          else if (v.kind == Kind::Number)
            *s = numberText(v);
          else if (v.kind == Kind::Bool)
            *s = v.flag ? QStringLiteral("true") : QStringLiteral("false");
          else if (v.kind == Kind::Null)
            *s = QStringLiteral("null");
          else
            return false;
          return true;
        };
        if (a.kind == Kind::String || b.kind == Kind::String || op == Tok::Tilde) {
          QString x, y;
          if (!asText(a, &x) || !asText(b, &y)) return {};
          if (x.size() + y.size() > kMaxText) {
            overBudget(OverBudget::What::Memory, at_);
            return {};
          }
          if (!spend(kCharBytes * (x.size() + y.size()))) return {};
          return string(x + y);
        }
        if (numbers) return number(a.number + b.number, bothInt);
        return {};
      }
      case Tok::Minus:
        if (numbers) return number(a.number - b.number, bothInt);
        return {};
      case Tok::Mul:
        if (a.kind == Kind::Ingredient && b.kind == Kind::Number && b.isInt) {
          Value r = a;
          for (pack::Stack& s : r.ingredient.alternatives) {
            s.count = int(std::clamp<qint64>(whole(b.number), 0, 1 << 30));
            s.sized = true;
          }
          return r;
        }
        if (numbers) return number(a.number * b.number, bothInt);
        return {};
      case Tok::Div:
        if (numbers && b.number != 0)
          return bothInt ? number(double(whole(a.number) / whole(b.number)), true)
                         : number(a.number / b.number, false);
        return {};
      case Tok::Mod:
        if (bothInt && whole(b.number) != 0)
          return number(double(whole(a.number) % whole(b.number)), true);
        return {};
      case Tok::Dot2: {
        if (!numbers) return {};
        Value r;
        r.kind = Kind::Range;
        r.number = a.number;
        r.to = b.number;
        return r;
      }
      case Tok::Eq:
      case Tok::NotEq:
      case Tok::Lt:
      case Tok::LtEq:
      case Tok::Gt:
      case Tok::GtEq: {
        if (!numbers && !(a.kind == Kind::String && b.kind == Kind::String)) return {};
        const int c = numbers ? (a.number < b.number   ? -1
                                 : a.number > b.number ? 1
                                                       : 0)
                              : a.text.compare(b.text);
        Value r;
        r.kind = Kind::Bool;
        r.flag = op == Tok::Eq      ? c == 0
                 : op == Tok::NotEq ? c != 0
                 : op == Tok::Lt    ? c < 0
                 : op == Tok::LtEq  ? c <= 0
                 : op == Tok::Gt    ? c > 0
                                    : c >= 0;
        return r;
      }
      case Tok::And2:
      case Tok::Or2:
        if (a.kind == Kind::Bool && b.kind == Kind::Bool) {
          Value r;
          r.kind = Kind::Bool;
          r.flag = op == Tok::And2 ? (a.flag && b.flag) : (a.flag || b.flag);
          return r;
        }
        return {};
      default: return {};
    }
  }

  // A cast: between numbers and texts as the game converts them; between the item types, to
  // arrays of them and to what a value already is, the value itself.
  Value cast(const Value& v, std::int32_t type) {
    if (node(type).kind != SyntaxKind::Type) return v;  // an array or map type
    QStringView t = tree_.text(type);
    if (const qsizetype dot = t.lastIndexOf(u'.'); dot >= 0) t = t.sliced(dot + 1).trimmed();
    if (v.kind == Kind::Number) {
      if (t == u"int" || t == u"long" || t == u"short" || t == u"byte")
        return number(std::trunc(v.number), true);
      if (t == u"float" || t == u"double") return number(v.number, false);
      if (t == u"string") return string(numberText(v));
    }
    if (v.kind == Kind::String && t == u"int") {
      bool ok = false;
      const qint64 n = v.text.toLongLong(&ok);
      if (!ok) return Value::unknown();
      return number(double(n), true);
    }
    return v;
  }

  Value index(const Value& base, const Value& at) {
    if (base.kind == Kind::Array && base.items && at.kind == Kind::Number) {
      const qint64 n = whole(at.number);
      if (n >= 0 && n < qint64(base.items->size())) return (*base.items)[size_t(n)];
    }
    return Value::unknown();
  }

  // A call: a followed recipe call is recorded (or told as not followed when its arguments are
  // not known); a method of an ingredient folds.
  Value call(std::int32_t callNode, const Value& callee, std::vector<Value>& args) {
    if (callee.kind == Kind::Path) {
      if (const Target* target = findTarget(callee.text)) {
        const bool folded =
            std::all_of(args.begin(), args.end(), [](const Value& a) { return a.known(); });
        qint64 bytes = qint64(sizeof(Call));
        for (const Value& a : args) bytes += kValueBytes + kCharBytes * a.text.size();
        if (!folded || !spend(bytes)) {
          notFollowed(callNode);
        } else {
          const qsizetype begin = node(child(callNode, 0)).begin;
          Call c;
          c.file = file_;
          c.action = target->action;
          c.method = callee.text.mid(callee.text.lastIndexOf(u'.') + 1);
          c.line = lines_.line(begin);
          c.column = lines_.column(begin);
          c.offset = begin;
          c.length = node(callNode).end - begin;
          c.args = std::move(args);
          const SyntaxTree::Range written = tree_.childrenOf(callNode);
          for (std::int32_t k = 1; k < written.size(); ++k)
            c.argPlaces.emplace_back(node(written[k]).begin,
                                     node(written[k]).end - node(written[k]).begin);
          // recipes.addShaped(output, grid) and its kin without a name: the game names the
          // recipe after a hash of it. The call keeps the named form's places, with null for
          // the name.
          const bool crafting = c.action == Action::AddShaped ||
                                c.action == Action::AddShapedMirrored ||
                                c.action == Action::AddShapeless;
          if (crafting && !c.args.empty() && c.args.front().kind == Kind::Ingredient) {
            Value unnamed;
            unnamed.kind = Kind::Null;
            c.args.insert(c.args.begin(), std::move(unnamed));
            c.argPlaces.insert(c.argPlaces.begin(), {c.argPlaces.front().first, 0});
          }
          shared_.result.calls.push_back(std::move(c));
        }
      }
      return Value::unknown();
    }
    if (callee.kind != Kind::Member || !callee.items) return Value::unknown();
    const Value& base = callee.items->front();
    const QString& name = callee.text;
    if (base.kind != Kind::Ingredient) return Value::unknown();
    Value r = base;
    if (name == QLatin1String("withTag") && !args.empty() && args[0].kind == Kind::Data) {
      for (pack::Stack& s : r.ingredient.alternatives) s.tag = args[0].text.toUtf8();
      return r;
    }
    if (name == QLatin1String("anyDamage")) {
      for (pack::Stack& s : r.ingredient.alternatives) s.meta = pack::kAnyMeta;
      return r;
    }
    if (name == QLatin1String("withAmount") && !args.empty() && args[0].kind == Kind::Number) {
      for (pack::Stack& s : r.ingredient.alternatives) {
        s.count = int(std::clamp<qint64>(whole(args[0].number), 0, 1 << 30));
        s.sized = true;
      }
      return r;
    }
    if (name == QLatin1String("withDamage") && !args.empty() && args[0].kind == Kind::Number) {
      for (pack::Stack& s : r.ingredient.alternatives)
        s.meta = int(std::clamp<qint64>(whole(args[0].number), 0, pack::kAnyMeta));
      return r;
    }
    // Transformers, conditions, marks, names and lore: what the lists cannot show.
    static const char* const kKeeps[] = {"noReturn",
                                         "reuse",
                                         "transformDamage",
                                         "transformReplace",
                                         "giveBack",
                                         "marked",
                                         "only",
                                         "onlyDamaged",
                                         "onlyWithTag",
                                         "onlyContains",
                                         "onlyDamageAtLeast",
                                         "onlyDamageAtMost",
                                         "onlyDamageBetween",
                                         "transformNew",
                                         "transform",
                                         "withDisplayName",
                                         "withLore",
                                         "withEmptyTag",
                                         "updateTag",
                                         "consume",
                                         "transformConsume"};
    for (const char* keep : kKeeps)
      if (name == QLatin1String(keep)) {
        r.uncertain = true;
        return r;
      }
    return Value::unknown();
  }

  EvalShared& shared_;
  const int file_;
  QStringView src_;
  LineStarts lines_;
  SyntaxTree tree_;
  std::vector<Frame> frames_;
  std::vector<Work> work_;  // expression nodes to evaluate, and the values so far
  std::vector<Value> values_;
  std::vector<bool> told_;       // calls told as not followed
  std::vector<qint8> siteKind_;  // calls: 0 not looked at yet, 1 a followed call, 2 another
  QSet<std::int32_t> skippedNodes_;
  QSet<int> linesTold_;  // lines where a bound was reached
  std::vector<Local> locals_;
  QHash<QString, int> innermost_;  // a name's innermost local
  QHash<QString, Value> statics_;
  QHash<QString, QString> aliases_;
  qint64 budget_ = 0;
  qsizetype at_ = 0;          // the offset being read, for where a bound is reached
  std::int32_t current_ = 0;  // the statement under way
  bool aborted_ = false;      // an expression of it ran out of steps
};

}  // namespace

Evaluation evaluate(const std::vector<ScriptText>& files) {
  EvalShared shared;
  shared.memory = kBaseMemory;
  for (const ScriptText& f : files) shared.memory += kMemoryPerChar * f.text.size();
  for (size_t i = 0; i < files.size(); ++i) FileEvaluator(shared, int(i), files[i].text).run();
  return std::move(shared.result);
}

}  // namespace tf::effects
