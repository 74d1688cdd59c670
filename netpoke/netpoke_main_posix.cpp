/*
 * Hands the command line straight to netpoke_main and returns its status as the process exit code.
 */
#include "netpoke_event.h"

int main(int argc, char** argv)
{
    return netpoke_main(argc, argv);
}
