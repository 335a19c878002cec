recipes.remove(<>);
val a = <> as string;
print("after");
