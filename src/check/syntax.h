#pragma once
// The syntax tree the parser writes while it reads a script: one arena per file, nodes by index,
// each node's children a range of the tree's child list. Nothing owns a pointer, so freeing a
// tree is freeing two vectors however deep the script nests, and every walk over it is a loop
// with an explicit stack (or bounded by the parser's own nesting bound).
//
// The tree refers to the text it was read from (its places are offsets into it); the text must
// outlive the tree for text(), name() and the walkers.
//
// What each kind holds (children in order; [x] when a flag says it is there):
//   File        the file's imports, then its declarations and statements
//   Import      key: the name it binds (the alias after "as", else the last segment);
//               span: the dotted name; flag HasAlias
//   Global      global/static NAME [as T] = value; op Global or Static; key: NAME;
//               children: [Type] value
//   Function    function NAME(params) [as T] { … }; key: NAME; children: Param… [Type] Block
//               (a class's method, an expansion's function and a lambda's shape alike)
//   Param       key: its name; children: [Type] [default value]
//   Class       zenClass NAME [extends T, …] { members }; key: NAME; children: the Type nodes
//               after "extends" (flag HasType), then Field, Constructor and Function members
//   Field       var/val/static NAME [as T] [= value]; op Var, Val or Static;
//               children: [Type] [value]
//   Constructor zenConstructor(params) { … }; children: Param… Block
//   Expansion   $expand T$name(…) { … }; children: Type Function
//   Block       { statements }
//   Return      [value]
//   Var         var/val NAME [as T] [= value]; op Var or Val; key: NAME;
//               children: [Type] [value]
//   If          condition, then, [else] (flag HasElse)
//   For         for a, b in list body; children: LoopName… list body
//   LoopName    key: the name
//   While       condition, body
//   Version     key: the number
//   Break, Continue
//   ExprStmt    the expression
//   Name        key: the identifier
//   Int, Float, String, Bool (op True/False), Null, Bracket (span: "<…>")
//   Template    ZenUtils' `…${x}…`: the inserted expressions
//   Array       the elements
//   Map         key, value, key, value…
//   Lambda      function(params) [as T] { … }; children: Param… [Type] Block
//   Unary       op Not or Minus; the operand
//   Binary      op: the operator (Or2, And2, Or, Xor, And, comparisons, In, Plus, Minus, Tilde,
//               Mul, Div, Mod, Quest2 for ZenUtils' "??"); left, right
//   Conditional condition, then, else
//   Assign      op: Assign, PlusAssign, … or QuestAssign; target, value
//   Member      op Dot or QuestDot; key: the member's name; the object
//   Index       object, index
//   Call        callee, arguments…
//   Cast        op As or Instanceof; the value, Type
//   Range       op Dot2 (or Id for "to"); from, to
//   Type        a type as written; op: its first token (a built-in type's keyword, Id for a
//               dotted name, Function, SqOpen for "[T]"); span: the whole type;
//               children: a function type's parameter types then its return type, an
//               array's or a "[T]" list's element type
//   TypeArray   T[]: the element type
//   TypeMap     T[K]: the value type, then the key type; flag Orderly for ZenUtils' "$orderly"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace tf::check {

enum class Tok;  // check/tokenizer.h

enum class SyntaxKind : std::uint8_t {
  File,
  Import,
  Global,
  Function,
  Param,
  Class,
  Field,
  Constructor,
  Expansion,
  Block,
  Return,
  Var,
  If,
  For,
  LoopName,
  While,
  Version,
  Break,
  Continue,
  ExprStmt,
  Name,
  Int,
  Float,
  String,
  Bool,
  Null,
  Bracket,
  Template,
  Array,
  Map,
  Lambda,
  Unary,
  Binary,
  Conditional,
  Assign,
  Member,
  Index,
  Call,
  Cast,
  Range,
  Type,
  TypeArray,
  TypeMap,
};

// Node flags (SyntaxNode::flags).
namespace syntax {
inline constexpr std::uint8_t HasType = 1;     // a declared type ("as T") is among the children
inline constexpr std::uint8_t HasValue = 2;    // a value (initialiser, default) is a child
inline constexpr std::uint8_t HasAlias = 4;    // Import: "as NAME"
inline constexpr std::uint8_t HasElse = 8;     // If
inline constexpr std::uint8_t Orderly = 16;    // TypeMap: ZenUtils' "$orderly"
inline constexpr std::uint8_t HasReturn = 32;  // Function, Lambda: "as T" after the parameters
// The node or one below it is a name, declares one or assigns: a walk over the names may skip
// a subtree without it (the parser sets it).
inline constexpr std::uint8_t UsesNames = 64;

// Marks the compiler's walk leaves on Name nodes (SyntaxNode::marks) for the type rules.
// Predicted: the game expects a value of a type here (a call's argument, a cast's value …) and,
// when no variable has the name, looks it up among that type's statics (IFacing's down).
inline constexpr std::uint8_t Predicted = 1;
// Undeclared: a Predicted name nothing in scope declares, which the compiler left unreported:
// only the expected type's statics can tell.
inline constexpr std::uint8_t Undeclared = 2;
// PackagePath: the first name of a dotted name of two members or more (a.b.C): a mod's own root
// package may start it (gigaherz.survivalist.Choppable), which only the pack's API can deny.
inline constexpr std::uint8_t PackagePath = 4;
}  // namespace syntax

// An expression node's type: an index into the type table of whoever walks the tree (the
// compiler); kNoType while unknown, and an unknown type is never reported.
using TypeId = std::int32_t;
inline constexpr TypeId kNoType = -1;

// One node. Places are UTF-16 offsets into the text; "key" is the token the game names for the
// node (a name, an operator, a keyword), "span" the whole text the node covers.
struct SyntaxNode {
  SyntaxKind kind = SyntaxKind::File;
  std::uint8_t op = 0;  // a Tok (tokenizer.h) as a byte: see opTok()
  std::uint8_t flags = 0;
  std::uint8_t marks = 0;      // syntax::Predicted …, set by the compiler's walk
  std::int32_t key = 0;        // the key token's offset
  std::int32_t keyLength = 0;  // and length (0 for a node without one)
  std::int32_t begin = 0;      // the span: [begin, end)
  std::int32_t end = 0;
  std::int32_t firstChild = 0;  // into SyntaxTree::children
  std::int32_t childCount = 0;
  TypeId type = kNoType;  // expressions: filled by the compiler's walk

  Tok opTok() const { return Tok(op); }
  bool has(std::uint8_t flag) const { return (flags & flag) != 0; }
};

// A place as a finding names it.
struct SyntaxPlace {
  int line = 1;    // from 1
  int column = 1;  // from 1, in UTF-16 units
};

class SyntaxTree {
 public:
  // Texts longer than this get no tree (offsets are 32-bit); the walkers then stay silent.
  static constexpr qsizetype kMaxText = 0x7fff'0000;

  std::vector<SyntaxNode> nodes;       // nodes[root()] is the File node
  std::vector<std::int32_t> children;  // node indices; each node's children are a range of it
  QStringView source;                  // the text the offsets point into
  // Whether the file was read to its end; after a parse error the tree holds what came before
  // it (the statement the error is in is left out), which the game never compiles.
  bool complete = false;

  bool empty() const { return nodes.empty(); }
  std::int32_t root() const { return std::int32_t(nodes.size()) - 1; }
  const SyntaxNode& operator[](std::int32_t i) const { return nodes[size_t(i)]; }
  SyntaxNode& operator[](std::int32_t i) { return nodes[size_t(i)]; }

  // The node's children (indices), as a range.
  struct Range {
    const std::int32_t* first;
    const std::int32_t* last;
    const std::int32_t* begin() const { return first; }
    const std::int32_t* end() const { return last; }
    std::int32_t size() const { return std::int32_t(last - first); }
    std::int32_t operator[](std::int32_t i) const { return first[i]; }
  };
  Range childrenOf(std::int32_t node) const {
    const SyntaxNode& n = nodes[size_t(node)];
    const std::int32_t* base = children.data() + n.firstChild;
    return {base, base + n.childCount};
  }
  // The key token's text (a name, an operator…), and the whole span's.
  QStringView keyText(std::int32_t node) const {
    const SyntaxNode& n = nodes[size_t(node)];
    return source.sliced(n.key, n.keyLength);
  }
  QStringView text(std::int32_t node) const {
    const SyntaxNode& n = nodes[size_t(node)];
    return source.sliced(n.begin, n.end - n.begin);
  }
  // Line and column of an offset (counts the text up to it: for findings, not for every node).
  SyntaxPlace placeOf(qsizetype offset) const;
};

// The kind's name as dumpSyntax() writes it ("Call").
const char* syntaxKindName(SyntaxKind kind);

// The tree as an indented list, one node a line ("Call (" with its key text), for tests and
// debugging. Iterative: a chain such as a.b.c… or a + b + c… nests as deep as it is long.
QString dumpSyntax(const SyntaxTree& tree);

}  // namespace tf::check
