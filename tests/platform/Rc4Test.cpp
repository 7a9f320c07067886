/*
 * Checks the Rc4 stream cipher against fixed key-stream vectors and checks how a key is derived
 * from a secret. keyStream encrypts zero bytes, so the output is the raw key stream. It works in
 * blocks of at most 97 bytes to show that one cipher object keeps its state across apply calls.
 */
#include "platform/cipher/Rc4.h"

#include <gtest/gtest.h>
#include <stdexcept>

using platform::cipher::Rc4;

namespace {

// The key stream, taken in uneven blocks to show that a cipher object continues it.
QByteArray keyStream(const QByteArray& key, qsizetype length)
{
    Rc4 cipher(key);
    QByteArray stream;
    while (stream.size() < length) {
        // 97-byte blocks don't line up with the 16-byte windows being checked, so any state lost
        // between calls would show. The last block is trimmed to the remaining length.
        QByteArray block(qMin<qsizetype>(97, length - stream.size()), '\0');
        cipher.apply(block);
        stream += block;
    }
    return stream;
}

} // namespace

TEST(Rc4, MeetsTheRfc6229TestVectors)
{
    const struct
    {
        const char* key;
        int offset;
        const char* stream;
    } vectors[] = {
        {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
        {"0102030405", 240, "28cb1132c96ce286421dcaadb8b69eae"},
        {"0102030405", 4096, "ff25b58995996707e51fbdf08b34d875"},
        {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
        {"0102030405060708090a0b0c0d0e0f10", 1536, "ffa0b514647ec04f6306b892ae661181"},
        {"0102030405060708090a0b0c0d0e0f10", 4080, "ff38265c1642c1abe8d3c2fe5e572bf8"},
        {"0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20", 16,
         "cfa45c9f7e714b54bdfa80027cb14380"},
        {"0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20", 4096,
         "f3e4c0a2e02d1d01f7f0a74618af2b48"},
    };
    for (const auto& vector : vectors) {
        // Generate offset + 16 bytes and compare the last 16. For example, offset 4096 needs 4112
        // bytes: 43 blocks, the last one 38 bytes long.
        const QByteArray stream = keyStream(QByteArray::fromHex(vector.key), vector.offset + 16);
        EXPECT_EQ(stream.mid(vector.offset).toHex(), QByteArray(vector.stream))
            << vector.key << " at " << vector.offset;
    }
}

// rc4KeyFromSecret keeps the first 16 of the 20 digest bytes, as the 32 expected hex digits show.
TEST(Rc4, KeyFromASecretIsTheStartOfItsSha1)
{
    // SHA-1 of "abc" is a9993e364706816aba3e25717850c26c9cd0d89d.
    EXPECT_EQ(platform::cipher::rc4KeyFromSecret("abc").toHex(),
              QByteArray("a9993e364706816aba3e25717850c26c"));
    // An empty key is rejected with std::invalid_argument.
    EXPECT_THROW(Rc4{QByteArray()}, std::invalid_argument);
}
