// The script's types as the game's compiler has them. The rules follow the compiler: casts are
// the ones each type registers (numbers among themselves, to string and any; string to every
// number by a run-time parse; a native type to its supertypes, its casters, bool and any), and
// CraftTweaker's own casters and operators are carried as tables below.

#include "check/types.h"

#include <QSet>
#include <queue>

#include <algorithm>
#include <cmath>
#include <limits>

#include "check/spelling.h"

namespace tf::check {

namespace {

// Nesting deeper than this in a type's spelling, or more "[]" suffixes, are not followed (the
// type is unknown), and neither is a type whose spelling grows longer than kMaxTypeName.
constexpr int kMaxTypeDepth = 32;
constexpr qsizetype kMaxTypeName = 4096;

const QString kItemStack = QStringLiteral("crafttweaker.item.IItemStack");
const QString kIngredient = QStringLiteral("crafttweaker.item.IIngredient");
const QString kData = QStringLiteral("crafttweaker.data.IData");

struct PrimitiveName {
  const char* name;
  TypeKind kind;
};
constexpr PrimitiveName kPrimitives[] = {
    {"void", TypeKind::Void},     {"any", TypeKind::Any},     {"bool", TypeKind::Bool},
    {"byte", TypeKind::Byte},     {"short", TypeKind::Short}, {"int", TypeKind::Int},
    {"long", TypeKind::Long},     {"float", TypeKind::Float}, {"double", TypeKind::Double},
    {"string", TypeKind::String},
};

// CraftTweaker's own supertypes, as its Java interfaces declare them: the API's dump names them
// only through inherited members.
struct SuperRow {
  const char* type;
  const char* super;
};
constexpr SuperRow kSupertypes[] = {
    {"crafttweaker.item.IItemStack", "crafttweaker.item.IIngredient"},
    {"crafttweaker.oredict.IOreDictEntry", "crafttweaker.item.IIngredient"},
    {"crafttweaker.liquid.ILiquidStack", "crafttweaker.item.IIngredient"},
    {"crafttweaker.block.IBlock", "crafttweaker.block.IBlockPattern"},
    {"crafttweaker.block.IBlockState", "crafttweaker.block.IBlockStateMatcher"},
    {"crafttweaker.player.IPlayer", "crafttweaker.entity.IEntityLivingBase"},
    {"crafttweaker.entity.IEntityLivingBase", "crafttweaker.entity.IEntity"},
};

// Casters: a value of the first type is taken where the second is expected (CraftTweaker's
// @ZenCaster methods, on its types and in its expansions of the script's own types).
struct CasterRow {
  const char* from;
  const char* to;
};
constexpr CasterRow kCasters[] = {
    {"crafttweaker.item.IItemStack", "crafttweaker.block.IBlock"},
    {"crafttweaker.item.IItemStack", "crafttweaker.item.WeightedItemStack"},
    {"crafttweaker.liquid.ILiquidStack", "crafttweaker.liquid.WeightedLiquidStack"},
    {"crafttweaker.data.IData", "bool"},
    {"crafttweaker.data.IData", "byte"},
    {"crafttweaker.data.IData", "short"},
    {"crafttweaker.data.IData", "int"},
    {"crafttweaker.data.IData", "long"},
    {"crafttweaker.data.IData", "float"},
    {"crafttweaker.data.IData", "double"},
    {"crafttweaker.data.IData", "string"},
    {"crafttweaker.data.IData", "byte[]"},
    {"crafttweaker.data.IData", "int[]"},
    {"crafttweaker.data.IData", "crafttweaker.data.IData[]"},
    {"crafttweaker.data.IData", "crafttweaker.data.IData[string]"},
    {"crafttweaker.container.IContainer", "string"},
    {"crafttweaker.enchantments.IEnchantment", "crafttweaker.data.IData"},
    {"crafttweaker.enchantments.IEnchantment", "crafttweaker.item.IItemStack"},
    {"crafttweaker.formatting.IFormattedText", "crafttweaker.text.ITextComponent"},
    {"crafttweaker.player.IFoodStats", "crafttweaker.data.IData"},
    {"crafttweaker.util.Position3f", "crafttweaker.world.IBlockPos"},
    {"crafttweaker.world.IBlockPos", "crafttweaker.util.Position3f"},
    {"bool", "crafttweaker.data.IData"},
    {"byte", "crafttweaker.data.IData"},
    {"short", "crafttweaker.data.IData"},
    {"int", "crafttweaker.data.IData"},
    {"long", "crafttweaker.data.IData"},
    {"float", "crafttweaker.data.IData"},
    {"double", "crafttweaker.data.IData"},
    {"string", "crafttweaker.data.IData"},
    {"string", "crafttweaker.chat.IChatMessage"},
    {"string", "crafttweaker.formatting.IFormattedText"},
    {"byte[]", "crafttweaker.data.IData"},
    {"int[]", "crafttweaker.data.IData"},
    // An array literal (any[]) and a map literal (any[any]) become data element by element.
    {"any[]", "crafttweaker.data.IData"},
    {"any[any]", "crafttweaker.data.IData"},
};

// CraftTweaker's binary operators (@ZenOperator), by the type that defines them.
struct OperatorRow {
  const char* type;
  Operator op;
  const char* parameter;
  const char* result;
};
constexpr OperatorRow kOperators[] = {
    {"crafttweaker.item.IItemStack", Operator::Mul, "int", "crafttweaker.item.IItemStack"},
    {"crafttweaker.item.IItemStack", Operator::Mod, "float", "crafttweaker.item.WeightedItemStack"},
    {"crafttweaker.liquid.ILiquidStack", Operator::Mul, "int", "crafttweaker.liquid.ILiquidStack"},
    {"crafttweaker.liquid.ILiquidStack", Operator::Mod, "float",
     "crafttweaker.liquid.WeightedLiquidStack"},
    {"crafttweaker.liquid.ILiquidDefinition", Operator::Mul, "int",
     "crafttweaker.liquid.ILiquidStack"},
    {"crafttweaker.item.IIngredient", Operator::Mul, "int", "crafttweaker.item.IIngredient"},
    {"crafttweaker.item.IIngredient", Operator::Or, "crafttweaker.item.IIngredient",
     "crafttweaker.item.IIngredient"},
    {"crafttweaker.item.IIngredient", Operator::Contains, "crafttweaker.item.IIngredient", "bool"},
    {"crafttweaker.oredict.IOreDictEntry", Operator::Contains, "crafttweaker.item.IItemStack",
     "bool"},
    {"crafttweaker.oredict.IOreDict", Operator::Contains, "string", "bool"},
    {"crafttweaker.mods.ILoadedMods", Operator::Contains, "string", "bool"},
    {"crafttweaker.enchantments.IEnchantmentDefinition", Operator::Mul, "int",
     "crafttweaker.enchantments.IEnchantment"},
    {"crafttweaker.block.IBlockPattern", Operator::Or, "crafttweaker.block.IBlockPattern",
     "crafttweaker.block.IBlockPattern"},
    {"crafttweaker.block.IBlockPattern", Operator::Contains, "crafttweaker.block.IBlock", "bool"},
    {"crafttweaker.block.IBlockStateMatcher", Operator::Or, "crafttweaker.block.IBlockStateMatcher",
     "crafttweaker.block.IBlockStateMatcher"},
    {"crafttweaker.block.IBlockStateMatcher", Operator::Contains, "crafttweaker.block.IBlockState",
     "bool"},
    {"crafttweaker.chat.IChatMessage", Operator::Add, "crafttweaker.chat.IChatMessage",
     "crafttweaker.chat.IChatMessage"},
    {"crafttweaker.formatting.IFormattedText", Operator::Add,
     "crafttweaker.formatting.IFormattedText", "crafttweaker.formatting.IFormattedText"},
    {"crafttweaker.formatting.IFormattedText", Operator::Cat,
     "crafttweaker.formatting.IFormattedText", "crafttweaker.formatting.IFormattedText"},
    {"crafttweaker.text.ITextComponent", Operator::Add, "crafttweaker.text.ITextComponent",
     "crafttweaker.text.ITextComponent"},
    {"crafttweaker.text.ITextComponent", Operator::Cat, "crafttweaker.text.ITextComponent",
     "crafttweaker.text.ITextComponent"},
    {"crafttweaker.data.IData", Operator::Add, "crafttweaker.data.IData",
     "crafttweaker.data.IData"},
    {"crafttweaker.data.IData", Operator::Sub, "crafttweaker.data.IData",
     "crafttweaker.data.IData"},
    {"crafttweaker.data.IData", Operator::Mul, "crafttweaker.data.IData",
     "crafttweaker.data.IData"},
    {"crafttweaker.data.IData", Operator::Div, "crafttweaker.data.IData",
     "crafttweaker.data.IData"},
    {"crafttweaker.data.IData", Operator::Mod, "crafttweaker.data.IData",
     "crafttweaker.data.IData"},
    {"crafttweaker.data.IData", Operator::And, "crafttweaker.data.IData",
     "crafttweaker.data.IData"},
    {"crafttweaker.data.IData", Operator::Or, "crafttweaker.data.IData", "crafttweaker.data.IData"},
    {"crafttweaker.data.IData", Operator::Xor, "crafttweaker.data.IData",
     "crafttweaker.data.IData"},
    {"crafttweaker.data.IData", Operator::Contains, "crafttweaker.data.IData", "bool"},
    {"crafttweaker.data.IData", Operator::Index, "int", "crafttweaker.data.IData"},
    {"crafttweaker.oredict.IOreDict", Operator::Index, "string",
     "crafttweaker.oredict.IOreDictEntry"},
    {"crafttweaker.mods.ILoadedMods", Operator::Index, "string", "crafttweaker.mods.IMod"},
};

// Types whose every member name gives a value (@ZenMemberGetter): oreDict.ingotIron is the ore
// entry of that name, data.display a data's child.
struct MemberGetterRow {
  const char* type;
  const char* result;
};
constexpr MemberGetterRow kMemberGetters[] = {
    {"crafttweaker.oredict.IOreDict", "crafttweaker.oredict.IOreDictEntry"},
    {"crafttweaker.data.IData", "crafttweaker.data.IData"},
};

// What CraftTweaker's bracket handlers give, by the word before the first ':'.
struct BracketRow {
  const char* prefix;
  const char* type;
  bool ignoreCase;
};
constexpr BracketRow kBrackets[] = {
    {"item", "crafttweaker.item.IItemStack", false},
    {"ore", "crafttweaker.oredict.IOreDictEntry", false},
    {"liquid", "crafttweaker.liquid.ILiquidStack", false},
    {"fluid", "crafttweaker.liquid.ILiquidStack", false},
    {"entity", "crafttweaker.entity.IEntityDefinition", false},
    {"blockstate", "crafttweaker.block.IBlockState", false},
    {"creativetab", "crafttweaker.creativetabs.ICreativeTab", true},
    {"enchantment", "crafttweaker.enchantments.IEnchantmentDefinition", true},
    {"potion", "crafttweaker.potions.IPotion", false},
    {"potiontype", "crafttweaker.potions.IPotionType", true},
    {"biome", "crafttweaker.world.IBiome", false},
    {"biomeTypes", "crafttweaker.world.IBiomeType", false},
    {"damageSource", "crafttweaker.damage.IDamageSource", false},
};

// Brackets of well-known add-ons' handlers: not item ids, and of types the program does not
// follow.
constexpr const char* kAddonBracketPrefixes[] = {
    "gas",      "aspect",       "infusion",      "ticmat", "ticontrait", "cotmaterial",
    "material", "materialpart", "constellation", "perk",   "research",   "mekanism_gas",
};

bool isNumberKind(TypeKind k) { return k >= TypeKind::Byte && k <= TypeKind::Double; }

// A primitive's kind by name; Unknown for none.
TypeKind primitiveKind(QStringView name) {
  for (const PrimitiveName& p : kPrimitives)
    if (name == QLatin1String(p.name)) return p.kind;
  return TypeKind::Unknown;
}

// The closing bracket matching the opening one at `open` ('(' or '['), counting both kinds;
// -1 when there is none.
qsizetype matching(QStringView s, qsizetype open) {
  int depth = 0;
  for (qsizetype i = open; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == u'(' || c == u'[') {
      ++depth;
    } else if (c == u')' || c == u']') {
      if (--depth == 0) return i;
    }
  }
  return -1;
}

}  // namespace

static_assert(int(TypeKind::String) == 11 && int(TypeKind::Bool) == 4,
              "the fixed type ids follow the kinds' order");

TypeSystem::TypeSystem(const ScriptApi* api)
    : api_(api),
      bracketRows_(std::size(kBrackets), -1),
      operatorRows_(std::size(kOperators), {-1, -1}) {
  intern({TypeKind::Unknown, QStringLiteral("?"), 0, 0, {}});
  intern({TypeKind::Void, QStringLiteral("void"), 0, 0, {}});
  intern({TypeKind::Null, QStringLiteral("null"), 0, 0, {}});
  intern({TypeKind::Any, QStringLiteral("any"), 0, 0, {}});
  intern({TypeKind::Bool, QStringLiteral("bool"), 0, 0, {}});
  intern({TypeKind::Byte, QStringLiteral("byte"), 0, 0, {}});
  intern({TypeKind::Short, QStringLiteral("short"), 0, 0, {}});
  intern({TypeKind::Int, QStringLiteral("int"), 0, 0, {}});
  intern({TypeKind::Long, QStringLiteral("long"), 0, 0, {}});
  intern({TypeKind::Float, QStringLiteral("float"), 0, 0, {}});
  intern({TypeKind::Double, QStringLiteral("double"), 0, 0, {}});
  intern({TypeKind::String, QStringLiteral("string"), 0, 0, {}});
}

const TypeInfo& TypeSystem::info(TypeId id) const {
  return id >= 0 && size_t(id) < types_.size() ? types_[size_t(id)] : types_[0];
}

bool TypeSystem::isNumber(TypeId id) const { return isNumberKind(kind(id)); }

TypeId TypeSystem::intern(TypeInfo info) {
  if (info.name.size() > kMaxTypeName) return kUnknown;
  const auto found = byName_.constFind(QStringView(info.name));
  if (found != byName_.cend()) return *found;
  const TypeId id = TypeId(types_.size());
  types_.push_back(std::move(info));
  byName_.insert(QStringView(types_.back().name), id);  // the text stays where it is, moved or not
  return id;
}

TypeId TypeSystem::boxed(TypeId primitive) {
  if (primitive < kBool || primitive > kDouble) return kUnknown;
  return intern({TypeKind::Boxed, info(primitive).name + u'?', primitive, 0, {}});
}

TypeId TypeSystem::arrayOf(TypeId element) {
  if (!isKnown(element) || element == kVoid || element == kNull) return kUnknown;
  return intern({TypeKind::Array, info(element).name + QStringLiteral("[]"), element, 0, {}});
}

TypeId TypeSystem::mapOf(TypeId value, TypeId key) {
  if (!isKnown(value) || !isKnown(key) || value == kVoid || key == kVoid) return kUnknown;
  return intern({TypeKind::Map, info(value).name + u'[' + info(key).name + u']', value, key, {}});
}

TypeId TypeSystem::functionOf(TypeId result, const std::vector<TypeId>& parameters) {
  if (!isKnown(result)) return kUnknown;
  QStringList names;
  for (TypeId p : parameters) {
    if (!isKnown(p)) return kUnknown;
    names << info(p).name;
  }
  return intern({TypeKind::Function,
                 QStringLiteral("function(") + names.join(u',') + u')' + info(result).name, result,
                 0, parameters});
}

TypeId TypeSystem::native(QStringView fullName) {
  if (!api_ || fullName.isEmpty()) return kUnknown;
  const QString name = fullName.toString();
  // ZenUtils' `native.` classes are outside what the program follows.
  if (name.startsWith(QLatin1String("native.")) || !api_->types.contains(name)) return kUnknown;
  return intern({TypeKind::Native, name, 0, 0, {}});
}

TypeId TypeSystem::fromApi(const QString& spelling) {
  const auto found = byName_.constFind(QStringView(spelling));
  if (found != byName_.cend()) return *found;
  return parse(QStringView(spelling).trimmed(), nullptr, nullptr, 0);
}

TypeId TypeSystem::fromApi(QStringView spelling) {
  // The API's spellings are the table's own names: most are found at once.
  const auto found = byName_.constFind(spelling);
  if (found != byName_.cend()) return *found;
  return parse(spelling.trimmed(), nullptr, nullptr, 0);
}

TypeId TypeSystem::fromScript(QStringView spelling, const QHash<QString, QString>& imports,
                              QString* unknownName) {
  return parse(spelling.trimmed(), &imports, unknownName, 0);
}

TypeId TypeSystem::parse(QStringView s, const QHash<QString, QString>* imports,
                         QString* unknownName, int depth) {
  if (s.isEmpty() || depth > kMaxTypeDepth) return kUnknown;
  TypeId base = kUnknown;
  qsizetype rest = 0;  // where the suffixes start
  if (s.startsWith(QLatin1String("function")) && s.mid(8).trimmed().startsWith(u'(')) {
    const qsizetype open = s.indexOf(u'(');
    const qsizetype close = matching(s, open);
    if (close < 0) return kUnknown;
    std::vector<TypeId> parameters;
    const QStringView inner = s.mid(open + 1, close - open - 1).trimmed();
    qsizetype start = 0;
    int level = 0;
    for (qsizetype i = 0; !inner.isEmpty() && i <= inner.size(); ++i) {
      const QChar c = i < inner.size() ? inner[i] : QChar(u',');
      if (c == u'(' || c == u'[') ++level;
      if (c == u')' || c == u']') --level;
      if (c == u',' && level == 0) {
        parameters.push_back(
            parse(inner.mid(start, i - start).trimmed(), imports, unknownName, depth + 1));
        start = i + 1;
      }
    }
    // The result type takes every suffix that follows.
    return functionOf(parse(s.mid(close + 1).trimmed(), imports, unknownName, depth + 1),
                      parameters);
  }
  rest = s.indexOf(u'[');
  if (rest < 0) rest = s.size();
  QStringView name = s.left(rest).trimmed();
  const bool isBoxed = name.endsWith(u'?');
  if (isBoxed) name.chop(1);
  const TypeKind primitive = primitiveKind(name);
  if (primitive != TypeKind::Unknown) {
    base = TypeId(primitive);  // the fixed ids follow the kinds' order
    if (isBoxed) base = boxed(base);
  } else if (isBoxed || name.startsWith(QLatin1String("java:"))) {
    return kUnknown;
  } else {
    QString full = name.toString();
    if (imports && !full.contains(u'.')) full = imports->value(full, full);
    base = native(full);
    if (base == kUnknown) {
      if (unknownName && unknownName->isEmpty()) *unknownName = name.toString();
      return kUnknown;
    }
  }
  // Suffixes from left to right: "[]" an array of what stands before, "[K]" a map with key K.
  int suffixes = 0;
  while (rest < s.size() && base != kUnknown) {
    if (++suffixes > kMaxTypeDepth) return kUnknown;
    if (s[rest].isSpace()) {
      ++rest;
      continue;
    }
    if (s[rest] != u'[') return kUnknown;
    const qsizetype close = matching(s, rest);
    if (close < 0) return kUnknown;
    const QStringView key = s.mid(rest + 1, close - rest - 1).trimmed();
    base = key.isEmpty() ? arrayOf(base) : mapOf(base, parse(key, imports, unknownName, depth + 1));
    rest = close + 1;
  }
  return base;
}

TypeId TypeSystem::bracketType(QStringView bracket) {
  if (bracket == u'*') return native(kIngredient);
  const qsizetype colon = bracket.indexOf(u':');
  if (colon <= 0) return kUnknown;
  const QStringView prefix = bracket.left(colon);
  for (const BracketRow& row : kBrackets) {
    if (prefix.compare(QLatin1String(row.prefix),
                       row.ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) != 0)
      continue;
    TypeId& cached = bracketRows_[size_t(&row - kBrackets)];
    if (cached < 0) cached = native(QString::fromLatin1(row.type));
    const TypeId t = cached;
    // "<ore:ingot*>" gives the list of every matching entry.
    if (prefix == QLatin1String("ore") && bracket.contains(u'*')) return arrayOf(t);
    return t;
  }
  for (const char* addon : kAddonBracketPrefixes)
    if (prefix == QLatin1String(addon)) return kUnknown;
  // Any other "mod:name[:meta]" is an item id.
  if (itemStack_ < 0) itemStack_ = native(kItemStack);
  return itemStack_;
}

TypeId TypeSystem::globalType(QStringView name) {
  if (!api_) return kUnknown;
  const auto g = api_->globals.constFind(name.toString());
  if (g == api_->globals.cend() || g->type.isEmpty()) return kUnknown;
  if (!g->type.startsWith(QLatin1String("java:"))) return fromApi(g->type);
  // A global object's type may be given by its Java class: its script name is the type's that
  // has that Java name, else the one type whose name ends as the class's
  // ("crafttweaker.api.recipes.IRecipeManager" → "crafttweaker.recipes.IRecipeManager").
  const QString java = g->type.mid(5);
  const QString script = api_->javaToScript.value(java);
  if (!script.isEmpty()) return fromApi(script);
  const QString last = u'.' + java.section(u'.', -1);
  QString byLast;
  int count = 0;
  for (auto t = api_->types.cbegin(); t != api_->types.cend(); ++t) {
    if (t->javaName == java) return native(t.key().text);
    if (t.key().text.endsWith(last)) {
      byLast = t.key();
      ++count;
    }
  }
  return count == 1 ? native(byLast) : kUnknown;
}

const QStringList& TypeSystem::supertypes(const QString& nativeName) const {
  const auto cached = supertypeCache_.constFind(nativeName);
  if (cached != supertypeCache_.cend()) return *cached;
  // The type and its ancestors, each numbered as first met (the type is 0), and the direct
  // supertypes of each by number: every name is hashed once, and the walk costs what the
  // ancestors and their links are, whatever the shape (a chain thousands long, a cycle).
  std::vector<QString> names{nativeName};
  std::vector<std::vector<int>> direct(1);
  QHash<TextKey, int> number{{nativeName, 0}};
  for (size_t i = 0; i < names.size(); ++i) {
    const QString t = names[i];  // names may grow meanwhile
    const auto link = [&](const QString& super) {
      auto at = number.constFind(super);
      if (at == number.cend()) {
        at = number.insert(super, int(names.size()));
        names.push_back(super);
        direct.emplace_back();
      }
      direct[i].push_back(*at);
    };
    if (api_) {
      const auto found = api_->types.constFind(t);
      if (found != api_->types.cend())
        for (const QString& s : found->supertypes) link(s);
    }
    for (const SuperRow& row : kSupertypes)
      if (t == QLatin1String(row.type)) link(QString::fromLatin1(row.super));
  }
  // Nearest first: every type before the types it inherits from, those the links leave in no
  // order in the order met. A cycle (a dump may be damaged) has no first type: the one met
  // first goes first.
  std::vector<int> waiting(names.size(), 0);  // links to it from types not yet placed
  for (const std::vector<int>& links : direct)
    for (int s : links) ++waiting[size_t(s)];
  std::vector<bool> placed(names.size(), false);
  std::priority_queue<int, std::vector<int>, std::greater<int>> ready;
  QStringList out;
  out.reserve(qsizetype(names.size()) - 1);
  const auto place = [&](int t) {
    placed[size_t(t)] = true;
    if (t != 0) out << names[size_t(t)];
    for (int s : direct[size_t(t)])
      if (--waiting[size_t(s)] == 0 && !placed[size_t(s)]) ready.push(s);
  };
  place(0);
  for (size_t next = 1;;) {
    while (!ready.empty()) {
      const int t = ready.top();
      ready.pop();
      if (!placed[size_t(t)]) place(t);
    }
    while (next < names.size() && placed[next]) ++next;
    if (next >= names.size()) break;
    place(int(next));  // a cycle's first type
  }
  return *supertypeCache_.insert(nativeName, out);
}

const QStringList& TypeSystem::supersOf(TypeId native) const {
  if (size_t(native) >= supersById_.size()) supersById_.resize(types_.size());
  std::optional<QStringList>& slot = supersById_[size_t(native)];
  if (!slot) slot = supertypes(info(native).name);
  return *slot;
}

Cast TypeSystem::nativeCast(TypeId from, TypeId to) const {
  const QString& fromName = info(from).name;
  const QString& toName = info(to).name;
  const QStringList& supers = supersOf(from);
  if (info(to).kind == TypeKind::Native && supers.contains(toName)) return Cast::Implicit;
  for (qsizetype i = -1; i < supers.size(); ++i) {
    const QString& t = i < 0 ? fromName : supers[i];
    for (const CasterRow& row : kCasters)
      if (t == QLatin1String(row.from) && toName == QLatin1String(row.to)) return Cast::Implicit;
  }
  return Cast::None;
}

Cast TypeSystem::cast(TypeId from, TypeId to) const {
  // Types never change once made, so neither does what casts one to another.
  if (from < 0 || to < 0) return castOnce(from, to);
  if (castAnswers_.empty()) castAnswers_.resize(size_t(1) << kCastAnswerBits);
  const quint64 pair = (quint64(quint32(from)) << 32) | quint32(to);
  const size_t slot = size_t((pair * 0x9E3779B97F4A7C15ull) >> (64 - kCastAnswerBits));
  if (castAnswers_[slot].pair == pair) return castAnswers_[slot].cast;
  const Cast c = castOnce(from, to);
  castAnswers_[slot] = {pair, c};
  return c;
}

Cast TypeSystem::castOnce(TypeId from, TypeId to) const {
  const TypeInfo& f = info(from);
  const TypeInfo& t = info(to);
  if (f.kind == TypeKind::Unknown || t.kind == TypeKind::Unknown) return Cast::Unknown;
  if (from == to) return Cast::Exact;
  if (f.kind == TypeKind::Void || t.kind == TypeKind::Void) return Cast::None;
  // Every value becomes any, and any becomes every type (checked when the line runs).
  if (t.kind == TypeKind::Any || f.kind == TypeKind::Any) return Cast::Implicit;
  if (f.kind == TypeKind::Null)
    return isNumberKind(t.kind) || t.kind == TypeKind::Bool ? Cast::None : Cast::Implicit;
  // A boxed number is its primitive here.
  const TypeKind fk = f.kind == TypeKind::Boxed ? info(f.element).kind : f.kind;
  const TypeKind tk = t.kind == TypeKind::Boxed ? info(t.element).kind : t.kind;
  if (fk == tk && fk != TypeKind::Native && fk != TypeKind::Array && fk != TypeKind::Map &&
      fk != TypeKind::Function)
    return Cast::Implicit;
  const bool fromPrimitive = (fk >= TypeKind::Bool && fk <= TypeKind::String);
  // A Java class the API names by its Java name (java.lang.Object, java.util.List …): every
  // value is an Object; the rest follows Java's own classes, which the program does not know.
  if (t.kind == TypeKind::Native && t.name.startsWith(QLatin1String("java.")))
    return t.name == QLatin1String("java.lang.Object") && !fromPrimitive ? Cast::Implicit
                                                                         : Cast::Unknown;
  if (f.kind == TypeKind::Native && f.name.startsWith(QLatin1String("java."))) return Cast::Unknown;
  if (fromPrimitive) {
    if (isNumberKind(fk)) {
      if (isNumberKind(tk) || tk == TypeKind::String) return Cast::Implicit;
    } else if (fk == TypeKind::String) {
      if (isNumberKind(tk)) return Cast::Parse;
      if (tk == TypeKind::Bool) return Cast::Implicit;
    } else if (fk == TypeKind::Bool) {
      if (tk == TypeKind::String) return Cast::Implicit;
    }
    if (t.kind == TypeKind::Native) {
      for (const CasterRow& row : kCasters)
        if (QLatin1String(row.from) == info(TypeId(fk)).name && t.name == QLatin1String(row.to))
          return Cast::Implicit;
    }
    return Cast::None;
  }
  switch (f.kind) {
    case TypeKind::Native:
      if (t.kind == TypeKind::Bool) return Cast::Implicit;  // "not null"
      return nativeCast(from, to);
    case TypeKind::Array: {
      if (t.kind == TypeKind::Array) {
        // The compiler takes any array for any array; the elements must cast for a sound one.
        const Cast element = cast(f.element, t.element);
        return element == Cast::None ? Cast::Unknown : Cast::Implicit;
      }
      for (const CasterRow& row : kCasters)
        if (f.name == QLatin1String(row.from) && t.name == QLatin1String(row.to))
          return Cast::Implicit;
      return Cast::None;
    }
    case TypeKind::Map:
      if (t.kind == TypeKind::Map) {
        const Cast k = cast(f.key, t.key);
        const Cast v = cast(f.element, t.element);
        if (k == Cast::Unknown || v == Cast::Unknown) return Cast::Unknown;
        return k == Cast::None || v == Cast::None ? Cast::None : Cast::Implicit;
      }
      if (f.name == QLatin1String("any[any]") && t.name == kData) return Cast::Implicit;
      return Cast::Unknown;
    default: return Cast::Unknown;
  }
}

MemberLookup TypeSystem::member(TypeId type, QStringView name, bool isStatic) const {
  MemberLookup out;
  if (!api_ || kind(type) != TypeKind::Native) return out;  // Unknown
  const QString key = name.toString();
  const QString& own = info(type).name;
  const QStringList& supers = supersOf(type);
  for (qsizetype i = -1; i < supers.size(); ++i) {
    const QString& t = i < 0 ? own : supers[i];
    const auto found = api_->types.constFind(t);
    if (found == api_->types.cend()) continue;
    const ApiMembers& table = isStatic ? found->statics : found->members;
    const auto m = table.constFind(key);
    if (m != table.cend()) {
      out.outcome = MemberLookup::Outcome::Found;
      out.member = &*m;
      out.owner = t;
      return out;
    }
    out.expandable = out.expandable || found->expanded;
  }
  if (!isStatic)
    for (qsizetype i = -1; i < supers.size(); ++i)
      for (const QString& t = i < 0 ? own : supers[i]; const MemberGetterRow& row : kMemberGetters)
        if (t == QLatin1String(row.type)) {
          out.outcome = MemberLookup::Outcome::Found;
          out.owner = t;
          out.anyName = QString::fromLatin1(row.result);
          return out;
        }
  out.outcome = MemberLookup::Outcome::Missing;
  return out;
}

QStringList TypeSystem::nearMembers(TypeId type, QStringView name, bool isStatic) const {
  if (!api_ || kind(type) != TypeKind::Native) return {};
  NearNames near(name);
  const QString& own = info(type).name;
  const QStringList& supers = supersOf(type);
  for (qsizetype i = -1; i < supers.size(); ++i) {
    const auto found = api_->types.constFind(i < 0 ? own : supers[i]);
    if (found == api_->types.cend()) continue;
    for (auto m = (isStatic ? found->statics : found->members).cbegin();
         m != (isStatic ? found->statics : found->members).cend(); ++m)
      near.offer(m.key());
  }
  return near.nearest();
}

const std::vector<TypeId>& TypeSystem::parameterTypes(const ApiMethod& method) {
  // Each overload's parameter types are read once (the API does not change while this lives).
  auto found = parameterTypes_.find(&method);
  if (found == parameterTypes_.end()) {
    std::vector<TypeId> types;
    types.reserve(size_t(method.parameters.size()));
    for (const QString& p : method.parameters) types.push_back(fromApi(p));
    found = parameterTypes_.insert(&method, std::move(types));
  }
  return *found;
}

TypeId TypeSystem::parameterType(const ApiMethod& method, int index) {
  if (index < 0 || index >= method.parameters.size()) return kUnknown;
  return parameterTypes(method)[size_t(index)];
}

TypeId TypeSystem::resultType(const ApiMethod& method) { return fromApi(method.returnType); }

namespace {
// The compiler's scores of an overload for a call.
constexpr int kInvalid = -1;
constexpr int kLow = 1;     // an argument is cast
constexpr int kMedium = 2;  // fewer arguments, the rest optional
constexpr int kHigh = 3;    // every argument exact
constexpr int kCannotTell = -2;
}  // namespace

OverloadChoice TypeSystem::chooseOverload(const std::vector<ApiMethod>& methods,
                                          const std::vector<TypeId>& arguments) {
  OverloadChoice out;
  for (TypeId a : arguments)
    if (!isKnown(a)) return out;  // Unknown
  const bool marksKnown = api_ && api_->fromHtml;
  const int count = int(arguments.size());
  std::vector<int> scores;
  scores.reserve(methods.size());
  for (size_t m = 0; m < methods.size(); ++m) {
    const ApiMethod& method = methods[m];
    const std::vector<TypeId>& parameters = parameterTypes(method);
    const int n = int(parameters.size());
    int score = kHigh;
    if (count > n) {
      score = kInvalid;
    } else if (count < n) {
      if (!marksKnown) {
        score = kCannotTell;
      } else {
        score = kMedium;
        for (int i = count; i < n; ++i)
          if (size_t(i) >= method.optional.size() || !method.optional[size_t(i)]) score = kInvalid;
      }
    }
    for (int i = 0; i < count && i < n && score > kInvalid; ++i) {
      const Cast c = cast(arguments[size_t(i)], parameters[size_t(i)]);
      if (c == Cast::Unknown) {
        score = kCannotTell;
      } else if (c == Cast::None) {
        score = kInvalid;
      } else if (c != Cast::Exact) {
        score = std::min(score, kLow);
      }
    }
    // The dump does not say which methods take a variable count of arguments: one whose last
    // parameter is an array may, and then takes what fits the array's element from there on.
    const TypeId last = n > 0 ? parameters[size_t(n - 1)] : kUnknown;
    if (score == kInvalid && kind(last) == TypeKind::Array && count >= n - 1) {
      bool fits = true;
      for (int i = 0; i < count && fits; ++i) {
        const TypeId p = i < n - 1 ? parameters[size_t(i)] : info(last).element;
        fits = cast(arguments[size_t(i)], p) != Cast::None;
      }
      if (fits) score = kCannotTell;
    }
    if (score == kCannotTell) return out;
    scores.push_back(score);
  }
  const int best = scores.empty() ? kInvalid : *std::max_element(scores.begin(), scores.end());
  const auto ties = std::count(scores.begin(), scores.end(), best);
  if (best == kInvalid || ties > 1) {
    out.outcome = OverloadChoice::Outcome::NoMatch;
    return out;
  }
  out.outcome = OverloadChoice::Outcome::Chosen;
  out.index = int(std::find(scores.begin(), scores.end(), best) - scores.begin());
  const std::vector<TypeId>& parameters = parameterTypes(methods[size_t(out.index)]);
  for (size_t i = 0; i < arguments.size() && i < parameters.size(); ++i)
    out.casts.push_back(cast(arguments[i], parameters[i]));
  return out;
}

std::vector<TypeId> TypeSystem::predictArguments(const std::vector<ApiMethod>& methods, int count) {
  const QPair<const void*, int> key(&methods, count);
  if (const auto known = predicted_.constFind(key); known != predicted_.cend()) return *known;
  std::vector<TypeId> out(size_t(std::max(count, 0)), kUnknown);
  std::vector<bool> taken(out.size(), false);
  std::vector<bool> ambiguous(out.size(), false);
  for (const ApiMethod& method : methods) {
    const int n = int(method.parameters.size());
    if (count > n || (count < n && method.requiredCount() > count)) continue;
    const std::vector<TypeId>& parameters = parameterTypes(method);
    for (int i = 0; i < count; ++i) {
      // Two overloads that take this many arguments leave every place open, even where they
      // agree.
      if (taken[size_t(i)]) ambiguous[size_t(i)] = true;
      taken[size_t(i)] = true;
      out[size_t(i)] = parameters[size_t(i)];
    }
  }
  for (size_t i = 0; i < out.size(); ++i)
    if (ambiguous[i]) out[i] = kUnknown;
  predicted_.insert(key, out);
  return out;
}

OperatorUse TypeSystem::binaryOperator(TypeId left, Operator op) {
  OperatorUse out;
  if (kind(left) != TypeKind::Native) return out;
  const QString& own = info(left).name;
  const QStringList& supers = supersOf(left);
  for (qsizetype i = -1; i < supers.size(); ++i) {
    const QString& t = i < 0 ? own : supers[i];
    for (const OperatorRow& row : kOperators) {
      if (row.op != op || t != QLatin1String(row.type)) continue;
      std::pair<TypeId, TypeId>& cached = operatorRows_[size_t(&row - kOperators)];
      if (cached.first < 0)
        cached = {fromApi(QString::fromLatin1(row.parameter)),
                  fromApi(QString::fromLatin1(row.result))};
      out.parameter = cached.first;
      out.result = cached.second;
      out.known = isKnown(out.parameter) && isKnown(out.result);
      return out;
    }
  }
  return out;
}

// The compiler's getName(): a native type by its name, an array by its element's full text.
QString TypeSystem::gameName(TypeId id) const {
  const TypeInfo& t = info(id);
  switch (t.kind) {
    case TypeKind::Array: return gameText(t.element) + QStringLiteral("[]");
    case TypeKind::Map: return gameName(t.element) + u'[' + gameName(t.key) + u']';
    case TypeKind::Function: {
      QStringList names;
      for (TypeId p : t.parameters) names << gameName(p);
      return QStringLiteral("function(") + names.join(u',') + u')' + gameName(t.element);
    }
    default: return t.name;
  }
}

// The compiler's toString(): as gameName(), with "ZenTypeNative: " before a native type.
QString TypeSystem::gameText(TypeId id) const {
  if (kind(id) == TypeKind::Native) return QStringLiteral("ZenTypeNative: ") + info(id).name;
  return gameName(id);
}

QStringList TypeSystem::noOverloadLines(const QString& name, const std::vector<ApiMethod>& methods,
                                        const std::vector<TypeId>& arguments, size_t most) {
  QStringList args;
  for (TypeId a : arguments) args << gameText(a);
  const QString count = methods.size() == 1
                            ? QStringLiteral("a method")
                            : QString::number(methods.size()) + QStringLiteral(" methods");
  QStringList lines{count + QStringLiteral(" available but none matches the parameters (") +
                        args.join(QStringLiteral(", ")) + u')',
                    QStringLiteral("This is usually an error in your script, not in the mod")};
  for (size_t k = 0; k < methods.size() && k < most; ++k) {
    const ApiMethod& m = methods[k];
    QString line = name + u'(';
    for (int i = 0; i < m.parameters.size(); ++i) {
      if (size_t(i) < m.optional.size() && m.optional[size_t(i)])
        line += QStringLiteral("Optional ");
      const TypeId p = parameterType(m, i);
      line += (isKnown(p) ? gameText(p) : m.parameters[i]) + QStringLiteral(", ");
    }
    // The game cuts the last two characters before it closes the list, so a method without
    // parameters loses the last letter of its name and its '(': "clear" shows as "clea)".
    line.chop(2);
    lines << line + u')';
  }
  return lines;
}

// Java's Integer.parseInt and kin: a sign, then digits (any script's decimal digits), within
// the type's range.
static bool parsesAsInteger(QStringView s, long double lowest, long double highest) {
  if (s.isEmpty()) return false;
  qsizetype i = 0;
  bool negative = false;
  if (s[0] == u'-' || s[0] == u'+') {
    negative = s[0] == u'-';
    i = 1;
  }
  if (i == s.size()) return false;
  long double value = 0;
  for (; i < s.size(); ++i) {
    // Java takes a decimal digit of any script, and nothing else that has a digit's value.
    if (s[i].category() != QChar::Number_DecimalDigit) return false;
    const int d = s[i].digitValue();
    value = value * 10 + d;
    if (value > highest + 1) return false;  // out of range whatever follows
  }
  if (negative) value = -value;
  return value >= lowest && value <= highest;
}

// Java's Double.parseDouble and Float.parseFloat: blanks around it, a sign, then "NaN",
// "Infinity", a decimal number with an optional exponent or a hexadecimal one with a binary
// exponent, and an optional type letter (f, F, d, D). Too large a number is infinity, not a
// failure.
static bool parsesAsFloating(QStringView s) {
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && s[b].unicode() <= u' ') ++b;
  while (e > b && s[e - 1].unicode() <= u' ') --e;
  s = s.mid(b, e - b);
  qsizetype i = 0;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
  const QStringView body = s.mid(i);
  if (body == QLatin1String("NaN") || body == QLatin1String("Infinity")) return true;
  auto ascii = [&](qsizetype k, bool hex) {
    if (k >= s.size()) return false;
    const char16_t c = s[k].unicode();
    if (c >= u'0' && c <= u'9') return true;
    return hex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
  };
  const bool hex = body.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
  if (hex) i += 2;
  int digits = 0;
  while (ascii(i, hex)) ++i, ++digits;
  if (i < s.size() && s[i] == u'.') {
    ++i;
    while (ascii(i, hex)) ++i, ++digits;
  }
  if (digits == 0) return false;
  const char16_t expLetter = hex ? u'p' : u'e';
  if (i < s.size() && s[i].toLower() == QChar(expLetter)) {
    ++i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    if (!ascii(i, false)) return false;
    while (ascii(i, false)) ++i;
  } else if (hex) {
    return false;  // a hexadecimal number needs its binary exponent
  }
  if (i < s.size() && QStringLiteral("fFdD").contains(s[i])) ++i;
  return i == s.size();
}

bool parsesAsNumber(QStringView text, TypeKind numberKind) {
  switch (numberKind) {
    case TypeKind::Byte: return parsesAsInteger(text, -128, 127);
    case TypeKind::Short: return parsesAsInteger(text, -32768, 32767);
    case TypeKind::Int:
      return parsesAsInteger(text, std::numeric_limits<qint32>::min(),
                             std::numeric_limits<qint32>::max());
    case TypeKind::Long:
      return parsesAsInteger(text, std::numeric_limits<qint64>::min(),
                             std::numeric_limits<qint64>::max());
    case TypeKind::Float:
    case TypeKind::Double: return parsesAsFloating(text);
    default: return true;
  }
}

}  // namespace tf::check
