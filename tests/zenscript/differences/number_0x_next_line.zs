val a = 0x
;
print(1);
