// MD5 message digest (RFC 1321), for the login answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct md5_context {
    std::uint32_t state[4];  // chaining words A, B, C, D
    std::uint32_t count[2];  // bit count, low word first
    unsigned char buffer[64];
};

void md5_init(md5_context* ctx);
void md5_update(md5_context* ctx, const unsigned char* input, std::size_t length);
// Pads, appends the bit count, writes the 16-byte digest and zero-fills the whole context.
void md5_final(unsigned char digest[16], md5_context* ctx);

// The digest of the text's bytes as 32 lowercase hex digits, in digest order.
std::string md5_hex_string(const std::string& input);
