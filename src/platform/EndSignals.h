#pragma once
#include <QObject>
#include <functional>
#include <vector>

class QSocketNotifier;

namespace kvo {

// SIGTERM (the end of the user's session, a shutdown), SIGHUP and SIGINT (Ctrl+C in the terminal
// that started it), handed to the event loop: the handler only writes the signal's number into a
// pipe, and `onSignal` runs from the loop with it, where the program may do anything. While the
// object lives; the default actions come back after. A signal the program was started ignoring
// (nohup, a background job) stays ignored.
class EndSignals : public QObject {
public:
    explicit EndSignals(std::function<void(int signal)> onSignal);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    void readSignals();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    std::function<void(int)> onSignal_;
    std::vector<int> caught_;
};

} // namespace kvo
