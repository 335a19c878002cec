zenClass Box {
    var c as int;
    var c as int;
    zenConstructor() {}
}
print(1);
