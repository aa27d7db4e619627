#pragma once

// The program's entry: brings up the application and runs it; returns the exit code.
int ostrelMain(int argc, char** argv);

// SIGINT, SIGTERM and SIGHUP end the program's event loop once it runs, with the
// closing log lines, also when they come before. ostrelMain calls it first;
// the program calls it earlier still, before its libraries are initialised.
// Only the first call does anything.
void catchQuitSignals();

// Registers every stored type of the program with the serialization framework, as the start
// does; tools and tests that read the program's files call it too.
void registerApplicationTypes();

// A program that shows no window needs no display: it runs on the offscreen
// platform unless a platform was chosen (QT_QPA_PLATFORM, -platform), so that an
// X display that is missing or does not answer (DISPLAY) cannot abort it. Called
// before the application object is made.
void useOffscreenPlatformUnlessChosen(int argc, char** argv);
