val a = 1;
val b = `quote \" inside`;
