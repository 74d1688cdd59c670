// Linux entry: the argument bytes as the shell passed them.
#include "picscribe.h"

int main(int argc, char** argv) { return lister_main(argc, argv); }
