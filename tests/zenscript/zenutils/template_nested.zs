val a = 1;
val b = `outer ${ `inner` } end`;
