#pragma once
// A tiny SMTP server on 127.0.0.1 that accepts messages into memory, for the tests of any
// folder that sends mail: header only, no test framework of its own.
//
//     #include "tests/platform/kits/mail/smtp_sink.h"
//     crv::mail::testing::SmtpSink sink;          // listens on sink.port() until destroyed
//     ... send to 127.0.0.1:sink.port() ...
//     sink.mails()[0].data                         // the message as sent, dots unstuffed
#include <arpa/inet.h>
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
};

class SmtpSink {
public:
    SmtpSink()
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
    bool readLine(int c, std::string& buf, std::string& line)
    {
        for (;;) {
            size_t nl = buf.find("\r\n");
            if (nl != std::string::npos) {
                line = buf.substr(0, nl);
                buf.erase(0, nl + 2);
                return true;
            }
            char tmp[4096];
            ssize_t n = recv(c, tmp, sizeof tmp, 0);
            if (n <= 0)
                return false;
            buf.append(tmp, size_t(n));
        }
    }
    static void say(int c, const std::string& s) { send(c, (s + "\r\n").data(), s.size() + 2, MSG_NOSIGNAL); }
    void session(int c)
    {
        say(c, "220 sink ESMTP");
        std::string buf, line;
        ReceivedMail mail;
        while (readLine(c, buf, line)) {
            {
                std::lock_guard lock(m_);
                commands_.push_back(line);
            }
            const std::string verb = line.substr(0, 4);
            if (verb == "EHLO" || verb == "HELO") {
                say(c, "250 sink");
            } else if (verb == "MAIL") {
                mail = {};
                mail.from = line.substr(10);
                say(c, "250 OK");
            } else if (verb == "RCPT") {
                mail.recipients.push_back(line.substr(8));
                say(c, "250 OK");
            } else if (verb == "DATA") {
                say(c, "354 go ahead");
                std::string data;
                while (readLine(c, buf, line) && line != ".")
                    data += (line.rfind("..", 0) == 0 ? line.substr(1) : line) + "\r\n";
                mail.data = data;
                {
                    std::lock_guard lock(m_);
                    mails_.push_back(mail);
                }
                say(c, "250 queued");
            } else if (verb == "QUIT") {
                say(c, "221 bye");
                return;
            } else if (line == "STARTTLS") {
                say(c, "454 TLS not available");
            } else {
                say(c, "502 not implemented");
            }
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex m_;
    std::vector<ReceivedMail> mails_;
    std::vector<std::string> commands_;
};

} // namespace crv::mail::testing
