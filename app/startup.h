#pragma once

// The program's entry: brings up the application and runs it; returns the exit code.
int ostrelMain(int argc, char** argv);
