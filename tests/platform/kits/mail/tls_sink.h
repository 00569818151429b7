#pragma once
// The sink's STARTTLS on OpenSSL, with a certificate authority of the test's own: the sink's
// certificate (for 127.0.0.1) is signed by a CA that no system trusts, as an office server's is.
//
//     TestAuthority ca(folder);                 // ca.caFile(): the CA's certificate to name
//     SmtpSink sink(ca.tls());
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/platform/kits/mail/smtp_sink.h"

namespace crv::mail::testing {

class OpenSslSession : public SinkTls {
public:
    explicit OpenSslSession(SSL_CTX* ctx) : ssl_(SSL_new(ctx)) {}
    ~OpenSslSession() override
    {
        SSL_shutdown(ssl_);
        SSL_free(ssl_);
    }
    bool start(int socket) override { return SSL_set_fd(ssl_, socket) == 1 && SSL_accept(ssl_) == 1; }
    long read(char* buffer, size_t size) override { return SSL_read(ssl_, buffer, int(size)); }
    void write(const std::string& bytes) override { SSL_write(ssl_, bytes.data(), int(bytes.size())); }

private:
    SSL* ssl_;
};

class TestAuthority {
public:
    // Makes the CA and the server's key and certificate in folder with the openssl tool.
    explicit TestAuthority(const std::filesystem::path& folder) : folder_(folder)
    {
        std::filesystem::create_directories(folder);
        const std::string f = "'" + folder.string() + "/";
        const std::string cmd =
            "cd " + f + "' && "
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Harbor Office CA' -keyout ca.key -out ca.pem && "
            "openssl req -newkey rsa:2048 -nodes -subj '/CN=127.0.0.1' -keyout server.key -out server.csr && "
            "printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\\n' > san.cnf && "
            "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile san.cnf "
            "-out server.pem";
        made_ = std::system(("(" + cmd + ") >/dev/null 2>&1").c_str()) == 0;
        if (!made_)
            return;
        ctx_.reset(SSL_CTX_new(TLS_server_method()));
        made_ = ctx_ && SSL_CTX_use_certificate_file(ctx_.get(), (folder / "server.pem").c_str(), SSL_FILETYPE_PEM) == 1 &&
                SSL_CTX_use_PrivateKey_file(ctx_.get(), (folder / "server.key").c_str(), SSL_FILETYPE_PEM) == 1;
    }
    bool made() const { return made_; }
    std::filesystem::path caFile() const { return folder_ / "ca.pem"; }
    std::function<std::unique_ptr<SinkTls>()> tls() const
    {
        SSL_CTX* ctx = ctx_.get();
        return [ctx] { return std::make_unique<OpenSslSession>(ctx); };
    }

private:
    struct FreeCtx {
        void operator()(SSL_CTX* c) const { SSL_CTX_free(c); }
    };
    std::filesystem::path folder_;
    std::unique_ptr<SSL_CTX, FreeCtx> ctx_;
    bool made_ = false;
};

} // namespace crv::mail::testing
