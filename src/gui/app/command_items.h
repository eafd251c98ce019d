#pragma once

#include <vector>

#include "platform/command_router.h"

// The router's view of every command in the command table: menu text with the key text of
// its first accelerator, every key, prompt, tool bar image and check state.
std::vector<CCommandItem> CommandItems();
