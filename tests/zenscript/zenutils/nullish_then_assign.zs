var a = null;
a ?? = 1;
