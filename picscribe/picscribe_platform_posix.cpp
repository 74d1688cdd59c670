// Linux: file names are bytes, so the narrow file-name calls need no code page.
#include "picscribe.h"

void lister_choose_file_apis() {}
