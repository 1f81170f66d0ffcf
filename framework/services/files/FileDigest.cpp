/*
 * Feeds a file to the hasher piece by piece and returns the digest as text.
 */
#include "framework/services/files/FileDigest.h"

#include <fstream>
#include <vector>

#include "platform/crypto/Crypto.h"
#include "platform/storage/Files.h"

namespace Corvane::Services {

std::string Md5OfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Platform::IOException("Cannot open '" + path.string() + "'");
    std::vector<char> piece(FileDigestPieceSize);
    Platform::Md5Hasher hasher;
    // The last read usually comes up short and ends the loop, yet its bytes still count: 300 KiB
    // arrive as 128, 128 and 44.
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const std::streamsize read = in.gcount();
        if (read > 0) hasher.Update(std::string_view(piece.data(), static_cast<std::size_t>(read)));
    }
    if (in.bad()) throw Platform::IOException("Cannot read '" + path.string() + "'");
    return Platform::ToHex(hasher.Finish());
}

}  // namespace Corvane::Services
