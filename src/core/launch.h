// The game's command line: its options, their checks, and the launch scene.
#pragma once

// Returns the process exit code.
int launchFromCommandLine(int argc, char** argv);
