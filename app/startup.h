#pragma once

// The program's entry: brings up the application and runs it; returns the exit code.
int ostrelMain(int argc, char** argv);

// Registers every stored type of the program with the serialization framework, as the start
// does; tools and tests that read the program's files call it too.
void registerApplicationTypes();

// A program that shows no window runs on the offscreen platform where no X
// display is set (DISPLAY) and no platform was chosen (QT_QPA_PLATFORM,
// -platform), instead of aborting for want of a display. Called before the
// application object is made.
void useOffscreenPlatformWithoutDisplay(int argc, char** argv);
