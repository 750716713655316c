// Wires the platform, the play field and the game rules together.
int main() { return 0; }
