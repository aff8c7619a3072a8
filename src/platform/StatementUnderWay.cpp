#include "platform/StatementUnderWay.h"
#include <QCoreApplication>
#include <QTimer>
#include <utility>

namespace kvo {
namespace {

int underWay = 0;

std::function<void()>& waiting()
{
    static std::function<void()> work;
    return work;
}

} // namespace

StatementUnderWay::StatementUnderWay() noexcept { ++underWay; }

StatementUnderWay::~StatementUnderWay()
{
    if (--underWay > 0 || !waiting())
        return;
    // Posted, not run here: this may still be inside the statement (its wait for a lock); the
    // event loop runs it after, and it waits again if it finds another statement under way.
    std::function<void()> work = std::exchange(waiting(), {});
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [work] { afterStatements(work); });
    else
        waiting() = std::move(work);
}

bool StatementUnderWay::any() { return underWay > 0; }

void StatementUnderWay::afterStatements(std::function<void()> work)
{
    if (underWay > 0)
        waiting() = std::move(work);
    else if (work)
        work();
}

} // namespace kvo
