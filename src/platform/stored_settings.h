#pragma once

// The program keeps no stored settings. Qt's own file dialog would keep its history and last
// folder in the user's "QtProject" settings file; after this call no settings file is read or
// written, so every run starts alike. Call it before any dialog is made.
void KeepNoStoredSettings();
