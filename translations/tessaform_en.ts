<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutWindow</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source><byte value="xd" />
<byte value="xd" />
<byte value="xd" />
<byte value="xd" />
<byte value="xd" />
Tessaform，版本号：1.0.1.4<byte value="xd" />
<byte value="xd" />
<byte value="xd" />
</source>
        <translation><byte value="xd" />
<byte value="xd" />
<byte value="xd" />
<byte value="xd" />
<byte value="xd" />
Tessaform, version 1.0.1.4<byte value="xd" />
<byte value="xd" />
<byte value="xd" />
</translation>
    </message>
</context>
<context>
    <name>Ae2Window</name>
    <message>
        <source>石英磨具删除配方</source>
        <translation>Remove grindstone</translation>
    </message>
    <message>
        <source>增加压印器配方</source>
        <translation>Add inscriber recipe</translation>
    </message>
    <message>
        <source>合成→</source>
        <translation>Makes →</translation>
    </message>
    <message>
        <source>删除压印器配方</source>
        <translation>Remove inscriber</translation>
    </message>
    <message>
        <source>物品id</source>
        <translation>Item id</translation>
    </message>
    <message>
        <source>完成并导出为zs文件</source>
        <translation>Finish and export as a .zs file</translation>
    </message>
</context>
<context>
    <name>BatchImportWindow</name>
    <message>
        <source>列表没有写入：%1<byte value="xd" />
%2</source>
        <translation>The list was not written: %1<byte value="xd" />
%2</translation>
    </message>
    <message>
        <source>写入完毕！</source>
        <translation>Stored!</translation>
    </message>
    <message>
        <source>批量导入物品或方块id</source>
        <translation>Batch import item or block ids</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>Store</translation>
    </message>
    <message>
        <source>批量导入可以让你免受一行一行复制的痛苦！（每行一个）</source>
        <translation>Batch import spares you copying ids one by one! (one per line)</translation>
    </message>
</context>
<context>
    <name>BatchRows</name>
    <message numerus="yes">
        <source>列表里有 %n 个空行，跳过了，没有写入</source>
        <translation>
            <numerusform>%n empty line of the list was skipped: nothing was written for it</numerusform>
            <numerusform>%n empty lines of the list were skipped: nothing was written for them</numerusform>
        </translation>
    </message>
    <message>
        <source>临时文件已被另一个程序修改……</source>
        <translation>Another program changed the temporary file…</translation>
    </message>
    <message>
        <source>本程序上次存入或读取的列表有 %1 个id，文件中现在的列表有 %2 个id。<byte value="xd" />
要用文件中现在的列表写入吗？</source>
        <translation>The list this program last stored or read has %1 ids; the list in the file now has %2 ids.<byte value="xd" />
Write using the list that is in the file now?</translation>
    </message>
    <message>
        <source>使用文件中的列表</source>
        <translation>Use the file's list</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Checker</name>
    <message>
        <source>。是不是 %1？</source>
        <translation>. Did you mean %1?</translation>
    </message>
    <message>
        <source>游戏载入不了这个文件（VerifyError），文件里的任何一行都不会运行</source>
        <translation>the game cannot load this file (VerifyError) and runs none of its lines</translation>
    </message>
    <message>
        <source>游戏运行到这一行时出错（NullPointerException），这个文件前面的行照常运行，从这一行起都不会运行</source>
        <translation>the game fails when it runs this line (NullPointerException): the file's lines before it run, this one and the rest do not</translation>
    </message>
    <message>
        <source>游戏会报错并跳过这一句</source>
        <translation>the game reports an error and skips this statement</translation>
    </message>
    <message>
        <source>游戏会报错，在这里用 null 代替</source>
        <translation>the game reports an error and uses null here</translation>
    </message>
    <message>
        <source>%1 没有成员「%2」</source>
        <translation>%1 has no member '%2'</translation>
    </message>
    <message>
        <source>%1 没有静态成员「%2」</source>
        <translation>%1 has no static member '%2'</translation>
    </message>
    <message>
        <source>整合包里没有模组提供 mods.%1</source>
        <translation>no mod of the pack provides mods.%1</translation>
    </message>
    <message>
        <source>包 %1 里没有「%2」</source>
        <translation>the package %1 has no '%2'</translation>
    </message>
    <message>
        <source>「%1」是包，不能调用：游戏会报错，这个调用什么也不做</source>
        <translation>'%1' is a package and cannot be called: the game reports an error and the call does nothing</translation>
    </message>
    <message>
        <source>「%1」是包，不是值：游戏会报错，在这里用 null 代替</source>
        <translation>'%1' is a package, not a value: the game reports an error and uses null here</translation>
    </message>
    <message>
        <source>「%1」是类型，不是值：游戏会报错，在这里用 null 代替</source>
        <translation>'%1' is a type, not a value: the game reports an error and uses null here</translation>
    </message>
    <message>
        <source>导入的 %1 不存在：整合包里没有模组提供 mods.%2（没装这个模组？），游戏会报错，用到它的地方都会出错</source>
        <translation>The import %1 names nothing: no mod of the pack provides mods.%2 (is the mod installed?), so the game reports an error and every use of it fails</translation>
    </message>
    <message>
        <source>一串成员访问（.名字 接 .名字）超过 %1 个，用到它的配方调用没有预告</source>
        <translation>this chain of members (.name after .name) is longer than %1: the recipe calls that use it are not previewed</translation>
    </message>
    <message>
        <source>循环和语句块嵌套得太深，里面的配方调用没有预告</source>
        <translation>loops and blocks nest too deeply: the recipe calls inside them are not previewed</translation>
    </message>
    <message>
        <source>还有 %L1 种</source>
        <translation>and %L1 more</translation>
    </message>
    <message>
        <source>（除非整合包里的某个附属模组添加了它）</source>
        <translation> (unless an add-on of the pack adds it)</translation>
    </message>
    <message>
        <source>%1 没有一种写法接受这些参数（%2）：游戏会报错并跳过这一句。可用的写法：%3</source>
        <translation>No form of %1 takes these arguments (%2): the game reports an error and skips this statement. Its forms: %3</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>不能把 %1 当作 %2：游戏会报错，这里变成 null，这个无序配方会被拒绝</source>
        <translation>Cannot use %1 as %2: the game reports an error and puts null here, so it refuses this shapeless recipe</translation>
    </message>
    <message>
        <source>不能把 %1 当作 %2：游戏会报错，这里变成 null，配方的这一格是空的</source>
        <translation>Cannot use %1 as %2: the game reports an error and puts null here, an empty slot of the recipe</translation>
    </message>
    <message>
        <source>不能把 %1 当作 %2：游戏会报错，这里变成 null</source>
        <translation>Cannot use %1 as %2: the game reports an error and puts null here</translation>
    </message>
    <message>
        <source>导入的 %1 不存在：游戏里没有「%2」，用到它的地方都会出错</source>
        <translation>The import %1 names nothing: the game has no '%2', and every use of it fails</translation>
    </message>
    <message>
        <source>游戏里没有类型「%1」：少了 import，还是拼错了？</source>
        <translation>The game has no type '%1': a missing import, or misspelt?</translation>
    </message>
    <message>
        <source>「%1」声明为 %2，值却是 %3：游戏不转换声明的值，这个文件载入失败（VerifyError），文件里的任何一行都不会运行</source>
        <translation>'%1' is declared as %2 but its value is %3: the game does not convert a declared variable's value, so this file fails to load (VerifyError) and none of its lines run</translation>
    </message>
    <message>
        <source>「%1」不是数字，这里要的是 %2：游戏运行到这一行时出错，这个文件余下的部分都不会运行</source>
        <translation>'%1' is no number where a %2 is expected: the game fails when it runs this line, and the rest of this file does not run</translation>
    </message>
    <message>
        <source>要删除的是 null：游戏运行时会出错，什么也不删除</source>
        <translation>This removes null: the game fails when it runs this and removes nothing</translation>
    </message>
    <message>
        <source>熔炉配方的原料是 null：游戏运行时会拒绝这个配方</source>
        <translation>A furnace recipe with null as its input: the game refuses it when it runs</translation>
    </message>
    <message>
        <source>无序配方的原料里有 null：游戏运行时会拒绝这个配方，日志里不写行号</source>
        <translation>null among a shapeless recipe's ingredients: the game refuses the recipe when it runs, and its log names no line</translation>
    </message>
    <message>
        <source>名字</source>
        <translation>a name</translation>
    </message>
    <message>
        <source>整数</source>
        <translation>an integer</translation>
    </message>
    <message>
        <source>「]」或「,」</source>
        <translation>']' or ','</translation>
    </message>
    <message>
        <source>「}」或「,」</source>
        <translation>'}' or ','</translation>
    </message>
    <message>
        <source>两个逗号之间少了一个值</source>
        <translation>A value is missing between two commas</translation>
    </message>
    <message>
        <source>逗号前面少了一个值</source>
        <translation>A value is missing before the comma</translation>
    </message>
    <message>
        <source>「*」后面少了数量</source>
        <translation>A count is missing after '*'</translation>
    </message>
    <message>
        <source>最后一个逗号后面少了一个值（调用的括号里不能以逗号结尾）</source>
        <translation>A value is missing after the last comma (a call's parentheses cannot end with a comma)</translation>
    </message>
    <message>
        <source>「%1」前面少了一个值</source>
        <translation>A value is missing before '%1'</translation>
    </message>
    <message>
        <source>「.」后面应当是名字，却是「%1」</source>
        <translation>Expected a name after '.', found '%1'</translation>
    </message>
    <message>
        <source>多了一个「;」，这里没有语句</source>
        <translation>Extra ';': there is no statement here</translation>
    </message>
    <message>
        <source>import 只能写在文件开头、所有语句之前</source>
        <translation>import can only be at the start of the file, before all statements</translation>
    </message>
    <message>
        <source>这里应当是一个值，却是「%1」</source>
        <translation>Expected a value here, found '%1'</translation>
    </message>
    <message>
        <source>这里应当是%1，却是「%2」</source>
        <translation>Expected %1 here, found '%2'</translation>
    </message>
    <message>
        <source>这里应当是%1，文件却已结束</source>
        <translation>Expected %1 here, but the file ended</translation>
    </message>
    <message>
        <source>字符串在「%1」前面就结束了：字符串里的引号要写成 \"</source>
        <translation>The string ends before '%1': write a quote inside a string as \"</translation>
    </message>
    <message>
        <source>「%1」被读成了一个负数：减号和数字之间要加空格</source>
        <translation>'%1' is read as a negative number: put a space between the minus sign and the number</translation>
    </message>
    <message>
        <source>文件在这里意外结束，后面还少内容</source>
        <translation>The file ends here unexpectedly; something is missing</translation>
    </message>
    <message>
        <source>这里应当是类型名，却是「%1」</source>
        <translation>Expected a type name here, found '%1'</translation>
    </message>
    <message>
        <source>global/static 后面少了名字</source>
        <translation>A name is missing after global/static</translation>
    </message>
    <message>
        <source>global/static 变量必须用「=」赋初值</source>
        <translation>A global/static variable must be given a value with '='</translation>
    </message>
    <message>
        <source>函数参数的默认值不能是变量</source>
        <translation>A function parameter's default value cannot be a variable</translation>
    </message>
    <message>
        <source>参数「%1」也要有默认值：前面的参数已有默认值</source>
        <translation>Parameter '%1' needs a default value too: an earlier parameter has one</translation>
    </message>
    <message>
        <source>括号或语句嵌套超过 %1 层，太深了</source>
        <translation>Brackets or statements are nested more than %1 levels deep</translation>
    </message>
    <message>
        <source>数字「%1」写法不对或超出范围</source>
        <translation>The number '%1' is malformed or out of range</translation>
    </message>
    <message>
        <source>文件开头有 BOM（字节顺序标记），游戏读不了：请存成不带 BOM 的 UTF-8</source>
        <translation>The file starts with a BOM (byte order mark), which the game cannot read: save it as UTF-8 without BOM</translation>
    </message>
    <message>
        <source>这里有一个特殊空格（%1），要换成普通空格</source>
        <translation>There is a special space here (%1): replace it with a normal space</translation>
    </message>
    <message>
        <source>尖括号里的 id 不能有中文或全角字符「%1」</source>
        <translation>An id in angle brackets cannot contain Chinese or full-width characters: '%1'</translation>
    </message>
    <message>
        <source>「%1」是中文或全角字符：字符串和注释以外只能用英文半角字符</source>
        <translation>'%1' is a Chinese or full-width character: outside strings and comments, use only ASCII characters</translation>
    </message>
    <message>
        <source>这里有一个看不见的控制字符（%1）</source>
        <translation>There is an invisible control character here (%1)</translation>
    </message>
    <message>
        <source>这里不能有字符「%1」</source>
        <translation>The character '%1' is not allowed here</translation>
    </message>
    <message>
        <source>字符串里的「\%1」不是有效的转义（可用 \" \' \\ \/ \b \f \n \r \t \uXXXX）</source>
        <translation>'\%1' in a string is not a valid escape (use \" \' \\ \/ \b \f \n \r \t \uXXXX)</translation>
    </message>
    <message>
        <source>第 %1 行开始的字符串没有结束：少了收尾的引号</source>
        <translation>The string that starts on line %1 is not closed: the closing quote is missing</translation>
    </message>
    <message>
        <source>第 %1 行开始的注释「/*」没有结束：少了「*/」</source>
        <translation>The comment '/*' that starts on line %1 is not closed: '*/' is missing</translation>
    </message>
    <message>
        <source>第 %1 行的「&lt;」没有对应的「&gt;」</source>
        <translation>The '&lt;' on line %1 has no matching '&gt;'</translation>
    </message>
    <message>
        <source>尖括号里的 id 是空的</source>
        <translation>The id in the angle brackets is empty</translation>
    </message>
    <message>
        <source>文件不是有效的 UTF-8 编码（从第 %1 行起），游戏会把它读成乱码</source>
        <translation>The file is not valid UTF-8 (from line %1 on); the game will read it as garbled text</translation>
    </message>
    <message>
        <source>第 %1 行第 %2 列：%3</source>
        <translation>Line %1, column %2: %3</translation>
    </message>
    <message>
        <source>「%1」</source>
        <translation>'%1'</translation>
    </message>
    <message>
        <source>整合包里没有 %1，是不是 %2？</source>
        <translation>%1 is not in the pack. Did you mean %2?</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>整合包里没有 %1</source>
        <translation>%1 is not in the pack</translation>
    </message>
    <message>
        <source>%1，另有 %2 个</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>可能删除 %1 个配方</source>
        <translation>may remove %1 recipes</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>不会删除任何配方：整合包里这个物品的有序配方是 %1 大小，行数和列数要完全一样</source>
        <translation>removes no recipe: the shaped recipes of this item in the pack are %1; the rows and columns must be exactly the same</translation>
    </message>
    <message>
        <source>不会删除任何配方：整合包里这个物品的配方是 %1</source>
        <translation>removes no recipe: the pack's recipes for this item are %1</translation>
    </message>
    <message>
        <source>不会删除任何配方：有一行比最长的一行短，游戏会在这里出错</source>
        <translation>removes no recipe: a row is shorter than the longest, and the game fails here</translation>
    </message>
    <message>
        <source>%1（%2 第 %3 行）</source>
        <translation>%1 (%2 line %3)</translation>
    </message>
    <message>
        <source>另一个配方</source>
        <translation>another recipe</translation>
    </message>
    <message>
        <source>可能与 %1 用同一个摆法：其中一个可能永远合成不出来</source>
        <translation>may craft from the same grid as %1: one of the two may never be crafted</translation>
    </message>
    <message>
        <source>与 %1 用同一个摆法：其中一个永远合成不出来</source>
        <translation>will craft from the same grid as %1: one of the two can never be crafted</translation>
    </message>
    <message>
        <source>整合包里已经有这个名字的配方</source>
        <translation>the pack already has a recipe of that name</translation>
    </message>
    <message>
        <source>%1 第 %2 行已经用过</source>
        <translation>already used in %1 line %2</translation>
    </message>
    <message>
        <source>配方名「%1」重复（%2）：游戏会把它改成一串哈希名，removeByRecipeName 只能找到第一个</source>
        <translation>The recipe name '%1' is used twice (%2): the game renames it to a hash, and removeByRecipeName finds only the first</translation>
    </message>
    <message>
        <source>无尽工作台配方名「%1」在 %2 第 %3 行已经用过：前一个配方会被悄悄替换掉</source>
        <translation>The extreme crafting recipe name '%1' is already used in %2 line %3: the earlier recipe is silently replaced</translation>
    </message>
    <message>
        <source>「%1」不是数字，这里要的是 %2：TableCrafting 的第一个参数是等级（0 到 4），不是名字。游戏运行到这一行时出错，这个文件余下的部分都不会运行</source>
        <translation>'%1' is no number where a %2 is expected: the first argument of TableCrafting is the tier (0 to 4), not a name. The game fails when it runs this line, and the rest of this file does not run</translation>
    </message>
    <message>
        <source>removeByRecipeName("%1") 找不到任何配方：名字要带模组 id，如 minecraft:%1</source>
        <translation>removeByRecipeName("%1") never finds a recipe: the name needs its mod id, as in minecraft:%1</translation>
    </message>
    <message>
        <source>矿物词典 &lt;ore:%1&gt; 不能作为配方的产物</source>
        <translation>The ore name &lt;ore:%1&gt; cannot be a recipe's output</translation>
    </message>
    <message>
        <source>上次启动时游戏报告：%1</source>
        <translation>the game reported at its last start: %1</translation>
    </message>
    <message>
        <source>这里的值太大，超出了预告能用的内存：用到它的配方调用没有预告</source>
        <translation>this value is too large for the memory the preview may use: the recipe calls that use it are not previewed</translation>
    </message>
    <message>
        <source>这个循环的次数太多，里面的配方调用没有预告</source>
        <translation>this loop runs too many times: the recipe calls in it are not previewed</translation>
    </message>
    <message>
        <source>数组嵌套得太深，用到它的配方调用没有预告</source>
        <translation>the arrays nest too deeply: the recipe calls that use them are not previewed</translation>
    </message>
    <message>
        <source>新配方太多：从这一行起，新配方的摆法冲突没有预告</source>
        <translation>too many new recipes: from this line on, grids the new recipes share are not previewed</translation>
    </message>
    <message>
        <source>这个文件要算的太多：从这里起，还要运行的配方调用没有预告</source>
        <translation>this file takes too much work to follow: from here on, the recipe calls still to run are not previewed</translation>
    </message>
    <message>
        <source>不会删除任何配方</source>
        <translation>removes no recipe</translation>
    </message>
    <message numerus="yes">
        <source>将删除 %n 个配方</source>
        <translation>
            <numerusform>removes %n recipe</numerusform>
            <numerusform>removes %n recipes</numerusform>
        </translation>
    </message>
<message>
        <source>「%1」（%2）</source>
        <translation>'%1' (%2)</translation>
    </message>
    <message>
        <source>尖括号里的 id 不能有字符 %1</source>
        <translation>The id in angle brackets cannot hold the character %1</translation>
    </message>
    <message>
        <source>这里不能有字符 %1：字符串和注释以外只能用英文半角字符</source>
        <translation>The character %1 cannot be here: outside strings and comments, use only ASCII characters</translation>
    </message>
    <message>
        <source>这个文件在这里不是 UTF-8 编码（也许是 GBK）</source>
        <translation>this file is not UTF-8 here (perhaps GBK)</translation>
    </message>
    <message>
        <source>「%1」是 ZenUtils 的写法：游戏没装 ZenUtils 时读不了（装了就按 ZenUtils 检查）</source>
        <translation>'%1' is ZenUtils syntax: the game cannot read it without ZenUtils (with ZenUtils in the pack, check the scripts as ZenUtils reads them)</translation>
    </message>
    <message>
        <source>模板字符串在这里结束了，「${」里的表达式还没写完</source>
        <translation>The template string ends here, before the expression in '${' is finished</translation>
    </message>
    <message>
        <source>这里应当是%1，模板字符串却已结束</source>
        <translation>Expected %1 here, but the template string ended</translation>
    </message>
    <message>
        <source>ZenUtils 把模板字符串里的「%1」（第 %2 行）读成字符串的开头，它在模板结束前没有收尾：模板的文字里不能有落单的引号</source>
        <translation>ZenUtils reads the %1 in the template string (line %2) as the start of a string that is not closed before the template ends: a template's text cannot hold a lone quote</translation>
    </message>
    <message>
        <source>函数里看不到脚本顶层的「%1」：游戏找不到它，在这里用 null 代替（要在函数里用，请写成 static 或 global）</source>
        <translation>A function cannot see the script's top-level '%1': the game does not find it and uses null here (declare it static or global to use it in a function)</translation>
    </message>
    <message>
        <source>这个文件里没有定义「%1」：除非更早加载的脚本把它定义成 global，游戏找不到它，会用 null 代替</source>
        <translation>'%1' is not defined in this file: unless a script loaded earlier declares it global, the game does not find it and uses null</translation>
    </message>
    <message>
        <source>没有定义「%1」：游戏找不到它，会用 null 代替（别的文件的 var 只在那个文件里有效）</source>
        <translation>'%1' is not defined: the game does not find it and uses null (a var of another file is only valid in that file)</translation>
    </message>
    <message>
        <source>「%1」是 val（或 for 循环的变量），不能再赋值：游戏会跳过这一句</source>
        <translation>'%1' is a val (or a for loop's variable) and cannot be changed: the game skips this statement</translation>
    </message>
    <message>
        <source>「%1」在这里已经定义过了（第 %2 行）：游戏会报错</source>
        <translation>'%1' is already defined here (line %2): the game reports an error</translation>
    </message>
    <message>
        <source>更早加载的脚本已经定义了 global「%1」：游戏会报错</source>
        <translation>A script loaded earlier already declares the global '%1': the game reports an error</translation>
    </message>
    <message>
        <source>不能给函数的参数「%1」赋值：游戏会报错并跳过这一句</source>
        <translation>A function's parameter '%1' cannot be assigned: the game reports an error and skips this statement</translation>
    </message>
    <message>
        <source>不能给函数「%1」赋值：游戏会报错并跳过这一句</source>
        <translation>The function '%1' cannot be assigned: the game reports an error and skips this statement</translation>
    </message>
    <message>
        <source>不能给类型「%1」赋值：游戏会报错并跳过这一句</source>
        <translation>The type '%1' cannot be assigned: the game reports an error and skips this statement</translation>
    </message>
    <message>
        <source>「%1」不是变量，不能赋值：游戏会报错并跳过这一句</source>
        <translation>'%1' is no variable and cannot be assigned: the game reports an error and skips this statement</translation>
    </message>
    <message>
        <source>脚本文件「%1」没有定义函数、static、global 或 zenClass，导入不到它：游戏会报错</source>
        <translation>The script file '%1' declares no function, static, global or zenClass, so it cannot be imported: the game reports an error</translation>
    </message>
    <message>
        <source>游戏在这个文件之前没有编译脚本文件「%1」（它加载得更晚，或者游戏不运行它），导入不到它：游戏会报错</source>
        <translation>The game has not compiled the script file '%1' before this file (it loads later, or the game does not run it), so it cannot be imported: the game reports an error</translation>
    </message>
    <message>
        <source>没有叫「%2」的变量，%1 也没有这个静态成员：游戏找不到它，会报错并用 null 代替</source>
        <translation>No variable is called '%2' and %1 has no such static member: the game cannot find it, reports an error and uses null instead</translation>
    </message>
    <message>
        <source>「%1」是 ZenUtils 提供的包：游戏没装 ZenUtils 时找不到它</source>
        <translation>'%1' is a package that ZenUtils provides: the game cannot find it without ZenUtils</translation>
    </message>
    <message>
        <source>「%1」是 ZenUtils 的预处理指令：游戏没装 ZenUtils 时不理会它</source>
        <translation>'%1' is a ZenUtils preprocessor: the game ignores it without ZenUtils</translation>
    </message>
    <message>
        <source>第 %1 行开始的模板字符串没有结束：少了收尾的「`」</source>
        <translation>The template string that starts on line %1 is not closed: the closing '`' is missing</translation>
    </message>
    <message>
        <source>模板字符串里的「\%1」不是有效的转义（可用 \\ \` \$ \b \f \n \r \t \uXXXX）</source>
        <translation>'\%1' in a template string is not a valid escape (use \\ \` \$ \b \f \n \r \t \uXXXX)</translation>
    </message>
    <message>
        <source>zenClass 里「%1」定义了两次，游戏读不下去</source>
        <translation>'%1' is defined twice in the zenClass: the game cannot read on</translation>
    </message>
    <message>
        <source>zenClass 里有两个参数类型相同的方法「%1」，游戏会停止加载</source>
        <translation>The zenClass has two methods '%1' with the same argument types: the game stops loading</translation>
    </message>
    <message>
        <source>zenClass 里有两个参数类型相同的构造函数「%1」，游戏会停止加载</source>
        <translation>The zenClass has two constructors '%1' with the same argument types: the game stops loading</translation>
    </message>
    <message>
        <source>zenClass 的字段「%1」不能是 void 类型，游戏会停止加载</source>
        <translation>The zenClass field '%1' cannot be of type void: the game stops loading</translation>
    </message>
</context>
<context>
    <name>ChemicalInjectionWindow</name>
    <message>
        <source>化学压射室</source>
        <translation>Chemical Injection Chamber</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>成品</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>添加化学压射室配方</source>
        <translation>Add recipe</translation>
    </message>
    <message>
        <source>按输入和成品删除配方</source>
        <translation>Remove by input + output</translation>
    </message>
    <message>
        <source>按成品删除配方</source>
        <translation>Remove by output</translation>
    </message>
    <message>
        <source>删除化学压射室所有配方</source>
        <translation>Remove all recipes</translation>
    </message>
    <message>
        <source>输入（气体）（省略模组名前缀，minecraft：water变成water）</source>
        <translation>Input (gas) (no mod prefix: minecraft:water becomes water)</translation>
    </message>
</context>
<context>
    <name>ChemicalOxidizerWindow</name>
    <message>
        <source>化学氧化机</source>
        <translation>Chemical Oxidizer</translation>
    </message>
    <message>
        <source>添加化学氧化机配方</source>
        <translation>Add recipe</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>按输入和输出删除配方</source>
        <translation>Remove by input + output</translation>
    </message>
    <message>
        <source>按输出删除配方</source>
        <translation>Remove by output</translation>
    </message>
    <message>
        <source>删除化学氧化机所有配方</source>
        <translation>Remove all recipes</translation>
    </message>
    <message>
        <source>输出（气体）（省略模组名前缀，minecraft：water变成water）</source>
        <translation>Output (gas) (no mod prefix: minecraft:water becomes water)</translation>
    </message>
    <message>
        <source>输出（省略模组名前缀，minecraft：water变成water）</source>
        <translation>Output (no mod prefix: minecraft:water becomes water)</translation>
    </message>
</context>
<context>
    <name>ChemicalWasherWindow</name>
    <message>
        <source>化学清洗机</source>
        <translation>Chemical Washer</translation>
    </message>
    <message>
        <source>添加化学清洗机配方</source>
        <translation>Add recipe</translation>
    </message>
    <message>
        <source>按输入和输出删除配方</source>
        <translation>Remove by input + output</translation>
    </message>
    <message>
        <source>按输出删除配方</source>
        <translation>Remove by output</translation>
    </message>
    <message>
        <source>删除化学清洗机所有配方</source>
        <translation>Remove all recipes</translation>
    </message>
    <message>
        <source>输入（气体）（省略模组名前缀，minecraft：water变成water）</source>
        <translation>Input (gas) (no mod prefix: minecraft:water becomes water)</translation>
    </message>
    <message>
        <source>输出（气体）（省略模组名前缀，minecraft：water变成water）</source>
        <translation>Output (gas) (no mod prefix: minecraft:water becomes water)</translation>
    </message>
</context>
<context>
    <name>CodeTerminalWindow</name>
    <message>
        <source>魔改代码终端</source>
        <translation>Script terminal</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>Write</translation>
    </message>
</context>
<context>
    <name>CombinerWindow</name>
    <message>
        <source>融合机</source>
        <translation>Combiner</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>成品</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>添加融合机配方</source>
        <translation>Add recipe</translation>
    </message>
    <message>
        <source>按输入和成品删除配方</source>
        <translation>Remove by input + output</translation>
    </message>
    <message>
        <source>按成品删除配方</source>
        <translation>Remove by output</translation>
    </message>
    <message>
        <source>删除融合机所有配方</source>
        <translation>Remove all recipes</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>不认识的选项「%1」</source>
        <translation>Unknown option '%1'</translation>
    </message>
    <message>
        <source>选项「%1」后面少了值</source>
        <translation>Option '%1' needs a value</translation>
    </message>
    <message>
        <source>选项「%1」不带值</source>
        <translation>Option '%1' takes no value</translation>
    </message>
    <message>
        <source>用 tessaform --help 查看用法。</source>
        <translation>See tessaform --help for usage.</translation>
    </message>
    <message>
        <source>要检查脚本请用 --check 路径...</source>
        <translation>To check scripts, use --check PATH...</translation>
    </message>
    <message>
        <source>--check 后面少了要检查的文件或文件夹</source>
        <translation>--check needs the files or folders to check</translation>
    </message>
    <message>
        <source>读不了「%1」：这不是普通文件，也不是文件夹</source>
        <translation>Cannot read '%1': it is neither a regular file nor a folder</translation>
    </message>
    <message>
        <source>读不了「%1」：没有这个文件或文件夹</source>
        <translation>Cannot read '%1': no such file or folder</translation>
    </message>
    <message>
        <source>读不了「%1」：%2</source>
        <translation>Cannot read '%1': %2</translation>
    </message>
    <message>
        <source>游戏遇到这个语法错误就会跳过之后的 %1 个脚本文件</source>
        <translation>Because of this syntax error, the game skips every script file loaded after this one (%1)</translation>
    </message>
    <message>
        <source>这个程序不能读整合包</source>
        <translation>this program cannot read a pack</translation>
    </message>
    <message>
        <source>用法：tessaform --check [--pack 游戏文件夹] [--dialect zenutils|stock] [--format 格式] 路径...
      tessaform --preview --pack 游戏文件夹 [--format 格式] 文件...

按游戏读取脚本的方式检查 ZenScript 脚本（.zs），不需要图形界面。
路径可以是文件或文件夹；文件夹里的脚本按游戏的加载顺序检查：先按 #priority
从高到低，再按相对路径（不分大小写）。游戏不读的文件（带 #norun 的；有 --pack 时
还有 #modloaded 的模组没有加载的）只列出一行 note:。

每个问题输出一行：路径:行:列: error: 说明（或 warning:、info: 说明）。
第一个有语法错误的文件后面还有一行 note:，说明游戏因此会跳过之后的哪些脚本文件；
这些文件的问题后面标着「(游戏不会读到这个文件)」。

选项：
  --check 路径...   检查这些文件和文件夹
  --pack 游戏文件夹  同时按这个整合包的 id 列表检查 &lt;...&gt; 里的 id；日志里有配方列表时，
                    还会说出游戏还没运行过的行会删除哪些配方、和哪个配方用同一个摆法等
  --preview 文件... 把这些文件的每一行都当作新行，预告它们对整合包配方的影响（要 --pack）
  --format 格式     text（默认，一行一个问题）、json（一个 JSON 数组）或
                    github（::error file=…,line=…::说明，CI 会把它显示在改动的行上）
  --dialect zenutils 按装了 ZenUtils 的游戏检查（stock：按没装的）；不给时按整合包和脚本判断
  -h, --help        显示这段说明
  --version         显示版本号

退出码：0 没有错误（警告和提示不算）；1 脚本里有错误；2 有路径读不了或参数不对。
不带 --check 时照常打开程序窗口。
</source>
        <translation>Usage: tessaform --check [--pack GAMEDIR] [--dialect zenutils|stock] [--format FORMAT] PATH...
       tessaform --preview --pack GAMEDIR [--format FORMAT] FILE...

Checks ZenScript scripts (.zs) the way the game reads them, without a window.
A path is a file or a folder; a folder's scripts are checked in load order: by #priority
from high to low, then by relative path (ignoring case). Files the game does not read (with
#norun; with --pack also those whose #modloaded mods are not loaded) get one note: line.

Each problem is one line: path:line:column: error: text (or warning:, info: text).
The first file with a syntax error also gets a note: line naming the later scripts the game
skips; their own problems are marked "(the game will not reach this file)".

Options:
  --check PATH...   check these files and folders
  --pack GAMEDIR    also check the ids in &lt;...&gt; against this pack's id lists; when the log has
                    recipe lists, also say which recipes the lines the game has not run yet
                    remove, which recipe shares their grid, and more
  --preview FILE... treat every line of these files as new and foresee what they do to the
                    pack's recipes (needs --pack)
  --format FORMAT   text (the default, a line per problem), json (one JSON array) or
                    github (::error file=…,line=…::text, which CI shows on the changed lines)
  --dialect zenutils check as the game with ZenUtils reads (stock: without it); by default as the pack and the scripts show
  -h, --help        show this help
  --version         show the version

Exit code: 0 no errors (warnings and information do not count); 1 errors in the scripts; 2 a path is unreadable or the arguments are wrong.
Without --check, the program window opens as usual.
</translation>
    </message>
    <message>
        <source>--preview 要和 --pack 游戏文件夹 一起用</source>
        <translation>--preview needs --pack GAMEDIR</translation>
    </message>
    <message>
        <source>不认识的格式「%1」：可以是 text、json 或 github</source>
        <translation>Unknown format '%1': use text, json or github</translation>
    </message>
<message>
        <source>不认识的方言「%1」：可以用 zenutils 或 stock</source>
        <translation>unknown dialect '%1': use zenutils or stock</translation>
    </message>
    <message>
        <source>用法：tessaform --check [--pack 游戏文件夹] [--dialect zenutils|stock] 路径...

按游戏读取脚本的方式检查 ZenScript 脚本（.zs），不需要图形界面。
路径可以是文件或文件夹；文件夹里的脚本按游戏的加载顺序检查：先按 #priority
从高到低，再按相对路径（不分大小写）。游戏不读的文件（带 #norun 的；有 --pack 时
还有 #modloaded 的模组没有加载的）只列出一行 note:。

每个问题输出一行：路径:行:列: error: 说明（或 warning: 说明）。
第一个有语法错误的文件后面还有一行 note:，说明游戏因此会跳过之后的哪些脚本文件；
这些文件的问题后面标着「(游戏不会读到这个文件)」。

选项：
  --check 路径...   检查这些文件和文件夹
  --pack 游戏文件夹  同时按这个整合包的 id 列表检查 &lt;...&gt; 里的 id
  --dialect zenutils 按装了 ZenUtils 的游戏检查（stock：按没装的）；不给时按整合包和脚本判断
  -h, --help        显示这段说明
  --version         显示版本号

退出码：0 没有错误；1 脚本里有错误；2 有路径读不了或参数不对。
不带 --check 时照常打开程序窗口。
</source>
        <translation>Usage: tessaform --check [--pack GAMEDIR] [--dialect zenutils|stock] PATH...

Checks ZenScript scripts (.zs) the way the game reads them, without a window.
A path is a file or a folder; a folder's scripts are checked in load order: by #priority
from high to low, then by relative path (ignoring case). Files the game does not read (with
#norun; with --pack also those whose #modloaded mods are not loaded) get one note: line.

Each problem is one line: path:line:column: error: text (or warning: text).
The first file with a syntax error also gets a note: line naming the later scripts the game
skips; their own problems are marked "(the game will not reach this file)".

Options:
  --check PATH...   check these files and folders
  --pack GAMEDIR    also check the ids in &lt;...&gt; against this pack's id lists
  --dialect zenutils check as the game with ZenUtils reads (stock: without it); by default as the pack and the scripts show
  -h, --help        show this help
  --version         show the version

Exit code: 0 no errors; 1 errors in the scripts; 2 a path is unreadable or the arguments are wrong.
Without --check, the program window opens as usual.
</translation>
    </message>
    <message>
        <source>游戏不会读这个文件：%1</source>
        <translation>the game does not read this file: %1</translation>
    </message>
    <message>
        <source>游戏只加载 .zs 文件，不会读这个文件；仍按脚本检查</source>
        <translation>the game loads only .zs files and will not read this one; checked as a script anyway</translation>
    </message>
    <message>
        <source>游戏不会读这个文件：%1；下面的问题只作为警告列出</source>
        <translation>the game does not read this file: %1; its problems are listed as warnings</translation>
    </message>
    <message>
        <source>(游戏不会读到这个文件)</source>
        <translation>(the game will not reach this file)</translation>
    </message>
    <message>
        <source>「%1」：%2</source>
        <translation>'%1': %2</translation>
    </message>
    <message>
        <source>「%1」里没有 .zs 脚本文件</source>
        <translation>'%1' holds no .zs script file</translation>
    </message>
    <message>
        <source>这不是普通文件，也不是文件夹</source>
        <translation>it is neither a regular file nor a folder</translation>
    </message>
    <message>
        <source>没有这个文件或文件夹</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>%1，还有 %2 个</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>游戏遇到这个语法错误就会跳过之后的 %1 个脚本文件：%2</source>
        <translation>because of this syntax error the game skips every script file loaded after this one (%1): %2</translation>
    </message>
<message>
        <source>用法：tessaform --check [--pack 游戏文件夹] 路径...

按游戏读取脚本的方式检查 ZenScript 脚本（.zs），不需要图形界面。
路径可以是文件或文件夹；文件夹里的脚本按游戏的加载顺序检查：先按 #priority
从高到低，再按相对路径（不分大小写）；带 #norun 的文件跳过。

每个问题输出一行：路径:行:列: error: 说明（或 warning: 说明）。
第一个有语法错误的文件后面还有一行 note:，说明游戏因此会跳过之后的多少个脚本文件。

选项：
  --check 路径...   检查这些文件和文件夹
  --pack 游戏文件夹  同时按这个整合包的 id 列表检查 &lt;...&gt; 里的 id
  -h, --help        显示这段说明

退出码：0 没有错误；1 脚本里有错误；2 有路径读不了或参数不对。
不带 --check 时照常打开程序窗口。
</source>
        <translation>Usage: tessaform --check [--pack GAMEDIR] PATH...

Checks ZenScript scripts (.zs) the way the game reads them, without a window.
A path is a file or a folder; a folder's scripts are checked in load order: by #priority
from high to low, then by relative path (ignoring case); files with #norun are skipped.

Each problem is one line: path:line:column: error: text (or warning: text).
The first file with a syntax error also gets a note: line saying how many later scripts the game skips.

Options:
  --check PATH...   check these files and folders
  --pack GAMEDIR    also check the ids in &lt;...&gt; against this pack's id lists
  -h, --help        show this help

Exit code: 0 no errors; 1 errors in the scripts; 2 a path is unreadable or the arguments are wrong.
Without --check, the program window opens as usual.
</translation>
    </message>
    <message>
        <source>
tessaform --lsp 作为编辑器的语言服务器运行（LSP，经由标准输入输出）。
</source>
        <translation>
tessaform --lsp runs as a language server for editors (LSP, over standard input and output).
</translation>
    </message>
    <message>
        <source>--lsp 不带其他选项或路径</source>
        <translation>--lsp takes no other options or paths</translation>
    </message>
</context>
<context>
    <name>CompressorWindow</name>
    <message>
        <source>锇压缩机</source>
        <translation>Osmium Compressor</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>成品</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>添加锇压缩机配方</source>
        <translation>Add recipe</translation>
    </message>
    <message>
        <source>按输入和成品删除配方</source>
        <translation>Remove by input + output</translation>
    </message>
    <message>
        <source>按成品删除配方</source>
        <translation>Remove by output</translation>
    </message>
    <message>
        <source>删除所有锇压缩机配方</source>
        <translation>Remove all recipes</translation>
    </message>
    <message>
        <source>输入（省略模组名前缀，minecraft：water变成water）</source>
        <translation>Input (no mod prefix: minecraft:water becomes water)</translation>
    </message>
</context>
<context>
    <name>CraftingWindow</name>
    <message>
        <source>合成</source>
        <translation>Crafting</translation>
    </message>
    <message>
        <source>移除一个配方</source>
        <translation>Remove a recipe</translation>
    </message>
    <message>
        <source>删除一个无序合成</source>
        <translation>Remove a shapeless recipe</translation>
    </message>
    <message>
        <source>删除一个有序合成</source>
        <translation>Remove a shaped recipe</translation>
    </message>
    <message>
        <source>移除这个物品的所有合成方式</source>
        <translation>Remove every recipe of this item</translation>
    </message>
    <message>
        <source>注释：删除这个物品所有合成方式只需要填写Output,其他模式要填写Output与Input，会删除用Input合成Output的合成方式</source>
        <translation>Note: every recipe of an item needs only Output; the others need Output and Input.</translation>
    </message>
    <message>
        <source>特殊要求！这里的命名ID前后要加尖括号“&lt;&gt;”，如<byte value="xd" />
minecraft:egg变为&lt;minecraft:egg&gt;↓</source>
        <translation>Note: the ids here need angle brackets "&lt;&gt;", e.g.<byte value="xd" />
minecraft:egg becomes &lt;minecraft:egg&gt;↓</translation>
    </message>
    <message>
        <source>添加一个配方</source>
        <translation>Add a recipe</translation>
    </message>
    <message>
        <source>合成↓(这里不需要填"&lt;&gt;")</source>
        <translation>Output (no &lt;&gt;)</translation>
    </message>
    <message>
        <source>合成名称（必填）</source>
        <translation>Recipe name</translation>
    </message>
    <message>
        <source>必填</source>
        <translation>required</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>导出zs可以写入总变量后退回到主页面并点击导出</source>
        <translation>To export: collect the code, then press Export in the main window</translation>
    </message>
    <message>
        <source>必点！把代码写入到总变量</source>
        <translation>Press this! Add the code to the collected script</translation>
    </message>
<message>
        <source>请先选择一种删除方式</source>
        <translation>Choose a remove mode first</translation>
    </message>
    <message>
        <source>请至少填写一个合成格</source>
        <translation>Fill in at least one grid slot</translation>
    </message>
</context>
<context>
    <name>CrusherWindow</name>
    <message>
        <source>磨粉机</source>
        <translation>Crusher</translation>
    </message>
    <message>
        <source>成品</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>添加磨粉机配方</source>
        <translation>Add recipe</translation>
    </message>
    <message>
        <source>按输入和成品删除配方</source>
        <translation>Remove by input + output</translation>
    </message>
    <message>
        <source>按成品删除配方</source>
        <translation>Remove by output</translation>
    </message>
    <message>
        <source>删除磨粉机全部配方</source>
        <translation>Remove all recipes</translation>
    </message>
</context>
<context>
    <name>EffectsCommand</name>
    <message numerus="yes">
        <source>%n 个文件的影响要等下次启动游戏后才知道</source>
        <translation>
            <numerusform>effects of %n file unknown until the next game start</numerusform>
            <numerusform>effects of %n files unknown until the next game start</numerusform>
        </translation>
    </message>
    <message>
        <source>日志里没有配方列表：请在游戏里输入 %1，才能预告删除和冲突</source>
        <translation>The log has no recipe lists: type %1 in the game to foresee removals and conflicts</translation>
    </message>
</context>
<context>
    <name>EnrichmentWindow</name>
    <message>
        <source>富集仓</source>
        <translation>Enrichment Chamber</translation>
    </message>
    <message>
        <source>成品</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>添加富集仓配方</source>
        <translation>Add recipe</translation>
    </message>
    <message>
        <source>按输入和成品删除配方</source>
        <translation>Remove by input + output</translation>
    </message>
    <message>
        <source>按成品删除配方</source>
        <translation>Remove by output</translation>
    </message>
    <message>
        <source>删除富集仓全部配方</source>
        <translation>Remove all recipes</translation>
    </message>
</context>
<context>
    <name>ExNihiloWindow</name>
    <message>
        <source>无中生有</source>
        <translation>Ex Nihilo</translation>
    </message>
    <message>
        <source>添加热值</source>
        <translation>Add heat source</translation>
    </message>
    <message>
        <source>方块</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>热值</source>
        <translation>Heat</translation>
    </message>
    <message>
        <source>添加筛矿</source>
        <translation>Add sieve drop</translation>
    </message>
    <message>
        <source>选择筛网</source>
        <translation>Mesh</translation>
    </message>
    <message>
        <source>用(block)</source>
        <translation>Sifted</translation>
    </message>
    <message>
        <source>筛出</source>
        <translation>Drop</translation>
    </message>
    <message>
        <source>完成并导出为zs文件</source>
        <translation>Finish and export as a .zs file</translation>
    </message>
    <message>
        <source>几率</source>
        <translation>Chance</translation>
    </message>
</context>
<context>
    <name>ExportWindow</name>
    <message>
        <source>写入失败：%1<byte value="xd" />
%2</source>
        <translation>Writing failed: %1<byte value="xd" />
%2</translation>
    </message>
    <message>
        <source>写入完成！</source>
        <translation>Written!</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>写入脚本到</source>
        <translation>Write script to</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Choose file</translation>
    </message>
    <message>
        <source>ZenScript脚本</source>
        <translation>ZenScript script</translation>
    </message>
<message>
        <source>查看/编辑</source>
        <translation>View/Edit</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message numerus="yes">
        <source>将写入 %n 行</source>
        <translation>
            <numerusform>%n line will be written</numerusform>
            <numerusform>%n lines will be written</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>清空总变量中的 %n 行吗？</source>
        <translation>
            <numerusform>Clear the %n line of the collected script?</numerusform>
            <numerusform>Clear the %n lines of the collected script?</numerusform>
        </translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>没有填写文件路径</source>
        <translation>No file path was entered</translation>
    </message>
    <message>
        <source>这不是完整的路径，请从根目录开始填写，或者用“选择文件”</source>
        <translation>This is not a full path: type it from the root folder, or use "Choose file"</translation>
    </message>
    <message>
        <source>路径中没有文件名</source>
        <translation>The path names no file</translation>
    </message>
    <message>
        <source>这些行已经写入过 %1</source>
        <translation>These lines were already written to %1</translation>
    </message>
    <message>
        <source>这些行仍留在总变量中，可以再写入别的文件。</source>
        <translation>The lines stay in the collected script and can be written to another file too.</translation>
    </message>
</context>
<context>
    <name>ExtremeCraftingWindow</name>
    <message>
        <source>特殊要求！这里的命名ID前后要加尖括号“&lt;&gt;”，如<byte value="xd" />
minecraft:egg变为&lt;minecraft:egg&gt;↓</source>
        <translation>Note: the ids here need angle brackets "&lt;&gt;", e.g.<byte value="xd" />
minecraft:egg becomes &lt;minecraft:egg&gt;↓</translation>
    </message>
    <message>
        <source>合成↓(这里不需要填"&lt;&gt;")</source>
        <translation>Output (no &lt;&gt;)</translation>
    </message>
    <message>
        <source>完成并导出为zs文件</source>
        <translation>Finish and export as a .zs file</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>必填</source>
        <translation>required</translation>
    </message>
    <message>
        <source>添加合成</source>
        <translation>Add recipe</translation>
    </message>
<message>
        <source>请至少填写一个合成格</source>
        <translation>Fill in at least one grid slot</translation>
    </message>
    <message>
        <source>无尽工作台</source>
        <translation>Extreme Crafting Table</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>没有指定文件路径</source>
        <translation>No file path was given</translation>
    </message>
    <message>
        <source>这个路径是一个文件夹</source>
        <translation>This path is a folder</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>The folder does not exist</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>No permission to write</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>Not enough disk space</translation>
    </message>
    <message>
        <source>超出了磁盘配额</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>文件名或路径太长</source>
        <translation>The file name or path is too long</translation>
    </message>
    <message>
        <source>磁盘是只读的</source>
        <translation>The disk is read-only</translation>
    </message>
    <message>
        <source>路径中有一部分不是文件夹</source>
        <translation>Part of the path is not a folder</translation>
    </message>
    <message>
        <source>读写磁盘时出错</source>
        <translation>Disk read/write error</translation>
    </message>
    <message>
        <source>文件正在被使用</source>
        <translation>The file is in use</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>The file is too large</translation>
    </message>
    <message>
        <source>路径中的符号链接太多</source>
        <translation>Too many symbolic links in the path</translation>
    </message>
    <message>
        <source>打开的文件太多</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>无法写入文件</source>
        <translation>Cannot write the file</translation>
    </message>
    <message>
        <source>这个路径不是普通文件</source>
        <translation>This path is not a regular file</translation>
    </message>
    <message>
        <source>路径中有换行符或其他控制字符，不能用作文件名</source>
        <translation>The path contains a line break or another control character and cannot be used as a file name</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
<message>
        <source>没有权限读取</source>
        <translation>no permission to read</translation>
    </message>
    <message>
        <source>没有这个文件或文件夹</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>读取磁盘时出错</source>
        <translation>error reading the disk</translation>
    </message>
    <message>
        <source>这不是普通文件（可能是管道、设备或指向它们的链接）</source>
        <translation>not a regular file (perhaps a pipe, a device or a link to one)</translation>
    </message>
    <message>
        <source>读取已停止</source>
        <translation>reading was stopped</translation>
    </message>
    <message>
        <source>文件超过 %1，没有读取</source>
        <translation>the file is longer than %1 and was not read</translation>
    </message>
</context>
<context>
    <name>FurnaceWindow</name>
    <message>
        <source>熔炉</source>
        <translation>Furnace</translation>
    </message>
    <message>
        <source>删除熔炉配方</source>
        <translation>Remove recipe</translation>
    </message>
    <message>
        <source>删除所有以input为输入的output配方</source>
        <translation>Remove output's recipes from input</translation>
    </message>
    <message>
        <source>删除所有Output的熔炉配方</source>
        <translation>Remove all recipes of Output</translation>
    </message>
    <message>
        <source>添加熔炉配方</source>
        <translation>Add recipe</translation>
    </message>
    <message>
        <source>给予经验</source>
        <translation>XP</translation>
    </message>
    <message>
        <source>添加燃料</source>
        <translation>Add fuel</translation>
    </message>
    <message>
        <source>燃料</source>
        <translation>Fuel</translation>
    </message>
    <message>
        <source>燃烧时间（tick）</source>
        <translation>Burn time (ticks)</translation>
    </message>
    <message>
        <source>导出zs可以写入总变量后退回到主页面并点击导出</source>
        <translation>To export: collect the code, then press Export in the main window</translation>
    </message>
    <message>
        <source>必点！把代码写入到总变量</source>
        <translation>Press this! Add the code to the collected script</translation>
    </message>
<message>
        <source>请先选择一种删除方式</source>
        <translation>Choose a remove mode first</translation>
    </message>
</context>
<context>
    <name>FusionRecipeWindow</name>
    <message>
        <source>文件名称必须为CustomFusionRecipes.json！</source>
        <translation>The file must be named CustomFusionRecipes.json!</translation>
    </message>
    <message>
        <source>提醒</source>
        <translation>Reminder</translation>
    </message>
    <message>
        <source>龙之研究</source>
        <translation>Fusion crafting</translation>
    </message>
    <message>
        <source>这里所有的物品id要添加引号（minecraft:ice变为"minecraft:ice"）</source>
        <translation>Every item id here needs quotes (minecraft:ice becomes "minecraft:ice")</translation>
    </message>
    <message>
        <source>添加合成原料（至多10个！）</source>
        <translation>Ingredient (max 10!)</translation>
    </message>
    <message>
        <source>添加中间</source>
        <translation>Add ingredient</translation>
    </message>
    <message>
        <source>添加结尾</source>
        <translation>Add last</translation>
    </message>
    <message>
        <source>最后一个合成原料点这个↑</source>
        <translation>Press this for the last ingredient ↑</translation>
    </message>
    <message>
        <source>添加合成导入（至多1个！）</source>
        <translation>Catalyst (max 1!)</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>添加合成导出（至多1个！）</source>
        <translation>Result (max 1!)</translation>
    </message>
    <message>
        <source>添加合成能量需求（RF）</source>
        <translation>Energy cost (RF)</translation>
    </message>
    <message>
        <source>合成等级</source>
        <translation>Crafting tier</translation>
    </message>
    <message>
        <source>1为基础，2为飞龙，3为神龙，4为混沌<byte value="xd" />
</source>
        <translation>1 basic, 2 wyvern, 3 draconic, 4 chaotic<byte value="xd" />
</translation>
    </message>
    <message>
        <source>添加一个新合成</source>
        <translation>Add new recipe</translation>
    </message>
    <message>
        <source>删除配方</source>
        <translation>Remove recipe</translation>
    </message>
    <message>
        <source>模式（必选）(结尾只能有一个！)</source>
        <translation>Position (one Last only!)</translation>
    </message>
    <message>
        <source>中间</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>结尾</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>完成并导出为json文件(.minecraft/config/quillmere)</source>
        <translation>Finish and export as a .json file (.minecraft/config/quillmere)</translation>
    </message>
</context>
<context>
    <name>GameStage2Window</name>
    <message>
        <source>添加限制</source>
        <translation>Add restriction</translation>
    </message>
    <message>
        <source>没有这个阶段的玩家</source>
        <translation>Players without this stage</translation>
    </message>
    <message>
        <source>看不见方块</source>
        <translation>cannot see the block</translation>
    </message>
    <message>
        <source>批量导入</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>看不见物品</source>
        <translation>cannot see the item</translation>
    </message>
    <message>
        <source>导入阶段</source>
        <translation>Import stage script</translation>
    </message>
    <message>
        <source>完成并导出为zs文件</source>
        <translation>Finish and export as a .zs file</translation>
    </message>
</context>
<context>
    <name>GameStageWindow</name>
    <message>
        <source>列表文件在批量导入之后被改动或删除了：%1<byte value="xd" />
批量导入时存了 %2 个id，现在只找到并写入了 %3 个。请重新批量导入。</source>
        <translation>The list file was changed or deleted after the batch import: %1<byte value="xd" />
The batch import stored %2 ids; only %3 were found and written. Please batch import again.</translation>
    </message>
    <message>
        <source>添加维度限制</source>
        <translation>Restrict dimension</translation>
    </message>
    <message>
        <source>解锁的阶段</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>锁定的维度id</source>
        <translation>Locked dimension id</translation>
    </message>
    <message>
        <source>添加物品限制</source>
        <translation>Restrict item</translation>
    </message>
    <message>
        <source>锁定的物品id或矿物词典</source>
        <translation>Locked item id or ore dictionary name</translation>
    </message>
    <message>
        <source>添加生物限制</source>
        <translation>Restrict mob</translation>
    </message>
    <message>
        <source>生物id</source>
        <translation>Mob id</translation>
    </message>
    <message>
        <source>批量导入</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>导入阶段</source>
        <translation>Import stage script</translation>
    </message>
    <message>
        <source>添加阶段</source>
        <translation>Add stage</translation>
    </message>
    <message>
        <source>移除阶段</source>
        <translation>Remove stage</translation>
    </message>
    <message>
        <source>特殊要求！这里的命名ID前后要加尖括号“&lt;&gt;”，如<byte value="xd" />
minecraft:egg变为&lt;minecraft:egg&gt;↓</source>
        <translation>Note: the ids here need angle brackets "&lt;&gt;", e.g.<byte value="xd" />
minecraft:egg becomes &lt;minecraft:egg&gt;↓</translation>
    </message>
    <message>
        <source>限制一个配方</source>
        <translation>Restrict a recipe</translation>
    </message>
    <message>
        <source>合成↓(这里不需要填"&lt;&gt;")</source>
        <translation>Output (no &lt;&gt;)</translation>
    </message>
    <message>
        <source>必填</source>
        <translation>required</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>限制合成这个物品</source>
        <translation>Restrict item crafting</translation>
    </message>
    <message>
        <source>物品ID</source>
        <translation>Item ID</translation>
    </message>
    <message>
        <source>限制用这个物品合成</source>
        <translation>Restrict crafting with this item</translation>
    </message>
    <message>
        <source>设置一个阶段的颜色</source>
        <translation>Set a stage's color</translation>
    </message>
    <message>
        <source>限制合成这个mod<byte value="xd" />
物品</source>
        <translation>Restrict this<byte value="xd" />
mod's recipes</translation>
    </message>
    <message>
        <source>限制工具制作</source>
        <translation>Restrict tool building</translation>
    </message>
    <message>
        <source>限制部件制作</source>
        <translation>Restrict part building</translation>
    </message>
    <message>
        <source>匠魂改动，填写阶段</source>
        <translation>Tinkers' stages</translation>
    </message>
    <message>
        <source>限制Waila </source>
        <translation>Restrict Waila</translation>
    </message>
    <message>
        <source>完成并导出为zs文件</source>
        <translation>Finish and export as a .zs file</translation>
    </message>
    <message>
        <source>请至少填写一个合成格</source>
        <translation>Fill in at least one grid slot</translation>
    </message>
</context>
<context>
    <name>IdAssist</name>
    <message>
        <source>%1 id</source>
        <translation>%1 id</translation>
    </message>
    <message>
        <source>或</source>
        <translation> or </translation>
    </message>
    <message>
        <source>%1，例如 %2</source>
        <translation>%1, e.g. %2</translation>
    </message>
</context>
<context>
    <name>InWorldCraftingWindow</name>
    <message>
        <source>世界合成</source>
        <translation>In-world crafting</translation>
    </message>
    <message>
        <source>旧液体</source>
        <translation>Fluid</translation>
    </message>
    <message>
        <source>物品</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>把a材料仍入液体中，得到新的液体</source>
        <translation>Item into fluid → new fluid</translation>
    </message>
    <message>
        <source>创建</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>新液体</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>液体</source>
        <translation>Fluid</translation>
    </message>
    <message>
        <source>是否消耗液体</source>
        <translation>Uses fluid</translation>
    </message>
    <message>
        <source>把a材料仍入液体中，得到新的物品</source>
        <translation>Item into fluid → new item</translation>
    </message>
    <message>
        <source>新物品</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>→爆炸→</source>
        <translation>→explosion→</translation>
    </message>
    <message>
        <source>概率</source>
        <translation>Chance</translation>
    </message>
    <message>
        <source>不稳定</source>
        <translation>Unstable</translation>
    </message>
    <message>
        <source>→燃烧→</source>
        <translation>→fire→</translation>
    </message>
    <message>
        <source>完成并导出为zs文件</source>
        <translation>Finish and export as a .zs file</translation>
    </message>
    <message>
        <source>省略模组名前缀，minecraft：water变成water</source>
        <translation>No mod prefix: minecraft:water becomes water</translation>
    </message>
<message>
        <source>把a材料扔入液体中，得到新的液体</source>
        <translation>Item into fluid → new fluid</translation>
    </message>
    <message>
        <source>把a材料扔入液体中，得到新的物品</source>
        <translation>Item into fluid → new item</translation>
    </message>
</context>
<context>
    <name>InfuserWindow</name>
    <message>
        <source>冶金灌注机</source>
        <translation>Metallurgic Infuser</translation>
    </message>
    <message>
        <source>创建冶金灌注机配方</source>
        <translation>Add recipe</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>成品</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>选择注入材料</source>
        <translation>Infuse type</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>注入材料消耗数量</source>
        <translation>Infuse amount</translation>
    </message>
    <message>
        <source>按输入和成品删除配方</source>
        <translation>Remove by input + output</translation>
    </message>
    <message>
        <source>按成品删除配方</source>
        <translation>Remove by output</translation>
    </message>
    <message>
        <source>删除所有冶金灌注机配方</source>
        <translation>Remove all recipes</translation>
    </message>
</context>
<context>
    <name>JsonExportWindow</name>
    <message>
        <source>写入脚本到</source>
        <translation>Write script to</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Choose file</translation>
    </message>
<message>
        <source>查看/编辑</source>
        <translation>View/Edit</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>新年快乐！</source>
        <translation>Happy New Year!</translation>
    </message>
    <message>
        <source>该功能仍在编写，请等待下次更新</source>
        <translation>This feature is not finished yet; please wait for the next update</translation>
    </message>
    <message>
        <source>方框内请添加该物品的命名空间ID</source>
        <translation>Type the item's namespaced ID in the boxes</translation>
    </message>
    <message>
        <source>功能</source>
        <translation>General</translation>
    </message>
    <message>
        <source>导出为zs脚本<byte value="xd" />
</source>
        <translation>Export script<byte value="xd" />
</translation>
    </message>
    <message>
        <source>批量导入物品或方块id</source>
        <translation>Batch import ids</translation>
    </message>
    <message>
        <source>关于<byte value="xd" />
</source>
        <translation>About<byte value="xd" />
</translation>
    </message>
    <message>
        <source>模组修改</source>
        <translation>Mods</translation>
    </message>
    <message>
        <source>龙之研究</source>
        <translation>Fusion crafting</translation>
    </message>
    <message>
        <source>通用机械</source>
        <translation>Mekanism</translation>
    </message>
    <message>
        <source>无中生有<byte value="xd" />
</source>
        <translation>Ex Nihilo<byte value="xd" />
</translation>
    </message>
    <message>
        <source>无尽贪婪</source>
        <translation>Extreme crafting</translation>
    </message>
    <message>
        <source>应用能源2</source>
        <translation>Applied Energistics 2</translation>
    </message>
    <message>
        <source>GameStages附属</source>
        <translation>GameStages add-on</translation>
    </message>
    <message>
        <source>模块化机械</source>
        <translation>Modular Machinery</translation>
    </message>
    <message>
        <source>沉浸工程</source>
        <translation>Immersive Engineering</translation>
    </message>
    <message>
        <source>世界修改</source>
        <translation>World</translation>
    </message>
    <message>
        <source>世界合成</source>
        <translation>In-world crafting</translation>
    </message>
    <message>
        <source>怪物装备魔改</source>
        <translation>Mob equipment</translation>
    </message>
    <message>
        <source>原版修改</source>
        <translation>Vanilla</translation>
    </message>
    <message>
        <source>修改工作台配方</source>
        <translation>Crafting table recipes</translation>
    </message>
    <message>
        <source>修改熔炉配方</source>
        <translation>Furnace recipes</translation>
    </message>
    <message>
        <source>总变量（导出为zs脚本）</source>
        <translation>The collected script (exported as a .zs script)</translation>
    </message>
    <message>
        <source>通用机械的脚本</source>
        <translation>The Mekanism script</translation>
    </message>
    <message>
        <source>龙之研究的json</source>
        <translation>The fusion crafting JSON</translation>
    </message>
    <message>
        <source>以下内容还没有导出，退出会丢失它们：</source>
        <translation>These have not been exported yet and will be lost if you quit:</translation>
    </message>
    <message>
        <source>提醒</source>
        <translation>Reminder</translation>
    </message>
    <message>
        <source>导出…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>整合包</source>
        <translation>Pack</translation>
    </message>
    <message>
        <source>检查脚本</source>
        <translation>Check scripts</translation>
    </message>
</context>
<context>
    <name>MekanismMachineSelectWindow</name>
    <message>
        <source>mek机器选择</source>
        <translation>Mekanism machines</translation>
    </message>
    <message>
        <source>化学压射室</source>
        <translation>Injection Chamber</translation>
    </message>
    <message>
        <source>打开终端查看代码</source>
        <translation>Open the script terminal</translation>
    </message>
    <message>
        <source>化学氧化机</source>
        <translation>Chemical Oxidizer</translation>
    </message>
    <message>
        <source>化学清洗机</source>
        <translation>Chemical Washer</translation>
    </message>
    <message>
        <source>融合机</source>
        <translation>Combiner</translation>
    </message>
    <message>
        <source>磨粉机</source>
        <translation>Crusher</translation>
    </message>
    <message>
        <source>电解分离器</source>
        <translation>Electrolytic Separator</translation>
    </message>
    <message>
        <source>充能冶炼炉</source>
        <translation>Energized Smelter</translation>
    </message>
    <message>
        <source>富集仓</source>
        <translation>Enrichment Chamber</translation>
    </message>
    <message>
        <source>冶金灌注机</source>
        <translation>Metallurgic Infuser</translation>
    </message>
    <message>
        <source>锇压缩机</source>
        <translation>Osmium Compressor</translation>
    </message>
    <message>
        <source>精密锯木厂</source>
        <translation>Precision Sawmill</translation>
    </message>
    <message>
        <source>加压反应室</source>
        <translation>Reaction Chamber</translation>
    </message>
    <message>
        <source>太阳能中子活化器</source>
        <translation>Neutron Activator</translation>
    </message>
    <message>
        <source>热力蒸馏塔</source>
        <translation>Thermal Evaporation</translation>
    </message>
</context>
<context>
    <name>MekanismWindow</name>
    <message>
        <source>通用机械魔改</source>
        <translation>Mekanism recipes</translation>
    </message>
    <message>
        <source>化学结晶器魔改</source>
        <translation>Crystallizer: add</translation>
    </message>
    <message>
        <source>成品</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>按输入和成品删除-化学结晶器</source>
        <translation>Crystallizer: remove, in+out</translation>
    </message>
    <message>
        <source>按成品删除-化学结晶器</source>
        <translation>Crystallizer: remove, output</translation>
    </message>
    <message>
        <source>按输入和成品删除-化学溶解室</source>
        <translation>Dissolution: remove, in+out</translation>
    </message>
    <message>
        <source>按成品删除-化学溶解室</source>
        <translation>Dissolution: remove, output</translation>
    </message>
    <message>
        <source>按输入和成品删除-化学灌注器</source>
        <translation>Chem. Infuser: remove, in+out</translation>
    </message>
    <message>
        <source>按成品删除-化学灌注器</source>
        <translation>Chem. Infuser: remove, output</translation>
    </message>
    <message>
        <source>删除所有配方-化学结晶器</source>
        <translation>Crystallizer: remove all</translation>
    </message>
    <message>
        <source>化学溶解室魔改</source>
        <translation>Dissolution: add</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>删除配方-化学溶解室</source>
        <translation>Dissolution: remove</translation>
    </message>
    <message>
        <source>删除所有配方-化学溶解室</source>
        <translation>Dissolution: remove all</translation>
    </message>
    <message>
        <source>化学灌注器魔改</source>
        <translation>Chem. Infuser: add</translation>
    </message>
    <message>
        <source>删除配方-化学灌注器</source>
        <translation>Chem. Infuser: remove</translation>
    </message>
    <message>
        <source>删除所有配方-化学灌注器</source>
        <translation>Chem. Infuser: remove all</translation>
    </message>
    <message>
        <source>打开终端查看代码</source>
        <translation>Open the script terminal</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <source>输入（省略模组名前缀，minecraft：water变成water）</source>
        <translation>Input (no mod prefix: minecraft:water becomes water)</translation>
    </message>
    <message>
        <source>成品（省略模组名前缀，minecraft：water变成water）</source>
        <translation>Output (no mod prefix: minecraft:water becomes water)</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>信息：</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>MobEquipmentWindow</name>
    <message>
        <source>怪物装备魔改</source>
        <translation>Mob equipment</translation>
    </message>
    <message>
        <source>新的组名称（必填，英文）</source>
        <translation>Group (English)</translation>
    </message>
    <message>
        <source>概率(生成该种怪物)</source>
        <translation>Spawn chance</translation>
    </message>
    <message>
        <source>创造</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>要魔改的怪物</source>
        <translation>Mob to change</translation>
    </message>
    <message>
        <source>该模块需要ArmoreableMobs</source>
        <translation>Needs ArmoreableMobs</translation>
    </message>
    <message>
        <source>头盔</source>
        <translation>Helmet</translation>
    </message>
    <message>
        <source>概率</source>
        <translation>Odds</translation>
    </message>
    <message>
        <source>胸甲</source>
        <translation>Chestplate</translation>
    </message>
    <message>
        <source>护腿</source>
        <translation>Leggings</translation>
    </message>
    <message>
        <source>靴子</source>
        <translation>Boots</translation>
    </message>
    <message>
        <source>武器</source>
        <translation>Weapon</translation>
    </message>
    <message>
        <source>(全部填写完后再点)完成并导出为zs文件</source>
        <translation>(Fill in everything first) Finish and export as a .zs file</translation>
    </message>
    <message>
        <source>概率最高为1</source>
        <translation>At most 1</translation>
    </message>
</context>
<context>
    <name>ModularMachineryWindow</name>
    <message>
        <source>模块化机械</source>
        <translation>Modular Machinery</translation>
    </message>
    <message>
        <source>注意！这里一次只能添加一次合成！请勿添加多次！</source>
        <translation>Note: add only one recipe at a time here! Do not add several!</translation>
    </message>
    <message>
        <source>合成用机器id（必填）</source>
        <translation>Machine id (required)</translation>
    </message>
    <message>
        <source>合成所需游戏刻</source>
        <translation>Recipe time (ticks)</translation>
    </message>
    <message>
        <source>合成编号(务必英文)</source>
        <translation>Recipe name (English only)</translation>
    </message>
    <message>
        <source>创建合成起始代码（请填写完前两行后再点击，务必点击此按钮后再继续生成）</source>
        <translation>Start recipe (fill in the first two rows; press this first)</translation>
    </message>
    <message>
        <source>能量设定</source>
        <translation>Set energy</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>增加物品输入</source>
        <translation>Add item input</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>物品损耗概率</source>
        <translation>Chance</translation>
    </message>
    <message>
        <source>增加物品输出<byte value="xd" />
</source>
        <translation>Add item output</translation>
    </message>
    <message>
        <source>流体输入输出只需填写该流体的英文名（minecraft:water变为water）</source>
        <translation>Fluids need only their name (minecraft:water becomes water)</translation>
    </message>
    <message>
        <source>增加流体输入</source>
        <translation>Add fluid input</translation>
    </message>
    <message>
        <source>增加流体输出<byte value="xd" />
</source>
        <translation>Add fluid output</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>完成并导出为zs文件</source>
        <translation>Finish and export as a .zs file</translation>
    </message>
</context>
<context>
    <name>PackRecipeLists</name>
    <message>
        <source>合成配方</source>
        <translation>Crafting recipes</translation>
    </message>
    <message>
        <source>熔炉配方</source>
        <translation>Furnace recipes</translation>
    </message>
</context>
<context>
    <name>Pack</name>
    <message>
        <source>脚本 API：日志里的导出还在写入（游戏正在写），还没有完整的一份可用</source>
        <translation>Script API: the log&apos;s dump is still being written (by the game), and no complete one is there yet</translation>
    </message>
    <message>
        <source>；导出的条目又短又多，超出了按它的大小能用的内存（大小的 3 倍，最多 256 MB）：从第 %1 行起有 %2 行没有读取</source>
        <translation>; the dump&apos;s entries are too many and too short for the memory its size allows (3 times its size, at most 256 MB): %2 lines from line %1 on were not read</translation>
    </message>
    <message>
        <source>；日志里最后一份导出在第 %1 行中断（游戏写到一半停了），用的是之前完整的那份</source>
        <translation>; the log&apos;s last dump breaks off at line %1 (the game stopped while writing it): the last complete one is used</translation>
    </message>
    <message>
        <source>；导出在第 %1 行中断（游戏写到一半停了），不会保存给以后的启动用</source>
        <translation>; the dump breaks off at line %1 (the game stopped while writing it): it is not kept for later starts</translation>
    </message>
    <message>
        <source>类文件损坏：%1</source>
        <translation>damaged class file: %1</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>不是 zip 文件，或已损坏</source>
        <translation>not a zip file, or damaged</translation>
    </message>
    <message>
        <source>条目太多（%1 个，上限 %2 个）</source>
        <translation>too many entries (%1, at most %2)</translation>
    </message>
    <message>
        <source>条目太多（上限 %1 个）</source>
        <translation>too many entries (at most %1)</translation>
    </message>
    <message>
        <source>%1 声称有 %2 字节，超过上限</source>
        <translation>%1 claims %2 bytes, more than allowed</translation>
    </message>
    <message>
        <source>解压后超过 %1 MB，可能是 zip 炸弹</source>
        <translation>more than %1 MB inflated: a zip bomb, perhaps</translation>
    </message>
    <message>
        <source>%1 无法解压或校验不符</source>
        <translation>%1 cannot be inflated or fails its checksum</translation>
    </message>
    <message>
        <source>目录损坏</source>
        <translation>damaged directory</translation>
    </message>
    <message>
        <source>%1（%2 个类读不了：%3）</source>
        <translation>%1 (%2 unreadable classes: %3)</translation>
    </message>
    <message>
        <source>（来自 mods 文件夹的 %1 个 jar）</source>
        <translation> (from the %1 jars of the mods folder)</translation>
    </message>
    <message>
        <source>；mods 文件夹的 %1 个 jar 补上了扩展成员、父类型、参数名和默认值</source>
        <translation>; the %1 jars of the mods folder added expansion members, supertypes, parameter names and defaults</translation>
    </message>
    <message>
        <source>；有 %1 个 jar 没能完整读取：%2</source>
        <translation>; %1 jars could not be read whole: %2</translation>
    </message>
    <message>
        <source>脚本 API：没有找到（在游戏里输入 /ct dumpzs html log）</source>
        <translation>Script API: not found (type /ct dumpzs html log in the game)</translation>
    </message>
    <message>
        <source>脚本 API：%1 读不了（%2）；在游戏里输入 /ct dumpzs html log</source>
        <translation>Script API: %1 cannot be read (%2); type /ct dumpzs html log in the game</translation>
    </message>
    <message>
        <source>脚本 API：%1 个类型，%2 个方法，%3 个全局名</source>
        <translation>Script API: %1 types, %2 methods, %3 globals</translation>
    </message>
    <message>
        <source>（来自日志，可选参数来自 html）</source>
        <translation> (from the log, optional parameters from the html)</translation>
    </message>
    <message>
        <source>（来自日志）</source>
        <translation> (from the log)</translation>
    </message>
    <message>
        <source>（来自 crafttweaker_dump/tree3.html）</source>
        <translation> (from crafttweaker_dump/tree3.html)</translation>
    </message>
    <message>
        <source>（来自 %1 那次启动的日志）</source>
        <translation> (from the log of the start at %1)</translation>
    </message>
    <message>
        <source>；不知道哪些参数可省略（在游戏里输入 /ct dumpzs html）</source>
        <translation>; which parameters may be left out is unknown (type /ct dumpzs html in the game)</translation>
    </message>
    <message>
        <source>；导出不完整，缺少 %1</source>
        <translation>; the dump is incomplete, missing %1</translation>
    </message>
    <message>
        <source>；%1 行读不了（第一处在第 %2 行）</source>
        <translation>; %1 lines could not be read (the first at line %2)</translation>
    </message>
    <message>
        <source>；%1 处读不了</source>
        <translation>; %1 entries could not be read</translation>
    </message>
    <message>
        <source>；新的导出还在写入</source>
        <translation>; a new dump is still being written</translation>
    </message>
    <message>
        <source>上次启动：读了 %1 个脚本，游戏报告了 %2 处问题</source>
        <translation>Last start: %1 scripts read, the game reported %2 problems</translation>
    </message>
    <message>
        <source>没有 id 列表：脚本里的 id 不会被检查；请进入游戏输入上面的命令，再重新加载</source>
        <translation>No id lists: the ids in scripts are not checked; type the commands above in the game, then load again</translation>
    </message>
    <message>
        <source>里面没有脚本 API 的导出</source>
        <translation>it holds no dump of the script API</translation>
    </message>
    <message>
        <source>物品</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>流体</source>
        <translation>Liquid</translation>
    </message>
    <message>
        <source>矿物词典</source>
        <translation>Ore dictionary</translation>
    </message>
    <message>
        <source>气体</source>
        <translation>Gas</translation>
    </message>
    <message>
        <source>实体</source>
        <translation>Entity</translation>
    </message>
    <message>
        <source>方块</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>模组</source>
        <translation>Mod</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>The file is too large</translation>
    </message>
    <message>
        <source>不是 JSON 对象</source>
        <translation>Not a JSON object</translation>
    </message>
    <message>
        <source>没有找到 crafttweaker.log</source>
        <translation>crafttweaker.log not found</translation>
    </message>
    <message>
        <source>crafttweaker.log 无法读取：%1</source>
        <translation>Cannot read crafttweaker.log: %1</translation>
    </message>
    <message>
        <source>%1：%2 个</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1：%2 个（来自 scripts/.zsrc）</source>
        <translation>%1: %2 (from scripts/.zsrc)</translation>
    </message>
    <message>
        <source>%1：日志里没有，请在游戏里输入 %2</source>
        <translation>%1: not in the log; type %2 in the game</translation>
    </message>
    <message>
        <source>有 %1 行无法读取（第一处在第 %2 行），已跳过</source>
        <translation>Skipped unreadable lines: %1 (the first is line %2)</translation>
    </message>
    <message>
        <source>scripts/.zsrc 无法读取：%1</source>
        <translation>Cannot read scripts/.zsrc: %1</translation>
    </message>
    <message>
        <source>日志里没有任何列表：请进入游戏输入上面的命令，再重新加载</source>
        <translation>The log holds no lists: type the commands above in the game, then load again</translation>
    </message>
    <message>
        <source>整合包里没有 %1</source>
        <translation>%1 is not in the pack</translation>
    </message>
    <message>
        <source>整合包里没有 %1，是不是 %2？</source>
        <translation>%1 is not in the pack. Did you mean %2?</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>合成配方：%1 个</source>
        <translation>Crafting recipes: %1</translation>
    </message>
    <message>
        <source>合成配方：日志里没有，请在游戏里输入 %1</source>
        <translation>Crafting recipes: not in the log; type %1 in the game</translation>
    </message>
    <message>
        <source>熔炉配方：%1 个</source>
        <translation>Furnace recipes: %1</translation>
    </message>
    <message>
        <source>熔炉配方：日志里没有，请在游戏里输入 %1</source>
        <translation>Furnace recipes: not in the log; type %1 in the game</translation>
    </message>
    <message>
        <source>有 %1 个配方游戏没能写进日志（Could not dump recipe）</source>
        <translation>Recipes the game could not write to the log (Could not dump recipe): %1</translation>
    </message>
    <message>
        <source>有 %1 行配方无法读取（第一处在第 %2 行），已跳过</source>
        <translation>Skipped unreadable recipe lines: %1 (the first is line %2)</translation>
    </message>
<message>
        <source>不是普通文件（可能是管道或设备），不会读取</source>
        <translation>not a regular file (perhaps a pipe or a device); not read</translation>
    </message>
    <message>
        <source>没有权限读取</source>
        <translation>no permission to read it</translation>
    </message>
    <message>
        <source>文件夹已不存在</source>
        <translation>the folder no longer exists</translation>
    </message>
    <message>
        <source>这是一个文件，不是文件夹</source>
        <translation>this is a file, not a folder</translation>
    </message>
    <message>
        <source>游戏文件夹 %1：%2</source>
        <translation>Game folder %1: %2</translation>
    </message>
    <message>
        <source>在 %1 里没有找到 crafttweaker.log：请先装好 CraftTweaker 启动一次游戏，再在游戏里输入下面的命令</source>
        <translation>No crafttweaker.log in %1: start the game once with CraftTweaker installed, then type the commands below in the game</translation>
    </message>
    <message>
        <source>%1：%2 个（来自 %3 那次游戏启动；这次启动后还没有输入 %4）</source>
        <translation>%1: %2 (from the game start of %3; %4 not typed since this start)</translation>
    </message>
    <message>
        <source>%1：游戏正在写入新的一份列表，写完之前用上一份</source>
        <translation>%1: the game is writing a new copy of the list; the previous one is used until it is complete</translation>
    </message>
</context>
<context>
    <name>PackCommandLine</name>
    <message>
        <source>找不到游戏文件夹「%1」</source>
        <translation>Game folder '%1' not found</translation>
    </message>
    <message>
        <source>整合包「%1」里没有可用的内容：</source>
        <translation>The pack '%1' holds nothing of use:</translation>
    </message>
</context>
<context>
    <name>PackWindow</name>
    <message>
        <source>整合包</source>
        <translation>Pack</translation>
    </message>
    <message>
        <source>游戏文件夹（其中有 mods、config、scripts 和 crafttweaker.log）</source>
        <translation>Game folder (with mods, config, scripts and crafttweaker.log)</translation>
    </message>
    <message>
        <source>选择文件夹</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>加载</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>整合包里的 id</source>
        <translation>Ids in the pack</translation>
    </message>
    <message>
        <source>正在读取 %1 …</source>
        <translation>Reading %1 …</translation>
    </message>
    <message>
        <source>文件夹：%1
</source>
        <translation>Folder: %1
</translation>
    </message>
    <message>
        <source>还没有选择整合包。选择游戏文件夹后点“加载”。</source>
        <translation>No pack chosen yet. Choose the game folder, then press “Load”.</translation>
    </message>
    <message>
        <source>请先选择游戏文件夹</source>
        <translation>Choose the game folder first</translation>
    </message>
    <message>
        <source>找不到文件夹：%1</source>
        <translation>Folder not found: %1</translation>
    </message>
<message>
        <source>选择的是 %1，已改用它所在的游戏文件夹 %2</source>
        <translation>You chose %1; using the game folder it is in, %2</translation>
    </message>
</context>
<context>
    <name>ReactionWindow</name>
    <message>
        <source>加压反应室</source>
        <translation>Pressurized Reaction Chamber</translation>
    </message>
    <message>
        <source>添加加压反应室配方</source>
        <translation>Add recipe</translation>
    </message>
    <message>
        <source>成品</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>耗电（rf）</source>
        <translation>RF used</translation>
    </message>
    <message>
        <source>时间（tick）</source>
        <translation>Ticks</translation>
    </message>
    <message>
        <source>删除加压反应室所有配方</source>
        <translation>Remove all recipes</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>输入（气体）（省略模组名前缀，minecraft：water变成water）</source>
        <translation>Input (gas) (no mod prefix: minecraft:water becomes water)</translation>
    </message>
    <message>
        <source>输入（流体）（省略模组名前缀，minecraft：water变成water）</source>
        <translation>Input (fluid) (no mod prefix: minecraft:water becomes water)</translation>
    </message>
    <message>
        <source>输出（省略模组名前缀，minecraft：water变成water）</source>
        <translation>Output (no mod prefix: minecraft:water becomes water)</translation>
    </message>
</context>
<context>
    <name>SawmillWindow</name>
    <message>
        <source>精密锯木厂</source>
        <translation>Precision Sawmill</translation>
    </message>
    <message>
        <source>成品</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>删除精密锯木厂所有配方</source>
        <translation>Remove all recipes</translation>
    </message>
    <message>
        <source>添加精密锯木厂配方</source>
        <translation>Add recipe</translation>
    </message>
</context>
<context>
    <name>ScriptCheckWindow</name>
    <message>
        <source>[错误] %1：无法读取：%2</source>
        <translation>[error] %1: cannot read: %2</translation>
    </message>
    <message>
        <source>[错误] %1：%2</source>
        <translation>[error] %1: %2</translation>
    </message>
    <message>
        <source>[警告] %1：%2</source>
        <translation>[warning] %1: %2</translation>
    </message>
    <message>
        <source>共检查 %1 个文件：%2 处错误，%3 处警告。</source>
        <translation>Files checked: %1. Errors: %2, warnings: %3.</translation>
    </message>
    <message>
        <source>这个文件夹里没有游戏会运行的 .zs 脚本。</source>
        <translation>This folder has no .zs scripts that the game would run.</translation>
    </message>
    <message>
        <source>游戏读到 %1 的语法错误后会跳过这个文件；它是最后加载的文件，后面没有被跳过的脚本。</source>
        <translation>Because of the syntax error in %1, the game skips that file; it is loaded last, so no other script is skipped.</translation>
    </message>
    <message>
        <source>游戏读到 %1 的语法错误后会跳过这个文件，以及之后加载的全部 %2 个文件：</source>
        <translation>Because of the syntax error in %1, the game skips that file and every file loaded after it (%2):</translation>
    </message>
    <message>
        <source>还有 %1 个</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>找不到这个文件夹：</source>
        <translation>Folder not found: </translation>
    </message>
    <message>
        <source>检查 %1 …</source>
        <translation>Checking %1 …</translation>
    </message>
    <message>
        <source>检查脚本</source>
        <translation>Check scripts</translation>
    </message>
    <message>
        <source>游戏的 scripts 文件夹</source>
        <translation>The game's scripts folder</translation>
    </message>
    <message>
        <source>选择文件夹</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>开始检查</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>按游戏的加载顺序列出每个文件的问题↓</source>
        <translation>Each file's problems, in the game's load order↓</translation>
    </message>
    <message>
        <source>[提示] %1：%2</source>
        <translation>[info] %1: %2</translation>
    </message>
<message>
        <source>[不读] %1：游戏不会读这个文件：%2</source>
        <translation>[not read] %1: the game does not read this file: %2</translation>
    </message>
    <message>
        <source>(游戏不会读到这个文件)</source>
        <translation>(the game will not reach this file)</translation>
    </message>
</context>
<context>
    <name>SeparatorWindow</name>
    <message>
        <source>电解分离器</source>
        <translation>Electrolytic Separator</translation>
    </message>
    <message>
        <source>耗电（rf）</source>
        <translation>RF used</translation>
    </message>
    <message>
        <source>添加电解分离器配方</source>
        <translation>Add recipe</translation>
    </message>
    <message>
        <source>按输入和输出删除配方</source>
        <translation>Remove by input + output</translation>
    </message>
    <message>
        <source>按输入删除配方</source>
        <translation>Remove by input</translation>
    </message>
    <message>
        <source>删除电解分离器所有配方</source>
        <translation>Remove all recipes</translation>
    </message>
    <message>
        <source>输出（省略模组名前缀，minecraft：water变成water）</source>
        <translation>Output (no mod prefix: minecraft:water becomes water)</translation>
    </message>
    <message>
        <source>输入（省略模组名前缀，minecraft：water变成water）</source>
        <translation>Input (no mod prefix: minecraft:water becomes water)</translation>
    </message>
</context>
<context>
    <name>SmelterWindow</name>
    <message>
        <source>充能冶炼炉</source>
        <translation>Energized Smelter</translation>
    </message>
    <message>
        <source>添加充能冶炼炉配方</source>
        <translation>Add recipe</translation>
    </message>
    <message>
        <source>成品</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>按输入和成品删除配方</source>
        <translation>Remove by input + output</translation>
    </message>
    <message>
        <source>按成品删除配方</source>
        <translation>Remove by output</translation>
    </message>
    <message>
        <source>删除充能冶炼炉全部配方</source>
        <translation>Remove all recipes</translation>
    </message>
</context>
<context>
    <name>SolarNeutronActivatorWindow</name>
    <message>
        <source>太阳能中子活化器</source>
        <translation>Solar Neutron Activator</translation>
    </message>
    <message>
        <source>添加太阳能中子活化器配方</source>
        <translation>Add recipe</translation>
    </message>
    <message>
        <source>输入（气体）（省略模组名前缀，minecraft：water变成water）</source>
        <translation>Input (gas) (no mod prefix: minecraft:water becomes water)</translation>
    </message>
    <message>
        <source>输出（气体）（省略模组名前缀，minecraft：water变成water）</source>
        <translation>Output (gas) (no mod prefix: minecraft:water becomes water)</translation>
    </message>
</context>
<context>
    <name>ThermalEvaporationWindow</name>
    <message>
        <source>热力蒸馏塔</source>
        <translation>Thermal Evaporation</translation>
    </message>
    <message>
        <source>添加热力蒸馏塔配方</source>
        <translation>Add recipe</translation>
    </message>
    <message>
        <source>输入（液体）（省略模组名前缀，minecraft：water变成water）</source>
        <translation>Input (fluid) (no mod prefix: minecraft:water becomes water)</translation>
    </message>
    <message>
        <source>输出（液体）（省略模组名前缀，minecraft：water变成water）</source>
        <translation>Output (fluid) (no mod prefix: minecraft:water becomes water)</translation>
    </message>
</context>
<context>
    <name>TreeTweakerWindow</name>
    <message>
        <source>新的树名称（英文）</source>
        <translation>Tree name (English)</translation>
    </message>
    <message>
        <source>创造</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>树的类型</source>
        <translation>Tree type</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>本mod需要TreeTweaker mod</source>
        <translation>Needs the TreeTweaker mod</translation>
    </message>
    <message>
        <source>树干的方块(默认木头)</source>
        <translation>Trunk (default: log)</translation>
    </message>
    <message>
        <source>树叶的方块（默认树叶）</source>
        <translation>Leaf block (default)</translation>
    </message>
    <message>
        <source>树的最小高度（默认5）</source>
        <translation>Min height (def. 5)</translation>
    </message>
    <message>
        <source>树的生产频率(越小越多)</source>
        <translation>Rarity (lower: more)</translation>
    </message>
    <message>
        <source>只生成在这个生物群系（选填）</source>
        <translation>Biome (optional)</translation>
    </message>
    <message>
        <source>只生成在这个方块上面（选填）</source>
        <translation>Ground block (optional)</translation>
    </message>
    <message>
        <source>只生成在这个维度（选填）</source>
        <translation>Dimension (optional)</translation>
    </message>
    <message>
        <source>(全部填写完后再点)完成并导出为zs文件</source>
        <translation>(Fill in everything first) Finish and export as a .zs file</translation>
    </message>
    <message>
        <source>可用类型OAK,LARGE_OAK,JUNGLE,CANOPY,LARGE_CANOPY,PINE,LARGE_PINE,SPRUCE,LARGE_SPRUCE,ACACIA,RED_MUSHROOM,BROWN_MUSHROOM,BRAIDED,PALM,WILOW</source>
        <translation>Types: OAK,LARGE_OAK,JUNGLE,CANOPY,LARGE_CANOPY,PINE,LARGE_PINE,SPRUCE,LARGE_SPRUCE,ACACIA,RED_MUSHROOM,BROWN_MUSHROOM,BRAIDED,PALM,WILOW</translation>
    </message>
</context>
<context>
    <name>WriteQuestion</name>
    <message>
        <source>仍然写入</source>
        <translation>Write anyway</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>对象缺少结尾的 }</source>
        <translation>An object is missing its closing }</translation>
    </message>
    <message>
        <source>名称后面缺少冒号</source>
        <translation>A colon is missing after a name</translation>
    </message>
    <message>
        <source>数组缺少结尾的 ]</source>
        <translation>An array is missing its closing ]</translation>
    </message>
    <message>
        <source>两个值之间缺少逗号</source>
        <translation>A comma is missing between two values</translation>
    </message>
    <message>
        <source>这里不是一个合法的值</source>
        <translation>This is not a valid value</translation>
    </message>
    <message>
        <source>文件在一个数字中间结束了</source>
        <translation>The file ends in the middle of a number</translation>
    </message>
    <message>
        <source>数字写得不对</source>
        <translation>The number is malformed</translation>
    </message>
    <message>
        <source>字符串里有不合法的转义</source>
        <translation>The string has an invalid escape</translation>
    </message>
    <message>
        <source>字符串不是合法的 UTF-8</source>
        <translation>The string is not valid UTF-8</translation>
    </message>
    <message>
        <source>字符串缺少结尾的引号</source>
        <translation>The string is missing its closing quote</translation>
    </message>
    <message>
        <source>这里应当是一个对象</source>
        <translation>Expected an object here</translation>
    </message>
    <message>
        <source>嵌套层数太多</source>
        <translation>Nested too deeply</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>The file is too large</translation>
    </message>
    <message>
        <source>内容结束后还有多余的字符</source>
        <translation>Extra characters after the end of the content</translation>
    </message>
    <message>
        <source>无法解析</source>
        <translation>Cannot be parsed</translation>
    </message>
    <message>
        <source>还有 %1 处</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>这个脚本有错误：</source>
        <translation>This script has errors:</translation>
    </message>
    <message>
        <source>游戏读到语法错误时，会跳过这个脚本和在它之后加载的所有脚本。</source>
        <translation>On a syntax error the game skips this script and every script loaded after it.</translation>
    </message>
    <message>
        <source>仍然写入吗？</source>
        <translation>Write it anyway?</translation>
    </message>
    <message>
        <source>脚本有错误</source>
        <translation>Script has errors</translation>
    </message>
    <message>
        <source>这个 JSON 文件有语法错误，游戏读不了它：</source>
        <translation>This JSON file has a syntax error; the game cannot read it:</translation>
    </message>
    <message>
        <source>第 %1 行第 %2 列：%3</source>
        <translation>Line %1, column %2: %3</translation>
    </message>
    <message>
        <source>JSON 有错误</source>
        <translation>JSON has errors</translation>
    </message>
    <message>
        <source>还有这些警告：</source>
        <translation>Also these warnings:</translation>
    </message>
<message>
        <source>再次写入</source>
        <translation>Write again</translation>
    </message>
</context>
<context>
    <name>tf::FormWindow</name>
    <message>
        <source>脚本框中有尚未写入总变量的代码，关闭窗口会丢失它们。</source>
        <translation>The script box holds code not yet written to the collected script; closing the window will lose it.</translation>
    </message>
    <message>
        <source>提醒</source>
        <translation>Reminder</translation>
    </message>
    <message>
        <source>写入总变量并关闭</source>
        <translation>Collect and close</translation>
    </message>
    <message>
        <source>不写入，关闭</source>
        <translation>Close without writing</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
<message numerus="yes">
        <source>脚本框中有 %n 行尚未写入总变量的代码，关闭窗口会丢失它们。</source>
        <translation>
            <numerusform>The script box holds %n line not yet collected; closing the window will lose it.</numerusform>
            <numerusform>The script box holds %n lines not yet collected; closing the window will lose them.</numerusform>
        </translation>
    </message>
    <message>
        <source>脚本框中的代码有错误：</source>
        <translation>The code in the script box has errors:</translation>
    </message>
    <message>
        <source>仍然写入总变量并关闭吗？</source>
        <translation>Collect it anyway and close?</translation>
    </message>
    <message>
        <source>脚本有错误</source>
        <translation>The script has errors</translation>
    </message>
    <message>
        <source>仍然写入并关闭</source>
        <translation>Collect anyway and close</translation>
    </message>
    <message>
        <source>请填写%1</source>
        <translation>Please fill in %1</translation>
    </message>
    <message>
        <source>%1只能填写整数</source>
        <translation>Please enter a whole number for %1</translation>
    </message>
    <message>
        <source>%1只能填写数字</source>
        <translation>Please enter a number for %1</translation>
    </message>
    <message>
        <source>请选择%1</source>
        <translation>Please choose %1</translation>
    </message>
    <message>
        <source>%1只能从列表中选择</source>
        <translation>Please choose %1 from the list</translation>
    </message>
</context>
<context>
    <name>CollectScript</name>
    <message>
        <source>脚本框中已经写入总变量的代码后来被修改过。</source>
        <translation>The code already collected from the script box has been edited since.</translation>
    </message>
    <message>
        <source>写入总变量</source>
        <translation>Collect</translation>
    </message>
    <message>
        <source>重新写入整个脚本框</source>
        <translation>Collect the whole box again</translation>
    </message>
    <message>
        <source>只写入新的行</source>
        <translation>Collect only the new lines</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>没有新的代码需要写入总变量</source>
        <translation>No new code to collect</translation>
    </message>
    <message numerus="yes">
        <source>已写入 %n 行到总变量</source>
        <translation>
            <numerusform>Collected %n line into the collected script</numerusform>
            <numerusform>Collected %n lines into the collected script</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CollectedJsonWindow</name>
    <message>
        <source>总变量中的内容</source>
        <translation>Collected JSON</translation>
    </message>
    <message>
        <source>保存到总变量</source>
        <translation>Save to collected JSON</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>CollectedScriptWindow</name>
    <message>
        <source>总变量中的内容</source>
        <translation>Collected script</translation>
    </message>
    <message>
        <source>保存到总变量</source>
        <translation>Save to collected script</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>LoadOrder</name>
    <message>
        <source>它带有 #norun</source>
        <translation>it has #norun</translation>
    </message>
    <message>
        <source>#packmode 只有 %1，整合包的模式是 %2</source>
        <translation>#packmode names only %1, and the pack's mode is %2</translation>
    </message>
    <message>
        <source>#modloaded 要求没有模组 %1，整合包却加载了它</source>
        <translation>#modloaded asks for mod %1 to be absent, but the pack loads it</translation>
    </message>
    <message>
        <source>#modloaded 要求的模组 %1 整合包没有加载</source>
        <translation>#modloaded needs mod %1, which the pack does not load</translation>
    </message>
    <message>
        <source>无法打开这个文件夹：%1</source>
        <translation>cannot open this folder: %1</translation>
    </message>
    <message>
        <source>这是指向已经检查过的文件夹的链接，跳过</source>
        <translation>a link to a folder already checked; skipped</translation>
    </message>
    <message>
        <source>链接指向的文件不存在</source>
        <translation>the link points to nothing</translation>
    </message>
    <message>
        <source>无法读取这个文件：%1</source>
        <translation>cannot read this file: %1</translation>
    </message>
    <message>
        <source>文件夹嵌套超过 %1 层，里面的脚本没有检查</source>
        <translation>folders nested deeper than %1 levels; the scripts in it were not checked</translation>
    </message>
</context>
<context>
    <name>Required</name>
    <message>
        <source>输出物品</source>
        <translation>the output item</translation>
    </message>
    <message>
        <source>输入物品</source>
        <translation>the input item</translation>
    </message>
    <message>
        <source>合成名称</source>
        <translation>the recipe name</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>the count</translation>
    </message>
    <message>
        <source>经验</source>
        <translation>the experience</translation>
    </message>
    <message>
        <source>燃料</source>
        <translation>the fuel</translation>
    </message>
    <message>
        <source>燃烧时间</source>
        <translation>the burn time</translation>
    </message>
    <message>
        <source>解锁的阶段</source>
        <translation>the stage that unlocks it</translation>
    </message>
    <message>
        <source>modID</source>
        <translation>the mod id</translation>
    </message>
    <message>
        <source>上方的材料</source>
        <translation>the top ingredient</translation>
    </message>
    <message>
        <source>下方的材料</source>
        <translation>the bottom ingredient</translation>
    </message>
    <message>
        <source>下面的方块</source>
        <translation>the block below</translation>
    </message>
    <message>
        <source>中间的材料</source>
        <translation>the middle ingredient</translation>
    </message>
    <message>
        <source>几率</source>
        <translation>the chance</translation>
    </message>
    <message>
        <source>压印成品</source>
        <translation>the inscriber output</translation>
    </message>
    <message>
        <source>合成原料</source>
        <translation>the ingredient</translation>
    </message>
    <message>
        <source>合成导入</source>
        <translation>the catalyst</translation>
    </message>
    <message>
        <source>合成导出</source>
        <translation>the result</translation>
    </message>
    <message>
        <source>合成所需游戏刻</source>
        <translation>the ticks the recipe takes</translation>
    </message>
    <message>
        <source>合成用机器id</source>
        <translation>the machine id</translation>
    </message>
    <message>
        <source>合成等级</source>
        <translation>the tier</translation>
    </message>
    <message>
        <source>合成编号</source>
        <translation>the recipe name</translation>
    </message>
    <message>
        <source>头盔</source>
        <translation>the helmet</translation>
    </message>
    <message>
        <source>成品</source>
        <translation>the output</translation>
    </message>
    <message>
        <source>护腿</source>
        <translation>the leggings</translation>
    </message>
    <message>
        <source>新液体</source>
        <translation>the new liquid</translation>
    </message>
    <message>
        <source>新物品</source>
        <translation>the new item</translation>
    </message>
    <message>
        <source>方块</source>
        <translation>the block</translation>
    </message>
    <message>
        <source>旧液体</source>
        <translation>the old liquid</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>the time</translation>
    </message>
    <message>
        <source>最小高度</source>
        <translation>the minimum height</translation>
    </message>
    <message>
        <source>树叶的方块</source>
        <translation>the leaf block</translation>
    </message>
    <message>
        <source>树名称</source>
        <translation>the tree name</translation>
    </message>
    <message>
        <source>树干的方块</source>
        <translation>the log block</translation>
    </message>
    <message>
        <source>树的类型</source>
        <translation>the tree type</translation>
    </message>
    <message>
        <source>概率</source>
        <translation>the chance</translation>
    </message>
    <message>
        <source>模式</source>
        <translation>the mode</translation>
    </message>
    <message>
        <source>武器</source>
        <translation>the weapon</translation>
    </message>
    <message>
        <source>注入材料</source>
        <translation>the infusion type</translation>
    </message>
    <message>
        <source>注入材料消耗数量</source>
        <translation>the infusion amount</translation>
    </message>
    <message>
        <source>液体</source>
        <translation>the liquid</translation>
    </message>
    <message>
        <source>热值</source>
        <translation>the heat value</translation>
    </message>
    <message>
        <source>物品</source>
        <translation>the item</translation>
    </message>
    <message>
        <source>物品id</source>
        <translation>the item id</translation>
    </message>
    <message>
        <source>物品损耗概率</source>
        <translation>the chance the item is used up</translation>
    </message>
    <message>
        <source>生产频率</source>
        <translation>the generation frequency</translation>
    </message>
    <message>
        <source>生成概率</source>
        <translation>the spawn chance</translation>
    </message>
    <message>
        <source>生物id</source>
        <translation>the mob id</translation>
    </message>
    <message>
        <source>生物群系</source>
        <translation>the biome</translation>
    </message>
    <message>
        <source>筛出物品</source>
        <translation>the sieved item</translation>
    </message>
    <message>
        <source>筛网</source>
        <translation>the mesh</translation>
    </message>
    <message>
        <source>组名称</source>
        <translation>the group name</translation>
    </message>
    <message>
        <source>维度</source>
        <translation>the dimension</translation>
    </message>
    <message>
        <source>维度id</source>
        <translation>the dimension id</translation>
    </message>
    <message>
        <source>耗电</source>
        <translation>the energy</translation>
    </message>
    <message>
        <source>胸甲</source>
        <translation>the chestplate</translation>
    </message>
    <message>
        <source>能量数值</source>
        <translation>the energy value</translation>
    </message>
    <message>
        <source>能量的方向</source>
        <translation>the energy direction</translation>
    </message>
    <message>
        <source>能量需求</source>
        <translation>the energy</translation>
    </message>
    <message>
        <source>要导入的阶段</source>
        <translation>the stage to import</translation>
    </message>
    <message>
        <source>要添加的阶段</source>
        <translation>the stage to add</translation>
    </message>
    <message>
        <source>要移除的阶段</source>
        <translation>the stage to remove</translation>
    </message>
    <message>
        <source>输入气体</source>
        <translation>the input gas</translation>
    </message>
    <message>
        <source>输入流体</source>
        <translation>the input fluid</translation>
    </message>
    <message>
        <source>输入液体</source>
        <translation>the input liquid</translation>
    </message>
    <message>
        <source>输出气体</source>
        <translation>the output gas</translation>
    </message>
    <message>
        <source>输出流体</source>
        <translation>the output fluid</translation>
    </message>
    <message>
        <source>输出液体</source>
        <translation>the output liquid</translation>
    </message>
    <message>
        <source>靴子</source>
        <translation>the boots</translation>
    </message>
    <message>
        <source>颜色b</source>
        <translation>the colour b</translation>
    </message>
    <message>
        <source>颜色g</source>
        <translation>the colour g</translation>
    </message>
    <message>
        <source>颜色r</source>
        <translation>the colour r</translation>
    </message>
</context>
<context>
    <name>LanguageServer</name>
    <message>
        <source>文档「%1」太大，不再同步</source>
        <translation>The document '%1' is too large; it is no longer kept in step</translation>
    </message>
    <message>
        <source>「%1」太大，没有检查</source>
        <translation>'%1' is too large; it was not checked</translation>
    </message>
    <message>
        <source>读不了「%1」：%2</source>
        <translation>Cannot read '%1': %2</translation>
    </message>
    <message>
        <source>游戏会跳过这个文件：加载顺序在它前面的「%1」第 %2 行有语法错误</source>
        <translation>The game skips this file: '%1', earlier in the load order, has a syntax error on line %2</translation>
    </message>
    <message>
        <source>整合包「%1」：%2</source>
        <translation>Pack '%1': %2</translation>
    </message>
    <message>
        <source>种类：%1</source>
        <translation>Kind: %1</translation>
    </message>
    <message>
        <source>，模组：%1</source>
        <translation>, mod: %1</translation>
    </message>
    <message>
        <source>成员：%1</source>
        <translation>Members: %1</translation>
    </message>
    <message numerus="yes">
        <source>另有 %n 个</source>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 的摆法：</source>
        <translation>The grid of %1:</translation>
    </message>
</context>
<context>
    <name>RecipePairs</name>
    <message>
        <source>整合包里的配方 %1 和 %2 可能用同一个摆法：其中一个可能永远合成不出来</source>
        <translation>the pack's recipes %1 and %2 may craft from the same grid: one of the two may never be crafted</translation>
    </message>
    <message>
        <source>整合包里的配方 %1 和 %2 用同一个摆法：其中一个永远合成不出来</source>
        <translation>the pack's recipes %1 and %2 craft from the same grid: one of the two can never be crafted</translation>
    </message>
</context>
</TS>
