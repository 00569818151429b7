#pragma once
// A tiny SMTP server on 127.0.0.1 that accepts messages into memory, for the tests of any
// folder that sends mail: header only, no test framework of its own.
//
//     #include "tests/platform/kits/mail/smtp_sink.h"
//     crv::mail::testing::SmtpSink sink;          // listens on sink.port() until destroyed
//     ... send to 127.0.0.1:sink.port() ...
//     sink.mails()[0].data                         // the message as sent, dots unstuffed
//
// Given a TLS layer (tls_sink.h), it offers STARTTLS and a PLAIN log-in once encrypted.
#include <arpa/inet.h>
#include <functional>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace crv::mail::testing {

struct ReceivedMail {
    std::string from;
    std::vector<std::string> recipients;
    std::string data;
    bool encrypted = false;
    std::string login; // the PLAIN log-in's "user:password", when one was given
};

// The encryption of one session, begun on its socket at STARTTLS.
struct SinkTls {
    virtual ~SinkTls() = default;
    virtual bool start(int socket) = 0;
    virtual long read(char* buffer, size_t size) = 0;
    virtual void write(const std::string& bytes) = 0;
};

class SmtpSink {
public:
    explicit SmtpSink(std::function<std::unique_ptr<SinkTls>()> tls = {}) : tls_(std::move(tls))
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(listener_, 4);
        thread_ = std::thread([this] { serve(); });
    }
    ~SmtpSink()
    {
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    int port() const { return port_; }
    std::vector<ReceivedMail> mails()
    {
        std::lock_guard lock(m_);
        return mails_;
    }
    std::vector<std::string> commands()
    {
        std::lock_guard lock(m_);
        return commands_;
    }

private:
    void serve()
    {
        for (;;) {
            int c = accept(listener_, nullptr, nullptr);
            if (c < 0)
                return;
            session(c);
            close(c);
        }
    }
    struct Session {
        int socket;
        std::unique_ptr<SinkTls> tls;
        std::string buffer;
        bool readLine(std::string& line)
        {
            for (;;) {
                size_t nl = buffer.find("\r\n");
                if (nl != std::string::npos) {
                    line = buffer.substr(0, nl);
                    buffer.erase(0, nl + 2);
                    return true;
                }
                char tmp[4096];
                const long n = tls ? tls->read(tmp, sizeof tmp) : long(recv(socket, tmp, sizeof tmp, 0));
                if (n <= 0)
                    return false;
                buffer.append(tmp, size_t(n));
            }
        }
        void say(const std::string& s)
        {
            if (tls)
                tls->write(s + "\r\n");
            else
                send(socket, (s + "\r\n").data(), s.size() + 2, MSG_NOSIGNAL);
        }
    };
    static std::string plainLogin(const std::string& base64)
    {
        static const std::string abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        unsigned v = 0;
        int bits = 0;
        for (char ch : base64) {
            const size_t i = abc.find(ch);
            if (i == std::string::npos)
                continue;
            v = (v << 6) | unsigned(i);
            if ((bits += 6) >= 8)
                out += char((v >> (bits -= 8)) & 0xff);
        }
        // authorization id NUL user NUL password
        const size_t a = out.find('\0'), b = out.find('\0', a + 1);
        return a == std::string::npos || b == std::string::npos ? out : out.substr(a + 1, b - a - 1) + ":" + out.substr(b + 1);
    }
    void session(int c)
    {
        Session s{c, nullptr, {}};
        s.say("220 sink ESMTP");
        std::string line, login;
        ReceivedMail mail;
        while (s.readLine(line)) {
            {
                std::lock_guard lock(m_);
                commands_.push_back(line);
            }
            const std::string verb = line.substr(0, 4);
            if (verb == "EHLO" || verb == "HELO") {
                if (tls_ && !s.tls)
                    s.say("250-sink"), s.say("250 STARTTLS");
                else if (s.tls)
                    s.say("250-sink"), s.say("250 AUTH PLAIN");
                else
                    s.say("250 sink");
            } else if (line.rfind("AUTH PLAIN", 0) == 0) {
                std::string given = line.size() > 11 ? line.substr(11) : "";
                if (given.empty()) {
                    s.say("334 ");
                    if (!s.readLine(given))
                        return;
                }
                login = plainLogin(given);
                s.say("235 accepted");
            } else if (verb == "MAIL") {
                mail = {};
                mail.from = line.substr(10);
                mail.encrypted = s.tls != nullptr;
                mail.login = login;
                s.say("250 OK");
            } else if (verb == "RCPT") {
                mail.recipients.push_back(line.substr(8));
                s.say("250 OK");
            } else if (verb == "DATA") {
                s.say("354 go ahead");
                std::string data;
                while (s.readLine(line) && line != ".")
                    data += (line.rfind("..", 0) == 0 ? line.substr(1) : line) + "\r\n";
                mail.data = data;
                {
                    std::lock_guard lock(m_);
                    mails_.push_back(mail);
                }
                s.say("250 queued");
            } else if (verb == "QUIT") {
                s.say("221 bye");
                return;
            } else if (line == "STARTTLS" && tls_ && !s.tls) {
                s.say("220 go ahead");
                s.buffer.clear();
                s.tls = tls_();
                if (!s.tls->start(c))
                    return; // the client refused the certificate
            } else if (line == "STARTTLS") {
                s.say("454 TLS not available");
            } else {
                s.say("502 not implemented");
            }
        }
    }

    std::function<std::unique_ptr<SinkTls>()> tls_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex m_;
    std::vector<ReceivedMail> mails_;
    std::vector<std::string> commands_;
};

} // namespace crv::mail::testing
