#pragma once
// A one-connection-at-a-time SMTP listener on 127.0.0.1 that keeps what it is sent, so a test
// can read the mail a report sent.
#include <arpa/inet.h>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace roadtest {

class SmtpListener {
public:
    SmtpListener()
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        listen(fd_, 2);
        worker_ = std::thread([this] {
            for (int c; (c = accept(fd_, nullptr, nullptr)) >= 0; close(c))
                converse(c);
        });
    }
    ~SmtpListener()
    {
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        worker_.join();
    }
    int port() const { return port_; }
    // The DATA of each message received, and the envelope recipients.
    std::vector<std::string> messages()
    {
        std::lock_guard l(m_);
        return messages_;
    }
    std::vector<std::string> recipients()
    {
        std::lock_guard l(m_);
        return recipients_;
    }

private:
    void converse(int c)
    {
        std::string in;
        auto line = [&](std::string& out) {
            for (size_t nl; (nl = in.find("\r\n")) == std::string::npos;) {
                char buf[4096];
                const ssize_t n = recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    return false;
                in.append(buf, size_t(n));
            }
            const size_t nl = in.find("\r\n");
            out = in.substr(0, nl);
            in.erase(0, nl + 2);
            return true;
        };
        auto reply = [&](const std::string& r) { send(c, (r + "\r\n").data(), r.size() + 2, MSG_NOSIGNAL); };
        reply("220 listener");
        for (std::string cmd; line(cmd);) {
            if (cmd.rfind("RCPT", 0) == 0) {
                std::lock_guard l(m_);
                recipients_.push_back(cmd.substr(8));
            }
            if (cmd == "DATA") {
                reply("354 end with .");
                std::string data;
                for (std::string d; line(d) && d != ".";)
                    data += (d.rfind("..", 0) == 0 ? d.substr(1) : d) + "\r\n";
                std::lock_guard l(m_);
                messages_.push_back(data);
                reply("250 kept");
            } else if (cmd == "QUIT") {
                reply("221 bye");
                return;
            } else if (cmd == "STARTTLS") {
                reply("454 no TLS here");
            } else {
                reply("250 ok");
            }
        }
    }

    int fd_ = -1, port_ = 0;
    std::thread worker_;
    std::mutex m_;
    std::vector<std::string> messages_, recipients_;
};

} // namespace roadtest
