#include "platform/Launch.h"

#include "platform/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <string>
#include <thread>
#include <vector>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace launch {

void execChild(char* const* argv, int errorPipe) {
    // We ignore broken pipes and the file-size limit, and a signal ignored stays ignored across
    // exec; the program gets every default back, as any program expects. Handlers go with exec.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ::sigemptyset(&byDefault.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig) {
        struct sigaction now {};
        if (::sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) ::sigaction(sig, &byDefault, nullptr);
    }
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Keep none of our files open in the program (the database, its save lock).
    if (errorPipe > 3) ::syscall(SYS_close_range, 3u, unsigned(errorPipe - 1), 0u);
    ::syscall(SYS_close_range, unsigned(errorPipe + 1), ~0u, 0u);
    ::execv(argv[0], argv);
    const int e = errno;
    [[maybe_unused]] auto n = ::write(errorPipe, &e, sizeof e);
    ::_exit(127);
}

int execError(pid_t child, int errorPipe) {
    int childErr = 0;
    ssize_t n;
    while ((n = ::read(errorPipe, &childErr, sizeof childErr)) < 0 && errno == EINTR) {
    }
    ::close(errorPipe);
    if (n <= 0) return 0;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return childErr;
}

namespace {

using Clock = std::chrono::steady_clock;

// The end of the program's output: its last lines, enough to say why it failed and short enough
// for a message box.
QString outputTail(int fd) {
    if (fd < 0 || ::lseek(fd, 0, SEEK_SET) < 0) return {};
    QByteArray bytes;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) bytes.append(buf, n);
    QStringList lines;
    for (const QString& l : QString::fromLocal8Bit(bytes).split(QLatin1Char('\n'))) {
        const QString t = l.trimmed();
        if (!t.isEmpty()) lines << t;
    }
    // The error itself comes last; what goes before it is mostly noise (xdg-open lists every
    // browser it did not find).
    if (lines.size() > 3) lines = lines.mid(lines.size() - 3);
    QString text = lines.join(QLatin1Char('\n'));
    if (text.size() > 600) text = QStringLiteral("...") + text.right(600);
    return text;
}

// Lets the window repaint while we wait, without taking the clerk's clicks or keys.
class Waiting {
public:
    Waiting()
        : gui_(QCoreApplication::instance() && QCoreApplication::instance()->inherits("QGuiApplication") &&
               QThread::currentThread() == QCoreApplication::instance()->thread()) {}
    void pause() {
        if (gui_) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

private:
    bool gui_;
};

// A program's argument vector, for execv.
class Argv {
public:
    Argv(const QString& program, const QStringList& arguments) {
        store_.push_back(QFile::encodeName(program).toStdString());
        for (const QString& a : arguments) store_.push_back(QFile::encodeName(a).toStdString());
        for (auto& s : store_) pointers_.push_back(s.data());
        pointers_.push_back(nullptr);
    }
    char* const* data() { return pointers_.data(); }

private:
    std::vector<std::string> store_;
    std::vector<char*> pointers_;
};

// A program that goes on running is reaped in the background when it ends, so it leaves no
// zombie behind.
void reapLater(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

Outcome start(const QString& program, const QStringList& arguments, std::chrono::milliseconds wait) {
    const QString name = QFileInfo(program).fileName();
    Argv argv(program, arguments);

    // The output goes to a file of its own rather than a pipe: a program that goes on running
    // after we stop reading must not lose its output channel (or be killed writing to it).
    const int out = ::memfd_create("launch-output", MFD_CLOEXEC);
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    int errPipe[2];
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        const QString why = systemErrorText(errno);
        if (out >= 0) ::close(out);
        if (devNull >= 0) ::close(devNull);
        return {false, QStringLiteral("Programul %1 nu a putut fi pornit: %2").arg(program, why)};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Child: only calls that are safe after fork.
        ::setsid();
        if (devNull >= 0) ::dup2(devNull, 0);
        const int sink = out >= 0 ? out : devNull;
        if (sink >= 0) {
            ::dup2(sink, 1);
            ::dup2(sink, 2);
        }
        execChild(argv.data(), errPipe[1]);
    }
    const int forkErr = errno;
    ::close(errPipe[1]);
    if (devNull >= 0) ::close(devNull);
    auto closeOut = [out] {
        if (out >= 0) ::close(out);
    };
    if (pid < 0) {
        ::close(errPipe[0]);
        closeOut();
        return {false, QStringLiteral("Programul %1 nu a putut fi pornit: %2")
                           .arg(program, systemErrorText(forkErr))};
    }
    if (const int childErr = execError(pid, errPipe[0])) {
        closeOut();
        return {false, QStringLiteral("Programul %1 nu a putut fi pornit: %2")
                           .arg(program, systemErrorText(childErr))};
    }

    const Clock::time_point until = Clock::now() + wait;
    Waiting waiting;
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            const QString output = outputTail(out);
            closeOut();
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {true, {}};
            QString why = WIFEXITED(status)
                ? QStringLiteral("%1 s-a oprit cu codul %2").arg(name).arg(WEXITSTATUS(status))
                : QStringLiteral("%1 a fost oprit de semnalul %2").arg(name).arg(WTERMSIG(status));
            if (!output.isEmpty()) why += QStringLiteral(": ") + output;
            return {false, why};
        }
        if (r < 0 && errno != EINTR) break;
        if (Clock::now() >= until) break;
        waiting.pause();
    }
    // Still running: it has the file open.
    closeOut();
    reapLater(pid);
    return {true, {}};
}

bool startDetached(const QString& program, const QStringList& arguments, const QString& folder, QString* why,
                   qint64* pid) {
    Argv argv(program, arguments);
    const QByteArray dir = QFile::encodeName(folder);
    int errPipe[2];
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        if (why) *why = systemErrorText(errno);
        return false;
    }
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t child = ::fork();
    if (child == 0) {
        // Child: only calls that are safe after fork.
        ::setsid();
        if (devNull >= 0)
            for (int fd = 0; fd < 3; ++fd) ::dup2(devNull, fd);
        if (!dir.isEmpty() && ::chdir(dir.constData()) != 0) {
            const int e = errno;
            [[maybe_unused]] auto n = ::write(errPipe[1], &e, sizeof e);
            ::_exit(127);
        }
        execChild(argv.data(), errPipe[1]);
    }
    const int forkErr = errno;
    ::close(errPipe[1]);
    if (devNull >= 0) ::close(devNull);
    if (child < 0) {
        ::close(errPipe[0]);
        if (why) *why = systemErrorText(forkErr);
        return false;
    }
    if (const int childErr = execError(child, errPipe[0])) {
        if (why) *why = systemErrorText(childErr);
        return false;
    }
    reapLater(child);
    if (pid) *pid = child;
    return true;
}

}  // namespace launch
