#include "platform/start_up_warm_up.h"

#include <QLibraryInfo>

#if defined(TESSELLOR_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif
#if defined(Q_OS_UNIX)
#include <dirent.h>
#include <dlfcn.h>
#endif

namespace {

// Qt's font database starts with FcInit too; whichever call comes second finds the
// configuration loaded.
void LoadFontConfiguration() {
#if defined(TESSELLOR_HAVE_FONTCONFIG)
    FcInit();
#endif
}

// Loaded here, each plugin is found already in memory when Qt asks for it. Never unloaded:
// Qt keeps the plugins it loads until the end as well.
void LoadPlugins(const std::string& folder) {
#if defined(Q_OS_UNIX)
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0)
            dlopen((folder + "/" + name).c_str(), RTLD_LAZY);
    }
    closedir(dir);
#else
    (void)folder;
#endif
}

}  // namespace

CStartUpWarmUp::CStartUpWarmUp(std::function<void()> decodeImages) {
    const std::string imageFormats =
        QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/imageformats";
    m_thread = std::thread([imageFormats, decodeImages = std::move(decodeImages)] {
        LoadFontConfiguration();
        LoadPlugins(imageFormats);
        if (decodeImages) decodeImages();
    });
}

CStartUpWarmUp::~CStartUpWarmUp() {
    if (m_thread.joinable()) m_thread.join();
}
