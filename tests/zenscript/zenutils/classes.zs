#loader crafttweaker
#notreloadable
#no_fix_recipe_book
import native.java.util.ArrayList;

zenClass Counter extends ArrayList {
    var count as int = 0;
    zenConstructor(initial as int) {
        super();
        this.count = initial;
    }
    function bump() as int {
        count += 1;
        return count;
    }
}

zenClass Task extends native.java.lang.Object, native.java.lang.Runnable {
    zenConstructor() { super(); }
    function run() as void {}
}

#mixin Mixin
#{
#    "targets": "net.minecraft.item.Item"
#}
zenClass MixinItem {
}
