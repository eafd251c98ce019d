// Names as captions and messages show them: nothing in a name may break a line or turn the
// text around so that it reads as another name.
#include "platform/shown_name.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownFileName, EscapesControlAndBidiCharactersAndNothingElse) {
    const struct {
        const char16_t* name;
        const char16_t* shown;
    } cases[] = {
        {u"abc\u202Egpj.map", u"abc\\u202Egpj.map"},
        {u"a\nb.map", u"a\\nb.map"},
        {u"a\r\tb", u"a\\r\\tb"},
        {u"\u0001\u001F\u007F\u0080\u009F", u"\\u0001\\u001F\\u007F\\u0080\\u009F"},
        {u"\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069",
         u"\\u202A\\u202B\\u202C\\u202D\\u2066\\u2067\\u2068\\u2069"},
        // Neighbours of the ranges, and ordinary text, stay as they are.
        {u"\u00A0\u2029\u202F\u2065\u206A", u"\u00A0\u2029\u202F\u2065\u206A"},
        {u"/tmp/町 [*] 100%.map", u"/tmp/町 [*] 100%.map"},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(ShownFileName(name), QString::fromUtf16(c.shown)) << name.toStdString();
    }
}

}  // namespace
