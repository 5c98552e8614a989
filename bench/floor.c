/* The floor of a run: a static program that starts and returns 0. */
int main(void) { return 0; }
