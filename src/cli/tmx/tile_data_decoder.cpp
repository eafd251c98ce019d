/*
 * Turns the forms in which a tile layer lists its ids into one list of 32-bit ids. Each decoder is
 * told how many tiles the layer should have and returns either exactly that many ids or an error
 * without ids, so a caller needs only ok(). Base64 data passes through whitespace removal,
 * decoding, an optional Inflate and a size check before the ids are put together. For CSV and
 * compressed data the count also limits how much output is stored.
 */
#include "cli/tmx/tile_data_decoder.h"

#include <zlib.h>

#include <cctype>
#include <cstring>

static DecodedTiles Failure(std::string reason) {
    DecodedTiles result;
    result.error = std::move(reason);
    return result;
}

// With atLeast set, found is the limit that was passed: (6, 6, true) reads "holds more than 6
// tiles, but its width x height is 6".
static std::string CountMismatch(size_t found, size_t count, bool atLeast) {
    return "the layer data holds " + std::string(atLeast ? "more than " : "") +
           std::to_string(found) + " tiles, but its width x height is " + std::to_string(count);
}

DecodedTiles DecodeCsvTiles(const QByteArray& text, size_t count) {
    DecodedTiles result;
    result.gids.reserve(count);
    const char* p = text.constData();
    const char* end = p + text.size();
    auto skipSpace = [&] {
        while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
    };
    skipSpace();
    // Blank text is an empty list, right only for zero tiles; past this point at least one id is
    // required.
    if (p == end) return count == 0 ? result : Failure(CountMismatch(0, count, false));
    for (;;) {
        skipSpace();
        uint64_t value = 0;
        const char* start = p;
        while (p < end && *p >= '0' && *p <= '9') {
            value = value * 10 + uint64_t(*p - '0');
            // Checked after each digit, so value is at most 4294967295 before the next
            // multiplication and the 64-bit sum can't wrap, however long the run of digits.
            if (value > 0xFFFFFFFFu) return Failure("a tile id in the CSV data exceeds 32 bits");
            ++p;
        }
        // No digit was read, which catches signs, letters and the empty place in "1,,2".
        if (p == start) return Failure("the CSV layer data holds something that is not a tile id");
        // Stop before storing past the layer's size, so no input can grow memory further.
        if (result.gids.size() == count) return Failure(CountMismatch(count, count, true));
        result.gids.push_back(uint32_t(value));
        skipSpace();
        if (p == end) break;
        // Two ids parted only by a space, as in "1 2", end here too.
        if (*p != ',') return Failure("the CSV layer data holds something that is not a tile id");
        ++p;
        skipSpace();
        if (p == end) break;  // a trailing comma after the last id
    }
    if (result.gids.size() != count)
        return Failure(CountMismatch(result.gids.size(), count, false));
    return result;
}

DecodedTiles DecodeIdArray(const std::vector<uint64_t>& ids, size_t count) {
    if (ids.size() != count)
        return Failure(
            CountMismatch(ids.size() > count ? count : ids.size(), count, ids.size() > count));
    DecodedTiles result;
    result.gids.reserve(count);
    for (uint64_t id : ids) {
        // Tested before the cast, which would drop the high bits and turn 4294967297 into tile id
        // 1.
        if (id > 0xFFFFFFFFu) return Failure("a tile id in the layer data exceeds 32 bits");
        result.gids.push_back(uint32_t(id));
    }
    return result;
}

static bool LooksLikeGzip(const QByteArray& in) {
    return in.size() >= 2 && uint8_t(in[0]) == 0x1F && uint8_t(in[1]) == 0x8B;
}

// A zlib header: deflate, and its two bytes a multiple of 31.
static bool LooksLikeZlib(const QByteArray& in) {
    // For example, 78 9C gives 120 * 256 + 156 = 30876 = 31 * 996.
    return in.size() >= 2 && (uint8_t(in[0]) & 0x0F) == 8 &&
           (uint8_t(in[0]) * 256 + uint8_t(in[1])) % 31 == 0;
}

// Inflates one zlib stream, or one gzip member, into exactly `expected` bytes; anything longer
// is refused before it is stored, and so is anything after the stream's end (a second gzip
// member, say), which Tiled never writes.
static bool Inflate(const QByteArray& in, bool gzip, size_t expected, QByteArray& out,
                    std::string& error) {
    // This check only serves to name a mislabelled format; data that resembles neither goes on and
    // fails in inflate.
    if (gzip ? !LooksLikeGzip(in) && LooksLikeZlib(in) : LooksLikeGzip(in)) {
        error = gzip ? "the layer data is marked gzip but holds zlib data"
                     : "the layer data is marked zlib but holds gzip data";
        return false;
    }
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    // 15 is the largest window, with a zlib wrapper; adding 16 makes zlib expect a gzip wrapper
    // instead.
    if (inflateInit2(&stream, gzip ? 15 + 16 : 15) != Z_OK) {
        error = "the decompressor could not start";
        return false;
    }
    // The spare byte tells a full result from an overlong one: 6 tiles need 24 bytes and 25 are
    // offered, so a 25th byte written means too much data. It also leaves room for inflate to go
    // on to the stream's end after the last expected byte.
    out.resize(qsizetype(expected + 1));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    stream.avail_in = uInt(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    // The loop ends at the stream's end, on an error (input that runs out gives one) or once the
    // spare byte is filled.
    int rc = Z_OK;
    while (rc == Z_OK && stream.avail_out > 0) rc = inflate(&stream, Z_NO_FLUSH);
    const size_t produced = size_t(stream.total_out);
    const bool trailing = stream.avail_in != 0;
    inflateEnd(&stream);
    if (rc != Z_STREAM_END) {
        error = produced > expected ? "the compressed layer data unpacks to more tiles than "
                                      "width x height"
                                    : "the compressed layer data is damaged or cut short";
        return false;
    }
    if (trailing) {
        error = "the compressed layer data has bytes after its end";
        return false;
    }
    out.resize(qsizetype(produced));
    return true;
}

DecodedTiles DecodeBase64Tiles(const QByteArray& text, const QByteArray& compression,
                               size_t count) {
    QByteArray packed;
    packed.reserve(text.size());
    // Whitespace goes first because the strict decoding below fails on characters outside the
    // base64 alphabet, and the text may be broken into lines.
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) packed.append(c);
    auto decoded = QByteArray::fromBase64Encoding(packed, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return Failure("the layer data is not valid base64");

    QByteArray bytes;
    if (compression.isEmpty()) {
        bytes = *decoded;
    } else if (compression == "zlib" || compression == "gzip") {
        std::string error;
        if (!Inflate(*decoded, compression == "gzip", count * 4, bytes, error))
            return Failure(error);
    } else {
        return Failure("layer data compression \"" + compression.toStdString() +
                       "\" is not supported (only zlib and gzip)");
    }
    // Inflate accepts a complete stream that is shorter than expected, so that shortage is found
    // here: for 6 tiles, 20 bytes are reported as 5 tiles and 22 as no whole number of ids.
    if (size_t(bytes.size()) != count * 4) {
        if (bytes.size() % 4 != 0)
            return Failure("the layer data is " + std::to_string(bytes.size()) +
                           " bytes, not a whole number of 4-byte tile ids");
        return Failure(CountMismatch(size_t(bytes.size()) / 4, count, false));
    }
    DecodedTiles result;
    result.gids.resize(count);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    // Put together byte by byte, so the machine's own byte order doesn't matter: 01 02 00 00
    // becomes 513.
    for (size_t i = 0; i < count; ++i, b += 4)
        result.gids[i] =
            uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return result;
}
