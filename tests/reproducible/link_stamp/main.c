/* A program with nothing in it but a PE header to look at. */
int main(void) { return 0; }
