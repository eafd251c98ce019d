// The text export and the chip loading, given a dialog's decoded name whose file's bytes are no
// UTF-8: they must neither write nor read the other file that the decoded text names.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/doc/tessellor_doc.h"
#include "platform/chip_sheet_file.h"
#include "platform/file_names.h"
#include "platform/surface.h"
#include "res/strings.h"
#include "support/scripted_dialogs.h"

namespace {

// The path stays in bytes throughout, because a QString could not carry the odd name. A file that
// cannot be opened gives an empty string, so a match with some text also proves that the file
// exists.
std::string ReadRaw(const QByteArray& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream is destroyed at the end of the statement, so the bytes are flushed and the
// file is closed before the code under test looks at it.
void WriteRaw(const QByteArray& path, const QByteArray& bytes) {
    std::ofstream(path.toStdString(), std::ios::binary) << bytes.toStdString();
}

class UndecodableTargetTest : public ::testing::Test {
protected:
    // QTemporaryDir removes by decoded names, which miss the undecodable ones.
    ~UndecodableTargetTest() override {
        // The body runs before the members are destroyed, so dir still knows its path here.
        std::filesystem::remove_all(QFile::encodeName(dir.path()).toStdString());
    }
    QByteArray Sheet(int width) const {
        QImage image(width, 8, QImage::Format_RGB32);
        image.fill(qRgb(30, 160, 60));
        const QString path = dir.filePath("sheet.bmp");
        EXPECT_TRUE(image.save(path, "BMP"));
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The byte FF occurs in no UTF-8 text, so decoding puts U+FFFD in its place, and encoding that
    // again gives the bytes EF BF BD: a different file in the same folder.
    QByteArray Odd(const char* suffix) const {
        return QFile::encodeName(dir.path()) + "/\xff" + suffix;
    }

    ScriptedDialogs dialogs;
    QTemporaryDir dir;
};

TEST_F(UndecodableTargetTest, TextExportWritesNeitherFile) {
    const QByteArray odd = Odd(".txt");
    const QString decoded = QFile::decodeName(odd);
    const QByteArray twin = QFile::encodeName(decoded);
    WriteRaw(odd, "mine\n");
    WriteRaw(twin, "theirs\n");
    auto doc = std::make_unique<CTessellorDoc>();
    doc->SetCell(1, 1, 4);
    dialogs.fileNames << decoded;
    doc->OnFileExportText();

    // ASSERT ends the test when no message came, as the next lines index the list.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("テキストファイルに書き込めませんでした"));
    EXPECT_TRUE(dialogs.messages[0].contains(LoadResString(IDS_UNDECODABLE_NAME)));
    EXPECT_EQ(ReadRaw(odd), "mine\n");
    EXPECT_EQ(ReadRaw(twin), "theirs\n");
}

TEST_F(UndecodableTargetTest, ChipLoadReadsNeitherSheet) {
    const QByteArray odd = Odd(".bmp");
    const QString decoded = QFile::decodeName(odd);
    // Both files hold valid bitmaps, so a refusal must come from the name and not from their
    // contents.
    WriteRaw(odd, Sheet(16));
    WriteRaw(QFile::encodeName(decoded), Sheet(32));
    CMemorySurface surface;
    EXPECT_FALSE(LoadChipSheetInto(surface, decoded,
                                   {QStringLiteral("読み込みに失敗しました"), QString(), QString(),
                                    LoadResString(IDS_UNDECODABLE_NAME)}));
    EXPECT_TRUE(surface.IsNull());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("読み込みに失敗しました"));
    EXPECT_TRUE(dialogs.messages[0].contains(LoadResString(IDS_UNDECODABLE_NAME)));
}

}  // namespace
