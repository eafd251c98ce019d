#pragma once

class CCmdTarget;
class CTessellorDoc;

// The document's stop on the command route: the size dialog, chip loading, the text export,
// and Save and Save As through the document manager. Owned here; lives for the whole run.
CCmdTarget* DocCommandTarget(CTessellorDoc* doc);
