val name = "Steve";
val a = `${name}'s pick`;
