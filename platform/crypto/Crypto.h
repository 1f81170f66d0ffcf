#pragma once
// Digests and ciphers on OpenSSL's libcrypto: MD5 of bytes at once or in pieces (files), and
// AES-128 in CBC mode with PKCS#7 padding. Whatever libcrypto refuses throws CryptoException
// carrying libcrypto's reason.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace Platform {

class CryptoException : public SystemException {
public:
    using SystemException::SystemException;
    std::string TypeName() const override { return "System.Security.Cryptography.CryptographicException"; }
};

using Md5Digest = std::array<std::uint8_t, 16>;
using ByteSpan = std::span<const std::uint8_t>;

Md5Digest Md5(ByteSpan bytes);
// The digest of the text's bytes.
Md5Digest Md5(std::string_view text);
// 32 lower-case hexadecimal digits.
std::string ToHex(const Md5Digest& digest);

// An MD5 digest fed piece by piece; Finish hands the digest over and starts a new one.
class Md5Hasher {
public:
    Md5Hasher();
    ~Md5Hasher();
    Md5Hasher(Md5Hasher&&) noexcept;
    Md5Hasher& operator=(Md5Hasher&&) noexcept;

    void Update(ByteSpan bytes);
    void Update(std::string_view text);
    Md5Digest Finish();

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

// key and iv are 16 bytes each (ArgumentException otherwise). The result is whole blocks: a
// full block of padding for a plain text that fills its last one.
std::vector<std::uint8_t> Aes128CbcEncrypt(ByteSpan key, ByteSpan iv, ByteSpan bytes);
// The inverse; a cipher text of no whole blocks or with broken padding is a CryptoException.
std::vector<std::uint8_t> Aes128CbcDecrypt(ByteSpan key, ByteSpan iv, ByteSpan bytes);

}  // namespace Platform
