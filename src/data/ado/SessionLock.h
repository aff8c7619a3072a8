#pragma once
#include "data/ado/Dialect.h"
#include <string>
#include <string_view>

namespace kvo::ado {

class EngineSession;

// The session lock of the engine behind an open session (Dialect::sessionLockTake), asked for and
// let go on the session itself: its texts are the engine's own and never pass through the
// adaptations that statements written for SQL Server get.
struct SessionLock {
    // `why` says what made the answer Unusable or NotOffered.
    static LockAnswer take(EngineSession& session, std::string_view name, std::string& why);
    // The server lets it go with the session anyway: a release that fails is passed over.
    static void release(EngineSession& session, std::string_view name) noexcept;
};

} // namespace kvo::ado
