#pragma once

// Registers the images of res/tessellor.qrc. A static library's resources are only linked in
// when something names them; calling this more than once is harmless.
void InitTessellorResources();
