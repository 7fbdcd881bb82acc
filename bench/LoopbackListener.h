#pragma once
// A listening socket on 127.0.0.1 at a port the kernel picks, for the benchmarks that stand up
// their own play-log server. The kernel completes connections whether or not anyone accepts them.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <string>

namespace bench {

struct LoopbackListener {
    int fd = -1;
    std::string url;  // the play-log endpoint on that port
};

inline LoopbackListener ListenOnLoopback(int backlog) {
    LoopbackListener l;
    l.fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(l.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(l.fd, backlog);
    socklen_t len = sizeof addr;
    getsockname(l.fd, reinterpret_cast<sockaddr*>(&addr), &len);
    l.url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/h5/send";
    return l;
}

}  // namespace bench
