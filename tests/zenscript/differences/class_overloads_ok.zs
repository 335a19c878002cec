zenClass Box {
    var c as int = 0;
    static s as string = "s";
    zenConstructor() {}
    zenConstructor(a as int) { this.c = a; }
    zenConstructor(a as string) {}
    function c() as int { return 1; }
    function f(a as int) as int { return a; }
    function f(a as string) as string { return a; }
    function f(a as int) as string { return "x"; }
    function g(a, b as int) {}
    function g(a as int, b as int) {}
}
print(1);
