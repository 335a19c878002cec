#include "check/checker.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>

#include "check/compiler.h"
#include "check/parser.h"
#include "check/syntax.h"
#include "check/typecheck.h"
#include "forms/files.h"

namespace tf::check {

namespace {

// The offset of the first byte that does not belong to well-formed UTF-8, or -1.
qsizetype firstBadUtf8(const QByteArray& bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n;) {
    const int length = utf8SequenceAt(b, i, n);
    if (length == 0) return i;
    i += length;
  }
  return -1;
}

// ZenUtils' own preprocessors (#modloaded it shares with the game).
constexpr QStringView kZenUtilsPreprocessors[] = {
    u"suppress",      u"hardfail",           u"reloadable",
    u"notreloadable", u"no_fix_recipe_book", u"download_reobf_mapping",
    u"mixin",
};

bool isZenUtilsPreprocessor(QStringView name) {
  for (const QStringView known : kZenUtilsPreprocessors)
    if (name == known) return true;
  return false;
}

// The first line that starts with the preprocessor "#name", as a warning that the game without
// ZenUtils does not know it.
Problem unknownPreprocessor(QStringView text, const QString& name) {
  Problem p;
  p.severity = Severity::Warning;
  p.kind = QStringLiteral("zenutils-preprocessor");
  p.args = {u'#' + name};
  qsizetype start = 0;
  int line = 1;
  while (start <= text.size()) {
    qsizetype end = text.indexOf(u'\n', start);
    if (end < 0) end = text.size();
    const QStringView whole = text.sliced(start, end - start);
    const QStringView trimmed = whole.trimmed();
    if (trimmed.startsWith(u'#') && trimmed.sliced(1).trimmed().startsWith(name)) {
      p.line = line;
      p.offset = start + whole.indexOf(u'#');
      p.column = int(p.offset - start) + 1;
      p.length = trimmed.size();
      return p;
    }
    start = end + 1;
    ++line;
  }
  return p;
}

}  // namespace

QString decodeAsTheGame(const QByteArray& bytes) {
  // Stateless: an unfinished sequence at the very end becomes U+FFFD too, as the game's
  // decoder makes it, instead of being held back for bytes that never come.
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
  return decoder.decode(bytes);
}

bool CheckResult::hasParseError() const {
  return std::any_of(problems.begin(), problems.end(),
                     [](const Problem& p) { return p.parseError; });
}

bool CheckResult::hasError() const {
  return std::any_of(problems.begin(), problems.end(),
                     [](const Problem& p) { return p.severity == Severity::Error; });
}

void addFindings(std::vector<Problem>& problems, std::vector<Problem> more) {
  const auto byOffset = [](const Problem& a, const Problem& b) { return a.offset < b.offset; };
  for (Problem& p : more) {
    const auto end =
        !problems.empty() && problems.back().parseError ? problems.end() - 1 : problems.end();
    const auto from = std::lower_bound(problems.begin(), end, p, byOffset);
    const auto to = std::upper_bound(from, end, p, byOffset);
    if (std::any_of(from, to,
                    [&](const Problem& q) { return q.length == p.length && q.kind == p.kind; }))
      continue;
    problems.insert(to, std::move(p));
  }
}

FileFacts readFacts(QStringView text) {
  FileFacts facts;
  // Only a line whose first character other than blanks is '#' says something: the text is
  // searched for '#' and the blanks before each checked, not split into every line.
  for (qsizetype hash = text.indexOf(u'#'); hash >= 0;) {
    qsizetype start = hash;
    while (start > 0 && text[start - 1] != u'\n' && text[start - 1].isSpace()) --start;
    qsizetype end = text.indexOf(u'\n', hash);
    if (end < 0) end = text.size();
    const bool first = start == 0 || text[start - 1] == u'\n';
    const QStringView line = text.sliced(hash, end - hash).trimmed();
    hash = end < text.size() ? text.indexOf(u'#', end) : -1;
    if (!first) continue;
    const QList<QStringView> words = line.sliced(1).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) continue;
    const QStringView name = words.front().trimmed();
    if (name == u"priority" && words.size() > 1) {
      bool ok = false;
      const int priority = words[1].trimmed().toInt(&ok);
      if (ok) facts.priority = priority;
    } else if (name == u"norun") {
      facts.norun = true;
    } else if (name == u"loader" && words.size() > 1) {
      facts.loader = words[1].trimmed().toString();
    } else if (name == u"ignoreBracketErrors") {
      facts.ignoreBracketErrors = true;
    } else if (name == u"modloaded") {
      for (qsizetype i = 1; i < words.size(); ++i)
        if (!words[i].trimmed().isEmpty()) facts.modloaded << words[i].trimmed().toString();
    } else if (name == u"packmode") {
      for (qsizetype i = 1; i < words.size(); ++i)
        if (!words[i].trimmed().isEmpty()) facts.packModes << words[i].trimmed().toString();
    } else if (isZenUtilsPreprocessor(name) && !facts.zenUtilsPreprocessors.contains(name)) {
      facts.zenUtilsPreprocessors << name.toString();
    }
  }
  return facts;
}

CheckResult checkText(QStringView text, const BracketResolver* resolver, Dialect dialect) {
  // The tree's room is kept for the thread's next check (a script box checks again as its text
  // changes), unless it grew past what a large script needs.
  thread_local SyntaxTree scratch;
  CheckResult result = checkText(text, scratch, resolver, dialect);
  constexpr size_t kKeptNodes = size_t(1) << 20;
  if (scratch.nodes.capacity() > kKeptNodes) scratch = SyntaxTree();
  scratch.source = {};
  return result;
}

CheckResult checkText(QStringView text, SyntaxTree& tree, const BracketResolver* resolver,
                      Dialect dialect, ScriptContext* context) {
  CheckResult result;
  result.facts = readFacts(text);
  if (dialect == Dialect::Stock && !result.facts.zenUtilsPreprocessors.isEmpty())
    result.problems.push_back(
        unknownPreprocessor(text, result.facts.zenUtilsPreprocessors.front()));
  const std::optional<Problem> parseError = parseScript(
      text, resolver, result.facts.ignoreBracketErrors, result.problems, dialect, &tree);
  if (parseError) {
    result.problems.push_back(*parseError);
  } else {
    // the game compiles only a file it could read whole
    CompileInput input;
    input.resolver = resolver;
    input.dialect = dialect;
    input.loader = result.facts.loader;
    input.context = context;
    compileScript(tree, input, result.problems);
    // and with the pack's API, what its types let the game's compiler judge
    if (resolver && resolver->scriptApi()) {
      if (context) {
        ApiWalk walk;
        checkApiFindings(tree, context->types(resolver->scriptApi()), result.problems, walk,
                         dialect);
      } else {
        checkApiFindings(tree, resolver->scriptApi(), result.problems, dialect);
      }
    }
  }
  // In the order of the text (the preprocessor's warning may come after a bracket's problem);
  // the parse error stays last.
  auto end = result.problems.end();
  if (parseError) --end;
  std::stable_sort(result.problems.begin(), end,
                   [](const Problem& a, const Problem& b) { return a.offset < b.offset; });
  return result;
}

CheckResult checkBytes(const QByteArray& bytes, const BracketResolver* resolver, Dialect dialect,
                       ScriptContext* context) {
  // The game decodes the file as UTF-8 and keeps a byte-order mark as a character.
  const QString text = decodeAsTheGame(bytes);
  SyntaxTree tree;
  CheckResult result = checkText(text, tree, resolver, dialect, context);

  const qsizetype bad = firstBadUtf8(bytes);
  if (bad >= 0) {
    const QString before = decodeAsTheGame(bytes.left(bad));
    Problem p;
    p.offset = before.size();
    p.line = int(before.count(u'\n')) + 1;
    p.column = int(p.offset - (before.lastIndexOf(u'\n') + 1)) + 1;
    p.length = 1;
    p.severity = Severity::Warning;
    p.kind = QStringLiteral("not-utf8");
    p.args = {QString::number(p.line)};
    // A parse error on a character the decoding made up names the bytes, not the character.
    if (result.hasParseError()) {
      Problem& error = result.problems.back();
      if (error.offset >= p.offset && error.offset < text.size() &&
          text[error.offset] == QChar::ReplacementCharacter &&
          !error.kind.startsWith(u"unterminated"))
        error.kind = QStringLiteral("not-utf8-here"), error.args = {};
    }
    // In the order of the text, but the parse error stays last.
    auto end = result.problems.end();
    if (result.hasParseError()) --end;
    auto at = std::find_if(result.problems.begin(), end,
                           [&](const Problem& q) { return q.offset > p.offset; });
    result.problems.insert(at, p);
  }
  return result;
}

}  // namespace tf::check

namespace tf::check {

Dialect detectDialect(const QString& gameFolder, const std::vector<ScriptFile>& scripts,
                      const BracketResolver* resolver) {
  if (resolver && resolver->modLoaded(u"zenutils")) return Dialect::ZenUtils;
  if (!gameFolder.isEmpty()) {
    const QStringList jars = QDir(gameFolder + QStringLiteral("/mods"))
                                 .entryList({QStringLiteral("*.jar")}, QDir::Files);
    for (const QString& jar : jars)
      if (jar.startsWith(QLatin1String("zenutils"), Qt::CaseInsensitive)) return Dialect::ZenUtils;
  }
  for (const ScriptFile& file : scripts)
    if (!file.facts.zenUtilsPreprocessors.isEmpty()) return Dialect::ZenUtils;
  return Dialect::Stock;
}

Dialect detectDialect(const QString& gameFolder, const QString& scriptsFolder,
                      const BracketResolver* resolver) {
  // The walk reads only regular files, so a device or a pipe among the scripts never blocks.
  return detectDialect(
      gameFolder,
      scriptsFolder.isEmpty() ? std::vector<ScriptFile>() : walkScriptsFolder(scriptsFolder).files,
      resolver);
}

}  // namespace tf::check
