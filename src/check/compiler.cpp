// The compiler's walk: scopes as the game's compiler keeps them, and the findings that need no
// API. The walk is a loop over an explicit stack of steps, so a chain such as a.b.c… or an
// else-if chain, however long, never deepens the native stack.
//
// The game's scopes, as its compiler builds them for one file:
//   the globals       the pack's (recipes, print, …), the root packages, and every `global` of
//                     the files compiled before this one and of this one
//   the file's        imports and zenClasses (read as the file is parsed), statics and
//                     functions (visible in the whole file, before their lines too)
//   a method's        the top-level statements are one method, each function another: a
//                     function does not see the top-level vars; a lambda sees what is around it
//   a block's, a loop's  { … } and a for loop open one; if and while bodies without braces do not
// A name is declared when its statement is compiled, so a var is unknown on the lines before it.

#include "check/compiler.h"

#include <QStringView>

#include <algorithm>

#include "check/namekey.h"
#include "check/parser.h"
#include "check/spelling.h"
#include "check/tokenizer.h"
#include "check/types.h"

namespace tf::check {

namespace {

// CraftTweaker's own globals and root packages, present in every pack.
constexpr QStringView kBuiltinNames[] = {
    u"recipes",
    u"furnace",
    u"oreDict",
    u"brewing",
    u"itemUtils",
    u"game",
    u"loadedMods",
    u"format",
    u"vanilla",
    u"events",
    u"server",
    u"client",
    u"logger",
    u"print",
    u"max",
    u"min",
    u"pow",
    u"isNull",
    u"totalActions",
    u"enableDebug",
    // root packages (mods' own packages live below "mods"; "scripts" reaches other files)
    u"crafttweaker",
    u"mods",
    u"stanhebben",
    u"scripts",
};
// What ZenUtils adds to the names of every script: its "native" package, and every public
// static method of its globals class, each registered as a global function.
constexpr QStringView kZenUtilsNames[] = {
    u"native",
    u"typeof",
    u"toString",
    u"arrayOf",
    u"intArrayOf",
    u"byteArrayOf",
    u"shortArrayOf",
    u"longArrayOf",
    u"floatArrayOf",
    u"doubleArrayOf",
    u"boolArrayOf",
    u"scriptStatus",
    u"currentLoader",
    u"addReloadableLoader",
    u"addRegexLogFilter",
    u"isBool",
    u"isInt",
    u"isFloat",
    u"isDouble",
    u"isByte",
    u"isShort",
    u"isLong",
};

// The root packages among the names above.
bool isRootPackage(QStringView name) {
  return name == u"crafttweaker" || name == u"mods" || name == u"stanhebben" ||
         name == u"scripts" || name == u"native";
}

enum class SymbolKind : std::uint8_t {
  Var,        // var: may change
  Val,        // val, a for loop's variable: may not
  Parameter,  // a function's or lambda's: the game cannot assign it
  Function,
  Import,
  Global,  // global or static
  Class,
};

struct Symbol {
  QStringView name;
  SymbolKind kind;
  std::int32_t frame;  // the frame that declared it
  std::int32_t prev;   // the symbol of the same name it hides, or -1
  std::int32_t node;   // the declaring node
};

// A scope. Frame 0 is the file's, frame 1 the top-level statements'.
struct Frame {
  std::int32_t firstSymbol;
  bool barrier;  // a function's: the frames below it, but the file's, are out of its sight
};

// One step of the walk.
enum class Step : std::uint8_t {
  Visit,        // a node: what it declares, what it uses, then its children
  Declare,      // a Var's name, once its value has been read
  OpenLoop,     // a for loop's frame and variables, once its list has been read
  Close,        // leaves the innermost frame
  LeaveSilent,  // leaves a class or expansion
};

struct Work {
  std::int32_t node;
  Step step;
};

class Compiler {
 public:
  Compiler(SyntaxTree& tree, const CompileInput& input, std::vector<Problem>& problems)
      : tree_(tree), in_(input), problems_(problems) {
    const ScriptApi* api = input.resolver ? input.resolver->scriptApi() : nullptr;
    api_ = api && !api->isEmpty() ? api : nullptr;
  }

  void run() {
    if (tree_.empty()) return;
    const std::int32_t file = tree_.root();
    openFrame(false);  // the file's
    declareFileNames(file);
    openFrame(false);  // the top-level statements'
    barrier_ = 1;
    // The declarations and statements in order, without the parts that hold no name. An item's
    // nodes lie together, children before their parent: they are read ahead in that order, as
    // the walk goes parent first.
    const SyntaxTree::Range items = tree_.childrenOf(file);
    std::int32_t first = 0;
    for (const std::int32_t item : items) {
      if (tree_[item].has(syntax::UsesNames) || in_.types) {
        const char* line = reinterpret_cast<const char*>(&tree_[first]);
        const char* last = reinterpret_cast<const char*>(&tree_[item]);
        for (; line <= last; line += 64) __builtin_prefetch(line);
        pushNode(item);
        walk();
      }
      first = item + 1;
    }
    if (in_.context) {
      bool declares = false;  // what an import of the file reaches
      for (const std::int32_t item : items) {
        const SyntaxKind k = tree_[item].kind;
        declares = declares || k == SyntaxKind::Global || k == SyntaxKind::Function ||
                   k == SyntaxKind::Class;
        if (k == SyntaxKind::Global && tree_[item].opTok() == Tok::Global)
          in_.context->addGlobal(in_.loader, tree_.keyText(item).toString());
      }
      in_.context->fileCompiled(in_.loader, declares);
    }
  }

 private:
  // --- scopes -------------------------------------------------------------------------------

  void openFrame(bool barrier) {
    frames_.push_back({std::int32_t(symbols_.size()), barrier});
    if (barrier) barriers_.push_back(barrier_ = std::int32_t(frames_.size()) - 1);
  }

  void closeFrame() {
    const Frame frame = frames_.back();
    for (std::int32_t s = std::int32_t(symbols_.size()); s-- > frame.firstSymbol;) {
      const Symbol& symbol = symbols_[size_t(s)];
      if (symbol.prev >= 0)
        top_[symbol.name] = symbol.prev;
      else
        top_.remove(symbol.name);
    }
    symbols_.resize(size_t(frame.firstSymbol));
    frames_.pop_back();
    if (frame.barrier) {
      barriers_.pop_back();
      barrier_ = barriers_.empty() ? 1 : barriers_.back();
    }
  }

  std::int32_t currentFrame() const { return std::int32_t(frames_.size()) - 1; }

  bool visible(const Symbol& s) const { return s.frame == 0 || s.frame >= barrier_; }

  // The innermost symbol of the name in sight, or -1; hidden: a symbol of the name exists but a
  // function's wall hides it.
  std::int32_t lookup(QStringView name, bool* hidden = nullptr) const {
    const auto it = top_.constFind(name);
    if (it == top_.constEnd()) return -1;
    for (std::int32_t s = *it; s >= 0; s = symbols_[size_t(s)].prev) {
      if (visible(symbols_[size_t(s)])) return s;
      if (hidden) *hidden = true;
    }
    return -1;
  }

  // Declares a name in the innermost frame; the symbol it clashes with in that frame, or -1.
  std::int32_t declare(QStringView name, SymbolKind kind, std::int32_t node) {
    const std::int32_t frame = currentFrame();
    const auto it = top_.constFind(name);
    const std::int32_t prev = it == top_.constEnd() ? -1 : *it;
    if (prev >= 0 && symbols_[size_t(prev)].frame == frame) return prev;
    top_[name] = std::int32_t(symbols_.size());
    symbols_.push_back({name, kind, frame, prev, node});
    return -1;
  }

  // The file's own names, all known from its start: imports, classes, globals and statics,
  // functions (in the order the game's compiler puts them).
  void declareFileNames(std::int32_t file) {
    for (const std::int32_t item : tree_.childrenOf(file)) {
      const SyntaxNode& n = tree_[item];
      if (n.kind == SyntaxKind::Import) {
        reportScriptImport(item);
        const std::int32_t clash = declare(tree_.keyText(item), SymbolKind::Import, item);
        if (clash >= 0) reportTwice(item, n.begin, clash, Severity::Error);
      } else if (n.kind == SyntaxKind::Class) {
        declare(tree_.keyText(item), SymbolKind::Class, item);
      }
    }
    for (const std::int32_t item : tree_.childrenOf(file)) {
      const SyntaxNode& n = tree_[item];
      if (n.kind != SyntaxKind::Global) continue;
      const QStringView name = tree_.keyText(item);
      const std::int32_t clash = declare(name, SymbolKind::Global, item);
      if (clash >= 0 && symbols_[size_t(clash)].kind == SymbolKind::Global) {
        // the game keeps the last one of the file and only warns
        reportTwice(item, n.begin, clash, Severity::Warning);
      } else if (n.opTok() == Tok::Global && in_.context &&
                 in_.context->declaresGlobal(in_.loader, name)) {
        Problem p = problemAt(n.begin, n.key + n.keyLength, QStringLiteral("defined-twice"));
        p.args = {name.toString()};
        problems_.push_back(p);
      }
    }
    for (const std::int32_t item : tree_.childrenOf(file)) {
      const SyntaxNode& n = tree_[item];
      if (n.kind != SyntaxKind::Function) continue;
      const std::int32_t clash = declare(tree_.keyText(item), SymbolKind::Function, item);
      if (clash >= 0 && symbols_[size_t(clash)].kind == SymbolKind::Function)
        reportTwice(item, n.begin, clash, Severity::Error);
    }
  }

  // --- the walk -----------------------------------------------------------------------------

  void walk() {
    while (!work_.empty()) {
      const Work w = work_.back();
      work_.pop_back();
      switch (w.step) {
        case Step::Visit: visit(w.node); break;
        case Step::Declare: declareLocal(w.node); break;
        case Step::OpenLoop: openLoop(w.node); break;
        case Step::Close: closeFrame(); break;
        case Step::LeaveSilent: --silent_; break;
      }
    }
  }

  void push(std::int32_t node, Step step = Step::Visit) { work_.push_back({node, step}); }

  // Visits the children in order.
  void pushChildren(std::int32_t node) {
    const SyntaxTree::Range kids = tree_.childrenOf(node);
    for (std::int32_t i = kids.size(); i-- > 0;) pushNode(kids[i]);
  }

  // Visits a node. The leaves that declare and use nothing (literals, types) are done here: the
  // most common nodes never reach the work stack.
  void pushNode(std::int32_t node) {
    SyntaxNode& k = tree_[node];
    // a part without names has nothing to find (unless its types are asked for)
    if (!k.has(syntax::UsesNames) && !in_.types) return;
    switch (k.kind) {
      case SyntaxKind::Int: k.type = literalType(k, TypeTable::Int, TypeTable::Long); return;
      case SyntaxKind::Float: k.type = literalType(k, TypeTable::Double, TypeTable::Float); return;
      case SyntaxKind::String: k.type = TypeTable::String; return;
      case SyntaxKind::Bool: k.type = TypeTable::Bool; return;
      case SyntaxKind::Null:
      case SyntaxKind::Bracket:
      case SyntaxKind::Type:
      case SyntaxKind::TypeArray:
      case SyntaxKind::TypeMap:
      case SyntaxKind::Break:
      case SyntaxKind::Continue:
      case SyntaxKind::Version: return;
      default: push(node);
    }
  }

  void visit(std::int32_t node) {
    SyntaxNode& n = tree_[node];
    const SyntaxTree::Range kids = tree_.childrenOf(node);
    switch (n.kind) {
      case SyntaxKind::Import:
      case SyntaxKind::Type:
      case SyntaxKind::TypeArray:
      case SyntaxKind::TypeMap:
      case SyntaxKind::LoopName:
      case SyntaxKind::Param:
      case SyntaxKind::Version:
      case SyntaxKind::Break:
      case SyntaxKind::Continue: return;
      case SyntaxKind::Global:
        // compiled in the file's static initialiser: a method of its own
        openFrame(true);
        push(node, Step::Close);
        if (n.has(syntax::HasType) && namesType(kids[0])) predict(kids[kids.size() - 1]);
        pushNode(kids[kids.size() - 1]);
        return;
      case SyntaxKind::Function:
      case SyntaxKind::Constructor:
      case SyntaxKind::Lambda: {
        // A function is a method of its own (a wall before the top-level vars); a lambda sees
        // what is around it. The parameters and the body's statements share one scope.
        openFrame(n.kind != SyntaxKind::Lambda);
        push(node, Step::Close);
        std::int32_t body = -1;
        bool twice = false;
        for (const std::int32_t k : kids) {
          if (tree_[k].kind == SyntaxKind::Param) {
            const std::int32_t clash = declare(tree_.keyText(k), SymbolKind::Parameter, k);
            if (clash >= 0 && !twice) {
              reportTwice(k, n.begin, clash, Severity::Error);
              twice = true;
            }
          } else if (tree_[k].kind == SyntaxKind::Block) {
            body = k;
          }
        }
        if (body >= 0) pushChildren(body);
        return;
      }
      case SyntaxKind::Class:
      case SyntaxKind::Expansion:
        // "this", the class's fields and what an expansion's type offers are not tracked:
        // names inside stay unreported
        ++silent_;
        push(node, Step::LeaveSilent);
        for (std::int32_t i = kids.size(); i-- > 0;) {
          const SyntaxKind k = tree_[kids[i]].kind;
          if (k == SyntaxKind::Function || k == SyntaxKind::Constructor) {
            pushNode(kids[i]);
          } else if (k == SyntaxKind::Field && tree_[kids[i]].has(syntax::HasValue)) {
            const SyntaxTree::Range parts = tree_.childrenOf(kids[i]);
            pushNode(parts[parts.size() - 1]);
          }
        }
        return;
      case SyntaxKind::Block:
        openFrame(false);
        push(node, Step::Close);
        pushChildren(node);
        return;
      case SyntaxKind::Var:
        push(node, Step::Declare);
        if (n.has(syntax::HasValue)) {
          if (n.has(syntax::HasType) && namesType(kids[0])) predict(kids[kids.size() - 1]);
          pushNode(kids[kids.size() - 1]);
        }
        return;
      case SyntaxKind::For:
        // the list is read outside the loop's frame; the variables are the loop's own
        push(node, Step::Close);
        pushNode(kids[kids.size() - 1]);
        push(node, Step::OpenLoop);
        pushNode(kids[kids.size() - 2]);
        return;
      case SyntaxKind::Name: useName(node); return;
      case SyntaxKind::Member:
        if (tree_[kids[0]].kind == SyntaxKind::Member) {
          const std::int32_t root = tree_.childrenOf(kids[0])[0];
          if (tree_[root].kind == SyntaxKind::Name) tree_[root].marks |= syntax::PackagePath;
        }
        pushNode(kids[0]);
        return;
      case SyntaxKind::Cast:
        if (n.opTok() == Tok::As && kids.size() == 2 && namesType(kids[1])) predict(kids[0]);
        pushNode(kids[0]);
        return;
      case SyntaxKind::Call:
        // a name among the arguments may be a static of its parameter's type, unless the
        // program knows the parameter types (CraftTweaker's own globals)
        if (!callsBuiltin(kids[0]))
          for (std::int32_t i = 1; i < kids.size(); ++i) predict(kids[i]);
        pushChildren(node);
        return;
      case SyntaxKind::Map:
        // a plain name as a key is the key's text ({display: …})
        for (std::int32_t i = kids.size(); i-- > 0;)
          if (i % 2 == 1 || tree_[kids[i]].kind != SyntaxKind::Name) pushNode(kids[i]);
        return;
      case SyntaxKind::Assign:
        checkAssignment(node);
        predict(kids[kids.size() - 1]);  // the target's type
        pushChildren(node);
        return;
      case SyntaxKind::Int:
      case SyntaxKind::Float:
      case SyntaxKind::String:
      case SyntaxKind::Bool:
      case SyntaxKind::Null:
      case SyntaxKind::Bracket: return;  // done by pushNode()
      default:  // statements and the other expressions: their parts in order
        pushChildren(node);
        return;
    }
  }

  void declareLocal(std::int32_t node) {
    const SyntaxNode& n = tree_[node];
    const SymbolKind kind = n.opTok() == Tok::Val ? SymbolKind::Val : SymbolKind::Var;
    const std::int32_t clash = declare(tree_.keyText(node), kind, node);
    if (clash >= 0) reportTwice(node, n.begin, clash, Severity::Error);
  }

  void openLoop(std::int32_t node) {
    openFrame(false);
    const SyntaxNode& n = tree_[node];
    bool twice = false;
    for (const std::int32_t k : tree_.childrenOf(node)) {
      if (tree_[k].kind != SyntaxKind::LoopName) break;
      const std::int32_t clash = declare(tree_.keyText(k), SymbolKind::Val, k);
      if (clash >= 0 && !twice) {
        reportTwice(k, n.begin, clash, Severity::Error);
        twice = true;
      }
    }
  }

  // --- names --------------------------------------------------------------------------------

  bool knownWithoutDeclaration(QStringView name) const {
    if (in_.context && in_.context->hasGlobal(in_.loader, name)) return true;
    if (isBuiltinName(name, in_.dialect)) return true;
    if (!api_) return false;
    const QString key = name.toString();
    if (api_->globals.contains(key) || api_->packages.contains(key)) return true;
    // a root package or a type at the root that has no package line of its own
    for (const QString& package : api_->packages)
      if (package.startsWith(key) && package.size() > key.size() && package[key.size()] == u'.')
        return true;
    for (auto it = api_->types.cbegin(); it != api_->types.cend(); ++it) {
      const QString& type = it.key();
      if (type == key ||
          (type.startsWith(key) && type.size() > key.size() && type[key.size()] == u'.'))
        return true;
    }
    return false;
  }

  void useName(std::int32_t node) {
    const QStringView name = tree_.keyText(node);
    bool hidden = false;
    if (lookup(name, &hidden) >= 0 || silent_ > 0) return;
    auto known = known_.constFind(name);
    if (known == known_.constEnd()) known = known_.insert(name, knownWithoutDeclaration(name));
    if (*known) return;
    SyntaxNode& n = tree_[node];
    // Without the pack's API, a.b.C may be a package of a mod's own outside mods.
    if (!api_ && (n.marks & syntax::PackagePath)) return;
    if (n.marks & syntax::Predicted) {
      // the expected type's static of this name, maybe (IFacing's down): the type rules tell
      n.marks |= syntax::Undeclared;
      return;
    }
    Problem p = problemAt(n.key, n.key + n.keyLength, QStringLiteral("undefined-name"));
    p.args = {name.toString()};
    // The names meant, looked for once per name and for a bounded number of names a file.
    constexpr qsizetype kNamesLookedUp = 64;
    auto near = near_.constFind(name);
    if (near == near_.cend())
      near = near_.insert(name, near_.size() < kNamesLookedUp ? namesNear(name) : QStringList());
    if (hidden || !near->isEmpty())
      p.args << (hidden ? QStringLiteral("in-function") : QString()) << *near;
    // Without every file before this one, another script may declare it as a global; ZenUtils
    // adds globals of its own that only a dump of the pack's API lists.
    if (!in_.context || !in_.context->wholeFolder() || (in_.dialect == Dialect::ZenUtils && !api_))
      p.severity = Severity::Warning;
    problems_.push_back(p);
  }

  // The names in sight here that are a slip from the name: the file's and the walk's, the
  // globals of the files before, CraftTweaker's and the API's globals.
  QStringList namesNear(QStringView name) const {
    NearNames near(name);
    for (const Symbol& s : symbols_)
      if (visible(s)) near.offer(s.name);
    if (in_.context)
      for (const QString& global : in_.context->globals(in_.loader)) near.offer(global);
    for (const QStringView builtin : kBuiltinNames) near.offer(builtin);
    if (api_)
      for (auto it = api_->globals.cbegin(); it != api_->globals.cend(); ++it)
        near.offer(static_cast<const QString&>(it.key()));
    return near.nearest();
  }

  // --- expected types -----------------------------------------------------------------------
  // Where the game's compiler expects a value of a type, a name no variable has is looked up
  // among that type's statics. The expectation passes into an array's elements, a map's values,
  // both sides of an arithmetic or logical operator, a conditional's branches and a unary
  // operator's operand; a comparison, a member's object and an index expect nothing.

  // Marks the names the expectation reaches from the value's node.
  void predict(std::int32_t value) {
    std::vector<std::int32_t>& todo = predicting_;
    todo.assign(1, value);
    while (!todo.empty()) {
      const std::int32_t node = todo.back();
      todo.pop_back();
      SyntaxNode& n = tree_[node];
      if (!n.has(syntax::UsesNames)) continue;
      const SyntaxTree::Range kids = tree_.childrenOf(node);
      switch (n.kind) {
        case SyntaxKind::Name: n.marks |= syntax::Predicted; break;
        case SyntaxKind::Array:
        case SyntaxKind::Unary:
          for (const std::int32_t k : kids) todo.push_back(k);
          break;
        case SyntaxKind::Map:
          for (std::int32_t i = 1; i < kids.size(); i += 2) todo.push_back(kids[i]);
          break;
        case SyntaxKind::Conditional:
          if (kids.size() == 3) todo.insert(todo.end(), {kids[1], kids[2]});
          break;
        case SyntaxKind::Binary:
          switch (n.opTok()) {
            case Tok::Lt:
            case Tok::LtEq:
            case Tok::Gt:
            case Tok::GtEq:
            case Tok::Eq:
            case Tok::NotEq: break;
            default:
              for (const std::int32_t k : kids) todo.push_back(k);
          }
          break;
        default: break;
      }
    }
  }

  // Whether a type as written names a type of the API (its innermost element: IFacing[] does),
  // whose statics a name may be; a built-in type (int, string, any …) has none.
  bool namesType(std::int32_t type) const {
    std::int32_t t = type;
    while (tree_[t].kind != SyntaxKind::Type && tree_.childrenOf(t).size() > 0)
      t = tree_.childrenOf(t)[0];
    return tree_[t].kind == SyntaxKind::Type && tree_[t].opTok() == Tok::Id;
  }

  // Whether the callee is one of CraftTweaker's own global functions (print, max …) or a method
  // of one of its global objects (recipes.remove, furnace.addRecipe …): their parameters are
  // CraftTweaker's own types, without statics a bare name could be.
  bool callsBuiltin(std::int32_t callee) const {
    std::int32_t root = callee;
    if (tree_[root].kind == SyntaxKind::Member) root = tree_.childrenOf(root)[0];
    if (tree_[root].kind != SyntaxKind::Name) return false;
    const QStringView name = tree_.keyText(root);
    if (lookup(name) >= 0 || (in_.context && in_.context->hasGlobal(in_.loader, name)))
      return false;
    return isBuiltinName(name, in_.dialect) && !isRootPackage(name);
  }

  // What the game says to an assignment of the target: a val, a parameter, a function, or
  // something that is no variable at all.
  void checkAssignment(std::int32_t node) {
    const SyntaxNode& n = tree_[node];
    const std::int32_t target = tree_.childrenOf(node)[0];
    const SyntaxNode& t = tree_[target];
    QString what;
    switch (t.kind) {
      case SyntaxKind::Name: {
        const std::int32_t s = lookup(tree_.keyText(target));
        if (s < 0) return;  // unknown (reported as such) or not tracked
        switch (symbols_[size_t(s)].kind) {
          case SymbolKind::Val: {
            Problem p = problemAt(n.begin, t.end, QStringLiteral("val-changed"));
            p.args = {tree_.keyText(target).toString()};
            problems_.push_back(p);
            return;
          }
          case SymbolKind::Parameter: what = QStringLiteral("parameter"); break;
          case SymbolKind::Function: what = QStringLiteral("function"); break;
          case SymbolKind::Import:
          case SymbolKind::Class: what = QStringLiteral("type"); break;
          default: return;
        }
        break;
      }
      case SyntaxKind::Member:
      case SyntaxKind::Index: return;  // depends on the type's setters
      default: what = QStringLiteral("value"); break;
    }
    if (silent_ > 0) return;
    Problem p = problemAt(n.begin, t.end, QStringLiteral("not-assignable"));
    p.args = {what, shownOnOneLine(tree_.text(target))};
    problems_.push_back(p);
  }

  // "import scripts.a.b;" where a/b.zs is one of the folder's files: the game without ZenUtils
  // resolves it when it compiled the file before this one (each file is compiled on its own, in
  // load order, by its loader) and the file declares a function, static, global or class.
  void reportScriptImport(std::int32_t node) {
    if (in_.dialect == Dialect::ZenUtils || !in_.context) return;
    QString dotted;
    for (const QChar c : tree_.text(node))
      if (!c.isSpace()) dotted += c;
    if (!dotted.startsWith(QLatin1String("scripts."))) return;
    const QStringView file = QStringView(dotted).sliced(8);
    if (!in_.context->isScriptFile(file)) return;
    const ScriptContext::Compiled compiled = in_.context->compiled(in_.loader, file);
    if (compiled == ScriptContext::Compiled::Declares) return;
    const SyntaxNode& n = tree_[node];
    Problem p = problemAt(n.begin, n.end, QStringLiteral("import-script"));
    p.args = {dotted, compiled == ScriptContext::Compiled::Empty ? QStringLiteral("empty")
                                                                 : QStringLiteral("later")};
    problems_.push_back(p);
  }

  // --- findings -----------------------------------------------------------------------------

  // A problem marking [from, to), placed by line and column.
  Problem problemAt(qsizetype from, qsizetype to, const QString& kind) {
    if (lineStarts_.empty()) {
      lineStarts_.push_back(0);
      const QStringView s = tree_.source;
      for (qsizetype i = 0; i < s.size(); ++i)
        if (s[i] == u'\n') lineStarts_.push_back(i + 1);
    }
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), from);
    Problem p;
    p.line = int(after - lineStarts_.begin());
    p.column = int(from - *(after - 1)) + 1;
    p.offset = from;
    p.length = std::max<qsizetype>(1, to - from);
    p.kind = kind;
    p.severity = Severity::Error;
    return p;
  }

  // A second declaration of a name: marked from the declaration's start to its name.
  void reportTwice(std::int32_t node, qsizetype begin, std::int32_t first, Severity severity) {
    const SyntaxNode& n = tree_[node];
    Problem p = problemAt(begin, n.key + n.keyLength, QStringLiteral("defined-twice"));
    const SyntaxNode& earlier = tree_[symbols_[size_t(first)].node];
    p.args = {tree_.keyText(node).toString(),
              QString::number(problemAt(earlier.key, earlier.key + 1, QString()).line)};
    p.severity = severity;
    problems_.push_back(p);
  }

  // --- types --------------------------------------------------------------------------------
  // The expression types the compiler knows so far: the literals'. The rules of the API's types
  // (members, casts, overloads) fill the other expressions' slots.

  // A number's type by its suffix: 1 int, 1L long; 1.5 double, 1.5f float.
  TypeId literalType(const SyntaxNode& n, TypeId plain, TypeId suffixed) const {
    const QChar last = tree_.source[n.key + n.keyLength - 1];
    const bool marked =
        n.kind == SyntaxKind::Int ? (last == u'l' || last == u'L') : (last == u'f' || last == u'F');
    return marked ? suffixed : plain;
  }

  SyntaxTree& tree_;
  const CompileInput& in_;
  std::vector<Problem>& problems_;
  const ScriptApi* api_ = nullptr;

  std::vector<Symbol> symbols_;
  QHash<NameKey, std::int32_t> top_;  // name → its innermost symbol
  std::vector<Frame> frames_;
  std::vector<std::int32_t> barriers_;  // the frames of the functions being walked
  std::int32_t barrier_ = 1;            // the innermost function's frame (1: the top level)
  int silent_ = 0;                      // inside classes and expansions
  std::vector<Work> work_;
  QHash<NameKey, bool> known_;            // names looked up outside the scopes: whether they exist
  std::vector<std::int32_t> predicting_;  // predict()'s stack
  QHash<NameKey, QStringList> near_;      // the names meant instead of undefined ones
  std::vector<qsizetype> lineStarts_;
};

}  // namespace

ScriptContext::ScriptContext(bool wholeFolder) : wholeFolder_(wholeFolder) {}
ScriptContext::~ScriptContext() = default;

void ScriptContext::clear() {
  globals_.clear();
  scriptFiles_.clear();
  current_.clear();
  compiled_.clear();
  types_.reset();
}

TypeSystem& ScriptContext::types(const ScriptApi* api) {
  if (!types_ || types_->api() != api) types_ = std::make_unique<TypeSystem>(api);
  return *types_;
}

QString ScriptContext::dottedName(const QString& relative) {
  QString dotted = relative;
  if (dotted.endsWith(QLatin1String(".zs"), Qt::CaseInsensitive)) dotted.chop(3);
  return dotted.replace(u'/', u'.');
}

void ScriptContext::addScriptFile(const QString& relative) {
  scriptFiles_.insert(dottedName(relative));
}

void ScriptContext::fileCompiled(const QString& loader, bool declares) {
  if (current_.isEmpty()) return;
  compiled_[loader].insert(current_, declares);
  current_.clear();
}

ScriptContext::Compiled ScriptContext::compiled(const QString& loader, QStringView dotted) const {
  const auto files = compiled_.constFind(loader);
  if (files == compiled_.constEnd()) return Compiled::No;
  const auto file = files->constFind(dotted.toString());
  if (file == files->constEnd()) return Compiled::No;
  return *file ? Compiled::Declares : Compiled::Empty;
}

TypeTable::TypeTable() {
  for (const char* primitive :
       {"bool", "byte", "short", "int", "long", "float", "double", "string", "void", "any"})
    id(QString::fromLatin1(primitive));
}

void ScriptContext::addFile(const QString& relative, const FileDeclarations& file) {
  if (!file.compiled) return;
  beginFile(relative);
  for (const QString& name : file.globals) addGlobal(file.loader, name);
  fileCompiled(file.loader, file.declares);
}

FileDeclarations readDeclarations(QStringView text, Dialect dialect) {
  FileDeclarations d;
  if (text.size() >= SyntaxTree::kMaxText) return d;
  d.loader = readFacts(text).loader;
  SyntaxTree tree;
  std::vector<Problem> problems;
  if (parseScript(text, nullptr, true, problems, dialect, &tree) || tree.empty()) return d;
  d.compiled = true;
  for (const std::int32_t item : tree.childrenOf(tree.root())) {
    const SyntaxKind k = tree[item].kind;
    d.declares = d.declares || k == SyntaxKind::Global || k == SyntaxKind::Function ||
                 k == SyntaxKind::Class;
    if (k == SyntaxKind::Global && tree[item].opTok() == Tok::Global)
      d.globals << tree.keyText(item).toString();
  }
  return d;
}

TypeId TypeTable::id(const QString& name) {
  const auto it = ids_.constFind(name);
  if (it != ids_.constEnd()) return *it;
  names_.push_back(name);
  return ids_[name] = TypeId(names_.size() - 1);
}

bool isBuiltinName(QStringView name, Dialect dialect) {
  for (const QStringView known : kBuiltinNames)
    if (name == known) return true;
  if (dialect == Dialect::ZenUtils)
    for (const QStringView known : kZenUtilsNames)
      if (name == known) return true;
  return false;
}

void compileScript(SyntaxTree& tree, const CompileInput& input, std::vector<Problem>& problems) {
  Compiler(tree, input, problems).run();
}

}  // namespace tf::check
