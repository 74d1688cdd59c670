/*
 * Checks md5_hex_string and the streaming calls against known digests: the RFC test suite, inputs
 * just around the 56-byte padding boundary, the same text fed in arbitrary pieces, and the wipe
 * md5_final does. The split test builds its expectation from the one-call digest, so it only
 * proves the streaming path agrees with it.
 */
#include "netpoke_md5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// High nibble then low per byte, so 0x90 gives "90"; an independent formatter from
// md5_hex_string's snprintf.
std::string digest_hex(const unsigned char d[16])
{
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 16; ++i) {
        s += digits[d[i] >> 4];
        s += digits[d[i] & 15];
    }
    return s;
}

} // namespace

// RFC 1321, appendix A.5.
TEST(Md5, MatchesTheRfcTestSuite)
{
    struct Case { const char* input; const char* hex; };
    constexpr Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(md5_hex_string(c.input), c.hex) << '"' << c.input << '"';
}

// Lengths around the padding boundary: 55 fits one block, 56..63 need a second, 64 is a full block.
TEST(Md5, PaddingBoundaries)
{
    struct Case { std::size_t length; const char* hex; };
    constexpr Case cases[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"},
        {56, "3b0c8ac703f828b04c6c197006d17218"},
        {63, "b06521f39153d618550606be297466d5"},
        {64, "014842d480b571495a4a0363793f7367"},
        {65, "c743a45e0d2e6a95cb859adae0248435"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(md5_hex_string(std::string(c.length, 'a')), c.hex) << c.length;
}

TEST(Md5, SplitUpdatesEqualOneUpdate)
{
    std::string text;
    // 300 printable characters cycling through 90 values from '!', enough for several blocks.
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>('!' + i % 90);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::string whole = md5_hex_string(text);
    // Includes 0 (everything in small pieces) and 300 (one update, no pieces), plus lengths on
    // each side of the 64-byte block edge.
    for (std::size_t first : {0u, 1u, 55u, 63u, 64u, 65u, 127u, 200u, 300u}) {
        md5_context ctx;
        md5_init(&ctx);
        md5_update(&ctx, bytes, first);
        // The rest in pieces of 7 bytes, so updates straddle block edges.
        for (std::size_t at = first; at < text.size(); at += 7)
            md5_update(&ctx, bytes + at, std::min<std::size_t>(7, text.size() - at));
        unsigned char digest[16];
        md5_final(digest, &ctx);
        EXPECT_EQ(digest_hex(digest), whole) << "first piece " << first;
    }
}

TEST(Md5, FinalZeroFillsTheContext)
{
    md5_context ctx;
    md5_init(&ctx);
    md5_update(&ctx, reinterpret_cast<const unsigned char*>("abc"), 3);
    unsigned char digest[16];
    md5_final(digest, &ctx);
    md5_context zero;
    std::memset(&zero, 0, sizeof zero);
    // Every byte of the context, not just the state, must be zero after md5_final.
    EXPECT_EQ(std::memcmp(&ctx, &zero, sizeof ctx), 0);
    EXPECT_EQ(digest_hex(digest), "900150983cd24fb0d6963f7d28e17f72");
}
