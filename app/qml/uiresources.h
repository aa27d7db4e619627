#pragma once

// What the windowed start needs besides the application's own registrations:
// the QML files, styles and controls in the resources, the controls module's
// native types and the user interface's catalogue.
class UiResources
{
public:
    // Makes the resources of this static library known to the program and
    // loads the icon font.
    static void init();
    // Registers the native types of "Zelvat.Controls" 1.0 and the plate
    // selection of "Zelvat.Infrastructure" 1.0.
    static void registerTypes();
    // Loads the user interface's texts for the default locale (English when
    // the language has no catalogue). Returns false when none could be loaded.
    static bool installCatalogue();
    // The engine's import path for "Theme" and "Zelvat.Controls".
    static const char* importPath();
};
