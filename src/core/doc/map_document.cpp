/*
 * Keeps one global pointer, replaced on registration and never deleted here.
 */
#include "core/doc/map_document.h"

namespace {
CTessellorDoc* g_mapDocument = nullptr;
}

CTessellorDoc* GetMapDocument() { return g_mapDocument; }

void RegisterMapDocument(CTessellorDoc* doc) { g_mapDocument = doc; }
