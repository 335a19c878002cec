#priority 10
#suppress
import native.java.lang.String;

var cache as int[string]$orderly = {};
var last = null;
last ?= 5;
last ?= cache["a"] ?= 3;
val a = last ?? 1;
val b = last ?? cache["b"] ?? 2 || false;
val c = last ?? 1 ? "yes" : "no";
val d = last?.value?.name;
val e = last?.version;
val f = last?."quoted name";
val g = cache?.keys[0] ?? "none";
val m as string[int][string]$orderly = {};
