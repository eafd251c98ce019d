/*
 * Passes the arguments and TESSELLOR_VERSION to TessellorMain, whose result is the exit status.
 */
#include "gui/app/tessellor_main.h"

int main(int argc, char** argv) { return TessellorMain(argc, argv, TESSELLOR_VERSION); }
