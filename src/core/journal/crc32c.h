#pragma once

#include <cstddef>
#include <cstdint>

// CRC-32C (Castagnoli, reflected polynomial 0x82F63B78), the checksum of iSCSI, ext4 and
// Btrfs, which x86 (SSE 4.2) and 64-bit ARM compute in hardware. Pass the previous result as
// `crc` to continue over more bytes; start with 0.
uint32_t Crc32c(const uint8_t* data, size_t size, uint32_t crc = 0);

// The same by tables alone, as on a processor without the instruction.
uint32_t Crc32cByTable(const uint8_t* data, size_t size, uint32_t crc = 0);
