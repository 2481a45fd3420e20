// The HTTP client's tests of a request that the system holds up, in a process of its own, which
// then ends as the program does. One request goes out; the process prints its status, how long it
// took, the longest the event loop stood still meanwhile and how many questions its name server
// had, all on one line, and returns from main.
//   stall_helper DEADLINE-MS             the system as the environment sets it (a proxy script
//                                        that never comes, in _PX_DEBUG_PACURL)
//   stall_helper DEADLINE-MS FOLDER      in user, mount and network namespaces of its own, the
//                                        system's resolver sent to a name server on the loopback
//                                        interface that takes every question and answers none
//                                        (FOLDER: an empty folder of the test's). Where the machine
//                                        lets it make no such namespaces it prints a line
//                                        "skip: <why>" instead.
#include "platform/Http.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
std::string failed(const std::string& what) { return what + ": " + std::strerror(errno); }

// Writes `text` over the file at `path`, made when missing; empty, or what failed.
std::string put(const std::string& path, const std::string& text, int flags = O_CREAT | O_TRUNC) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | flags, 0600);
    if (fd < 0) return failed("open " + path);
    const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return ok ? std::string() : failed("write " + path);
}

// Namespaces of this process's own, with the name server; empty, or why not. The process must
// still have one thread: a user namespace is made for a single-threaded process only.
std::string isolate(const std::string& folder, int& nameServer) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    // The files first: inside, this user may be no one the folder knows.
    const std::string resolv = folder + "/resolv.conf", nsswitch = folder + "/nsswitch.conf";
    // As long as the system's resolver lets one question wait: an answer that came only when it
    // gave up would come long after any deadline of the test.
    if (auto e = put(resolv, "nameserver 127.0.0.1\noptions timeout:30 attempts:1\n"); !e.empty()) return e;
    if (auto e = put(nsswitch, "hosts: dns\n"); !e.empty()) return e;
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) != 0) return failed("unshare");
    if (auto e = put("/proc/self/setgroups", "deny", 0); !e.empty()) return e;
    if (auto e = put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1", 0); !e.empty()) return e;
    if (auto e = put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1", 0); !e.empty()) return e;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return failed("mount / private");
    if (::mount(resolv.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0) return failed("bind /etc/resolv.conf");
    if (::mount(nsswitch.c_str(), "/etc/nsswitch.conf", nullptr, MS_BIND, nullptr) != 0)
        return failed("bind /etc/nsswitch.conf");
    // The new network has its loopback interface down.
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
    const bool up = s >= 0 && ::ioctl(s, SIOCGIFFLAGS, &ifr) == 0 && (ifr.ifr_flags |= IFF_UP, ::ioctl(s, SIOCSIFFLAGS, &ifr) == 0);
    if (s >= 0) ::close(s);
    if (!up) return failed("loopback up");
    nameServer = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(53);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (nameServer < 0 || ::bind(nameServer, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) return failed("name server");
    return {};
}

// The questions the name server has had, none of them answered.
int questions(int nameServer) {
    int n = 0;
    char buf[512];
    while (::recv(nameServer, buf, sizeof buf, MSG_DONTWAIT) >= 0) ++n;
    return n;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) return 2;
    int nameServer = -1;
    if (argc == 3) {
        if (const std::string why = isolate(argv[2], nameServer); !why.empty()) {
            std::printf("skip: %s\n", why.c_str());
            return 0;
        }
    }
    QCoreApplication app(argc, argv);
    const int deadlineMs = QByteArray(argv[1]).toInt();
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    tick.start();
    const http::Response r = http::request("GET", QUrl("http://actualizari.primarie.invalid/version.txt"), {deadlineMs, 1024});
    const qint64 took = clock.elapsed();
    longest = std::max(longest, took - last);
    std::printf("%d %lld %lld %d\n", r.status, static_cast<long long>(took), static_cast<long long>(longest),
                nameServer < 0 ? 0 : questions(nameServer));
    std::fflush(stdout);
    return 0;
}
