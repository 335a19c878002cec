val a = null;
val b = a?.;
