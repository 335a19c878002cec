#include "effects/evaluator.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "check/parser.h"
#include "check/tokenizer.h"

namespace tf::effects {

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

// Nesting of blocks and expressions, and elements of an array, beyond any real script.
constexpr int kMaxFrames = 256;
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

// How tightly an operator holds its operands (higher binds tighter): the parser's levels of the
// binary operators, above the ternary "?". A range and instanceof are read as the parser reads
// them (see check::binaryLevel): pushed without applying what came before, a range then holding
// on to all that follows (kWholeRest) and instanceof only to its type (kOwnOperand).
constexpr int kWholeRest = 1;
constexpr int kUnary = 20;
constexpr int kOwnOperand = 21;

int precedence(Tok t) {
  if (t == Tok::Quest) return 1;
  const int level = check::binaryLevel(t);
  return level == 0 ? 0 : level + 1;
}

class FileEvaluator;

}  // namespace

// The state shared by the files of one evaluation: globals, what was found, and the bytes the
// values may still take.
struct EvalShared {
  QHash<QString, Value> globals;
  Evaluation result;
  qint64 memory = 0;
};

namespace {

class FileEvaluator {
 public:
  FileEvaluator(EvalShared& shared, int file, QStringView text)
      : shared_(shared), file_(file), src_(text) {}

  void run() {
    if (!tokenize()) return;
    indexTokens();
    budget_ = qint64(toks_.size()) * kStepsPerToken + kBaseSteps;
    execute();
  }

 private:
  struct Op {
    Tok type;
    bool unary = false;
  };
  enum class FrameKind { Top, Paren, Array, Call, Index };
  struct Frame {
    FrameKind kind;
    std::vector<Value> operands;
    std::vector<Op> ops;
    std::vector<Value> items;
    Value callee;  // Call: what is called; Index: what is indexed
    bool expectOperand = true;
  };
  struct Block {
    qsizetype pos = 0, end = 0;  // statements in [pos, end)
    size_t scope = 0;            // locals to keep when the block ends
    qsizetype start = 0;         // a loop's first statement
    bool loop = false;
    // A loop's values: the array's items, shared with the array, or the numbers from, from + 1,
    // ... of a range (made one at a time).
    std::shared_ptr<const std::vector<Value>> items;
    qint64 from = 0;
    qint64 passes = 0;
    qint64 next = 0;
    QString indexName, valueName;
  };
  // A local binding; shadowed: the index of the binding of the same name it hides, or -1.
  struct Local {
    QString name;
    Value value;
    int shadowed = -1;
  };

  // ------------------------------------------------------------------------------------------
  // Tokens

  bool tokenize() {
    check::Tokenizer lex(src_);
    bool inBracket = false;
    try {
      for (;;) {
        const Token t = lex.next(inBracket);
        toks_.push_back(t);
        if (t.type == Tok::End) break;
      }
    } catch (const check::Failure&) {
      // A file the game cannot read: what came before is still read, and the end is here.
      Token end;
      end.type = Tok::End;
      end.start = end.end = toks_.empty() ? check::Place{} : toks_.back().end;
      toks_.push_back(end);
    }
    (void)inBracket;
    return true;
  }

  Tok type(qsizetype i) const {
    return i < qsizetype(toks_.size()) ? toks_[size_t(i)].type : Tok::End;
  }
  QStringView text(qsizetype i) const { return toks_[size_t(i)].text(src_); }

  // Each opener's closer (the End token when it is not closed), and the tokens that start a
  // name path called at its end ("a.b.c("), in one walk over the tokens.
  void indexTokens() {
    match_.assign(toks_.size(), -1);
    told_.assign(toks_.size(), false);
    std::vector<qsizetype> open;
    const qsizetype last = qsizetype(toks_.size()) - 1;
    for (qsizetype i = 0; i < last; ++i) {
      const Tok t = type(i);
      if (t == Tok::BrOpen || t == Tok::SqOpen || t == Tok::AOpen) {
        open.push_back(i);
      } else if (t == Tok::BrClose || t == Tok::SqClose || t == Tok::AClose) {
        if (!open.empty()) {
          match_[size_t(open.back())] = i;
          open.pop_back();
        }
      } else if (t == Tok::Id && !(i > 0 && type(i - 1) == Tok::Dot)) {
        qsizetype j = i + 1;
        while (type(j) == Tok::Dot && type(j + 1) == Tok::Id) j += 2;
        if (j > i + 1 && type(j) == Tok::BrOpen) sites_.push_back(i);
      }
    }
    for (const qsizetype i : open) match_[size_t(i)] = last;
    siteKind_.assign(sites_.size(), 0);
  }

  // The index just past the balanced group that opens at i ("(", "[" or "{"); past the file's
  // end when it is not closed. From another token: just past the first closer or group.
  qsizetype skipGroup(qsizetype i) {
    const qsizetype last = qsizetype(toks_.size()) - 1;
    for (; i < last; ++i) {
      --budget_;
      const Tok t = type(i);
      if (t == Tok::BrOpen || t == Tok::SqOpen || t == Tok::AOpen) {
        const qsizetype close = match_[size_t(i)];
        return close >= last ? last : close + 1;
      }
      if (t == Tok::BrClose || t == Tok::SqClose || t == Tok::AClose) return i + 1;
    }
    return last;
  }

  // The index just past one statement starting at i (a block, or up to its ";"), with the
  // else branches that follow it. Groups are stepped over whole.
  qsizetype skipStatement(qsizetype i) {
    const qsizetype last = qsizetype(toks_.size()) - 1;
    while (type(i) != Tok::End) {
      --budget_;
      Tok t = type(i);
      bool ends = t == Tok::Semicolon;
      if (t == Tok::BrOpen || t == Tok::SqOpen || t == Tok::AOpen) {
        i = match_[size_t(i)];
        if (i >= last) return last;
        ends = type(i) == Tok::AClose;
      } else if (t == Tok::BrClose || t == Tok::SqClose || t == Tok::AClose) {
        return i;  // the end of the enclosing block
      }
      if (!ends) {
        ++i;
        continue;
      }
      if (type(i + 1) != Tok::Else) return i + 1;
      i += 2;  // the else: its statement follows
    }
    return i;
  }

  // Counts the followed calls in tokens [from, to) as not followed. A range told once is not
  // walked again (a loop passing the same skipped statement).
  void skipped(qsizetype from, qsizetype to) {
    if (from >= to) return;
    const quint64 key = (quint64(from) << 32) ^ quint64(to);
    if (skippedRanges_.contains(key)) return;
    skippedRanges_.insert(key);
    auto site = std::lower_bound(sites_.begin(), sites_.end(), from);
    for (; site != sites_.end() && *site < to; ++site) {
      --budget_;
      const qsizetype i = *site;
      qint8& kind = siteKind_[size_t(site - sites_.begin())];
      if (kind == 0) {
        QString path = resolveAlias(text(i).toString());
        qsizetype j = i + 1;
        QString last;
        while (type(j) == Tok::Dot && type(j + 1) == Tok::Id) {
          if (!last.isEmpty()) path += u'.' + last;
          last = text(j + 1).toString();
          j += 2;
        }
        kind = isTargetObject(path) && findTarget(path + u'.' + last) ? 1 : 2;
      }
      if (kind == 1) notFollowed(i);
    }
  }

  // Tells the call at the token as not followed, once.
  void notFollowed(qsizetype token) {
    if (told_[size_t(token)]) return;
    told_[size_t(token)] = true;
    const Token& t = toks_[size_t(token)];
    shared_.result.notFollowed.push_back(NotFollowed{file_, t.start.line, t.start.offset});
  }

  // Tells that a bound was reached at the token's line (once per line).
  void overBudget(OverBudget::What what, qsizetype token) {
    token = std::clamp<qsizetype>(token, 0, qsizetype(toks_.size()) - 1);
    const Token& t = toks_[size_t(token)];
    if (linesTold_.contains(t.start.line)) return;
    linesTold_.insert(t.start.line);
    shared_.result.overBudget.push_back(
        OverBudget{file_, t.start.line, t.start.column, t.start.offset, what});
  }

  // Takes bytes from the memory budget for a value about to be made at the current token;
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

  const Value* lookup(const QString& name) {
    if (Value* local = lookupLocal(name)) return local;
    if (auto it = statics_.find(name); it != statics_.end()) return &*it;
    if (auto it = shared_.globals.find(name); it != shared_.globals.end()) return &*it;
    return nullptr;
  }

  // The innermost local of that name, found through the index of names.
  Value* lookupLocal(const QString& name) {
    const auto it = innermost_.constFind(name);
    return it == innermost_.cend() ? nullptr : &locals_[size_t(*it)].value;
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
    std::vector<Block> blocks;
    blocks.push_back(Block{0, qsizetype(toks_.size()) - 1, 0});
    while (!blocks.empty()) {
      if (--budget_ < 0) {
        stopped(blocks);
        return;
      }
      Block& b = blocks.back();
      at_ = b.pos;
      if (b.pos >= b.end || type(b.pos) == Tok::End) {
        dropLocals(b.scope);
        if (b.loop && b.next < b.passes) {
          startIteration(b);
          continue;
        }
        blocks.pop_back();
        continue;
      }
      const qsizetype p = b.pos;
      switch (type(p)) {
        case Tok::Semicolon: b.pos = p + 1; break;
        case Tok::Import: b.pos = importStatement(p); break;
        case Tok::Global:
        case Tok::Static:
        case Tok::Var:
        case Tok::Val: b.pos = declaration(p); break;
        case Tok::Function:
        case Tok::ZenClass:
        case Tok::Dollar:
        case Tok::While:
        case Tok::If:
        case Tok::Else: {
          // Bodies that run later, elsewhere, or under a condition: not followed.
          qsizetype end = p + 1;
          if (type(p) == Tok::If || type(p) == Tok::While) {
            // The condition, then the statement it guards.
            end = expression(p + 1, nullptr);
            end = skipStatement(end);
          } else if (type(p) == Tok::Else) {
            end = skipStatement(p + 1);
          } else {
            while (type(end) != Tok::AOpen && type(end) != Tok::End) {
              --budget_;
              ++end;
            }
            end = skipGroup(end);
          }
          skipped(p, end);
          b.pos = std::max(end, p + 1);
          break;
        }
        case Tok::AOpen: {
          const qsizetype end = skipGroup(p);
          b.pos = end;
          if (blocks.size() >= size_t(kMaxFrames)) {
            skipped(p, end);
            break;
          }
          blocks.push_back(Block{p + 1, end - 1, locals_.size()});
          break;
        }
        case Tok::For: {
          const size_t depth = blocks.size();
          const qsizetype next = forStatement(p, blocks);  // may push the loop's block
          blocks[depth - 1].pos = next;
          break;
        }
        case Tok::Return:
        case Tok::Break:
        case Tok::Continue: b.pos = skipStatement(p); break;
        default: b.pos = expressionStatement(p); break;
      }
    }
  }

  // The step budget ran out: what is still to run, the passes of the loops under way and the
  // rest of the file, is not followed.
  void stopped(const std::vector<Block>& blocks) {
    shared_.result.cutShort.push_back(file_);
    qsizetype from = blocks.empty() ? 0 : blocks.back().pos;
    for (const Block& b : blocks)
      if (b.loop) from = std::min(from, b.start);
    overBudget(OverBudget::What::Steps, blocks.empty() ? from : blocks.back().pos);
    skippedRanges_.clear();
    skipped(from, qsizetype(toks_.size()) - 1);
  }

  void startIteration(Block& b) {
    b.scope = locals_.size();
    if (!b.indexName.isEmpty()) pushLocal(b.indexName, number(double(b.next), true));
    pushLocal(b.valueName,
              b.items ? (*b.items)[size_t(b.next)] : number(double(b.from + b.next), true));
    ++b.next;
    b.pos = b.start;
  }

  qsizetype importStatement(qsizetype p) {
    QString path;
    qsizetype i = p + 1;
    QString last;
    while (type(i) == Tok::Id) {
      last = text(i).toString();
      path += path.isEmpty() ? last : u'.' + last;
      if (type(i + 1) != Tok::Dot) break;
      i += 2;
    }
    ++i;
    if (type(i) == Tok::As && type(i + 1) == Tok::Id) {
      last = text(i + 1).toString();
      i += 2;
    }
    if (!last.isEmpty()) aliases_.insert(last, path);
    while (type(i) != Tok::Semicolon && type(i) != Tok::End) ++i;
    return i + 1;
  }

  // Skips "as TYPE" starting at i; returns the index after it and the type's last word.
  qsizetype typeAfter(qsizetype i, QString* name = nullptr) {
    if (type(i) != Tok::As) return i;
    ++i;
    if (name) *name = text(i).toString();
    ++i;
    while (type(i) == Tok::Dot && type(i + 1) == Tok::Id) {
      if (name) *name = text(i + 1).toString();
      i += 2;
    }
    while (type(i) == Tok::SqOpen) {
      if (name) *name += QStringLiteral("[]");
      i = skipGroup(i);
    }
    return i;
  }

  qsizetype declaration(qsizetype p) {
    const Tok kind = type(p);
    if (type(p + 1) != Tok::Id) return skipStatement(p);
    const QString name = text(p + 1).toString();
    qsizetype i = typeAfter(p + 2);
    Value v;
    if (type(i) == Tok::Assign) {
      i = expression(i + 1, &v);
    } else {
      v.kind = Kind::Null;
    }
    if (kind == Tok::Global)
      shared_.globals.insert(name, v);
    else if (kind == Tok::Static)
      statics_.insert(name, v);
    else
      pushLocal(name, std::move(v));
    return type(i) == Tok::Semicolon ? i + 1 : skipStatement(i);
  }

  qsizetype forStatement(qsizetype p, std::vector<Block>& blocks) {
    Block loop;
    qsizetype i = p + 1;
    if (type(i) != Tok::Id) return skipStatement(p);
    loop.valueName = text(i).toString();
    ++i;
    if (type(i) == Tok::Comma && type(i + 1) == Tok::Id) {
      loop.indexName = loop.valueName;
      loop.valueName = text(i + 1).toString();
      i += 2;
    }
    if (type(i) != Tok::In) return skipStatement(p);
    Value over;
    i = expression(i + 1, &over);
    if (type(i) != Tok::AOpen) {
      const qsizetype end = skipStatement(i);
      skipped(p, end);
      return end;
    }
    const qsizetype end = skipGroup(i);
    if (over.kind == Kind::Range) {
      const qint64 from = whole(over.number), to = whole(over.to);
      loop.from = from;
      // Counted without overflow: the ends may lie 1.8e19 apart.
      const quint64 span = to > from ? quint64(to) - quint64(from) : 0;
      loop.passes = qint64(std::min<quint64>(span, quint64(kMaxPasses) + 1));
      if (loop.passes > kMaxPasses) {
        // Too long to follow: told at once, nothing made.
        overBudget(OverBudget::What::Passes, p);
        skipped(p, end);
        return end;
      }
    } else if (over.kind == Kind::Array && over.items) {
      loop.items = over.items;
      loop.passes = qint64(over.items->size());
    } else {
      skipped(p, end);
      return end;
    }
    if (blocks.size() >= size_t(kMaxFrames) || loop.passes == 0) {
      if (loop.passes > 0) {
        overBudget(OverBudget::What::Depth, p);
        skipped(p, end);
      }
      return end;
    }
    loop.loop = true;
    loop.start = i + 1;
    loop.end = end - 1;
    loop.scope = locals_.size();
    loop.pos = loop.end;  // the first iteration starts when the block is first looked at
    blocks.push_back(std::move(loop));
    return end;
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

  qsizetype expressionStatement(qsizetype p) {
    // An assignment to a name: x = v; x += v; x ~= v.
    if (type(p) == Tok::Id) {
      const Tok op = type(p + 1);
      if (op == Tok::Assign || op == Tok::PlusAssign || op == Tok::TildeAssign ||
          op == Tok::MinusAssign || op == Tok::MulAssign || op == Tok::DivAssign ||
          op == Tok::OrAssign) {
        const QString name = text(p).toString();
        Value v;
        const qsizetype end = expression(p + 2, &v);
        Value* target = lookupLocal(name);
        Value* global = nullptr;
        if (!target) {
          if (auto it = statics_.find(name); it != statics_.end()) target = &*it;
          if (auto it = shared_.globals.find(name); !target && it != shared_.globals.end())
            global = target = &*it;
        }
        (void)global;
        if (target) {
          at_ = p;
          if (op == Tok::Assign) {
            *target = v;
          } else if (!appendInPlace(op, *target, v)) {
            const Tok binary = op == Tok::PlusAssign    ? Tok::Plus
                               : op == Tok::TildeAssign ? Tok::Tilde
                               : op == Tok::MinusAssign ? Tok::Minus
                               : op == Tok::MulAssign   ? Tok::Mul
                               : op == Tok::DivAssign   ? Tok::Div
                                                        : Tok::Or;
            *target = applyBinary(binary, *target, v);
          }
        }
        return type(end) == Tok::Semicolon ? end + 1 : skipStatement(end);
      }
    }
    Value v;
    const qsizetype end = expression(p, &v);
    if (type(end) == Tok::Semicolon) return end + 1;
    // Something this reading does not fold (an element assigned, say): what it changes is
    // unknown from here on only for that name, which stays as it was; the statement is skipped.
    const qsizetype after = skipStatement(end);
    if (type(end) == Tok::Assign || (end > p && type(end - 1) == Tok::SqClose)) {
      // arr[i] = v: the array is no longer known.
      if (type(p) == Tok::Id) {
        if (Value* target = lookupLocal(text(p).toString())) *target = Value::unknown();
      }
    }
    return std::max(after, p + 1);
  }

  // ------------------------------------------------------------------------------------------
  // Expressions

  // Reads one expression from p; returns the index of the token that ends it (";", "{", ")"
  // of an enclosing statement, the end). out receives its value.
  qsizetype expression(qsizetype p, Value* out) {
    std::vector<Frame> frames;
    frames.push_back(Frame{FrameKind::Top});
    qsizetype i = p;
    for (;; ++i) {
      if (--budget_ < 0) break;
      at_ = i;
      Frame& f = frames.back();
      if (!f.expectOperand && f.operands.empty()) f.expectOperand = true;
      const Tok t = type(i);
      if (t == Tok::End) break;
      if (f.expectOperand) {
        if (!operand(i, frames)) {
          if (f.kind == FrameKind::Top) break;
          // A closer right after an opener: an empty array or call.
          if ((t == Tok::SqClose && f.kind == FrameKind::Array && f.items.empty()) ||
              (t == Tok::BrClose && f.kind == FrameKind::Call && f.items.empty())) {
            closeFrame(frames, i, false);
            continue;
          }
          if (t == Tok::SqClose && f.kind == FrameKind::Array) {
            // A trailing comma inside an array.
            closeFrame(frames, i, false);
            continue;
          }
          break;
        }
        if (frames.size() > size_t(kMaxFrames)) break;
        continue;
      }
      // After an operand.
      if (t == Tok::Dot && (type(i + 1) == Tok::Id || type(i + 1) == Tok::Version)) {
        Value& top = f.operands.back();
        const QString name = text(i + 1).toString();
        if (top.kind == Kind::Path) {
          if (top.text.size() + name.size() < kMaxText) top.text += u'.' + name;
        } else if (top.depth + 1 > kMaxDepth) {
          overBudget(OverBudget::What::Depth, i);
          top = Value::unknown();
        } else {
          Value member;
          member.kind = Kind::Member;
          member.text = name;
          member.firstToken = top.firstToken;
          member.depth = quint8(top.depth + 1);
          member.items = std::make_shared<std::vector<Value>>(std::vector<Value>{top});
          top = std::move(member);
        }
        ++i;
        continue;
      }
      if (t == Tok::BrOpen) {
        Frame call{FrameKind::Call};
        call.callee = std::move(f.operands.back());
        f.operands.pop_back();
        frames.push_back(std::move(call));
        if (frames.size() > size_t(kMaxFrames)) break;
        continue;
      }
      if (t == Tok::SqOpen) {
        Frame index{FrameKind::Index};
        index.callee = std::move(f.operands.back());
        f.operands.pop_back();
        frames.push_back(std::move(index));
        if (frames.size() > size_t(kMaxFrames)) break;
        continue;
      }
      if (t == Tok::As) {
        QString typeName;
        i = typeAfter(i, &typeName) - 1;
        f.operands.back() = cast(f.operands.back(), typeName);
        continue;
      }
      if (t == Tok::Colon) {
        // The second part of "c ? a : b".
        reduce(f, 1);
        f.ops.push_back(Op{Tok::Colon});
        f.expectOperand = true;
        continue;
      }
      if (t == Tok::Dot2 || t == Tok::Instanceof || (t == Tok::Id && text(i) == u"to")) {
        // Read after the left operand: nothing pending is applied first. "a to b" is "a .. b".
        f.ops.push_back(Op{t == Tok::Instanceof ? Tok::Instanceof : Tok::Dot2});
        f.expectOperand = true;
        continue;
      }
      if (const int prec = precedence(t)) {
        reduce(f, t == Tok::Quest ? prec + 1 : prec);
        f.ops.push_back(Op{t});
        f.expectOperand = true;
        continue;
      }
      if (t == Tok::Comma && (f.kind == FrameKind::Array || f.kind == FrameKind::Call)) {
        reduce(f, 0);
        if (qsizetype(f.items.size()) < kMaxItems) f.items.push_back(take(f));
        f.expectOperand = true;
        continue;
      }
      if ((t == Tok::SqClose && (f.kind == FrameKind::Array || f.kind == FrameKind::Index)) ||
          (t == Tok::BrClose && (f.kind == FrameKind::Call || f.kind == FrameKind::Paren))) {
        closeFrame(frames, i, true);
        continue;
      }
      break;  // the end of the expression
    }
    if (frames.size() > 1) {
      // Not closed (a file the game refuses, or the budget ran out): nothing is known.
      if (out) *out = Value::unknown();
      return std::max(i, p + 1);
    }
    Frame& top = frames.front();
    reduce(top, 0);
    if (out) *out = top.operands.empty() ? Value::unknown() : settle(take(top));
    return i;
  }

  Value take(Frame& f) {
    if (f.operands.empty()) return Value::unknown();
    Value v = std::move(f.operands.back());
    f.operands.pop_back();
    return v;
  }

  // Reads an operand at i (advancing i past it, less one); false when no operand starts here.
  bool operand(qsizetype& i, std::vector<Frame>& frames) {
    Frame& f = frames.back();
    const Tok t = type(i);
    const qsizetype start = i;
    Value v;
    switch (t) {
      case Tok::Int: {
        bool ok = false;
        const QString s = text(i).toString();
        qint64 n = s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                       ? s.mid(2).toLongLong(&ok, 16)
                       : s.toLongLong(&ok);
        if (!ok) n = 0;
        v = number(double(n), true);
        break;
      }
      case Tok::Float: {
        QString s = text(i).toString();
        if (s.endsWith(u'f') || s.endsWith(u'F') || s.endsWith(u'd') || s.endsWith(u'D')) s.chop(1);
        v = number(s.toDouble(), false);
        break;
      }
      case Tok::String: v = string(unescape(text(i))); break;
      case Tok::True:
      case Tok::False:
        v.kind = Kind::Bool;
        v.flag = t == Tok::True;
        break;
      case Tok::Null: v.kind = Kind::Null; break;
      case Tok::Lt: {
        // A bracket: every token up to '>', joined as the game joins them.
        QString id;
        qsizetype j = i + 1;
        Tok last = Tok::End;
        for (; type(j) != Tok::Gt && type(j) != Tok::End; ++j) {
          if (j > i + 1 && toks_[size_t(j)].spaced && type(j) != Tok::Colon && last != Tok::Colon)
            id += u' ';
          id += text(j);
          last = type(j);
        }
        if (type(j) != Tok::Gt) return false;
        v.kind = Kind::Ingredient;
        v.ingredient.alternatives = {pack::parseBracketStack(id.toUtf8())};
        i = j;
        break;
      }
      case Tok::Id: {
        const QString name = text(i).toString();
        if (const Value* bound = lookup(name)) {
          v = *bound;
        } else {
          v.kind = Kind::Path;
          v.text = resolveAlias(name);
        }
        break;
      }
      case Tok::AOpen: {
        // A map literal: its text, for .withTag(...); what it holds is not folded.
        const qsizetype end = skipGroup(i);
        const qsizetype from = toks_[size_t(i)].start.offset;
        const qsizetype to = toks_[size_t(end - 1)].end.offset;
        if (spend(kCharBytes * (to - from))) {
          v.kind = Kind::Data;
          v.text = src_.sliced(from, to - from).toString();
        }
        i = end - 1;
        break;
      }
      case Tok::Function: {
        // A function value: its body runs when something calls it.
        qsizetype j = i;
        while (type(j) != Tok::AOpen && type(j) != Tok::End) {
          --budget_;
          ++j;
        }
        const qsizetype end = skipGroup(j);
        skipped(i, end);
        i = end - 1;
        break;
      }
      case Tok::SqOpen: {
        frames.push_back(Frame{FrameKind::Array});
        frames.back().items.reserve(4);
        (void)f;
        return true;
      }
      case Tok::BrOpen: frames.push_back(Frame{FrameKind::Paren}); return true;
      case Tok::Minus:
      case Tok::Not: f.ops.push_back(Op{t, true}); return true;
      default: return false;
    }
    v.firstToken = int(start);
    f.operands.push_back(std::move(v));
    f.expectOperand = false;
    return true;
  }

  // Ends the innermost frame at the closer at i and hands its value to the frame around it.
  void closeFrame(std::vector<Frame>& frames, qsizetype i, bool hasLast) {
    Frame f = std::move(frames.back());
    frames.pop_back();
    reduce(f, 0);
    if (hasLast && qsizetype(f.items.size()) < kMaxItems) f.items.push_back(take(f));
    if (f.kind == FrameKind::Paren && !f.items.empty()) {
      // (a): just a
    }
    Value v;
    switch (f.kind) {
      case FrameKind::Paren: v = f.items.empty() ? Value::unknown() : f.items.back(); break;
      case FrameKind::Array:
        for (Value& item : f.items) item = settle(std::move(item));
        v = array(std::move(f.items));
        break;
      case FrameKind::Index: v = index(f.callee, f.items.empty() ? Value{} : f.items.back()); break;
      case FrameKind::Call: v = call(f.callee, f.items, i); break;
      case FrameKind::Top: break;
    }
    Frame& outer = frames.back();
    if (v.firstToken < 0) v.firstToken = f.callee.firstToken;
    outer.operands.push_back(std::move(v));
    outer.expectOperand = false;
  }

  // Applies the frame's pending operators that bind at least as tightly as prec.
  void reduce(Frame& f, int prec) {
    while (!f.ops.empty()) {
      const Op op = f.ops.back();
      const int opPrec = op.unary                     ? kUnary
                         : op.type == Tok::Colon      ? 1
                         : op.type == Tok::Dot2       ? kWholeRest
                         : op.type == Tok::Instanceof ? kOwnOperand
                                                      : precedence(op.type);
      if (opPrec < prec || (prec == 1 && op.type == Tok::Quest)) break;
      f.ops.pop_back();
      if (op.unary) {
        Value a = settle(take(f));
        if (op.type == Tok::Minus && a.kind == Kind::Number)
          a.number = -a.number;
        else if (op.type == Tok::Not && a.kind == Kind::Bool)
          a.flag = !a.flag;
        else
          a = Value::unknown();
        f.operands.push_back(std::move(a));
        continue;
      }
      if (op.type == Tok::Colon) {
        // c ? a : b
        Value b = settle(take(f)), a = settle(take(f));
        Value c = settle(take(f));
        if (!f.ops.empty() && f.ops.back().type == Tok::Quest) f.ops.pop_back();
        f.operands.push_back(c.kind == Kind::Bool ? (c.flag ? a : b) : Value::unknown());
        continue;
      }
      if (op.type == Tok::Quest) {
        // A "?" without its ":" (the file is broken).
        take(f);
        take(f);
        f.operands.push_back(Value::unknown());
        continue;
      }
      Value b = settle(take(f)), a = settle(take(f));
      const int first = a.firstToken;
      Value r = applyBinary(op.type, a, b);
      r.firstToken = first;
      f.operands.push_back(std::move(r));
    }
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

  Value cast(const Value& v, const QString& typeName) {
    const QString t = typeName;
    if (v.kind == Kind::Number) {
      if (t == QLatin1String("int") || t == QLatin1String("long") || t == QLatin1String("short") ||
          t == QLatin1String("byte"))
        return number(std::trunc(v.number), true);
      if (t == QLatin1String("float") || t == QLatin1String("double"))
        return number(v.number, false);
      if (t == QLatin1String("string")) return string(numberText(v));
    }
    if (v.kind == Kind::String && t == QLatin1String("int")) {
      bool ok = false;
      const qint64 n = v.text.toLongLong(&ok);
      if (!ok) return Value::unknown();
      return number(double(n), true);
    }
    // Casts between the item types, arrays of them, and to what it already is.
    return v;
  }

  Value index(const Value& base, const Value& at) {
    if (base.kind == Kind::Array && base.items && at.kind == Kind::Number) {
      const qint64 n = whole(at.number);
      if (n >= 0 && n < qint64(base.items->size())) return (*base.items)[size_t(n)];
    }
    return Value::unknown();
  }

  // A call: a followed recipe call is recorded; a method of an ingredient folds.
  Value call(const Value& callee, std::vector<Value>& args, qsizetype close) {
    for (Value& a : args) a = settle(std::move(a));
    if (callee.kind == Kind::Path) {
      const int dot = int(callee.text.lastIndexOf(u'.'));
      const QString object = dot > 0 ? callee.text.left(dot) : QString();
      if (const Target* target = findTarget(callee.text)) {
        const bool folded =
            std::all_of(args.begin(), args.end(), [](const Value& a) { return a.known(); });
        qint64 bytes = qint64(sizeof(Call));
        for (const Value& a : args) bytes += kValueBytes + kCharBytes * a.text.size();
        if (!folded || callee.firstToken < 0 || !spend(bytes)) {
          notFollowed(std::max(callee.firstToken, 0));
        } else {
          const Token& first = toks_[size_t(callee.firstToken)];
          const Token& last = toks_[size_t(close)];
          Call c;
          c.file = file_;
          c.action = target->action;
          c.method = callee.text.mid(dot + 1);
          c.line = first.start.line;
          c.column = first.start.column;
          c.offset = first.start.offset;
          c.length = last.end.offset - first.start.offset;
          c.args = args;
          // recipes.addShaped(output, grid) and its kin without a name: the game names the
          // recipe after a hash of it. The call keeps the named form's places, with null for
          // the name.
          const bool crafting = c.action == Action::AddShaped ||
                                c.action == Action::AddShapedMirrored ||
                                c.action == Action::AddShapeless;
          if (crafting && !c.args.empty() && c.args.front().kind == Kind::Ingredient) {
            Value unnamed;
            unnamed.kind = Kind::Null;
            unnamed.firstToken = c.args.front().firstToken;
            c.args.insert(c.args.begin(), std::move(unnamed));
          }
          shared_.result.calls.push_back(std::move(c));
        }
      }
      (void)object;
      return Value::unknown();
    }
    if (callee.kind == Kind::Member && callee.items) {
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
                                           "noReturn",
                                           "consume",
                                           "transformConsume"};
      for (const char* keep : kKeeps)
        if (name == QLatin1String(keep)) {
          r.uncertain = true;
          return r;
        }
    }
    return Value::unknown();
  }

  EvalShared& shared_;
  const int file_;
  QStringView src_;
  std::vector<Token> toks_;
  std::vector<qsizetype> match_;  // an opener's closer
  std::vector<qsizetype> sites_;  // tokens starting "a.b.c(", in order
  std::vector<qint8> siteKind_;   // 0 not looked at yet, 1 a followed call, 2 another
  std::vector<bool> told_;        // calls told as not followed
  QSet<quint64> skippedRanges_;
  QSet<int> linesTold_;  // lines where a bound was reached
  std::vector<Local> locals_;
  QHash<QString, int> innermost_;  // a name's innermost local
  QHash<QString, Value> statics_;
  QHash<QString, QString> aliases_;
  qint64 budget_ = 0;
  qsizetype at_ = 0;  // the token being read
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
