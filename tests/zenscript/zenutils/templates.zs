#reloadable
import crafttweaker.player.IPlayer;

function greet(player as IPlayer, count as int) as string {
    return `Hello ${player.name}, you have ${count * 2} items and ${count > 1 ? "many" : "one"}.`;
}

val price = 5;
val escaped = `a backquote \` a dollar \$ and \${not inserted} \n\t\u00e9 $ {plain} $plain`;
val spanning = `first line
second line ${ price
    + 1 } end`;
val chinese = `价格：${price} 个`;
print(`${greet(null, price)}${price}`);
