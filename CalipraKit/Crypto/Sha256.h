#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

struct evp_md_ctx_st;

namespace calipra {

// SHA-256 over bytes given piece by piece, through OpenSSL (which uses the processor's SHA
// instructions where there are any).
class Sha256 {
public:
    // Throws LibraryCryptoError::corrupt when the digest cannot be set up.
    Sha256();

    void add(QByteArrayView bytes);
    // The digest as 64 lower-case hex digits; the object starts over afterwards.
    [[nodiscard]] QByteArray hexDigest();

private:
    struct ContextDeleter {
        void operator()(evp_md_ctx_st* context) const;
    };

    std::unique_ptr<evp_md_ctx_st, ContextDeleter> m_context;
};

} // namespace calipra
