val c = 0x // a comment

print(c);
