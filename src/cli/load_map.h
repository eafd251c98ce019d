#pragma once

#include <memory>
#include <string>

class CTessellorDoc;

// Loads a .map into a fresh document on the heap (the grid is 2 MB). On refusal prints the
// reason naming the file and returns null.
std::unique_ptr<CTessellorDoc> LoadMapOrRefuse(const std::string& path);
