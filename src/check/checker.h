#pragma once
// The script checker: judges a ZenScript file as the game's script loader does. Qt Core only,
// so the command line, the benchmarks and the fuzzers use it without a display.
//
// A problem is data (where, what kind, the pieces its message names); describe() turns it into
// words in the interface's language, in one place.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

#include "check/api.h"

namespace tf::check {

// Info: what a line will do (for example how many recipes a removal removes), not a fault.
enum class Severity { Error, Warning, Info };

// The language the game reads: its own, or with the ZenUtils add-on's additions (template
// strings, ??, ?=, ?., $orderly maps, zenClass … extends, its preprocessors).
enum class Dialect { Stock, ZenUtils };

struct Problem {
  int line = 1;          // from 1; only LF ends a line
  int column = 1;        // from 1, in UTF-16 units
  qsizetype offset = 0;  // UTF-16 offset into the checked text where the marked span starts
  qsizetype length = 1;  // the marked span (at least 1; at the end of the text it lies past it)
  Severity severity = Severity::Error;
  // What went wrong, as a stable key (for example "missing-value-between-commas",
  // "unknown-id"); describe() words it.
  QString kind;
  // The pieces the message names: the token found, what belongs there, an id and suggestions…
  QStringList args;
  // A parse error: the game stops here and skips this file and every later file.
  bool parseError = false;
};

// What a file's preprocessor lines say.
struct FileFacts {
  int priority = 0;  // #priority N (highest runs first)
  bool norun = false;
  QString loader = QStringLiteral("crafttweaker");  // #loader NAME
  bool ignoreBracketErrors = false;
  QStringList modloaded;  // #modloaded MOD...
  // ZenUtils' own preprocessors the file uses ("reloadable", "suppress"…), each once.
  QStringList zenUtilsPreprocessors;
  // The Packmode mod's "#packmode MODE...": the pack's modes the file is read in (all: none).
  QStringList packModes;
};

// What a game folder's config/ says about how its scripts load.
struct PackConfig {
  // ZenUtils' crossLoaderAccess, in effect with its fastScriptLoading (config/ZenUtils.cfg): a
  // loader's scripts see the globals of the loaders run before it.
  bool crossLoaderAccess = false;
  // The Packmode mod's current mode (config/packmode.cfg, S:packMode); its own default when
  // the file does not say.
  QString packMode = QStringLiteral("normal");
};

// Reads the game folder's config/ (an empty folder name, or files that are not there, give the
// defaults).
PackConfig readPackConfig(const QString& gameFolder);

// Looks up the ids inside brackets (the pack's lists). The checker hands it every bracket of
// a file, by its text between '<' and '>' with blanks around ':' removed ("minecraft:stone:1",
// "ore:ingotIron", "liquid:water"), and reports what it answers.
class BracketResolver {
 public:
  virtual ~BracketResolver() = default;
  // No problem (kind empty) when the id is known or its kind is not checked; otherwise the
  // problem's kind, args and severity (the checker fills in the place).
  virtual Problem resolve(QStringView bracket) const = 0;
  // The mods the game loaded (the pack's "/ct mods" list), for #modloaded: whether the pack
  // lists them, and whether a mod of this id is among them.
  virtual bool listsMods() const { return false; }
  virtual bool modLoaded(QStringView modId) const {
    Q_UNUSED(modId);
    return false;
  }
  // The pack's script API (read from the game's dumps), or null when the pack has none.
  virtual const ScriptApi* scriptApi() const { return nullptr; }
};

struct CheckResult {
  std::vector<Problem> problems;  // in the order of the text; at most one parse error, last
  FileFacts facts;
  bool hasParseError() const;
  bool hasError() const;  // a parse error or an error-level problem such as an unknown id
};

// Whether the word is one of the language's reserved words (as the tokenizer reads them).
bool isKeyword(QStringView word);

// Checks a script as the program holds it (decoded text). Runs in time linear in the text and
// never recurses deeper than a fixed bound, whatever the text.
CheckResult checkText(QStringView text, const BracketResolver* resolver = nullptr,
                      Dialect dialect = Dialect::Stock);

class SyntaxTree;     // check/syntax.h
class ScriptContext;  // check/compiler.h

// checkText() that also writes the file's syntax tree (check/syntax.h; it points into the text,
// which must outlive it) and, with a context, checks the names against what the files read
// before it declare and adds what this file declares for the files after it.
CheckResult checkText(QStringView text, SyntaxTree& tree, const BracketResolver* resolver,
                      Dialect dialect = Dialect::Stock, ScriptContext* context = nullptr);

// Adds what another step found about the file (what its lines do to the recipes) to its
// problems, in the order of the text with the parse error kept last. A problem of the same kind
// at the same place as one already there is the same finding: it is not added again.
void addFindings(std::vector<Problem>& problems, std::vector<Problem> more);

// Checks a file's bytes as the game reads them: UTF-8 (invalid bytes give a warning naming the
// first bad line), a byte-order mark is an invalid character on line 1.
// With a context, as checkText(…, context) does.
CheckResult checkBytes(const QByteArray& bytes, const BracketResolver* resolver = nullptr,
                       Dialect dialect = Dialect::Stock, ScriptContext* context = nullptr);

// A file's bytes as the game reads them: UTF-8, a byte-order mark kept as U+FEFF, and each
// malformed sequence as U+FFFD.
QString decodeAsTheGame(const QByteArray& bytes);

// The problem in the interface's language, for example
// "第 4 行第 90 列：两个逗号之间少了一个值".
QString describe(const Problem& problem);
// describe() without the place, for a tooltip that already sits at the place.
QString describeWhat(const Problem& problem);
// "将删除 3 个配方", or "不会删除任何配方" for 0: what a removal will do, as a remove row says it.
QString removesRecipes(int count);
// The problem's line of the text with a marker under its column, two lines.
QString excerpt(const Problem& problem, QStringView text);

// A script file of a scripts folder, in the game's load order.
struct ScriptFile {
  QString path;  // absolute; bytes of the name that are not UTF-8 as tf::pathFromNative holds them
  QString relative;  // relative to the scripts folder, '/' separated
  FileFacts facts;
  // Why the game does not read the file at all (#norun, a #modloaded mod the pack does not
  // load), in words; empty when it reads it.
  QString notRead;
};

// Something a walk over a scripts folder did not take: a .zs name that is no regular file (a
// device, a pipe, a link to nothing), a subfolder or a file that cannot be read, a folder nested
// deeper than the walk goes, a link back to a folder already walked.
struct WalkProblem {
  QString relative;  // relative to the scripts folder, '/' separated
  QString reason;    // in words
};

struct ScriptFolder {
  std::vector<ScriptFile> files;  // every .zs file in load order, those the game skips too
  std::vector<WalkProblem> problems;
};

// Folders below a scripts folder are walked this deep; deeper ones are reported, not walked.
inline constexpr int kMaxFolderDepth = 64;

// Every .zs regular file below the folder (following links) in the order the game runs them:
// #priority (highest first), then relative path compared case-insensitively. With a pack
// that lists its mods, files whose #modloaded mods it does not load are marked as not read.
// stop (when given) is asked between files and ends the walk early.
ScriptFolder walkScriptsFolder(const QString& scriptsFolder, const BracketResolver* pack = nullptr,
                               const std::function<bool()>& stop = {},
                               const PackConfig& config = {});

// The files the game runs, in its load order: walkScriptsFolder() without the files it does not
// read and without the walk's problems.
std::vector<ScriptFile> loadOrder(const QString& scriptsFolder, const PackConfig& config = {});

// The dialect a pack's scripts are read in: ZenUtils when the pack's mods list has it (the
// resolver's modLoaded), when the game folder's mods/ holds a jar whose name starts with
// "zenutils", or when a script below the scripts folder uses one of ZenUtils' preprocessors
// (#reloadable and the like). Either folder may be empty.
Dialect detectDialect(const QString& gameFolder, const QString& scriptsFolder,
                      const BracketResolver* resolver = nullptr);
// The same for the files a walk of the scripts folder found (their facts say the preprocessors).
Dialect detectDialect(const QString& gameFolder, const std::vector<ScriptFile>& scripts,
                      const BracketResolver* resolver = nullptr);

// Why the game does not read a file with these facts, in words; empty when it reads it. Without
// a pack that lists its mods, #modloaded is taken as met.
// A file whose #packmode modes do not hold the pack's mode is not read either.
QString whyNotRead(const FileFacts& facts, const BracketResolver* pack,
                   const PackConfig& config = {});

}  // namespace tf::check
