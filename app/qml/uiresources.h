#pragma once

// What the windowed start needs besides the application's own registrations:
// the QML files, styles and controls in the resources, the controls module's
// native types.
class UiResources
{
public:
    // Makes the resources of this static library known to the program and
    // loads the icon font.
    static void init();
    // Registers the native types of "Zelvat.Controls" 1.0 and the plate
    // selection of "Zelvat.Infrastructure" 1.0.
    static void registerTypes();
    // The engine's import path for "Theme" and "Zelvat.Controls".
    static const char* importPath();
};
