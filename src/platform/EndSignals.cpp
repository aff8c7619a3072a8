#include "platform/EndSignals.h"
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace kvo {
namespace {

// Ctrl+C in the terminal that started it ends the program as the system's end does.
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

volatile sig_atomic_t writeEnd = -1;

// Only what is safe inside a handler: one write, errno kept.
void writeSignal(int signal)
{
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    if (writeEnd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
    }
    errno = saved;
}

} // namespace

EndSignals::EndSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal))
{
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    writeEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readSignals(); });
    struct sigaction action {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals) {
        // A signal the program was started ignoring (nohup) stays ignored.
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
        caught_.push_back(signal);
    }
}

EndSignals::~EndSignals()
{
    for (int signal : caught_)
        std::signal(signal, SIG_DFL);
    writeEnd = -1;
    for (int fd : pipe_)
        if (fd >= 0)
            ::close(fd);
}

void EndSignals::readSignals()
{
    unsigned char number = 0;
    while (::read(pipe_[0], &number, 1) == 1)
        if (onSignal_)
            onSignal_(number);
}

} // namespace kvo
