#pragma once
// The compiler's walk over a file's syntax tree, with the scopes the game's compiler keeps: the
// file's (imports, functions, statics, classes), the script's top-level statements, each
// function's, block's and loop's, and the globals of the files the game compiled before. It
// reports what the game's compiler reports that needs no knowledge of the pack's API:
//   undefined-name  a name nothing defines here (the game uses null in its place)
//   val-changed     a val (or a for loop's variable) assigned
//   defined-twice   a second var/val, parameter, import, function or global of one name
//   not-assignable  an assignment to what holds no value to change (a call's result, a literal,
//                   a function's parameter, a function)
//   import-script   "import scripts.…;" naming a script file that the game has not compiled
//                   before this one, or one that declares nothing (the game without ZenUtils
//                   resolves a file it compiled earlier that declares a function, a static, a
//                   global or a class)
// The names that exist without a declaration come from the pack's API when it has one, and
// from CraftTweaker's own globals and packages when not.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "check/checker.h"
#include "check/namekey.h"
#include "check/syntax.h"

namespace tf::check {

class TypeSystem;  // check/types.h

// What a file declares for the files the game compiles after it, read without judging it.
struct FileDeclarations {
  bool compiled = false;  // it parses (the game compiles nothing after a file that does not)
  QString loader = QStringLiteral("crafttweaker");
  QStringList globals;
  bool declares = false;  // a function, static, global or class: what an import reaches
};
FileDeclarations readDeclarations(QStringView text, Dialect dialect);

// What the files the game compiled before the next one declare for it: their globals (by the
// loader that runs them: each loader compiles its files on their own). Fed file by file in the
// game's load order (the command line's folder walk, the script check window) by
// checkText(…, context).
class ScriptContext {
 public:
  // wholeFolder: every file the game runs before the next one is fed, so a name none of them
  // declares is surely undefined (an error). Without it (a lone file, a script box) other
  // scripts may declare it as a global: a warning.
  explicit ScriptContext(bool wholeFolder = true);
  ~ScriptContext();
  ScriptContext(const ScriptContext&) = delete;
  ScriptContext& operator=(const ScriptContext&) = delete;

  bool wholeFolder() const { return wholeFolder_; }
  // Whether a file of the loader sees a global of that name: one its loader's files declared,
  // or (ZenUtils' crossLoaderAccess) one of the loaders run before.
  bool hasGlobal(const QString& loader, QStringView name) const {
    if (crossLoaderAccess_) {
      for (const QSet<QString>& names : globals_)
        if (names.contains(name.toString())) return true;
      return false;
    }
    return declaresGlobal(loader, name);
  }
  // Whether the loader's own files declared a global of that name.
  bool declaresGlobal(const QString& loader, QStringView name) const {
    const auto it = globals_.constFind(loader);
    return it != globals_.constEnd() && it->contains(name.toString());
  }
  // ZenUtils' crossLoaderAccess: the program feeds the files of every loader in one load order
  // and cannot tell which loader the game runs first, so a global of any loader counts.
  void setCrossLoaderAccess(bool on) { crossLoaderAccess_ = on; }
  void addGlobal(const QString& loader, const QString& name) { globals_[loader].insert(name); }
  // The globals the loader's files declared so far.
  QSet<QString> globals(const QString& loader) const { return globals_.value(loader); }
  // The folder's script files, by their path relative to the scripts folder ("a/b.zs"), so that
  // an import naming a file itself is told from one naming what a file declares.
  void addScriptFile(const QString& relative);
  bool isScriptFile(QStringView dotted) const { return scriptFiles_.contains(dotted.toString()); }
  // The file fed next (relative to the scripts folder): the compiler records, for the files
  // after it, that the game compiled it and whether it declares anything an import can reach.
  void beginFile(const QString& relative) { current_ = dottedName(relative); }
  void fileCompiled(const QString& loader, bool declares);
  // Whether the game compiled the script file ("a.b") under the loader before the file now
  // fed, and whether it declares a function, static, global or class.
  enum class Compiled : quint8 { No, Empty, Declares };
  Compiled compiled(const QString& loader, QStringView dotted) const;
  // Feeds a file the caller does not check itself (one loaded before those it checks).
  void addFile(const QString& relative, const FileDeclarations& file);
  // Forgets every file fed so far (a new walk).
  void clear();
  // The types of the API the folder's files are checked against, met so far: what one file
  // looked up (members, overloads, casts) the next finds ready. Made anew for another API.
  TypeSystem& types(const ScriptApi* api);

 private:
  static QString dottedName(const QString& relative);

  QHash<QString, QSet<QString>> globals_;
  QSet<QString> scriptFiles_;  // "a.b" for a/b.zs
  QString current_;            // the file being fed, dotted
  // The files compiled so far, by loader: dotted name → whether it declares something.
  QHash<QString, QHash<QString, bool>> compiled_;
  bool wholeFolder_;
  bool crossLoaderAccess_ = false;
  std::unique_ptr<TypeSystem> types_;
};

// The types the compiler gives expressions (SyntaxNode::type), by id, each named in the script's
// own spelling (see check/api.h). The primitives have fixed ids.
class TypeTable {
 public:
  enum Primitive : TypeId { Bool, Byte, Short, Int, Long, Float, Double, String, Void, Any };
  TypeTable();
  // The type's id, added when new.
  TypeId id(const QString& name);
  const QString& name(TypeId id) const { return names_[size_t(id)]; }
  TypeId size() const { return TypeId(names_.size()); }

 private:
  std::vector<QString> names_;
  QHash<TextKey, TypeId> ids_;
};

struct CompileInput {
  const BracketResolver* resolver = nullptr;  // its scriptApi() names the globals and packages
  Dialect dialect = Dialect::Stock;
  QString loader = QStringLiteral("crafttweaker");  // the file's #loader
  ScriptContext* context = nullptr;                 // null: a lone file
  // Names the types of the expressions; given, every expression is walked (without it, the
  // parts that hold no name are skipped) and the literals get their types.
  TypeTable* types = nullptr;
};

// Walks a file's tree (read without a parse error: the game compiles nothing else) and appends
// the findings to problems. Adds the file's globals to the context. Sets the type slot
// (SyntaxNode::type) of the expressions it walks and knows the type of. Iterative: no nesting of
// the script deepens the native stack.
void compileScript(SyntaxTree& tree, const CompileInput& input, std::vector<Problem>& problems);

// The names CraftTweaker itself defines in every pack (globals such as recipes and print, and
// the root packages), for a pack without a dump of its API.
bool isBuiltinName(QStringView name, Dialect dialect);

}  // namespace tf::check
