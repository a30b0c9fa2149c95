// Placeholder entry point until the window platform exists.
int main() { return 0; }
