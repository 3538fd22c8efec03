// The floor of the line modes' games a second: a program that starts, linked
// as the game is (a static position-independent executable), and ends at once.
int main() { return 0; }
