val a = 1;
val m as string[int]$ = {};
