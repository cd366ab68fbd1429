// Quorrin: a mystery escape game. The entry point alone: the command line is
// read with the rest of the start-up code (see the source order in
// CMakeLists.txt).
#include "core/launch.h"

int main(int argc, char** argv) { return launchFromCommandLine(argc, argv); }
