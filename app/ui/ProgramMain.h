#pragma once
// The program entry with its fixed order of start-up steps, and the teardown of the shared objects.
#include <QStringList>

class QWidget;

// The whole run: application object, start-up steps, message loop, main window teardown.
int ProgramMain(int argc, char** argv);

// Start-up steps 3 to 10 (switches, shared objects, debug question, language, edition profile,
// waiting window, command set, session store, main window, port dialogs), with an application
// object that already exists. arguments as QCoreApplication::arguments(). Returns the main window,
// or null when no CreateMainForm hook is installed.
QWidget* RunStartUpSteps(const QStringList& arguments);

void CreateMainForm();
void CreatePortForms();

// Frees the shared objects in their fixed order. An error in a step stops the remaining steps and
// is raised again as std::runtime_error "ERRNO:20200909_102701," + its message; anything thrown
// that is not a std::exception passes on unchanged.
void FreeGlobalObjects();
