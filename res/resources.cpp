/*
 * Registers the compiled-in Qt resources once, however often it is called.
 */
#include "res/resources.h"

#include <QtGlobal>

void InitTessellorResources() {
    // Initialising a local static is thread-safe, so concurrent first callers wait until
    // registration is done.
    static const bool done = [] {
        Q_INIT_RESOURCE(tessellor);
        return true;
    }();
    (void)done;
}
