// The findings that need the pack's script API, over a file's syntax tree. Every walk here is a
// loop with an explicit stack: a chain such as a.b.c… or a + b + c… nests as deep as it is long.

#include "check/typecheck.h"

#include "check/spelling.h"
#include "check/tokenizer.h"

namespace tf::check {

namespace {

// How many overloads a "no form fits" finding lists.
constexpr size_t kShownForms = 6;

const QString kRecipeManager = QStringLiteral("crafttweaker.recipes.IRecipeManager");
const QString kFurnaceManager = QStringLiteral("crafttweaker.recipes.IFurnaceManager");

// A string literal's text without its quotes; null when it holds an escape (the program does
// not judge those).
QString literalText(QStringView quoted) {
  if (quoted.size() < 2 || quoted.contains(u'\\')) return QString();
  return quoted.sliced(1, quoted.size() - 2).toString();
}

bool isComparison(Tok op) {
  return op == Tok::Lt || op == Tok::LtEq || op == Tok::Gt || op == Tok::GtEq || op == Tok::Eq ||
         op == Tok::NotEq;
}

QString withoutBlanks(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    if (!c.isSpace()) out += c;
  return out;
}

// The types and packages right below a package that are a slip from the name.
QStringList nearInPackage(const ScriptApi& api, const QString& package, QStringView name) {
  NearNames near(name);
  const QString below = package + u'.';
  const auto offer = [&](const QString& candidate) {
    if (candidate.startsWith(below) && candidate.indexOf(u'.', below.size()) < 0)
      near.offer(QStringView(candidate).sliced(below.size()));
  };
  for (auto it = api.types.cbegin(); it != api.types.cend(); ++it) offer(it.key());
  for (const QString& p : api.packages) offer(p);
  return near.nearest();
}

}  // namespace

ExpressionChecker::ExpressionChecker(const SyntaxTree& tree, TypeSystem& types,
                                     std::vector<Problem>& problems)
    : tree_(tree),
      types_(types),
      problems_(problems),
      typed_(tree.nodes.size(), kNoType),
      callAt_(tree.nodes.size(), -1),
      anyArray_(types.fromApi(u"any[]")),
      anyMap_(types.fromApi(u"any[any]")),
      data_(types.fromApi(u"crafttweaker.data.IData")),
      recipeManager_(types.fromApi(kRecipeManager)),
      furnaceManager_(types.fromApi(kFurnaceManager)) {}

const ExpressionChecker::Call* ExpressionChecker::callOf(std::int32_t node) const {
  if (node < 0 || size_t(node) >= callAt_.size() || callAt_[size_t(node)] < 0) return nullptr;
  return &calls_[size_t(callAt_[size_t(node)])];
}

void ExpressionChecker::setCall(std::int32_t node, Call call) {
  if (node < 0 || size_t(node) >= callAt_.size()) return;
  std::int32_t& at = callAt_[size_t(node)];
  if (at >= 0) {
    calls_[size_t(at)] = std::move(call);
    return;
  }
  at = std::int32_t(calls_.size());
  calls_.push_back(std::move(call));
}

TypeId ExpressionChecker::typeOf(std::int32_t node) const {
  return node >= 0 && size_t(node) < typed_.size() ? typed_[size_t(node)] : kNoType;
}

void ExpressionChecker::report(std::int32_t offset, std::int32_t length, Severity severity,
                               const QString& kind, const QStringList& args) {
  Problem p;
  const SyntaxPlace place = tree_.placeOf(offset);
  p.line = place.line;
  p.column = place.column;
  p.offset = offset;
  p.length = std::max(1, length);
  p.severity = severity;
  p.kind = kind;
  p.args = args;
  problems_.push_back(std::move(p));
}

void ExpressionChecker::reportAt(std::int32_t node, Severity severity, const QString& kind,
                                 const QStringList& args) {
  const SyntaxNode& n = tree_[node];
  if (n.keyLength > 0 && n.kind == SyntaxKind::Member)
    report(n.key, n.keyLength, severity, kind, args);
  else
    reportSpan(node, severity, kind, args);
}

void ExpressionChecker::reportSpan(std::int32_t node, Severity severity, const QString& kind,
                                   const QStringList& args) {
  const SyntaxNode& n = tree_[node];
  report(n.begin, n.end - n.begin, severity, kind, args);
}

void ExpressionChecker::readImports() {
  if (tree_.empty()) return;
  const ScriptApi* api = types_.api();
  for (std::int32_t child : tree_.childrenOf(tree_.root())) {
    const SyntaxNode& n = tree_[child];
    // A class of the file is a type the API does not know.
    if (n.kind == SyntaxKind::Class) silentNames_.insert(tree_.keyText(child));
    if (n.kind != SyntaxKind::Import) continue;
    const QStringView bound = tree_.keyText(child);
    const QString path = withoutBlanks(tree_.text(child));
    const QStringList segments = path.split(u'.');
    // Only a name under one of the API's own packages is judged: scripts.…, ZenUtils' native.…
    // and the like are not.
    if (!api || !api->packages.contains(segments[0])) {
      silentNames_.insert(bound);
      continue;
    }
    QString prefix;
    QString missing;
    QString parent;  // the package that lacks the missing segment
    for (qsizetype i = 0; i < segments.size(); ++i) {
      parent = prefix;
      prefix = i == 0 ? segments[0] : prefix + u'.' + segments[i];
      if (api->types.contains(prefix)) {
        if (i == segments.size() - 1)
          imports_.insert(bound.toString(), prefix);
        else
          silentNames_.insert(bound);  // a static member of the type
        break;
      }
      if (api->packages.contains(prefix)) {
        if (i == segments.size() - 1) silentNames_.insert(bound);
        continue;
      }
      missing = segments[i];
      break;
    }
    if (missing.isEmpty()) continue;
    // A mod's package is mods.<mod>: one nothing provides names a mod the pack lacks.
    QStringList args{path, missing, QStringLiteral("import"),
                     parent == QLatin1String("mods") ? QStringLiteral("mod") : QString()};
    args << nearOnce(parent, missing, [&] { return nearInPackage(*api, parent, missing); });
    report(n.begin, n.end - n.begin, Severity::Error, QStringLiteral("unknown-type"), args);
  }
}

TypeId ExpressionChecker::declaredType(std::int32_t typeNode) {
  // A type written the same way again is the same type; one the game does not know is judged
  // at every use, as the game does.
  const QStringView written = tree_.text(typeNode);
  const auto known = declared_.constFind(written);
  if (known != declared_.cend()) return *known;
  const TypeId type = readType(typeNode);
  if (types_.isKnown(type)) declared_.insert(written, type);
  return type;
}

TypeId ExpressionChecker::readType(std::int32_t typeNode) {
  const QString text = withoutBlanks(tree_.text(typeNode));
  QString unknown;
  const TypeId t = types_.fromScript(text, imports_, &unknown);
  if (types_.isKnown(t) || unknown.isEmpty() || !types_.api()) return t;
  const QString first = unknown.section(u'.', 0, 0);
  const bool judged = !silentNames_.contains(QStringView(first)) &&
                      (!unknown.contains(u'.') || types_.api()->packages.contains(first));
  if (judged)
    report(tree_[typeNode].begin, tree_[typeNode].end - tree_[typeNode].begin, Severity::Error,
           QStringLiteral("unknown-type"), {unknown, QString(), QStringLiteral("type")});
  return kNoType;
}

TypeId ExpressionChecker::expression(std::int32_t root, TypeId target, const NameTypes& names) {
  if (root < 0 || size_t(root) >= tree_.nodes.size()) return kNoType;
  std::vector<Frame>& stack = frames_;  // kept between expressions: no allocation for each
  stack.clear();
  stack.push_back({root, 0, target, Role::Value});
  while (!stack.empty()) {
    const Frame f = stack.back();
    const SyntaxNode& n = tree_[f.node];
    const SyntaxTree::Range kids = tree_.childrenOf(f.node);
    std::int32_t limit = kids.size();
    if (n.kind == SyntaxKind::Lambda) limit = 0;  // its body is no part of this expression
    if (n.kind == SyntaxKind::Cast) limit = std::min<std::int32_t>(limit, 1);  // the type is read
    if (f.next < limit) {
      Frame child{kids[f.next], 0, kNoType, Role::Value};
      if (n.kind == SyntaxKind::Call && f.next == 0) child.role = Role::Callee;
      if (n.kind == SyntaxKind::Assign && f.next == 0) child.role = Role::AssignTarget;
      if (n.kind == SyntaxKind::Member && f.next == 0) child.role = Role::Object;
      // a plain name as a map's key is the key's text ({display: …})
      if (n.kind == SyntaxKind::Map && f.next % 2 == 0) child.role = Role::MapKey;
      if (n.kind == SyntaxKind::Call && f.next == 1) {
        // The callee is typed: what the compiler expects of each argument before it chooses.
        const std::int32_t callee = kids[0];
        if (const Call* known = callOf(callee)) {
          Call call = *known;
          call.predicted = types_.predictArguments(*call.methods, kids.size() - 1);
          setCall(f.node, std::move(call));
        }
      }
      if (n.kind == SyntaxKind::Call && f.next >= 1) {
        const Call* call = callOf(f.node);
        if (call && size_t(f.next - 1) < call->predicted.size())
          child.target = call->predicted[size_t(f.next - 1)];
      }
      if (n.kind == SyntaxKind::Array && types_.kind(f.target) == TypeKind::Array)
        child.target = types_.info(f.target).element;
      // The value of a cast is compiled expecting the type it is cast to (read once, here), the
      // operands of an operator and a conditional's branches what is expected of the whole.
      if (n.kind == SyntaxKind::Cast && n.opTok() == Tok::As && kids.size() == 2 && f.next == 0)
        child.target = typed_[size_t(kids[1])] = declaredType(kids[1]);
      if (n.kind == SyntaxKind::Unary || (n.kind == SyntaxKind::Conditional && f.next > 0) ||
          (n.kind == SyntaxKind::Map && f.next % 2 == 1 && types_.kind(f.target) == TypeKind::Map))
        child.target = n.kind == SyntaxKind::Map ? types_.info(f.target).element : f.target;
      if (n.kind == SyntaxKind::Binary && !isComparison(n.opTok())) child.target = f.target;
      ++stack.back().next;
      stack.push_back(child);
      continue;
    }
    stack.pop_back();
    finish(f, names);
  }
  return typeOf(root);
}

void ExpressionChecker::finish(const Frame& f, const NameTypes& names) {
  const SyntaxNode& n = tree_[f.node];
  const SyntaxTree::Range kids = tree_.childrenOf(f.node);
  TypeId t = kNoType;
  switch (n.kind) {
    case SyntaxKind::Int: {
      // A long with an L, or when its value does not fit an int (read as Java decodes it:
      // 0x hexadecimal, a leading 0 octal). Nine characters or fewer always fit.
      const QStringView text = tree_.text(f.node);
      bool isLong = text.endsWith(u'l') || text.endsWith(u'L');
      if (!isLong && text.size() > 9) {
        bool ok = false;
        const qlonglong value = text.toLongLong(&ok, 0);
        isLong = ok && qlonglong(qint32(value)) != value;
      }
      t = isLong ? types_.longType() : types_.intType();
      break;
    }
    case SyntaxKind::Float: {
      const QStringView text = tree_.text(f.node);
      t = text.endsWith(u'f') || text.endsWith(u'F') ? types_.floatType() : types_.doubleType();
      break;
    }
    case SyntaxKind::String:
    case SyntaxKind::Template: t = types_.string(); break;
    case SyntaxKind::Bool: t = types_.boolType(); break;
    case SyntaxKind::Null: t = types_.nullType(); break;
    case SyntaxKind::Bracket: {
      const QStringView text = tree_.text(f.node);
      auto known = brackets_.constFind(text);
      if (known == brackets_.cend()) {
        QString id = withoutBlanks(text);
        if (id.startsWith(u'<')) id.remove(0, 1);
        if (id.endsWith(u'>')) id.chop(1);
        known = brackets_.insert(text, types_.bracketType(id));
      }
      t = *known;
      break;
    }
    case SyntaxKind::Name: {
      const QStringView name = tree_.keyText(f.node);
      if (n.marks & syntax::Undeclared) {
        t = expectedStatic(f.node, f.target);
        break;
      }
      const std::optional<TypeId> local = names ? names(name) : std::nullopt;
      if (f.role == Role::MapKey) {
        t = types_.string();
      } else if (local) {
        t = *local;
      } else if (!silentNames_.contains(name)) {
        const ScriptApi* api = types_.api();
        // The file's imports come before the globals, as the game looks names up.
        if (const auto type = imports_.constFind(name.toString()); type != imports_.cend()) {
          partialUse(f.node, {*type, types_.native(*type)}, f.role);
          return;
        }
        auto global = globals_.constFind(name);
        if (global == globals_.cend()) global = globals_.insert(name, types_.globalType(name));
        t = *global;
        if (api && !types_.isKnown(t) && !api->globals.contains(name.toString()) &&
            api->packages.contains(name.toString())) {
          partialUse(f.node, {name.toString(), kNoType}, f.role);  // a root package
          return;
        }
        // A global function (print, max …) called by name.
        if (f.role == Role::Callee && api) {
          const auto g = api->globals.constFind(name.toString());
          if (g != api->globals.cend() && !g->functions.empty())
            setCall(f.node, Call{&g->functions, name, kNoType, {}});
        }
      }
      break;
    }
    case SyntaxKind::Member: finishMember(f.node, f.role); return;
    case SyntaxKind::Call: finishCall(f.node); return;
    case SyntaxKind::Binary: t = finishBinary(f.node); break;
    case SyntaxKind::Unary:
      if (n.opTok() == Tok::Not)
        t = types_.boolType();
      else if (kids.size() == 1 && types_.isNumber(typeOf(kids[0])))
        t = typeOf(kids[0]);
      break;
    case SyntaxKind::Conditional:
      if (kids.size() == 3 && typeOf(kids[1]) == typeOf(kids[2])) t = typeOf(kids[1]);
      break;
    case SyntaxKind::Index:
      if (kids.size() == 2) {
        const TypeId object = typeOf(kids[0]);
        const TypeKind k = types_.kind(object);
        if (k == TypeKind::Array || k == TypeKind::Map)
          t = types_.info(object).element;
        else if (k == TypeKind::String)
          t = types_.string();
        else if (k == TypeKind::Native) {
          const OperatorUse use = types_.binaryOperator(object, Operator::Index);
          if (use.known) t = use.result;
        }
      }
      break;
    case SyntaxKind::Cast:
      if (n.opTok() == Tok::As && kids.size() == 2)
        t = typeOf(kids[1]);  // read as its value was pushed
      else
        t = types_.boolType();  // instanceof
      break;
    case SyntaxKind::Array:
      if (types_.kind(f.target) == TypeKind::Array) {
        // The compiler makes the literal an array of the expected type and casts each element.
        t = f.target;
        for (std::int32_t element : kids)
          castValue(element, types_.info(f.target).element, nullptr);
      } else {
        t = anyArray_;
      }
      break;
    case SyntaxKind::Map: t = anyMap_; break;
    default: break;
  }
  typed_[size_t(f.node)] = t;
}

template <class Find>
QStringList ExpressionChecker::nearOnce(const QString& scope, QStringView name, Find find) {
  const QString key = scope + u'\x1f' + name.toString();
  if (const auto known = near_.constFind(key); known != near_.cend()) return *known;
  constexpr qsizetype kNamesLookedUp = 64;
  if (near_.size() >= kNamesLookedUp) return {};
  return *near_.insert(key, find());
}

void ExpressionChecker::partialUse(std::int32_t node, const Partial& partial, Role role) {
  partials_.insert(node, partial);
  const bool package = partial.type == kNoType;
  // A type called is its constructor; a type or package assigned is the compiler walk's.
  if (role != Role::Value && !(role == Role::Callee && package)) return;
  reportSpan(node, Severity::Error,
             package ? QStringLiteral("package-as-value") : QStringLiteral("type-as-value"),
             {withoutBlanks(tree_.text(node)),
              role == Role::Callee ? QStringLiteral("call") : QStringLiteral("get")});
}

std::optional<Severity> ExpressionChecker::missingSeverity(QStringView name, bool expandable,
                                                           bool near) const {
  if (types_.scriptAddsMember(name)) return std::nullopt;
  // A slip from a member the type has is what the script meant, whoever may add members.
  if (near || types_.api()->membersComplete) return Severity::Error;
  if (openExpansions_) return std::nullopt;
  // The dump names the types that have expansions, not what they add.
  return expandable ? Severity::Warning : Severity::Error;
}

void ExpressionChecker::reportMissing(std::int32_t node, Severity severity, const QString& kind,
                                      QStringList args, Role role, const QStringList& near) {
  // What the game does: the member's value is null (a call of it is settled by finishCall()),
  // and an assignment to it is dropped.
  args << (role == Role::AssignTarget ? QStringLiteral("skip") : QStringLiteral("null"));
  args << near;
  reportAt(node, severity, kind, args);
  invalid_.insert(node, problems_.size() - 1);
}

void ExpressionChecker::finishPartialMember(std::int32_t node, const Partial& of, Role role) {
  const QStringView name = tree_.keyText(node);
  const ScriptApi* api = types_.api();
  const QString use = role == Role::Callee         ? QStringLiteral("call")
                      : role == Role::AssignTarget ? QStringLiteral("set")
                                                   : QStringLiteral("get");
  if (of.type == kNoType) {
    // A package's member: a type or a package below it, as the API's package tree has them.
    const QString full = of.name + u'.' + name.toString();
    const TypeId type = api->types.contains(full) ? types_.native(full) : kNoType;
    if (types_.isKnown(type)) return partialUse(node, {full, type}, role);
    if (api->packages.contains(full)) return partialUse(node, {full, kNoType}, role);
    if (api->types.contains(full)) return;  // a type the program does not follow
    reportMissing(node, Severity::Error, QStringLiteral("unknown-in-package"),
                  {of.name, name.toString(), use}, role,
                  nearOnce(of.name, name, [&] { return nearInPackage(*api, of.name, name); }));
    return;
  }
  // A type's static member.
  const MemberLookup m = types_.member(of.type, name, true);
  if (m.outcome == MemberLookup::Outcome::Found && m.member) {
    if (role == Role::Callee && !m.member->methods.empty())
      setCall(node, Call{&m.member->methods, name, kNoType, {}});
    else if (m.member->hasGetter)
      typed_[size_t(node)] = types_.fromApi(m.member->getterType);
    return;
  }
  if (m.outcome != MemberLookup::Outcome::Missing) return;
  const QStringList near =
      nearOnce(u'.' + of.name, name, [&] { return types_.nearMembers(of.type, name, true); });
  const std::optional<Severity> severity = missingSeverity(name, m.expandable, !near.isEmpty());
  if (!severity) return;
  reportMissing(node, *severity, QStringLiteral("unknown-static"), {of.name, name.toString(), use},
                role, near);
}

TypeId ExpressionChecker::expectedStatic(std::int32_t node, TypeId expected) {
  // A name no variable has, where the compiler expects a value of a type: the type's static of
  // that name (IFacing.down), as the game's compiler looks it up.
  const QStringView name = tree_.keyText(node);
  const TypeKind k = types_.kind(expected);
  if (k == TypeKind::Unknown) return kNoType;
  if (k != TypeKind::Native) {
    // a built-in type has no statics: the game finds nothing
    reportSpan(node, Severity::Error, QStringLiteral("undefined-name"), {name.toString()});
    return kNoType;
  }
  const MemberLookup m = types_.member(expected, name, true);
  if (m.outcome == MemberLookup::Outcome::Missing && !m.expandable) {
    reportSpan(node, Severity::Error, QStringLiteral("unknown-static"),
               {types_.info(expected).name, name.toString()});
    return kNoType;
  }
  if (m.outcome != MemberLookup::Outcome::Found) return kNoType;
  if (!m.member) return types_.fromApi(m.anyName);
  return m.member->hasGetter ? types_.fromApi(m.member->getterType) : kNoType;
}

void ExpressionChecker::finishMember(std::int32_t node, Role role) {
  const SyntaxTree::Range kids = tree_.childrenOf(node);
  if (kids.size() < 1) return;
  // Any member of a value the game replaced by null is null again, without a word of its own.
  if (const auto invalid = invalid_.constFind(kids[0]); invalid != invalid_.cend()) {
    invalid_.insert(node, *invalid);
    return;
  }
  if (const auto partial = partials_.constFind(kids[0]); partial != partials_.cend()) {
    finishPartialMember(node, *partial, role);
    return;
  }
  const TypeId object = typeOf(kids[0]);
  const QStringView name = tree_.keyText(node);
  const TypeKind k = types_.kind(object);
  if ((k == TypeKind::String || k == TypeKind::Array) && name == QLatin1String("length")) {
    typed_[size_t(node)] = types_.intType();
    return;
  }
  if (k != TypeKind::Native) return;
  // One lookup per type and name in a file.
  auto cached = members_.constFind(qMakePair(object, name));
  if (cached == members_.cend())
    cached = members_.insert(qMakePair(object, name), types_.member(object, name));
  const MemberLookup& m = *cached;
  if (m.outcome == MemberLookup::Outcome::Found && !m.member) {
    if (role != Role::Callee) typed_[size_t(node)] = types_.fromApi(m.anyName);
    return;
  }
  if (m.outcome == MemberLookup::Outcome::Found) {
    if (role == Role::Callee && !m.member->methods.empty()) {
      setCall(node, Call{&m.member->methods, name, object, {}});
    } else if (m.member->hasGetter) {
      typed_[size_t(node)] = types_.fromApi(m.member->getterType);
    }
    return;
  }
  if (m.outcome != MemberLookup::Outcome::Missing) return;
  const QStringList near =
      nearOnce(types_.info(object).name, name, [&] { return types_.nearMembers(object, name); });
  const std::optional<Severity> severity = missingSeverity(name, m.expandable, !near.isEmpty());
  if (!severity) return;
  const QString use = role == Role::Callee         ? QStringLiteral("call")
                      : role == Role::AssignTarget ? QStringLiteral("set")
                                                   : QStringLiteral("get");
  reportMissing(node, *severity, QStringLiteral("unknown-member"),
                {types_.info(object).name, name.toString(), use}, role, near);
}

void ExpressionChecker::finishCall(std::int32_t node) {
  const SyntaxTree::Range kids = tree_.childrenOf(node);
  if (kids.size() < 1) return;
  if (const auto invalid = invalid_.constFind(kids[0]); invalid != invalid_.cend()) {
    // The game calls the null in the member's place as an untyped value. Without arguments
    // that compiles, and the call fails when its line runs; with arguments the compiler writes
    // code the JVM refuses to load (a VerifyError or a "Truncated class file"), so that none of
    // the file runs.
    QStringList& args = problems_[*invalid].args;
    if (args.size() > 3 && args[3] != QLatin1String("none"))
      args[3] = kids.size() > 1 ? QStringLiteral("none") : QStringLiteral("stop");
    invalid_.insert(node, *invalid);
    // It still compiles the arguments, and takes each array literal among them as data: an
    // element that is no data is an error of its own.
    const TypeId data = data_;
    for (std::int32_t i = 1; i < kids.size(); ++i)
      if (tree_[kids[i]].kind == SyntaxKind::Array) castValue(kids[i], data, nullptr);
    return;
  }
  // A call without arguments has its overloads on its callee only.
  const Call* found = callOf(node);
  if (!found) found = callOf(kids[0]);
  if (!found) return;
  const Call& call = *found;
  std::vector<TypeId> argTypes;
  std::vector<std::int32_t> arguments;
  for (std::int32_t i = 1; i < kids.size(); ++i) {
    arguments.push_back(kids[i]);
    argTypes.push_back(typeOf(kids[i]));
  }
  const OverloadChoice choice = types_.chooseOverload(*call.methods, argTypes);
  if (choice.outcome == OverloadChoice::Outcome::NoMatch) {
    // The method, the argument types and every overload, in the game's words.
    QStringList shown;
    for (TypeId a : argTypes) shown << types_.gameText(a);
    QStringList args{call.name.toString(), shown.join(QStringLiteral(", "))};
    // A few of the overloads, then how many more there are ("+19994"): a method may have
    // thousands, and every call that fits none would repeat them all.
    args << types_.noOverloadLines(call.name.toString(), *call.methods, argTypes, kShownForms)
                .mid(2);
    if (call.methods->size() > kShownForms)
      args << u'+' + QString::number(call.methods->size() - kShownForms);
    reportAt(kids[0], Severity::Error, QStringLiteral("no-overload"), args);
    return;
  }
  if (choice.outcome != OverloadChoice::Outcome::Chosen) return;
  const ApiMethod& method = (*call.methods)[size_t(choice.index)];
  for (size_t i = 0; i < arguments.size(); ++i)
    castValue(arguments[i], types_.parameterType(method, int(i)), &call);
  nullWarnings(call, arguments, choice.index);
  const TypeId result = types_.resultType(method);
  typed_[size_t(node)] = result;
}

TypeId ExpressionChecker::finishBinary(std::int32_t node) {
  const SyntaxTree::Range kids = tree_.childrenOf(node);
  if (kids.size() != 2) return kNoType;
  const TypeId left = typeOf(kids[0]);
  const TypeId right = typeOf(kids[1]);
  const Tok op = tree_[node].opTok();
  switch (op) {
    case Tok::Lt:
    case Tok::LtEq:
    case Tok::Gt:
    case Tok::GtEq:
    case Tok::Eq:
    case Tok::NotEq:
    case Tok::And2:
    case Tok::Or2:
    case Tok::In: return types_.boolType();
    case Tok::Tilde: return types_.string();
    default: break;
  }
  if (types_.kind(left) == TypeKind::String && op == Tok::Plus) return types_.string();
  if (types_.isNumber(left) && left == right) return left;
  if (types_.kind(left) != TypeKind::Native) return kNoType;
  Operator which;
  switch (op) {
    case Tok::Plus: which = Operator::Add; break;
    case Tok::Minus: which = Operator::Sub; break;
    case Tok::Mul: which = Operator::Mul; break;
    case Tok::Div: which = Operator::Div; break;
    case Tok::Mod: which = Operator::Mod; break;
    case Tok::Or: which = Operator::Or; break;
    case Tok::And: which = Operator::And; break;
    case Tok::Xor: which = Operator::Xor; break;
    default: return kNoType;
  }
  const OperatorUse use = types_.binaryOperator(left, which);
  if (!use.known) return kNoType;
  castValue(kids[1], use.parameter, nullptr);
  return use.result;
}

void ExpressionChecker::castValue(std::int32_t node, TypeId to, const Call* call) {
  QString context;
  if (call && call->receiver == recipeManager_ && recipeManager_ != kNoType)
    context = call->name.contains(QLatin1String("Shapeless")) ? QStringLiteral("shapeless")
                                                              : QStringLiteral("recipe");
  else if (call && call->receiver == furnaceManager_ && furnaceManager_ != kNoType)
    context = QStringLiteral("recipe");
  const TypeId anyArray = anyArray_;
  const TypeId data = data_;
  std::vector<std::pair<std::int32_t, TypeId>>& work = casts_;
  work.clear();
  work.emplace_back(node, to);
  while (!work.empty()) {
    const auto [n, target] = work.back();
    work.pop_back();
    if (!types_.isKnown(target)) continue;
    const SyntaxNode& s = tree_[n];
    const TypeId from = typeOf(n);
    if (s.kind == SyntaxKind::Array && from == anyArray && target == data) {
      // A literal becomes data through its elements, each one data.
      const SyntaxTree::Range elements = tree_.childrenOf(n);
      for (std::int32_t i = elements.size(); i-- > 0;) work.emplace_back(elements[i], data);
      continue;
    }
    if (s.kind == SyntaxKind::Array && from == anyArray && types_.kind(target) == TypeKind::Array) {
      // A literal the compiler did not type ahead: each element is cast, the last first so
      // that the findings come out in the text's order.
      const SyntaxTree::Range elements = tree_.childrenOf(n);
      for (std::int32_t i = elements.size(); i-- > 0;)
        work.emplace_back(elements[i], types_.info(target).element);
      continue;
    }
    const Cast c = types_.cast(from, target);
    if (c == Cast::None) {
      reportSpan(n, Severity::Error, QStringLiteral("cannot-cast"),
                 {types_.gameText(from), types_.gameText(target), context});
    } else if (c == Cast::Parse && s.kind == SyntaxKind::String) {
      const QString text = literalText(tree_.text(n));
      const TypeInfo& t = types_.info(target);
      const TypeKind number = t.kind == TypeKind::Boxed ? types_.kind(t.element) : t.kind;
      if (!text.isNull() && !parsesAsNumber(text, number))
        reportSpan(n, Severity::Error, QStringLiteral("not-a-number"), {text, t.name});
    }
  }
}

namespace {

// How the JVM holds a value of the type in a local variable: 'I' (bool, byte, short, int), 'J',
// 'F', 'D', 'A' (a reference), or 0 when the program cannot tell (any, unknown, void).
char slotKind(TypeKind kind) {
  switch (kind) {
    case TypeKind::Bool:
    case TypeKind::Byte:
    case TypeKind::Short:
    case TypeKind::Int: return 'I';
    case TypeKind::Long: return 'J';
    case TypeKind::Float: return 'F';
    case TypeKind::Double: return 'D';
    case TypeKind::Null:
    case TypeKind::String:
    case TypeKind::Boxed:
    case TypeKind::Native:
    case TypeKind::Array:
    case TypeKind::Map:
    case TypeKind::Function: return 'A';
    case TypeKind::Unknown:
    case TypeKind::Void:
    case TypeKind::Any: return 0;
  }
  return 0;
}

}  // namespace

void ExpressionChecker::storedUnconverted(std::int32_t value, QStringView name, TypeId declared) {
  const TypeId from = typeOf(value);
  const char have = slotKind(types_.kind(from));
  const char want = slotKind(types_.kind(declared));
  if (have == 0 || want == 0 || have == want) return;
  reportSpan(value, Severity::Error, QStringLiteral("missing-cast"),
             {name.toString(), types_.info(declared).name, types_.info(from).name});
}

void ExpressionChecker::nullWarnings(const Call& call, const std::vector<std::int32_t>& arguments,
                                     int chosen) {
  auto isNull = [&](std::int32_t node) { return tree_[node].kind == SyntaxKind::Null; };
  const bool recipes = call.receiver == recipeManager_ && recipeManager_ != kNoType;
  const bool furnace = call.receiver == furnaceManager_ && furnaceManager_ != kNoType;
  if (!recipes && !furnace) return;
  const ApiMethod& method = (*call.methods)[size_t(chosen)];
  if (recipes && call.name.startsWith(QLatin1String("addShapeless"))) {
    for (size_t i = 0; i < arguments.size(); ++i) {
      if (types_.kind(types_.parameterType(method, int(i))) != TypeKind::Array ||
          tree_[arguments[i]].kind != SyntaxKind::Array)
        continue;
      for (std::int32_t element : tree_.childrenOf(arguments[i]))
        if (isNull(element))
          reportSpan(element, Severity::Warning, QStringLiteral("null-ingredient"),
                     {QStringLiteral("shapeless")});
    }
    return;
  }
  if (call.name.startsWith(QLatin1String("remove"))) {
    for (std::int32_t a : arguments)
      if (isNull(a))
        reportSpan(a, Severity::Warning, QStringLiteral("null-ingredient"),
                   {QStringLiteral("removed")});
    return;
  }
  if (furnace && call.name == QLatin1String("addRecipe") && arguments.size() >= 2 &&
      isNull(arguments[1]))
    reportSpan(arguments[1], Severity::Warning, QStringLiteral("null-ingredient"),
               {QStringLiteral("smelted")});
}

void checkApiFindings(const SyntaxTree& tree, const ScriptApi* api, std::vector<Problem>& problems,
                      Dialect dialect) {
  if (!api || api->isEmpty() || tree.empty()) return;
  TypeSystem types(api);
  ApiWalk walk;
  checkApiFindings(tree, types, problems, walk, dialect);
}

void checkApiFindings(const SyntaxTree& tree, TypeSystem& types, std::vector<Problem>& problems,
                      ApiWalk& walk, Dialect dialect) {
  const ScriptApi* api = types.api();
  if (!api || api->isEmpty() || tree.empty()) return;
  // The members this file's expansions add, for this file and the ones after it.
  for (std::int32_t child : tree.childrenOf(tree.root())) {
    if (tree[child].kind != SyntaxKind::Expansion) continue;
    for (std::int32_t part : tree.childrenOf(child))
      if (tree[part].kind == SyntaxKind::Function) types.addScriptMember(tree.keyText(part));
  }
  ExpressionChecker checker(tree, types, problems);
  checker.setOpenExpansions(dialect == Dialect::ZenUtils);
  checker.readImports();

  // The names in scope: every binding in the order made, each name's innermost found through
  // one index (a name looked up is hashed once, however deep the scopes), and where each open
  // scope's bindings start.
  struct Binding {
    QStringView name;
    TypeId type;
    int shadowed;  // the binding of the name it hides, or -1
  };
  std::vector<Binding> bindings;
  QHash<NameKey, int> innermost;
  std::vector<size_t> scopes{0};
  const NameTypes names = [&](QStringView name) -> std::optional<TypeId> {
    const auto found = innermost.constFind(name);
    if (found == innermost.cend()) return std::nullopt;
    return bindings[size_t(*found)].type;
  };
  const auto bind = [&](QStringView name, TypeId type) {
    const auto found = innermost.find(name);
    if (found != innermost.end() && size_t(*found) >= scopes.back()) {
      bindings[size_t(*found)].type = type;  // named again in the same scope
      return;
    }
    bindings.push_back({name, type, found == innermost.end() ? -1 : *found});
    innermost.insert(name, int(bindings.size() - 1));
  };
  const auto openScope = [&] { scopes.push_back(bindings.size()); };
  const auto closeScope = [&] {
    while (bindings.size() > scopes.back()) {
      const Binding& b = bindings.back();
      if (b.shadowed < 0)
        innermost.remove(b.name);
      else
        innermost.insert(b.name, b.shadowed);
      bindings.pop_back();
    }
    scopes.pop_back();
  };
  // The file's functions and classes are names of the file wherever they stand.
  for (std::int32_t child : tree.childrenOf(tree.root())) {
    const SyntaxKind k = tree[child].kind;
    if (k == SyntaxKind::Function || k == SyntaxKind::Class) bind(tree.keyText(child), kNoType);
  }
  // A variable's declaration: its type, its value cast to it, and its name in the scope.
  auto declare = [&](std::int32_t node) {
    const SyntaxNode& n = tree[node];
    const SyntaxTree::Range kids = tree.childrenOf(node);
    std::int32_t i = 0;
    TypeId declared = kNoType;
    if (n.has(syntax::HasType) && i < kids.size()) declared = checker.declaredType(kids[i++]);
    TypeId type = declared;
    if (n.has(syntax::HasValue) && i < kids.size()) {
      // The game compiles the value with the declared type expected (an array literal takes
      // it) but does not convert it: what it stores is the value as it is.
      const TypeId value = checker.expression(kids[i], declared, names);
      if (!n.has(syntax::HasType))
        type = value;
      else if (n.kind == SyntaxKind::Var)
        checker.storedUnconverted(kids[i], tree.keyText(node), declared);
    }
    bind(tree.keyText(node), type);
  };

  struct Step {
    std::int32_t node;
    std::int32_t next;
    bool scope;
  };
  std::vector<Step> stack{{tree.root(), 0, false}};
  while (!stack.empty()) {
    Step& step = stack.back();
    const std::int32_t node = step.node;
    const SyntaxNode& n = tree[node];
    const SyntaxTree::Range kids = tree.childrenOf(node);
    if (step.next == 0) {
      // What the statement does before its nested statements run.
      switch (n.kind) {
        case SyntaxKind::Block:
          openScope();
          step.scope = true;
          break;
        case SyntaxKind::Function: {
          openScope();
          step.scope = true;
          for (std::int32_t c : kids) {
            if (tree[c].kind != SyntaxKind::Param) continue;
            const SyntaxTree::Range p = tree.childrenOf(c);
            const TypeId t =
                tree[c].has(syntax::HasType) && p.size() > 0 ? checker.declaredType(p[0]) : kNoType;
            bind(tree.keyText(c), t);
          }
          break;
        }
        case SyntaxKind::Global:
        case SyntaxKind::Var: declare(node); break;
        case SyntaxKind::ExprStmt:
        case SyntaxKind::Return:
          if (kids.size() > 0) checker.expression(kids[0], kNoType, names);
          break;
        case SyntaxKind::If:
        case SyntaxKind::While:
          if (kids.size() > 0) checker.expression(kids[0], kNoType, names);
          break;
        case SyntaxKind::For: {
          openScope();
          step.scope = true;
          std::vector<QStringView> loopNames;
          std::int32_t i = 0;
          while (i < kids.size() && tree[kids[i]].kind == SyntaxKind::LoopName)
            loopNames.push_back(tree.keyText(kids[i++]));
          TypeId list = kNoType;
          if (i < kids.size()) {
            const bool range = tree[kids[i]].kind == SyntaxKind::Range;
            list = checker.expression(kids[i], kNoType, names);
            if (range) list = types.arrayOf(types.intType());
          }
          // for v in array, for i, v in array, for k in map, for k, v in map
          const TypeInfo& l = types.info(list);
          std::vector<TypeId> loopTypes(loopNames.size(), kNoType);
          if (l.kind == TypeKind::Array && loopNames.size() == 1) loopTypes[0] = l.element;
          if (l.kind == TypeKind::Array && loopNames.size() == 2) {
            loopTypes[0] = types.intType();
            loopTypes[1] = l.element;
          }
          if (l.kind == TypeKind::Map && !loopNames.empty()) loopTypes[0] = l.key;
          if (l.kind == TypeKind::Map && loopNames.size() == 2) loopTypes[1] = l.element;
          for (size_t k = 0; k < loopNames.size(); ++k) bind(loopNames[k], loopTypes[k]);
          break;
        }
        default: break;
      }
    }
    // The nested statements, in order.
    std::int32_t child = -1;
    while (step.next < kids.size()) {
      const std::int32_t c = kids[step.next++];
      const SyntaxKind k = tree[c].kind;
      const bool statement =
          k == SyntaxKind::Block || k == SyntaxKind::Var || k == SyntaxKind::Global ||
          k == SyntaxKind::If || k == SyntaxKind::For || k == SyntaxKind::While ||
          k == SyntaxKind::ExprStmt || k == SyntaxKind::Return || k == SyntaxKind::Function;
      // An if's or a loop's condition and a declaration's value were read above.
      const bool isCondition =
          (n.kind == SyntaxKind::If || n.kind == SyntaxKind::While) && step.next == 1;
      if (statement && !isCondition && n.kind != SyntaxKind::Var && n.kind != SyntaxKind::Global &&
          n.kind != SyntaxKind::ExprStmt && n.kind != SyntaxKind::Return) {
        child = c;
        break;
      }
    }
    if (child >= 0) {
      stack.push_back({child, 0, false});
      continue;
    }
    if (step.scope) closeScope();
    stack.pop_back();
  }
  walk.nodeTypes = checker.nodeTypes();
  walk.imports = checker.imports();
}

}  // namespace tf::check
