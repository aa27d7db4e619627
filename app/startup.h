#pragma once

// The program's entry: brings up the application and runs it; returns the exit code.
int ostrelMain(int argc, char** argv);

// Registers every stored type of the program with the serialization framework, as the start
// does; tools and tests that read the program's files call it too.
void registerApplicationTypes();
