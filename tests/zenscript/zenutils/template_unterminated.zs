val a = `never
closed;
print(a);
