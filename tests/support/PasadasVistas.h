#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kvo::test {

// Counts the window system's passes and notes what `mira` sees at each: a mark waits in its
// queue, and each pass takes it, first of what waits there, and puts the next.
class Pasadas : public QObject {
public:
    explicit Pasadas(std::function<std::string()> mira) : mira_(std::move(mira)) { marca(); }
    int vistas = 0;
    std::string visto;                // at the last pass
    std::vector<std::string> todas;   // at each pass, in turn

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++vistas;
        visto = mira_();
        todas.push_back(visto);
        marca();
        return true;
    }

private:
    void marca() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    std::function<std::string()> mira_;
};

} // namespace kvo::test
