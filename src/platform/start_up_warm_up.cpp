#include "platform/start_up_warm_up.h"

#include <utility>

#if defined(TESSELLOR_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

CStartUpWarmUp::CStartUpWarmUp(WarmUpStarter start) : m_threads(std::move(start)) {
#if defined(TESSELLOR_HAVE_FONTCONFIG)
    // Qt's font database starts with FcInit too; whichever call comes second finds the
    // configuration loaded.
    m_threads.Run([] { FcInit(); });
#endif
}
