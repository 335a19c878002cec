zenClass Box {
    var v as string;
    zenConstructor(a as string) { this.v = a; }
    zenConstructor(b as string) { this.v = b ~ "!"; }
}
val box = Box("x");
