// RFC 1321 reference structure: 64-byte blocks, little-endian words, four rounds.
#include "netpoke_md5.h"

#include <cstdio>

namespace {

// Per-step shift amounts of the four rounds (RFC 1321, 3.4).
constexpr unsigned kShift[4][4] = {
    {7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// T[i] = floor(2^32 * abs(sin(i + 1))) (RFC 1321, 3.4).
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// n is always one of the kShift amounts (4 to 23), so neither shift reaches 32.
std::uint32_t rotate_left(std::uint32_t x, unsigned n)
{
    return (x << n) | (x >> (32 - n));
}

void md5_memcpy(unsigned char* out, const unsigned char* in, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        out[i] = in[i];
}

// md5_final uses this to wipe the whole context once the digest is written.
void md5_memset(unsigned char* out, unsigned char value, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        out[i] = value;
}

// 32-bit words to little-endian bytes; length is a multiple of 4.
void md5_encode(unsigned char* out, const std::uint32_t* in, std::size_t length)
{
    // Writes the low byte first, so a word 0x67452301 becomes the bytes 01 23 45 67.
    for (std::size_t i = 0, j = 0; j < length; ++i, j += 4) {
        out[j] = static_cast<unsigned char>(in[i] & 0xff);
        out[j + 1] = static_cast<unsigned char>((in[i] >> 8) & 0xff);
        out[j + 2] = static_cast<unsigned char>((in[i] >> 16) & 0xff);
        out[j + 3] = static_cast<unsigned char>((in[i] >> 24) & 0xff);
    }
}

// Little-endian bytes to 32-bit words; length is a multiple of 4.
void md5_decode(std::uint32_t* out, const unsigned char* in, std::size_t length)
{
    for (std::size_t i = 0, j = 0; j < length; ++i, j += 4)
        out[i] = std::uint32_t{in[j]} | (std::uint32_t{in[j + 1]} << 8) |
                 (std::uint32_t{in[j + 2]} << 16) | (std::uint32_t{in[j + 3]} << 24);
}

// Compresses one 64-byte block into the state: 16 little-endian words, 64 steps over four rounds,
// each with its own mixing function and word order.
void md5_transform(std::uint32_t state[4], const unsigned char block[64])
{
    std::uint32_t x[16];
    md5_decode(x, block, 64);
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (unsigned i = 0; i < 64; ++i) {
        const unsigned round = i / 16;
        std::uint32_t f;
        unsigned k;
        switch (round) {
        // Round 1 takes the words in order; the others step through them, e.g. i=16 gives
        // k=(81)%16=1, i=32 gives 101%16=5, i=48 gives 336%16=0.
        case 0: f = (b & c) | (~b & d); k = i; break;
        case 1: f = (b & d) | (c & ~d); k = (5 * i + 1) % 16; break;
        case 2: f = b ^ c ^ d; k = (3 * i + 5) % 16; break;
        default: f = c ^ (b | ~d); k = (7 * i) % 16; break;
        }
        const std::uint32_t next = b + rotate_left(a + f + x[k] + kSine[i], kShift[round][i % 4]);
        // The four registers rotate each step; only the new b is freshly computed.
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // Adds the block's result onto the incoming state rather than replacing it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

// Starts with no bytes counted and the standard initial chaining words.
void md5_init(md5_context* ctx)
{
    ctx->count[0] = ctx->count[1] = 0;
    ctx->state[0] = 0x67452301;
    ctx->state[1] = 0xefcdab89;
    ctx->state[2] = 0x98badcfe;
    ctx->state[3] = 0x10325476;
}

void md5_update(md5_context* ctx, const unsigned char* input, std::size_t length)
{
    // Bytes already waiting in buffer: the bit count over 8, mod 64. After 70 bytes the count is
    // 560 bits, so index is 6.
    std::size_t index = (ctx->count[0] >> 3) & 0x3f;
    // The bit count is 64 bits kept as two words; length may exceed 2^29 bytes.
    const std::uint64_t bits = (std::uint64_t{ctx->count[1]} << 32 | ctx->count[0]) +
                               (static_cast<std::uint64_t>(length) << 3);
    ctx->count[0] = static_cast<std::uint32_t>(bits);
    ctx->count[1] = static_cast<std::uint32_t>(bits >> 32);

    // Room left in the buffer. Example: index 6 and 130 new bytes give part 58; those fill the
    // buffer and are compressed, input[58..122) is compressed in place, and the last 8 bytes go to
    // buffer[0..8).
    const std::size_t part = 64 - index;
    std::size_t i = 0;
    if (length >= part) {
        md5_memcpy(&ctx->buffer[index], input, part);
        md5_transform(ctx->state, ctx->buffer);
        for (i = part; length - i >= 64; i += 64)
            md5_transform(ctx->state, &input[i]);
        index = 0;
    }
    // Whatever does not complete a block waits in the buffer for the next update or for md5_final.
    md5_memcpy(&ctx->buffer[index], &input[i], length - i);
}

void md5_final(unsigned char digest[16], md5_context* ctx)
{
    // One 0x80 byte followed by 63 zero bytes.
    static constexpr unsigned char kPadding[64] = {0x80};
    unsigned char bits[8];
    // The length is captured before padding, since the padding updates change the count.
    md5_encode(bits, ctx->count, 8);
    // Pad to 56 mod 64, then the 8-byte length.
    const std::size_t index = (ctx->count[0] >> 3) & 0x3f;
    // Pads so 8 bytes remain in the last block: index 55 takes 1 byte; index 56 takes 64, reaching
    // 120, which is 56 mod 64.
    const std::size_t pad = index < 56 ? 56 - index : 120 - index;
    md5_update(ctx, kPadding, pad);
    md5_update(ctx, bits, 8);
    md5_encode(digest, ctx->state, 16);
    // Clears state, count and buffer, so the context needs md5_init before reuse.
    md5_memset(reinterpret_cast<unsigned char*>(ctx), 0, sizeof *ctx);
}

std::string md5_hex_string(const std::string& input)
{
    md5_context ctx;
    md5_init(&ctx);
    md5_update(&ctx, reinterpret_cast<const unsigned char*>(input.data()), input.size());
    unsigned char digest[16];
    md5_final(digest, &ctx);
    std::string hex;
    for (unsigned char byte : digest) {
        char two[3];
        // Two lowercase digits plus the terminator per byte, in digest order.
        std::snprintf(two, sizeof two, "%02x", byte);
        hex += two;
    }
    return hex;
}
