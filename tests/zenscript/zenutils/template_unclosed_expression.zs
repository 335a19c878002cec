val price = 5;
val text = `price: ${price
   + 1`;
print(text);
