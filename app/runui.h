#pragma once

class QApplication;

// Starts the QML user interface and runs the event loop; returns its result.
// A root document that yields no window ends the loop with 255.
int runUi(QApplication& application);
