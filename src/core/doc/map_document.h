#pragma once

class CTessellorDoc;

// The one document, or null before the application has registered it.
CTessellorDoc* GetMapDocument();

// Called by the application once its document exists (and with null when it goes).
void RegisterMapDocument(CTessellorDoc* doc);
