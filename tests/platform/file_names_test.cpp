// Names whose bytes are not UTF-8: Qt decodes them to U+FFFD, and the decoded text encodes back
// to another name, which may be another file. The editor must open or write only the file the
// user named, or refuse.
#include "platform/file_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "core/doc/grid.h"
#include "core/doc/tessellor_doc.h"
#include "gui/doc/doc_strings.h"
#include "platform/doc_manager.h"
#include "res/strings.h"
#include "support/scripted_dialogs.h"

namespace {

const QByteArray ODD_NAME("\xff\xfe.map");

std::string Bytes(const QByteArray& bytes) { return bytes.toStdString(); }

void WriteRaw(const QByteArray& path, const std::string& text) {
    std::ofstream(Bytes(path), std::ios::binary) << text;
}

std::string ReadRaw(const QByteArray& path) {
    std::ifstream in(Bytes(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A map file's bytes: W and H, then (W + 1) x (H + 1) zero cells.
std::string MapText(uint8_t w, uint8_t h) {
    std::string text{char(w), 0, 0, 0, char(h), 0, 0, 0};
    text.append(2 * (w + 1) * (h + 1), '\0');
    return text;
}

// One folder holding a map under a name that is not UTF-8 and another under the name that
// name decodes to and encodes back as.
class UndecodableNameTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_NE(odd, twin);
        WriteRaw(odd, MapText(3, 3));
        WriteRaw(twin, MapText(5, 5));
        doc->SetTitle("before.map");
        doc->SetCell(0, 0, 9);
    }
    // QTemporaryDir removes by decoded names, which miss the undecodable ones.
    ~UndecodableNameTest() override { std::filesystem::remove_all(Bytes(folder)); }

    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray odd = folder + '/' + ODD_NAME;
    const QString decoded = QFile::decodeName(odd);
    const QByteArray twin = QFile::encodeName(decoded);
    ScriptedDialogs dialogs;
    std::unique_ptr<CTessellorDoc> doc = std::make_unique<CTessellorDoc>();
    CDocManager manager{*doc, DocTypeStrings()};

    void ExpectRefusedAndUntouched(bool done) {
        EXPECT_FALSE(done);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].contains(LoadResString(IDS_UNDECODABLE_NAME)))
            << dialogs.messages[0].toStdString();
        EXPECT_EQ(doc->m_mapWidth, 16u);
        EXPECT_EQ(doc->m_cells[CellIndex(0, 0)], 9);
        EXPECT_EQ(doc->GetTitle(), "before.map");
        EXPECT_EQ(ReadRaw(odd), MapText(3, 3));
        EXPECT_EQ(ReadRaw(twin), MapText(5, 5));
    }
};

TEST_F(UndecodableNameTest, DialogPathThatMayNameTheOtherFileIsRefused) {
    const struct {
        const char* name;
        std::function<bool(UndecodableNameTest&)> run;
    } cases[] = {
        {"open", [](UndecodableNameTest& t) { return t.manager.OpenDocumentFile(t.decoded); }},
        {"save as",
         [](UndecodableNameTest& t) {
             t.dialogs.fileNames << t.decoded;
             return t.manager.OnFileSaveAs();
         }},
        {"open in a folder named so",
         [](UndecodableNameTest& t) {
             ::mkdir((t.folder + "/\xff").constData(), 0700);
             const QString inner = QFile::decodeName(t.folder + "/\xff");
             ::mkdir(QFile::encodeName(inner).constData(), 0700);
             WriteRaw(QFile::encodeName(inner) + "/a.map", MapText(4, 4));
             return t.manager.OpenDocumentFile(inner + "/a.map");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        ExpectRefusedAndUntouched(c.run(*this));
    }
}

TEST_F(UndecodableNameTest, DroppedUrlOfUndecodableBytesOrOfTheirTextIsRefused) {
    QUrl url = QUrl::fromLocalFile(dir.path());
    url.setPath(url.path(QUrl::FullyEncoded) + "/%FF%FE.map", QUrl::TolerantMode);
    ExpectRefusedAndUntouched(manager.OpenDroppedUrl(url));

    // The twin's own URL is exact, but its name holds U+FFFD and reads as the other one's.
    dialogs.messages.clear();
    ExpectRefusedAndUntouched(manager.OpenDroppedUrl(QUrl::fromLocalFile(decoded)));
}

TEST_F(UndecodableNameTest, CommandLineOpensByItsBytesAndSaveWritesThatFile) {
    EXPECT_TRUE(manager.OpenDocumentFile(decoded, CNameBytes::Exact));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(doc->m_mapWidth, 5u);

    // Save writes the file that was opened, whatever looks like it.
    doc->m_mapWidth = 2;
    EXPECT_TRUE(manager.OnFileSave());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(ReadRaw(twin).size(), 8u + 2u * 3u * 6u);
    EXPECT_EQ(ReadRaw(odd), MapText(3, 3));
}

// Whether another file's bytes decode to the same text is not looked up: the name alone decides.
TEST_F(UndecodableNameTest, ReplacementCharacterIsRefusedWithoutLookingForATwin) {
    EXPECT_TRUE(MayNameAnotherFile(decoded));
    EXPECT_TRUE(MayNameAnotherFile(QStringLiteral("/no/such/folder/\uFFFD.map")));
    EXPECT_FALSE(MayNameAnotherFile(QStringLiteral("/tmp/町.map")));
    ExpectRefusedAndUntouched(manager.OpenDocumentFile(decoded));
}

TEST(LocalFileOfUrl, NamesAFileHereOnlyWithoutAHostOrWithLocalhost) {
    const struct {
        const char* url;
        bool local;
    } cases[] = {
        {"file:///tmp/a.map", true},
        {"file:/tmp/a.map", true},
        {"file://localhost/tmp/a.map", true},
        {"file://LOCALHOST/tmp/a.map", true},
        {"file://fileserver/tmp/a.map", false},
        {"https://example.invalid/a.map", false},
        {"file://", false},
    };
    for (const auto& c : cases) {
        const QUrl url(QString::fromLatin1(c.url));
        EXPECT_EQ(IsLocalFileUrl(url), c.local) << c.url;
        if (c.local) {
            EXPECT_EQ(LocalFileOfUrl(url).path, "/tmp/a.map") << c.url;
        }
    }
}

TEST(LocalFileOfUrl, IsExactOnlyWhenThePathEncodesBackToTheUrlsBytes) {
    const struct {
        const char* url;
        bool exact;
    } cases[] = {
        {"file:///tmp/a%20b.map", true},     {"file:///tmp/100%25.map", true},
        {"file:///tmp/%E7%94%BA.map", true}, {"file:///tmp/%EF%BF%BD.map", true},
        {"file:///tmp/%FF%FE.map", false},   {"file:///tmp/%C3.map", false},
        {"file:///%FF/a.map", false},
    };
    for (const auto& c : cases) {
        const CLocalFileName name = LocalFileOfUrl(QUrl(QString::fromLatin1(c.url)));
        EXPECT_EQ(name.exact, c.exact) << c.url;
    }
}

}  // namespace
