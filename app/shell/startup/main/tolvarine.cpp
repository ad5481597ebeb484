/*
 * Passes the command line to TolvarineMain and returns its result.
 */
#include "AppStartup.h"

int main(int argc, char** argv) { return TolvarineMain(argc, argv); }
