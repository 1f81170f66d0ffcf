/*
 * Checks MD5 and AES-128-CBC against known digests and ciphertexts, and decrypts what was
 * encrypted to cover the way back. FromHex and Text build the byte inputs, and Hex turns
 * ciphertexts into lowercase text so that a mismatch prints legibly. The last test covers wrong
 * key, IV and ciphertext lengths and damaged padding, which surface as two different exception
 * types.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/Crypto.h"

namespace Platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromHex(std::string_view hex) {
    Bytes out;
    // An odd last digit is dropped because i + 1 must still be inside the text: "7f1" gives the
    // single byte 0x7f.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

std::string Hex(const Bytes& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) (out += digits[b >> 4]) += digits[b & 15];
    return out;
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(Md5, DigestsMatchTheReferenceVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(ToHex(Md5(std::string_view(text))), digest) << text;
        // The vector from Text is a temporary that lives to the end of the full expression, so the
        // span stays valid while Md5 reads it.
        EXPECT_EQ(ToHex(Md5(ByteSpan(Text(text)))), digest) << text;
    }
}

TEST(Md5, AHasherFedInPiecesGivesTheWholeDigestAndStartsOver) {
    Bytes data(300000);
    // The i / 251 term keeps the bytes from simply repeating every 256.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    Md5Hasher hasher;
    // The pieces are 131071, 131071 and 37858 bytes. 131071 is one short of a multiple of 64, so
    // the pieces end inside an MD5 block and the hasher has to carry the remainder over.
    for (std::size_t at = 0; at < data.size(); at += 131071)
        hasher.Update(ByteSpan(data).subspan(at, std::min<std::size_t>(131071, data.size() - at)));
    hasher.Update(ByteSpan());
    EXPECT_EQ(hasher.Finish(), Md5(ByteSpan(data)));
    // Finish must leave the hasher as new: this is the plain "abc" digest, with nothing left of
    // the 300000 bytes.
    hasher.Update("abc");
    EXPECT_EQ(ToHex(hasher.Finish()), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Aes128Cbc, EncryptsTheStandardVectorAndPadsAFullBlockWithAnother) {
    // The first block of the CBC-AES128 example of NIST SP 800-38A.
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes cipher = Aes128CbcEncrypt(key, iv, FromHex("6bc1bee22e409f96e93d7e117393172a"));
    // Padding is always added, so 16 bytes of text grow to 32 and an empty text to 16. Only the
    // first block is compared with the vector, as the second is padding.
    ASSERT_EQ(cipher.size(), 32u);
    EXPECT_EQ(Hex(Bytes(cipher.begin(), cipher.begin() + 16)), "7649abac8119b246cee98e9b12e9197d");
    EXPECT_EQ(Aes128CbcEncrypt(key, iv, {}).size(), 16u);
    EXPECT_EQ(Aes128CbcDecrypt(key, iv, cipher), FromHex("6bc1bee22e409f96e93d7e117393172a"));
}

TEST(Aes128Cbc, MatchesTheCommandLineToolWithAPassPhraseKey) {
    // openssl enc -aes-128-cbc -K <md5 of the phrase> -iv <the phrase's bytes>
    const std::string phrase = "abcdef0123456789";
    const Md5Digest key = Md5(std::string_view(phrase));
    const Bytes iv = Text(phrase);
    const Bytes cipher = Aes128CbcEncrypt(key, iv, Text("device-42"));
    EXPECT_EQ(Hex(cipher), "c5be9eab32edbfc99b983e5c469c9905");
    EXPECT_EQ(Aes128CbcDecrypt(key, iv, cipher), Text("device-42"));
}

TEST(Aes128Cbc, RefusesBadSizesAndBrokenCipherTexts) {
    const Bytes key(16, 1), iv(16, 2);
    EXPECT_THROW(Aes128CbcEncrypt(Bytes(15, 1), iv, Text("x")), ArgumentException);
    EXPECT_THROW(Aes128CbcEncrypt(key, Bytes(17, 2), Text("x")), ArgumentException);

    Bytes cipher = Aes128CbcEncrypt(key, iv, Text("a secret device id"));
    // The text is 18 bytes, so the second block holds its last 2 and 14 of padding. Changing a
    // byte of that ciphertext block scrambles the whole block on decryption.
    cipher.back() ^= 0x5a;  // the padding no longer reads
    try {
        Aes128CbcDecrypt(key, iv, cipher);
        FAIL() << "broken padding decrypted";
    } catch (const CryptoException& e) {
        EXPECT_NE(std::string(e.what()).find("bad decrypt"), std::string::npos) << e.what();
        EXPECT_EQ(e.TypeName(), "System.Security.Cryptography.CryptographicException");
    }
    // 20 bytes is not a whole number of 16-byte blocks.
    EXPECT_THROW(Aes128CbcDecrypt(key, iv, Bytes(20, 3)), CryptoException);
}

}  // namespace
}  // namespace Platform
