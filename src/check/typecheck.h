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
  enum class Role : quint8 { Value, Callee, AssignTarget };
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
  QHash<QString, QString> imports_;    // the names imports bind → the types' full names
  QSet<std::int32_t> unknownCallees_;  // Member nodes called that their type lacks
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
void checkApiFindings(const SyntaxTree& tree, const ScriptApi* api, std::vector<Problem>& problems);

// What checkApiFindings() knows of a file once walked, for the editor's features.
struct ApiWalk {
  std::vector<TypeId> nodeTypes;    // by node: its type in the walk's TypeSystem, or kNoType
  QHash<QString, QString> imports;  // the names imports bind → the types' full names
};
// The same walk with the caller's type system (its api() must not be null), also keeping what
// it learnt in walk.
void checkApiFindings(const SyntaxTree& tree, TypeSystem& types, std::vector<Problem>& problems,
                      ApiWalk& walk);

}  // namespace tf::check
