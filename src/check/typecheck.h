#pragma once
// The findings that need the pack's script API, made over a file's syntax tree: a member the
// type lacks, a call no overload fits, a value that cannot be cast, an unknown type, a string
// that is no number where a number is expected, a literal null where a recipe refuses it. Every
// expression gets its type as the game's compiler gives it (types.h); where the program cannot
// know, it stays silent.
//
// ExpressionChecker types one expression at a time for a walker that keeps the scopes (it asks
// the walker for a name's type); checkApiFindings() walks a whole file with scopes of its own.

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "check/checker.h"
#include "check/namekey.h"
#include "check/syntax.h"
#include "check/types.h"

namespace tf::check {

// The type of a name in the walker's scopes (a variable, a parameter, a loop's name, a
// function): kNoType when the name is in scope but its type is not known, nothing when no scope
// has it (it may then be one of the API's globals).
using NameTypes = std::function<std::optional<TypeId>(QStringView name)>;

class ExpressionChecker {
 public:
  // Problems are appended to `problems`. The tree, the type system and the vector must outlive
  // the checker.
  ExpressionChecker(const SyntaxTree& tree, TypeSystem& types, std::vector<Problem>& problems);

  // The pack's scripts or add-ons may give any type members the API does not list (ZenUtils'
  // expansions, its scripts' $expand): a member the API lacks is then told only when it is a
  // slip from one it has, or when the API's member lists are complete.
  void setOpenExpansions(bool open) { openExpansions_ = open; }

  // Reads the file's imports (the File node's Import children): reports one that names no type
  // or package of the API, and learns the names the others bind.
  void readImports();
  // A type as written (a Type, TypeArray or TypeMap node); reports an unknown type name.
  TypeId declaredType(std::int32_t typeNode);
  // Types the expression and everything in it, reporting what the game's compiler would.
  // target: the type the value is cast to (a declared type), or kNoType.
  TypeId expression(std::int32_t node, TypeId target, const NameTypes& names);
  // A variable declared with a type, its value typed by expression(): the game stores the value
  // without converting it, so a value the JVM holds otherwise than the declared type (a string
  // in an int, a double in a float) makes the file's class fail to load and none of it run.
  void storedUnconverted(std::int32_t value, QStringView name, TypeId declared);

  // What the walk learnt: each node's type (kNoType while unknown), and the names the imports
  // bind with the types' full names.
  const std::vector<TypeId>& nodeTypes() const { return typed_; }
  const QHash<QString, QString>& imports() const { return imports_; }

 private:
  struct Call {
    const std::vector<ApiMethod>* methods = nullptr;
    QStringView name;               // the method's (a view into the tree's text)
    TypeId receiver = kNoType;      // the native type the method is called on
    std::vector<TypeId> predicted;  // per argument: the type the compiler expects before it chooses
  };
  // How an expression is used: as a value, called, assigned, as the object of a member access
  // (where a package or a type may stand), or as a map's key (where a plain name is text).
  enum class Role : quint8 { Value, Callee, AssignTarget, Object, MapKey };
  // A name or member access that denotes a package or a type, not a value.
  struct Partial {
    QString name;           // the package's or the type's full name
    TypeId type = kNoType;  // the type; kNoType for a package
  };
  struct Frame {
    std::int32_t node;
    std::int32_t next = 0;
    TypeId target = kNoType;
    Role role = Role::Value;
  };

  TypeId typeOf(std::int32_t node) const;
  TypeId readType(std::int32_t typeNode);
  void finish(const Frame& f, const NameTypes& names);
  void finishCall(std::int32_t node);
  void finishMember(std::int32_t node, Role role);
  // A member of a package or a type (a static).
  void finishPartialMember(std::int32_t node, const Partial& of, Role role);
  // A package or a type where a value goes: the game's "Cannot use package name as expression".
  void partialUse(std::int32_t node, const Partial& partial, Role role);
  // How a member the API lacks is told: an error, a warning, or nothing when an add-on or a
  // script may well add it.
  std::optional<Severity> missingSeverity(QStringView name, bool expandable, bool near) const;
  // The names meant instead of one nothing has in a scope (a type's, a package's), as find()
  // gives them: once per scope and name, and for a bounded number of names a file, so that a
  // file of many unknown names costs no more than a few.
  template <class Find>
  QStringList nearOnce(const QString& scope, QStringView name, Find find);
  // Reports a member (or a package's member) nothing has, with what the game then does for the
  // use made of it and the names it may have meant; the node's value is then invalid.
  void reportMissing(std::int32_t node, Severity severity, const QString& kind, QStringList args,
                     Role role, const QStringList& near);
  TypeId expectedStatic(std::int32_t node, TypeId expected);
  TypeId finishBinary(std::int32_t node);
  // Casts a value to a parameter's (or element's) type, element by element for an array
  // literal, reporting what cannot be cast and what cannot be parsed.
  void castValue(std::int32_t node, TypeId to, const Call* call);
  void nullWarnings(const Call& call, const std::vector<std::int32_t>& arguments, int chosen);
  void report(std::int32_t offset, std::int32_t length, Severity severity, const QString& kind,
              const QStringList& args);
  // At a member's name (a Member node), else at the node's whole text.
  void reportAt(std::int32_t node, Severity severity, const QString& kind, const QStringList& args);
  void reportSpan(std::int32_t node, Severity severity, const QString& kind,
                  const QStringList& args);

  const SyntaxTree& tree_;
  TypeSystem& types_;
  std::vector<Problem>& problems_;
  std::vector<TypeId> typed_;  // per node: its type, kNoType while unknown
  // The overloads of each Call node (and callee Member or Name) met: by node, an index into
  // calls_ (-1 for none).
  const Call* callOf(std::int32_t node) const;
  void setCall(std::int32_t node, Call call);
  std::vector<std::int32_t> callAt_;
  std::vector<Call> calls_;
  QHash<QString, QString> imports_;  // the names imports bind → the types' full names
  // Nodes whose value the game replaced by null after an error of its own (a member nothing
  // has), each with the index in problems_ of that error: what the game then does depends on
  // how the value is used (a call of it settles the error's shape).
  QHash<std::int32_t, size_t> invalid_;
  QHash<std::int32_t, Partial> partials_;  // names and members that denote packages and types
  bool openExpansions_ = false;
  QHash<QString, QStringList> near_;  // nearOnce()'s, by scope and name
  // Names whose type the program cannot know (views into the tree's text).
  QSet<NameKey> silentNames_;
  QHash<NameKey, TypeId> globals_;   // the API's globals met so far, by name
  TypeId anyArray_, anyMap_, data_;  // an array literal's, a map literal's type; data
  TypeId recipeManager_, furnaceManager_;
  QHash<NameKey, TypeId> brackets_;                          // by the bracket's text
  QHash<NameKey, TypeId> declared_;                          // types as written, by their text
  QHash<QPair<TypeId, QStringView>, MemberLookup> members_;  // lookups made, by type and name
  std::vector<Frame> frames_;                                // expression()'s stack
  std::vector<std::pair<std::int32_t, TypeId>> casts_;       // castValue()'s
};

// The API findings of a whole file, with scopes of its own (the file, each block, function and
// loop). Nothing without an API (resolver->scriptApi()) or on an incomplete tree.
// dialect: ZenUtils lets scripts and the add-on give types members the API does not list.
void checkApiFindings(const SyntaxTree& tree, const ScriptApi* api, std::vector<Problem>& problems,
                      Dialect dialect = Dialect::Stock);

// What checkApiFindings() knows of a file once walked, for the editor's features.
struct ApiWalk {
  std::vector<TypeId> nodeTypes;    // by node: its type in the walk's TypeSystem, or kNoType
  QHash<QString, QString> imports;  // the names imports bind → the types' full names
};
// The same walk with the caller's type system (its api() must not be null), also keeping what
// it learnt in walk.
void checkApiFindings(const SyntaxTree& tree, TypeSystem& types, std::vector<Problem>& problems,
                      ApiWalk& walk, Dialect dialect = Dialect::Stock);

}  // namespace tf::check
