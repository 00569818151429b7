#pragma once
// An SMTP server on 127.0.0.1 that offers STARTTLS with a certificate of its own and takes a
// PLAIN login, keeping the credentials it was given: for the tests that a login really reaches
// the server, which the mail kit makes only over an encrypted connection.
#include <algorithm>
#include <arpa/inet.h>
#include <mutex>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <cstdio>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace crv::mail::testing {

class TlsSmtpSink {
public:
    // caFile: where the server's certificate is written, for the client to trust.
    explicit TlsSmtpSink(std::string caFile) : caFile_(std::move(caFile))
    {
        key_ = EVP_RSA_gen(2048);
        cert_ = X509_new();
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert_, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            X509_add_ext(cert_, ext, -1);
            X509_EXTENSION_free(ext);
        }
        X509_sign(cert_, key_, EVP_sha256());
        if (FILE* f = std::fopen(caFile_.c_str(), "w")) {
            PEM_write_X509(f, cert_);
            std::fclose(f);
        }
        ssl_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(ssl_, cert_);
        SSL_CTX_use_PrivateKey(ssl_, key_);

        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(listener_, 4);
        thread_ = std::thread([this] { serve(); });
    }
    ~TlsSmtpSink()
    {
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
        SSL_CTX_free(ssl_);
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    int port() const { return port_; }
    const std::string& caFile() const { return caFile_; }
    // "user" and "password" of the last login; empty when none came.
    std::pair<std::string, std::string> login()
    {
        std::lock_guard lock(m_);
        return login_;
    }
    size_t mails()
    {
        std::lock_guard lock(m_);
        return mails_;
    }

private:
    struct Conn {
        int fd;
        SSL* tls = nullptr;
        std::string buf;
    };
    void serve()
    {
        for (;;) {
            int c = accept(listener_, nullptr, nullptr);
            if (c < 0)
                return;
            Conn conn{c};
            session(conn);
            if (conn.tls) {
                SSL_shutdown(conn.tls);
                SSL_free(conn.tls);
            }
            close(c);
        }
    }
    static void say(Conn& c, const std::string& s)
    {
        const std::string line = s + "\r\n";
        if (c.tls)
            SSL_write(c.tls, line.data(), int(line.size()));
        else
            send(c.fd, line.data(), line.size(), MSG_NOSIGNAL);
    }
    static bool readLine(Conn& c, std::string& line)
    {
        for (;;) {
            const size_t nl = c.buf.find("\r\n");
            if (nl != std::string::npos) {
                line = c.buf.substr(0, nl);
                c.buf.erase(0, nl + 2);
                return true;
            }
            char tmp[4096];
            const int n = c.tls ? SSL_read(c.tls, tmp, sizeof tmp) : int(recv(c.fd, tmp, sizeof tmp, 0));
            if (n <= 0)
                return false;
            c.buf.append(tmp, size_t(n));
        }
    }
    static std::string unbase64(const std::string& text)
    {
        std::string out(text.size(), '\0');
        const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
        if (n < 0)
            return {};
        // The block decoder counts the padding as bytes of zero.
        const size_t padding = size_t(std::count(text.end() - std::min<long>(2, long(text.size())), text.end(), '='));
        out.resize(size_t(n) - std::min(size_t(n), padding));
        return out;
    }
    void plainLogin(const std::string& b64)
    {
        const std::string s = unbase64(b64);
        const size_t a = s.find('\0'), b = a == std::string::npos ? a : s.find('\0', a + 1);
        if (b == std::string::npos)
            return;
        std::lock_guard lock(m_);
        login_ = {s.substr(a + 1, b - a - 1), s.substr(b + 1)};
    }
    void session(Conn& c)
    {
        say(c, "220 sink ESMTP");
        std::string line;
        while (readLine(c, line)) {
            const std::string verb = line.substr(0, 4);
            if (verb == "EHLO" || verb == "HELO") {
                say(c, c.tls ? "250-sink\r\n250 AUTH PLAIN" : "250-sink\r\n250 STARTTLS");
            } else if (line == "STARTTLS") {
                say(c, "220 go ahead");
                c.tls = SSL_new(ssl_);
                SSL_set_fd(c.tls, c.fd);
                if (SSL_accept(c.tls) != 1)
                    return;
                c.buf.clear();
            } else if (line.rfind("AUTH PLAIN", 0) == 0) {
                std::string b64 = line.size() > 11 ? line.substr(11) : std::string();
                if (b64.empty()) {
                    say(c, "334 ");
                    if (!readLine(c, b64))
                        return;
                }
                plainLogin(b64);
                say(c, "235 accepted");
            } else if (verb == "MAIL" || verb == "RCPT") {
                say(c, "250 OK");
            } else if (verb == "DATA") {
                say(c, "354 go ahead");
                while (readLine(c, line) && line != ".") {
                }
                {
                    std::lock_guard lock(m_);
                    ++mails_;
                }
                say(c, "250 queued");
            } else if (verb == "QUIT") {
                say(c, "221 bye");
                return;
            } else {
                say(c, "502 not implemented");
            }
        }
    }

    std::string caFile_;
    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    SSL_CTX* ssl_ = nullptr;
    int listener_ = -1, port_ = 0;
    std::thread thread_;
    std::mutex m_;
    std::pair<std::string, std::string> login_;
    size_t mails_ = 0;
};

} // namespace crv::mail::testing
