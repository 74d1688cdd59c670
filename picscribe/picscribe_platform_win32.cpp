// Windows: the narrow file-name calls read names in the command code page.
#include "picscribe.h"

#include "metadata.h"

#include <windows.h>

void lister_choose_file_apis()
{
    if (charset_cmd_is_acp())
        SetFileApisToANSI();
    else
        SetFileApisToOEM();
}
