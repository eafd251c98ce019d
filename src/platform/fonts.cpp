#include "platform/fonts.h"

#include <QStringList>
#include <atomic>
#include <cstdio>

#if defined(TESSELLOR_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace {

// Asks the font list, as `fc-list :lang=ja` does; the font configuration is loaded by then
// (start-up loads it while Qt connects to the display), so this reads no font file.
bool HasJapaneseFont() {
#if defined(TESSELLOR_HAVE_FONTCONFIG)
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja"));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    const bool found = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    return found;
#else
    return true;
#endif
}

}  // namespace

QFont DialogFont() {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("Noto Sans CJK JP")});
    font.setPointSize(9);
    return font;
}

void WarnIfNoJapaneseFont() {
    static std::atomic<bool> asked{false};
    if (asked.exchange(true) || HasJapaneseFont()) return;
    std::fputs(
        "tessellor: no font for Japanese is installed, so the texts show as boxes; install "
        "fonts-ipafont-gothic\n",
        stderr);
}
