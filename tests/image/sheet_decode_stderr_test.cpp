// Decoding a sheet prints nothing and leaves the standard error stream alone: overlapping
// decodes, failing ones among them, while another thread writes to it; every line that
// thread writes arrives, and descriptor 2 is where it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryFile>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "image/chip_sheet_loader.h"
#include "support/sheet_fixtures.h"

namespace {

// A PNG whose chunks are all there but whose compressed pixels are damaged.
QByteArray DamagedPng() {
    QByteArray png = sheetfix::Encode(sheetfix::Pattern(40, 24), "png");
    const qsizetype idat = png.indexOf("IDAT");
    for (qsizetype i = idat + 6; i < idat + 12; ++i) png[i] = char(png[i] ^ 0x5A);
    return png;
}

// Standard error goes to a file of the test's own while it lives.
class CStderrToFile {
public:
    CStderrToFile() {
        m_file.open();
        std::fflush(stderr);
        m_saved = ::dup(2);
        ::dup2(m_file.handle(), 2);
    }
    ~CStderrToFile() {
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
    }
    std::string Text() {
        m_file.seek(0);
        return m_file.readAll().toStdString();
    }
    ino_t Inode(int fd) const {
        struct stat st {};
        ::fstat(fd, &st);
        return st.st_ino;
    }
    ino_t FileInode() const { return Inode(m_file.handle()); }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};

TEST(SheetDecodeStderr, OverlappingDecodesLeaveItToOtherThreads) {
    CStderrToFile err;
    const QByteArray damaged = DamagedPng();
    const QByteArray good = sheetfix::Encode(sheetfix::Pattern(64, 64), "png");
    constexpr int LINES = 400;
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        for (int i = 0; i < LINES; ++i) {
            const std::string line = "line " + std::to_string(i) + "\n";
            (void)!::write(2, line.data(), line.size());
            if (i % 8 == 0) std::this_thread::yield();
        }
        writing = false;
    });
    std::vector<std::thread> decoders;
    std::atomic<int> wrongAnswers{0};
    for (int t = 0; t < 3; ++t)
        decoders.emplace_back([&, t] {
            int rounds = 0;
            while (writing || rounds < 20) {
                const QByteArray& png = (rounds++ + t) % 2 ? damaged : good;
                const ChipSheetResult sheet =
                    DecodeChipSheet(reinterpret_cast<const uint8_t*>(png.constData()),
                                    size_t(png.size()), ChipSheetFormats::BmpOrPng);
                const bool expectOk = &png == &good;
                if (sheet.ok() != expectOk || (!expectOk && DescribeChipSheetRefusal(sheet).find(
                                                                ": IDAT: ") == std::string::npos))
                    ++wrongAnswers;
            }
        });
    writer.join();
    for (std::thread& d : decoders) d.join();

    EXPECT_EQ(wrongAnswers, 0);
    EXPECT_EQ(err.Inode(2), err.FileInode()) << "descriptor 2 was left elsewhere";
    std::string expected;
    for (int i = 0; i < LINES; ++i) expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(err.Text(), expected);
}

}  // namespace
