// Every message of the checker in the interface's language, in one place.

#include <QCoreApplication>

#include "check/checker.h"

namespace tf::check {

namespace {

// Characters that take two columns in a terminal or a fixed-width font (CJK and full-width).
bool isWide(char16_t c) {
  // A high surrogate counts as wide, so a character outside the basic plane takes two columns;
  // excerpt skips its low surrogate.
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || QChar::isHighSurrogate(c);
}

// An argument past the end gives a null string, so a message with fewer arguments than it names
// prints an empty place instead of failing.
QString arg(const Problem& p, int i) { return i < p.args.size() ? p.args[i] : QString(); }

// What belongs where the parser stopped, in the user's words.
QString expectedShown(const QString& expected) {
  // The parser's spellings for what it expected: "name", "integer", and the pairs "] ," and "} ,".
  // Anything else is a token and is shown quoted.
  if (expected == QLatin1String("name")) return QCoreApplication::translate("Checker", "名字");
  if (expected == QLatin1String("integer")) return QCoreApplication::translate("Checker", "整数");
  if (expected == QLatin1String("] ,"))
    return QCoreApplication::translate("Checker", "「]」或「,」");
  if (expected == QLatin1String("} ,"))
    return QCoreApplication::translate("Checker", "「}」或「,」");
  // a token, quoted as the messages quote code
  return QCoreApplication::translate("Checker", "「%1」").arg(expected);
}

// What a line will do to the pack's recipes (the kinds of the effect analysis); empty for
// other kinds.
QString describeEffect(const Problem& p) {
  const QString& k = p.kind;
  // The first argument "may" turns the effect messages into their hedged wording; any other value
  // is the certain one.
  const bool may = arg(p, 0) == QLatin1String("may");
  if (k == QLatin1String("removes")) {
    // args: will|may, the count, every recipe's name; at most ten are named.
    constexpr int kNamed = 10;
    // The recipe names start at the third argument. With 12 names, the first ten are joined and
    // "，另有 2 个" is appended.
    const QStringList names = p.args.mid(2);
    QString listed = names.mid(0, kNamed).join(QCoreApplication::translate("Checker", "、"));
    if (names.size() > kNamed)
      listed = QCoreApplication::translate("Checker", "%1，另有 %2 个")
                   .arg(listed)
                   .arg(names.size() - kNamed);
    // A certain count goes through removesRecipes for its plural form and its zero wording; an
    // uncertain one prints the argument as given.
    const QString count =
        may ? QCoreApplication::translate("Checker", "可能删除 %1 个配方").arg(arg(p, 1))
            : removesRecipes(arg(p, 1).toInt());
    return listed.isEmpty() ? count
                            : QCoreApplication::translate("Checker", "%1：%2").arg(count, listed);
  }
  if (k == QLatin1String("removes-nothing")) {
    // The hint tells why nothing matches: "sizes" (the pack's shaped recipe sizes in arg 1), "has"
    // (what the pack's recipe is, in arg 1) or "short-row".
    const QString hint = arg(p, 0);
    if (hint == QLatin1String("sizes"))
      return QCoreApplication::translate(
                 "Checker",
                 "不会删除任何配方：整合包里这个物品的有序配方是 %1 大小，行数和列数要完全一样")
          .arg(arg(p, 1));
    if (hint == QLatin1String("has"))
      return QCoreApplication::translate("Checker", "不会删除任何配方：整合包里这个物品的配方是 %1")
          .arg(arg(p, 1));
    if (hint == QLatin1String("short-row"))
      return QCoreApplication::translate(
          "Checker", "不会删除任何配方：有一行比最长的一行短，游戏会在这里出错");
    // With no hint, or an unknown one, the plain "removes nothing" wording is used.
    return removesRecipes(0);
  }
  if (k == QLatin1String("recipe-conflict")) {
    // Arg 1 is the other recipe's name, and args 2 and 3 are its file and line. When a file is
    // given, the name (or "another recipe" when it is empty) is followed by file and line.
    QString other = arg(p, 1);
    if (!arg(p, 2).isEmpty())
      other =
          QCoreApplication::translate("Checker", "%1（%2 第 %3 行）")
              .arg(other.isEmpty() ? QCoreApplication::translate("Checker", "另一个配方") : other,
                   arg(p, 2), arg(p, 3));
    return may ? QCoreApplication::translate("Checker",
                                             "可能与 %1 用同一个摆法：其中一个可能永远合成不出来")
                     .arg(other)
               : QCoreApplication::translate("Checker",
                                             "与 %1 用同一个摆法：其中一个永远合成不出来")
                     .arg(other);
  }
  if (k == QLatin1String("duplicate-recipe-name")) {
    // An empty file argument means the name was already taken by a recipe in the pack rather than
    // one in a script.
    const QString where =
        arg(p, 1).isEmpty() ? QCoreApplication::translate("Checker", "整合包里已经有这个名字的配方")
                            : QCoreApplication::translate("Checker", "%1 第 %2 行已经用过")
                                  .arg(arg(p, 1), arg(p, 2));
    return QCoreApplication::translate(
               "Checker",
               "配方名「%1」重复（%2）：游戏会把它改成一串哈希名，removeByRecipeName "
               "只能找到第一个")
        .arg(arg(p, 0), where);
  }
  if (k == QLatin1String("recipe-replaced"))
    return QCoreApplication::translate(
               "Checker", "无尽工作台配方名「%1」在 %2 第 %3 行已经用过：前一个配方会被悄悄替换掉")
        .arg(arg(p, 0), arg(p, 1), arg(p, 2));
  if (k == QLatin1String("recipe-name-without-mod"))
    return QCoreApplication::translate(
               "Checker",
               "removeByRecipeName(\"%1\") 找不到任何配方：名字要带模组 id，如 minecraft:%1")
        .arg(arg(p, 0));
  if (k == QLatin1String("ore-as-output"))
    return QCoreApplication::translate("Checker", "矿物词典 <ore:%1> 不能作为配方的产物")
        .arg(arg(p, 0));
  if (k == QLatin1String("pack-conflict"))
    return may ? QCoreApplication::translate(
                     "RecipePairs",
                     "整合包里的配方 %1 和 %2 可能用同一个摆法：其中一个可能永远合成不出来")
                     .arg(arg(p, 1), arg(p, 2))
               : QCoreApplication::translate(
                     "RecipePairs", "整合包里的配方 %1 和 %2 用同一个摆法：其中一个永远合成不出来")
                     .arg(arg(p, 1), arg(p, 2));
  if (k == QLatin1String("game-reported"))
    return QCoreApplication::translate("Checker", "上次启动时游戏报告：%1").arg(arg(p, 0));
  // Only the bounds named below get their own wording; "steps" or any other bound falls to the
  // last, general message.
  if (k == QLatin1String("not-followed")) {
    // args: the bound reached (steps, memory, passes, depth, members, loops, grids), then its
    // number when the message names it
    const QString what = arg(p, 0);
    if (what == QLatin1String("memory"))
      return QCoreApplication::translate(
          "Checker", "这里的值太大，超出了预告能用的内存：用到它的配方调用没有预告");
    if (what == QLatin1String("passes"))
      return QCoreApplication::translate("Checker", "这个循环的次数太多，里面的配方调用没有预告");
    if (what == QLatin1String("depth"))
      return QCoreApplication::translate("Checker", "数组嵌套得太深，用到它的配方调用没有预告");
    if (what == QLatin1String("members"))
      return QCoreApplication::translate(
                 "Checker", "一串成员访问（.名字 接 .名字）超过 %1 个，用到它的配方调用没有预告")
          .arg(arg(p, 1));
    if (what == QLatin1String("loops"))
      return QCoreApplication::translate("Checker",
                                         "循环和语句块嵌套得太深，里面的配方调用没有预告");
    if (what == QLatin1String("grids"))
      return QCoreApplication::translate("Checker",
                                         "新配方太多：从这一行起，新配方的摆法冲突没有预告");
    return QCoreApplication::translate("Checker",
                                       "这个文件要算的太多：从这里起，还要运行的配方调用没有预告");
  }
  // Empty tells words that the kind is not an effect kind, so it falls back to its raw form.
  return QString();
}

}  // namespace

QString removesRecipes(int count) {
  // Zero or a negative count gets the "removes nothing" wording. A positive count goes through
  // translate's %n, so a translation can pick its plural form from the count.
  if (count <= 0) return QCoreApplication::translate("Checker", "不会删除任何配方");
  return QCoreApplication::translate("Checker", "将删除 %n 个配方", nullptr, count);
}

namespace {

// ". Did you mean a, b?" after a message, or nothing without names.
QString didYouMean(const QStringList& names) {
  // With no suggestions nothing is appended, so the message ends as it is.
  if (names.isEmpty()) return QString();
  return QCoreApplication::translate("Checker", "。是不是 %1？")
      .arg(names.join(QCoreApplication::translate("Checker", "、")));
}

// What the game does once it has reported a member nothing has (args[at]: the shape).
QString shapeWords(const Problem& p, int at) {
  // The shape says what the game does after the failure: "none" means the file never loads, "stop"
  // means the file stops at this line, and "skip" means the statement is skipped. A "set" use (arg
  // 2) also reads as skipped; anything else means null takes the value's place.
  const QString shape = arg(p, at);
  if (shape == QLatin1String("none"))
    return QCoreApplication::translate(
        "Checker", "游戏载入不了这个文件（VerifyError），文件里的任何一行都不会运行");
  if (shape == QLatin1String("stop"))
    return QCoreApplication::translate("Checker",
                                       "游戏运行到这一行时出错（NullPointerException），"
                                       "这个文件前面的行照常运行，从这一行起都不会运行");
  if (shape == QLatin1String("skip") || arg(p, 2) == QLatin1String("set"))
    return QCoreApplication::translate("Checker", "游戏会报错并跳过这一句");
  return QCoreApplication::translate("Checker", "游戏会报错，在这里用 null 代替");
}

// What the game's compiler will say of a line, with the pack's script API (check/typecheck.h);
// empty for other kinds.
QString describeApiFinding(const Problem& p) {
  const QString& k = p.kind;
  // unknown-static takes this member form only with more than three arguments. With three or fewer
  // it is the "no variable and no static member" finding handled further down.
  if (k == QLatin1String("unknown-member") ||
      (k == QLatin1String("unknown-static") && p.args.size() > 3) ||
      k == QLatin1String("unknown-in-package")) {
    // args: the type (or package), the member, how it is used (call, get, set), what the game
    // then does (shape), then the names meant most likely
    QString head;
    if (k == QLatin1String("unknown-member"))
      head = QCoreApplication::translate("Checker", "%1 没有成员「%2」").arg(arg(p, 0), arg(p, 1));
    else if (k == QLatin1String("unknown-static"))
      head =
          QCoreApplication::translate("Checker", "%1 没有静态成员「%2」").arg(arg(p, 0), arg(p, 1));
    else if (arg(p, 0) == QLatin1String("mods"))
      head = QCoreApplication::translate("Checker", "整合包里没有模组提供 mods.%1").arg(arg(p, 1));
    else
      head = QCoreApplication::translate("Checker", "包 %1 里没有「%2」").arg(arg(p, 0), arg(p, 1));
    // The shape is arg 3 and the suggestions start at arg 4. A warning (the member might come from
    // an add-on) adds the "unless an add-on adds it" clause before the suggestions.
    QString text = QCoreApplication::translate("Checker", "%1：%2").arg(head, shapeWords(p, 3));
    if (p.severity == Severity::Warning)
      text += QCoreApplication::translate("Checker", "（除非整合包里的某个附属模组添加了它）");
    return text + didYouMean(p.args.mid(4));
  }
  if (k == QLatin1String("package-as-value") || k == QLatin1String("type-as-value")) {
    // args: the name as written, get or call
    const bool package = k == QLatin1String("package-as-value");
    // A package used as a call gets its own wording. Any other use gets the value wording, package
    // or type.
    if (arg(p, 1) == QLatin1String("call"))
      return QCoreApplication::translate("Checker",
                                         "「%1」是包，不能调用：游戏会报错，这个调用什么也不做")
          .arg(arg(p, 0));
    return (package ? QCoreApplication::translate(
                          "Checker", "「%1」是包，不是值：游戏会报错，在这里用 null 代替")
                    : QCoreApplication::translate(
                          "Checker", "「%1」是类型，不是值：游戏会报错，在这里用 null 代替"))
        .arg(arg(p, 0));
  }
  if (k == QLatin1String("unknown-static"))
    // args: the type expected there, the name
    return QCoreApplication::translate("Checker",
                                       "没有叫「%2」的变量，%1 也没有这个静态成员：游戏找不到它，"
                                       "会报错并用 null 代替")
        .arg(arg(p, 0), arg(p, 1));
  if (k == QLatin1String("no-overload")) {
    // args: the method, the argument types, then the first overloads as the game lists them,
    // and "+N" when N more are not listed
    QStringList forms = p.args.mid(2);
    // A last form "+12" means twelve overloads are left unlisted. It is shown as "还有 12 种", with
    // %L grouping the digits by locale.
    if (!forms.isEmpty() && forms.back().startsWith(u'+'))
      forms.back() = QCoreApplication::translate("Checker", "还有 %L1 种")
                         .arg(QStringView(forms.back()).sliced(1).toLongLong());
    return QCoreApplication::translate(
               "Checker",
               "%1 没有一种写法接受这些参数（%2）：游戏会报错并跳过这一句。可用的写法：%3")
        .arg(arg(p, 0), arg(p, 1), forms.join(QCoreApplication::translate("Checker", "；")));
  }
  if (k == QLatin1String("cannot-cast")) {
    // args: from, to, where (recipe, shapeless or nothing)
    const QString where = arg(p, 2);
    // The place of the cast decides the outcome: a shapeless recipe is rejected, and a shaped
    // recipe's slot is left empty.
    if (where == QLatin1String("shapeless"))
      return QCoreApplication::translate(
                 "Checker", "不能把 %1 当作 %2：游戏会报错，这里变成 null，这个无序配方会被拒绝")
          .arg(arg(p, 0), arg(p, 1));
    if (where == QLatin1String("recipe"))
      return QCoreApplication::translate(
                 "Checker", "不能把 %1 当作 %2：游戏会报错，这里变成 null，配方的这一格是空的")
          .arg(arg(p, 0), arg(p, 1));
    return QCoreApplication::translate("Checker", "不能把 %1 当作 %2：游戏会报错，这里变成 null")
        .arg(arg(p, 0), arg(p, 1));
  }
  if (k == QLatin1String("missing-cast"))
    // args: the variable, its declared type, the value's type
    return QCoreApplication::translate(
               "Checker",
               "「%1」声明为 %2，值却是 "
               "%3：游戏不转换声明的值，这个文件载入失败（VerifyError），文件里的"
               "任何一行都不会运行")
        .arg(arg(p, 0), arg(p, 1), arg(p, 2));
  // With three or more arguments the finding comes from the API check (an import or a type). With
  // fewer it is the parser's "type expected" finding, worded further down.
  if (k == QLatin1String("unknown-type") && p.args.size() >= 3) {
    // args: the name, the first segment nothing has (imports), import or type
    // (imports:) "mod" when the missing segment is a mod's package, then the names meant
    if (arg(p, 2) == QLatin1String("import") && arg(p, 3) == QLatin1String("mod"))
      return QCoreApplication::translate(
                 "Checker",
                 "导入的 %1 不存在：整合包里没有模组提供 mods.%2（没装这个模组？），游戏会报错，"
                 "用到它的地方都会出错")
                 .arg(arg(p, 0), arg(p, 1)) +
             didYouMean(p.args.mid(4));
    if (arg(p, 2) == QLatin1String("import"))
      return QCoreApplication::translate("Checker",
                                         "导入的 %1 不存在：游戏里没有「%2」，用到它的地方都会出错")
                 .arg(arg(p, 0), arg(p, 1)) +
             didYouMean(p.args.mid(4));
    return QCoreApplication::translate("Checker", "游戏里没有类型「%1」：少了 import，还是拼错了？")
        .arg(arg(p, 0));
  }
  // The TableCrafting tier case has to be tested before the general not-a-number message, since
  // both share the kind.
  if (k == QLatin1String("not-a-number") && arg(p, 2) == QLatin1String("tier"))
    return QCoreApplication::translate("Checker",
                                       "「%1」不是数字，这里要的是 %2：TableCrafting "
                                       "的第一个参数是等级（0 到 "
                                       "4），不是名字。游戏运行到这一行时出错，这个文件余下的部分"
                                       "都不会运行")
        .arg(arg(p, 0), arg(p, 1));
  if (k == QLatin1String("not-a-number"))
    return QCoreApplication::translate("Checker",
                                       "「%1」不是数字，这里要的是 "
                                       "%2：游戏运行到这一行时出错，这个文件余下的部分都不会运行")
        .arg(arg(p, 0), arg(p, 1));
  if (k == QLatin1String("null-ingredient")) {
    const QString what = arg(p, 0);
    if (what == QLatin1String("removed"))
      return QCoreApplication::translate("Checker",
                                         "要删除的是 null：游戏运行时会出错，什么也不删除");
    if (what == QLatin1String("smelted"))
      return QCoreApplication::translate("Checker",
                                         "熔炉配方的原料是 null：游戏运行时会拒绝这个配方");
    // Any other ingredient role is treated as a shapeless recipe's.
    return QCoreApplication::translate(
        "Checker", "无序配方的原料里有 null：游戏运行时会拒绝这个配方，日志里不写行号");
  }
  return QString();
}

// The kinds are tried in this order: the API findings first, then the parser and lexer kinds and
// the compiler's, then the effect kinds; an unknown kind falls back to its raw kind and arguments.
QString words(const Problem& p) {
  const QString& k = p.kind;
  // Empty means the kind is not an API finding, so the chain below goes on.
  if (const QString api = describeApiFinding(p); !api.isEmpty()) return api;
  if (k == QLatin1String("missing-value-between-commas"))
    return QCoreApplication::translate("Checker", "两个逗号之间少了一个值");
  if (k == QLatin1String("missing-value-before-comma"))
    return QCoreApplication::translate("Checker", "逗号前面少了一个值");
  if (k == QLatin1String("missing-count"))
    return QCoreApplication::translate("Checker", "「*」后面少了数量");
  if (k == QLatin1String("trailing-comma-in-call"))
    return QCoreApplication::translate("Checker",
                                       "最后一个逗号后面少了一个值（调用的括号里不能以逗号结尾）");
  if (k == QLatin1String("missing-value-before"))
    return QCoreApplication::translate("Checker", "「%1」前面少了一个值").arg(arg(p, 0));
  if (k == QLatin1String("member-expected"))
    return QCoreApplication::translate("Checker", "「.」后面应当是名字，却是「%1」").arg(arg(p, 0));
  if (k == QLatin1String("extra-semicolon"))
    return QCoreApplication::translate("Checker", "多了一个「;」，这里没有语句");
  if (k == QLatin1String("import-after-statement"))
    return QCoreApplication::translate("Checker", "import 只能写在文件开头、所有语句之前");
  if (k == QLatin1String("invalid-expression"))
    return QCoreApplication::translate("Checker", "这里应当是一个值，却是「%1」").arg(arg(p, 0));
  if (k == QLatin1String("expected"))
    return QCoreApplication::translate("Checker", "这里应当是%1，却是「%2」")
        .arg(expectedShown(arg(p, 0)), arg(p, 1));
  if (k == QLatin1String("expected-at-end"))
    return QCoreApplication::translate("Checker", "这里应当是%1，文件却已结束")
        .arg(expectedShown(arg(p, 0)));
  if (k == QLatin1String("quote-in-string"))
    return QCoreApplication::translate("Checker",
                                       "字符串在「%1」前面就结束了：字符串里的引号要写成 \\\"")
        .arg(arg(p, 0));
  if (k == QLatin1String("minus-joined-to-number"))
    return QCoreApplication::translate("Checker", "「%1」被读成了一个负数：减号和数字之间要加空格")
        .arg(arg(p, 0));
  if (k == QLatin1String("unexpected-end"))
    return QCoreApplication::translate("Checker", "文件在这里意外结束，后面还少内容");
  // Reached only by unknown-type with fewer than three arguments, since longer ones returned
  // above.
  if (k == QLatin1String("unknown-type"))
    return QCoreApplication::translate("Checker", "这里应当是类型名，却是「%1」").arg(arg(p, 0));
  if (k == QLatin1String("global-needs-name"))
    return QCoreApplication::translate("Checker", "global/static 后面少了名字");
  if (k == QLatin1String("global-needs-value"))
    return QCoreApplication::translate("Checker", "global/static 变量必须用「=」赋初值");
  if (k == QLatin1String("variable-as-default"))
    return QCoreApplication::translate("Checker", "函数参数的默认值不能是变量");
  if (k == QLatin1String("missing-default"))
    return QCoreApplication::translate("Checker", "参数「%1」也要有默认值：前面的参数已有默认值")
        .arg(arg(p, 0));
  if (k == QLatin1String("too-deep"))
    return QCoreApplication::translate("Checker", "括号或语句嵌套超过 %1 层，太深了")
        .arg(arg(p, 0));
  if (k == QLatin1String("bad-number"))
    return QCoreApplication::translate("Checker", "数字「%1」写法不对或超出范围").arg(arg(p, 0));
  if (k == QLatin1String("byte-order-mark"))
    return QCoreApplication::translate(
        "Checker", "文件开头有 BOM（字节顺序标记），游戏读不了：请存成不带 BOM 的 UTF-8");
  if (k == QLatin1String("odd-space"))
    return QCoreApplication::translate("Checker", "这里有一个特殊空格（%1），要换成普通空格")
        .arg(arg(p, 0));
  if (k == QLatin1String("non-ascii-in-id"))
    return QCoreApplication::translate("Checker", "尖括号里的 id 不能有中文或全角字符「%1」")
        .arg(arg(p, 0));
  if (k == QLatin1String("non-ascii"))
    return QCoreApplication::translate("Checker",
                                       "「%1」是中文或全角字符：字符串和注释以外只能用英文半角字符")
        .arg(arg(p, 0));
  if (k == QLatin1String("control-character"))
    return QCoreApplication::translate("Checker", "这里有一个看不见的控制字符（%1）")
        .arg(arg(p, 0));
  // One argument is just the code point. With two, the visible character comes first and the code
  // point follows in brackets.
  if (k == QLatin1String("odd-character") || k == QLatin1String("odd-character-in-id")) {
    // args: the code point, then the character when it can be seen
    const QString named =
        p.args.size() > 1
            ? QCoreApplication::translate("Checker", "「%1」（%2）").arg(arg(p, 1), arg(p, 0))
            : arg(p, 0);
    if (k == QLatin1String("odd-character-in-id"))
      return QCoreApplication::translate("Checker", "尖括号里的 id 不能有字符 %1").arg(named);
    return QCoreApplication::translate("Checker",
                                       "这里不能有字符 %1：字符串和注释以外只能用英文半角字符")
        .arg(named);
  }
  if (k == QLatin1String("not-utf8-here"))
    return QCoreApplication::translate("Checker", "这个文件在这里不是 UTF-8 编码（也许是 GBK）");
  if (k == QLatin1String("zenutils-syntax"))
    return QCoreApplication::translate(
               "Checker",
               "「%1」是 ZenUtils 的写法：游戏没装 ZenUtils 时读不了（装了就按 ZenUtils 检查）")
        .arg(arg(p, 0));
  if (k == QLatin1String("unexpected-template-end"))
    return QCoreApplication::translate("Checker",
                                       "模板字符串在这里结束了，「${」里的表达式还没写完");
  if (k == QLatin1String("expected-at-template-end"))
    return QCoreApplication::translate("Checker", "这里应当是%1，模板字符串却已结束")
        .arg(expectedShown(arg(p, 0)));
  if (k == QLatin1String("quote-in-template"))
    return QCoreApplication::translate("Checker",
                                       "ZenUtils 把模板字符串里的「%1」（第 %2 "
                                       "行）读成字符串的开头，它在模板结束前没有收尾："
                                       "模板的文字里不能有落单的引号")
        .arg(arg(p, 0), arg(p, 1));
  if (k == QLatin1String("zenutils-import"))
    return QCoreApplication::translate("Checker",
                                       "「%1」是 ZenUtils 提供的包：游戏没装 ZenUtils 时找不到它")
        .arg(arg(p, 0));
  if (k == QLatin1String("zenutils-preprocessor"))
    return QCoreApplication::translate(
               "Checker", "「%1」是 ZenUtils 的预处理指令：游戏没装 ZenUtils 时不理会它")
        .arg(arg(p, 0));
  if (k == QLatin1String("unterminated-template"))
    return QCoreApplication::translate("Checker",
                                       "第 %1 行开始的模板字符串没有结束：少了收尾的「`」")
        .arg(arg(p, 0));
  if (k == QLatin1String("bad-template-escape"))
    return QCoreApplication::translate("Checker",
                                       "模板字符串里的「\\%1」不是有效的转义（可用 \\\\ \\` \\$ "
                                       "\\b \\f \\n \\r \\t \\uXXXX）")
        .arg(arg(p, 0));
  if (k == QLatin1String("duplicate-member"))
    return QCoreApplication::translate("Checker", "zenClass 里「%1」定义了两次，游戏读不下去")
        .arg(arg(p, 0));
  if (k == QLatin1String("duplicate-method"))
    return QCoreApplication::translate("Checker",
                                       "zenClass 里有两个参数类型相同的方法「%1」，游戏会停止加载")
        .arg(arg(p, 0));
  if (k == QLatin1String("duplicate-constructor"))
    return QCoreApplication::translate(
               "Checker", "zenClass 里有两个参数类型相同的构造函数「%1」，游戏会停止加载")
        .arg(arg(p, 0));
  if (k == QLatin1String("void-field"))
    return QCoreApplication::translate("Checker",
                                       "zenClass 的字段「%1」不能是 void 类型，游戏会停止加载")
        .arg(arg(p, 0));
  // A name that a function's wall hides is worded first. Otherwise a warning (a lone file, where
  // an earlier script may declare a global) gets the "unless an earlier script" wording, and an
  // error gets the certain wording. Suggestions start at arg 2.
  if (k == QLatin1String("undefined-name"))
    // args: the name, "in-function" when a function's wall hides it, then the names meant
    return (arg(p, 1) == QLatin1String("in-function")
                ? QCoreApplication::translate(
                      "Checker",
                      "函数里看不到脚本顶层的「%1」：游戏找不到它，"
                      "在这里用 null 代替（要在函数里用，请写成 static 或 global）")
                      .arg(arg(p, 0))
            : p.severity == Severity::Warning
                ? QCoreApplication::translate(
                      "Checker",
                      "这个文件里没有定义「%1」：除非更早加载的脚本把它定义成 "
                      "global，游戏找不到它，会用 null 代替")
                      .arg(arg(p, 0))
                : QCoreApplication::translate("Checker",
                                              "没有定义「%1」：游戏找不到它，会用 null 代替"
                                              "（别的文件的 var 只在那个文件里有效）")
                      .arg(arg(p, 0))) +
           didYouMean(p.args.mid(2));
  if (k == QLatin1String("val-changed"))
    return QCoreApplication::translate(
               "Checker", "「%1」是 val（或 for 循环的变量），不能再赋值：游戏会跳过这一句")
        .arg(arg(p, 0));
  // With a line argument the name is a second declaration in this file, and the line points to the
  // first. Without one, a script loaded earlier already declared the global.
  if (k == QLatin1String("defined-twice"))
    return p.args.size() > 1 ? QCoreApplication::translate(
                                   "Checker", "「%1」在这里已经定义过了（第 %2 行）：游戏会报错")
                                   .arg(arg(p, 0), arg(p, 1))
                             : QCoreApplication::translate(
                                   "Checker", "更早加载的脚本已经定义了 global「%1」：游戏会报错")
                                   .arg(arg(p, 0));
  if (k == QLatin1String("not-assignable")) {
    // The first argument names what was assigned (parameter, function or type) and the second
    // names it. Any other kind of target gets the general "not a variable" wording.
    const QString what = arg(p, 0);
    if (what == QLatin1String("parameter"))
      return QCoreApplication::translate("Checker",
                                         "不能给函数的参数「%1」赋值：游戏会报错并跳过这一句")
          .arg(arg(p, 1));
    if (what == QLatin1String("function"))
      return QCoreApplication::translate("Checker", "不能给函数「%1」赋值：游戏会报错并跳过这一句")
          .arg(arg(p, 1));
    if (what == QLatin1String("type"))
      return QCoreApplication::translate("Checker", "不能给类型「%1」赋值：游戏会报错并跳过这一句")
          .arg(arg(p, 1));
    return QCoreApplication::translate("Checker",
                                       "「%1」不是变量，不能赋值：游戏会报错并跳过这一句")
        .arg(arg(p, 1));
  }
  // Arg 1 "empty" means the file compiled but declares nothing an import reaches; anything else
  // means the game had not compiled that file before this one.
  if (k == QLatin1String("import-script"))
    return (arg(p, 1) == QLatin1String("empty")
                ? QCoreApplication::translate("Checker",
                                              "脚本文件「%1」没有定义函数、static、global 或 "
                                              "zenClass，导入不到它：游戏会报错")
                : QCoreApplication::translate("Checker",
                                              "游戏在这个文件之前没有编译脚本文件「%1」（它加载得"
                                              "更晚，或者游戏不运行它），导入不到它：游戏会报错"))
        .arg(arg(p, 0));
  if (k == QLatin1String("invalid-character"))
    return QCoreApplication::translate("Checker", "这里不能有字符「%1」").arg(arg(p, 0));
  if (k == QLatin1String("bad-escape"))
    return QCoreApplication::translate(
               "Checker",
               "字符串里的「\\%1」不是有效的转义（可用 \\\" \\' \\\\ \\/ \\b \\f \\n \\r \\t "
               "\\uXXXX）")
        .arg(arg(p, 0));
  if (k == QLatin1String("unterminated-string"))
    return QCoreApplication::translate("Checker", "第 %1 行开始的字符串没有结束：少了收尾的引号")
        .arg(arg(p, 0));
  if (k == QLatin1String("unterminated-comment"))
    return QCoreApplication::translate("Checker", "第 %1 行开始的注释「/*」没有结束：少了「*/」")
        .arg(arg(p, 0));
  if (k == QLatin1String("unterminated-bracket"))
    return QCoreApplication::translate("Checker", "第 %1 行的「<」没有对应的「>」").arg(arg(p, 0));
  if (k == QLatin1String("empty-id"))
    return QCoreApplication::translate("Checker", "尖括号里的 id 是空的");
  if (k == QLatin1String("unknown-id")) {
    // args: the id, then the closest known ids (at most three are named), worded as the id
    // boxes word it
    if (p.args.size() > 1)
      return QCoreApplication::translate("Checker", "整合包里没有 %1，是不是 %2？")
          .arg(arg(p, 0), p.args.mid(1, 3).join(QCoreApplication::translate("Checker", "、")));
    return QCoreApplication::translate("Checker", "整合包里没有 %1").arg(arg(p, 0));
  }
  if (k == QLatin1String("not-utf8"))
    return QCoreApplication::translate(
               "Checker", "文件不是有效的 UTF-8 编码（从第 %1 行起），游戏会把它读成乱码")
        .arg(arg(p, 0));
  // The effect kinds are tried last, after every finding kind.
  if (const QString effect = describeEffect(p); !effect.isEmpty()) return effect;
  // A kind this version does not word (for example from a newer id lookup).
  return p.args.isEmpty() ? k : QStringLiteral("%1: %2").arg(k, p.args.join(QStringLiteral(", ")));
}

}  // namespace

QString describeWhat(const Problem& p) {
  // One problem is one line wherever it is shown: a line break in a quoted token (a string
  // that spans lines) or an id is shown as ⏎.
  QString text = words(p);
  // CRLF is replaced first, so one line break becomes one ⏎ rather than two.
  text.replace(QLatin1String("\r\n"), QStringLiteral("⏎"));
  // Also covers the other line and paragraph separators that could break the shown line.
  for (const char16_t c : {u'\n', u'\r', u'\u2028', u'\u2029', u'\u0085', u'\v', u'\f'})
    text.replace(QChar(c), QStringLiteral("⏎"));
  return text;
}

QString describe(const Problem& p) {
  // Line and column come from the problem itself; the text after them is describeWhat's single
  // line.
  return QCoreApplication::translate("Checker", "第 %1 行第 %2 列：%3")
      .arg(p.line)
      .arg(p.column)
      .arg(describeWhat(p));
}

// Returns two lines: the source line (cut to fit) and, under it, a marker that puts carets under
// the problem.
QString excerpt(const Problem& p, QStringView text) {
  // The line that holds the problem's offset (its end when the offset lies past the text).
  const qsizetype at = std::clamp<qsizetype>(p.offset, 0, text.size());
  // With no earlier newline, lastIndexOf gives -1, so the line starts at 0.
  const qsizetype start = at == 0 ? 0 : text.lastIndexOf(u'\n', at - 1) + 1;
  qsizetype end = text.indexOf(u'\n', at);
  if (end < 0) end = text.size();
  QStringView line = text.sliced(start, end - start);
  // The CR of a CRLF line ending is dropped so it is neither shown nor counted.
  if (line.endsWith(u'\r')) line.chop(1);
  qsizetype column = at - start;

  // A long line is cut around the place.
  constexpr qsizetype kBefore = 60, kAfter = 60;
  QString prefix, suffix;
  // Keeps 60 characters before the place. With column 100 the line starts at column 40, the column
  // becomes 60, and "…" is put in front.
  if (column > kBefore) {
    line = line.sliced(column - kBefore);
    column = kBefore;
    prefix = QStringLiteral("…");
  }
  // Keeps at most 60 characters after the place, with "…" behind when more are cut.
  if (line.size() > column + kAfter) {
    line = line.first(column + kAfter);
    suffix = QStringLiteral("…");
  }

  // A single space under the leading "…" keeps the marker lined up with the cut line.
  QString marker = prefix.isEmpty() ? QString() : QStringLiteral(" ");
  // Tabs are copied so the carets line up whatever the tab width. A wide character takes two
  // spaces, and a low surrogate adds nothing because its high surrogate already did.
  for (qsizetype i = 0; i < column && i < line.size(); ++i) {
    const QChar c = line[i];
    if (c == u'\t')
      marker += u'\t';
    else if (c.isLowSurrogate())
      continue;
    else if (isWide(c.unicode()))
      marker += QStringLiteral("  ");
    else
      marker += u' ';
  }
  // At least one caret, and no more than reach the end of the line. For example, length 0 gives
  // one caret, and length 20 with three characters left gives three.
  const qsizetype width =
      std::clamp<qsizetype>(p.length, 1, std::max<qsizetype>(1, line.size() - column));
  marker += QString(width, u'^');
  // The "…" markers are put back around the cut line, so the caret line's leading space matches
  // the prefix.
  return prefix + line.toString() + suffix + u'\n' + marker;
}

}  // namespace tf::check
