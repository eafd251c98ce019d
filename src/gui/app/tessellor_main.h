#pragma once

#include <functional>

class CTessellorApp;

// The editor's whole run: the command line, the application object and the message loop;
// returns the exit status. `version` is what --version prints. `started`, when set, is called
// once start-up has made the windows and before the message loop runs.
int TessellorMain(int argc, char** argv, const char* version,
                  const std::function<void(CTessellorApp&)>& started = {});
