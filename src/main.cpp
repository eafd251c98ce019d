/*
 * Has the standard descriptors opened before TessellorMain runs, since a file opened later could
 * take a closed one's number.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/doc/standard_descriptors.h"
#include "gui/app/tessellor_main.h"

int main(int argc, char** argv) {
    if (!OpenStandardDescriptors()) {
        std::fprintf(stderr, "tessellor: cannot open /dev/null: %s\n", std::strerror(errno));
        return 1;
    }
    return TessellorMain(argc, argv, TESSELLOR_VERSION);
}
