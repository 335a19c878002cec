zenClass Box {
    function f(a as int) as int { return a; }
    function f(b as int) as int { return b; }
}

print(1);
