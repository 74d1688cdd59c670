// Windows entry: the UTF-16 command line (linked with -municode).
#include "picscribe.h"

int wmain(int argc, wchar_t** argv) { return lister_main(argc, argv); }
