#pragma once

class QApplication;

// Registers the program's native types with QML ("Zelvat.Infrastructure" 1.0);
// the windowed start calls it before it loads the interface.
void registerQmlTypes();

// Starts the QML user interface and runs the event loop; returns its result.
// A root document that yields no window ends the loop with 255.
int runUi(QApplication& application);
