/*
 * Wraps libcrypto's cipher and digest contexts and turns libcrypto failures into CryptoException.
 * Both AES entry points run through one function, with a flag for the direction; MD5 goes through
 * Md5Hasher, which the one-shot calls use too. A hasher is ready for input after construction and
 * again after a successful Finish. Contexts are owned by unique_ptr, so they are freed when a call
 * throws.
 */
#include "platform/crypto/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

namespace Platform {

namespace {

// libcrypto's reason for the failure of `operation`; its error queue is emptied.
[[noreturn]] void ThrowLibraryError(const char* operation) {
    std::string reason;
    // Reads the queue to its end, so that a later failure does not report an error left over from
    // this one.
    while (const unsigned long code = ERR_get_error()) {
        if (!reason.empty()) continue;  // the first error is the cause
        const char* text = ERR_reason_error_string(code);
        reason = text ? text : "error " + std::to_string(ERR_GET_REASON(code));
    }
    throw CryptoException(std::string(operation) + " failed: " + (reason.empty() ? "unknown reason" : reason));
}

void Check(int result, const char* operation) {
    if (result != 1) ThrowLibraryError(operation);
}

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* c) const noexcept { EVP_CIPHER_CTX_free(c); }
};

// libcrypto lengths are ints: longer inputs go in pieces.
constexpr std::size_t kMaxPiece = INT_MAX / 2;

std::vector<std::uint8_t> Aes128Cbc(ByteSpan key, ByteSpan iv, ByteSpan bytes, bool encrypt) {
    if (key.size() != 16) throw ArgumentException("AES-128 takes a 16-byte key (Parameter 'key')");
    if (iv.size() != 16) throw ArgumentException("AES in CBC mode takes a 16-byte initialisation vector (Parameter 'iv')");
    const std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context) ThrowLibraryError("EVP_CIPHER_CTX_new");
    Check(EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0),
          "EVP_CipherInit_ex");  // padding is PKCS#7 by default
    // Room for the largest result: a plain text of 16 bytes becomes 32, since a full block of
    // padding follows.
    std::vector<std::uint8_t> out(bytes.size() + 16);
    std::size_t written = 0;
    // The context carries the chaining and any partial block from piece to piece. Half of INT_MAX
    // leaves room for n, which can exceed the piece's length by a held-back partial block. Empty
    // input skips the loop.
    for (std::size_t at = 0; at < bytes.size(); at += kMaxPiece) {
        const std::size_t piece = std::min(kMaxPiece, bytes.size() - at);
        int n = 0;
        Check(EVP_CipherUpdate(context.get(), out.data() + written, &n, bytes.data() + at, static_cast<int>(piece)),
              "EVP_CipherUpdate");
        written += static_cast<std::size_t>(n);
    }
    int n = 0;
    // Encryption writes the padded last block here; decryption checks and removes the padding, so
    // broken padding shows up only at this call. For 20 bytes of plain text the loop writes 16 and
    // this call 16: 32 of the 36 reserved.
    Check(EVP_CipherFinal_ex(context.get(), out.data() + written, &n), encrypt ? "AES encryption" : "AES decryption");
    out.resize(written + static_cast<std::size_t>(n));
    return out;
}

ByteSpan Bytes(std::string_view text) noexcept {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

struct Md5Hasher::Context {
    struct Deleter {
        void operator()(EVP_MD_CTX* c) const noexcept { EVP_MD_CTX_free(c); }
    };
    std::unique_ptr<EVP_MD_CTX, Deleter> md;

    void Begin() { Check(EVP_DigestInit_ex(md.get(), EVP_md5(), nullptr), "EVP_DigestInit_ex"); }
};

Md5Hasher::Md5Hasher() : context_(std::make_unique<Context>()) {
    context_->md.reset(EVP_MD_CTX_new());
    if (!context_->md) ThrowLibraryError("EVP_MD_CTX_new");
    context_->Begin();
}

// Defaulted here, where Context is complete; unique_ptr needs that to delete it.
Md5Hasher::~Md5Hasher() = default;
Md5Hasher::Md5Hasher(Md5Hasher&&) noexcept = default;
Md5Hasher& Md5Hasher::operator=(Md5Hasher&&) noexcept = default;

void Md5Hasher::Update(ByteSpan bytes) {
    if (!context_) throw InvalidOperationException("Md5Hasher: the hasher was moved from");
    // An empty span may hold a null pointer and adds nothing to the digest.
    if (bytes.empty()) return;
    Check(EVP_DigestUpdate(context_->md.get(), bytes.data(), bytes.size()), "EVP_DigestUpdate");
}

void Md5Hasher::Update(std::string_view text) { Update(Bytes(text)); }

Md5Digest Md5Hasher::Finish() {
    if (!context_) throw InvalidOperationException("Md5Hasher: the hasher was moved from");
    Md5Digest digest{};
    unsigned int size = 0;
    Check(EVP_DigestFinal_ex(context_->md.get(), digest.data(), &size), "EVP_DigestFinal_ex");
    // A finished context takes no more input until it is initialised again.
    context_->Begin();
    return digest;
}

Md5Digest Md5(ByteSpan bytes) {
    Md5Hasher hasher;
    hasher.Update(bytes);
    return hasher.Finish();
}

Md5Digest Md5(std::string_view text) { return Md5(Bytes(text)); }

std::string ToHex(const Md5Digest& digest) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(digest.size() * 2);
    for (std::uint8_t b : digest) {
        // High four bits first, two digits for each byte: 0x0a gives 0 and then a.
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::vector<std::uint8_t> Aes128CbcEncrypt(ByteSpan key, ByteSpan iv, ByteSpan bytes) {
    return Aes128Cbc(key, iv, bytes, true);
}

std::vector<std::uint8_t> Aes128CbcDecrypt(ByteSpan key, ByteSpan iv, ByteSpan bytes) {
    return Aes128Cbc(key, iv, bytes, false);
}

}  // namespace Platform
