zenClass Box {
    var nothing as void;
    zenConstructor() {}
}
// the class is written here, before the next token
print(1);
