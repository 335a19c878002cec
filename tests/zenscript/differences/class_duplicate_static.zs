zenClass Box {
    static count as int = 0;
    val count as int = 1;
}

print(1);
