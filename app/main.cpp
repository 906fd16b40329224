// Placeholder until the game wires its scenes; replaced below.
int main() { return 0; }
