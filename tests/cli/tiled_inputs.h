#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <filesystem>
#include <string>

#include "cli_run_support.h"

namespace clitest {

// Beside dir/m.map: a plain chip sheet dir/chips.bmp of the given size, and the map exported
// from both as dir/in.tmx and dir/in.json, the inputs of the import commands.
inline void WriteSheetAndTiledInputs(const std::filesystem::path& dir, int width, int height) {
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(0xff336699);
    ASSERT_TRUE(sheet.save(QString::fromStdString(dir / "chips.bmp"), "BMP"));
    for (const char* format : {"tmx", "json"}) {
        ASSERT_EQ(RunCli({std::string("export-") + format, dir / "m.map", dir / "chips.bmp",
                          dir / (std::string("in.") + format)})
                      .exitCode,
                  0);
    }
}

}  // namespace clitest
