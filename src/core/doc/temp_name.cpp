/*
 * Builds temporary file names and recognises them again. Both functions assemble the same prefix,
 * target hash and suffix, so a change to the format in one must be matched in the other, or
 * temporaries left behind are no longer found.
 */
#include "core/doc/temp_name.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr char PREFIX[] = ".tessellor-";
constexpr char SUFFIX[] = ".tmp";

// 48 bits of FNV-1a: enough that two targets of one folder do not share it by chance.
std::string ShortHash(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    char hex[16];
    std::snprintf(hex, sizeof hex, "%012llx",
                  static_cast<unsigned long long>(hash & 0xffffffffffffull));
    return hex;
}

bool IsHex(const std::string& text) {
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return !text.empty();
}

}  // namespace

std::string TempNameFor(const std::string& targetName, long pid, uint32_t nonce) {
    char tail[32];
    // The longest tail fits: two dashes, 20 characters for a 64-bit long with its sign, 8 hex
    // digits and the terminator make 31.
    std::snprintf(tail, sizeof tail, "-%ld-%08x", pid, unsigned(nonce));
    return PREFIX + ShortHash(targetName) + tail + SUFFIX;
}

bool IsTempNameOf(const std::string& name, const std::string& targetName, long& pid) {
    const std::string head = PREFIX + ShortHash(targetName) + "-";
    const size_t suffixLength = sizeof SUFFIX - 1;
    // The length test comes first, so the suffix cannot overlap the head and the subtraction
    // cannot wrap.
    if (name.size() <= head.size() + suffixLength || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - suffixLength, suffixLength, SUFFIX) != 0)
        return false;
    const char* first = name.data() + head.size();
    const char* last = name.data() + name.size() - suffixLength;
    long parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed);
    // from_chars accepts a minus sign, hence the test for a positive id.
    if (error != std::errc() || end == first || parsed <= 0 || end == last || *end != '-')
        return false;
    if (!IsHex(std::string(end + 1, last))) return false;
    pid = parsed;
    return true;
}
