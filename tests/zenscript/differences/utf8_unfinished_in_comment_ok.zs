print(1);
// ä¸