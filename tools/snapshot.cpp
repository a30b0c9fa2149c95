// Placeholder until the snapshot tool is written.
int main() { return 0; }
