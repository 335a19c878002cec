val a = <>;

val b = ;
