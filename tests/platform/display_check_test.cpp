/*
 * Checks two steps that come before Qt starts: taking Qt's own options out of the arguments, and
 * telling whether a display is missing. The first is a plain table of lists in and out. The second
 * depends on environment variables, so each row runs inside a DisplayEnvironment, which clears
 * them, lets the row set its own and restores the earlier values when it goes out of scope.
 */
#include "platform/display_check.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Sets the display variables for one case and puts back what the test program had.
class DisplayEnvironment {
public:
    DisplayEnvironment() {
        for (const char* name : NAMES) {
            // The optional keeps an unset variable apart from one set to an empty string, so that
            // the destructor can restore either state exactly.
            m_saved.emplace_back(name, qEnvironmentVariableIsSet(name)
                                           ? std::optional<QByteArray>(qgetenv(name))
                                           : std::nullopt);
            qunsetenv(name);
        }
    }
    ~DisplayEnvironment() {
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    // Null leaves the variable unset, as the constructor made it, while "" sets it to empty. Call
    // it only while an object of this class is alive, or the change stays.
    static void Set(const char* name, const char* value) {
        if (value) qputenv(name, value);
    }

private:
    // A variable passed to Set() must be listed here, or it is neither cleared before a row nor
    // restored after it.
    static constexpr const char* NAMES[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                            "XDG_RUNTIME_DIR"};
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

TEST(DisplayCheck, QtOptionsAreTakenOutBeforeTheArgumentsAreChecked) {
    // "-platform" takes the next word with it, "-style=fusion" carries its value and "-reverse"
    // has none. Unknown options such as "--bogus" stay in, for the later check to reject.
    const struct {
        QStringList in, out;
    } cases[] = {
        {{"tessellor", "-platform", "xcb", "m.map"}, {"tessellor", "m.map"}},
        {{"tessellor", "--platform", "xcb", "--bogus"}, {"tessellor", "--bogus"}},
        {{"tessellor", "-reverse", "-style=fusion", "-display", ":1", "m.map"},
         {"tessellor", "m.map"}},
        {{"tessellor", "-qmljsdebugger=port:1", "-h"}, {"tessellor", "-h"}},
        // after "--" everything is a name, and a name is never an option's value
        {{"tessellor", "--", "-platform", "x"}, {"tessellor", "--", "-platform", "x"}},
        {{"tessellor", "m.map", "-x"}, {"tessellor", "m.map", "-x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutQtOptions(c.in), c.out) << c.in.join(' ').toStdString();
}

TEST(DisplayCheck, NamesTheMissingDisplayUnlessThePlatformNeedsNone) {
    QTemporaryDir runtime;
    // The fresh, empty folder serves as the runtime directory, so a Wayland socket of the machine
    // running the test cannot change a result.
    const QByteArray noSocket = runtime.path().toLocal8Bit();
    // Empty variables count as unset. A platform given as an argument wins over the variable, a
    // fallback list such as "xcb;offscreen" passes because one entry needs no display, and an X
    // display does not help when "wayland" is demanded.
    const struct {
        const char* display;
        const char* wayland;
        const char* platform;
        QStringList arguments;
        bool missing;
    } cases[] = {
        {nullptr, nullptr, nullptr, {}, true},
        {"", "", nullptr, {"m.map"}, true},
        {":0", nullptr, nullptr, {}, false},
        {":0", nullptr, "wayland", {}, true},
        {nullptr, nullptr, "xcb", {}, true},
        {nullptr, "wayland-9", "xcb", {}, true},
        {nullptr, nullptr, "offscreen", {}, false},
        {nullptr, nullptr, nullptr, {"-platform", "minimal"}, false},
        {nullptr, nullptr, "xcb", {"-platform", "offscreen:fontengine=freetype"}, false},
        {nullptr, nullptr, "xcb;offscreen", {}, false},
        {nullptr, "wayland-9", nullptr, {}, false},
        {nullptr, "wayland-9", "wayland-egl", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
                     << (c.platform ? c.platform : "-"));
        // Built inside the loop so that each row starts from cleared variables.
        const DisplayEnvironment env;
        DisplayEnvironment::Set("DISPLAY", c.display);
        DisplayEnvironment::Set("WAYLAND_DISPLAY", c.wayland);
        DisplayEnvironment::Set("QT_QPA_PLATFORM", c.platform);
        DisplayEnvironment::Set("XDG_RUNTIME_DIR", noSocket.constData());
        const QString message = MissingDisplay(QStringList{"tessellor"} + c.arguments);
        EXPECT_EQ(!message.isEmpty(), c.missing) << message.toStdString();
        if (c.missing) {
            EXPECT_TRUE(message.contains("DISPLAY") && message.contains("WAYLAND_DISPLAY"));
            // The message has to fit on a single line.
            EXPECT_FALSE(message.contains('\n'));
        }
    }
}

}  // namespace
