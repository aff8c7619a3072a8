#include "platform/UiService.h"
#include <atomic>
#include <cstdio>
#include <stdexcept>

namespace kvo {
namespace {
UiService* current = nullptr;
}

UiService& ui()
{
    if (!current) {
        // A prompt with nobody to show it is a wiring fault: say so (once) rather than answer silently.
        static std::atomic<bool> said{false};
        if (!said.exchange(true))
            std::fputs("insertos: a prompt was asked for before any UI service was installed\n", stderr);
        throw std::logic_error("no UI service installed");
    }
    return *current;
}

void setUi(UiService* service)
{
    current = service;
}

UiScope::UiScope(UiService& service) : previous_(current), installed_(&service)
{
    current = &service;
}

UiScope::~UiScope()
{
    if (current == installed_)
        current = previous_;
}

} // namespace kvo
