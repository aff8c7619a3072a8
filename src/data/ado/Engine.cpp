/*
 * Keeps the engines by name in one map, created on first use with "sqlite" already in it.
 * Registering stores only a factory; find runs it when no engine is there yet, and the map owns
 * what find returns.
 */
#include "data/ado/Engine.h"
#include "data/ado/sqlite/SqliteEngine.h"
#include <map>
#include <mutex>

namespace kvo::ado {
namespace {

struct Entry {
    std::function<std::unique_ptr<Engine>()> factory;
    std::unique_ptr<Engine> engine;
};

std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}

std::map<std::string, Entry, std::less<>>& registry()
{
    static std::map<std::string, Entry, std::less<>> r = [] {
        std::map<std::string, Entry, std::less<>> m;
        m["sqlite"].factory = [] { return std::make_unique<sqlite::SqliteEngine>(); };
        return m;
    }();
    return r;
}

} // namespace

void Engine::registerEngine(std::string name, std::function<std::unique_ptr<Engine>()> factory)
{
    std::lock_guard lock(registryMutex());
    Entry& e = registry()[std::move(name)];
    e.factory = std::move(factory);
    // Drops an engine already made, so the next find uses the new factory; pointers handed out
    // earlier are then invalid.
    e.engine.reset();
}

Engine* Engine::find(std::string_view name)
{
    std::lock_guard lock(registryMutex());
    auto it = registry().find(name);
    if (it == registry().end())
        return nullptr;
    // The mutex is held here, so a factory must not call find or registerEngine.
    if (!it->second.engine && it->second.factory)
        it->second.engine = it->second.factory();
    return it->second.engine.get();
}

} // namespace kvo::ado
