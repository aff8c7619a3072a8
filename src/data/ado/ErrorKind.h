#pragma once
#include "data/ado/Error.h"
#include <string>
#include <string_view>
#include <vector>

namespace kvo::ado {

// Whether a failure is the statement's own (a refused value: the next item may well go in) or
// the database's (its file gone or replaced, the disk full, the file read-only or unreadable, the
// connection lost): then every write after it fails the same way.
enum class ErrorKind { Item, Repeats };

ErrorKind kindOf(const Error& e);
inline bool repeats(const Error& e) { return kindOf(e) == ErrorKind::Repeats; }

// What the user is told of the error, in Spanish where the engine's text is not.
std::string noticeOf(const Error& e);
// Of a failed statement's errors, the first one's: the rest are the engine's closing messages.
std::string noticeOf(const std::vector<Error>& errors);

// An act over many items (a bulk add, a finalisation, Completar). The first failure that will
// repeat stops it: where a failure is reported (the batch runner, the error dialogs) it is kept
// here and shown in no box of its own, the act's loop asks stopped() after each item, and the act
// says once, at its end, what happened, what it did and what to do. Failures of one item alone are
// reported as ever and the act goes on. An act begun inside another is part of it.
class BulkAct {
public:
    BulkAct();
    ~BulkAct();
    BulkAct(const BulkAct&) = delete;
    BulkAct& operator=(const BulkAct&) = delete;

    bool stopped() const;
    // The failure's notice, then `done` (how many items were done).
    std::string notice(std::string_view done) const;

    static bool running();
    // For a reporting point: true when an act runs and `e` will repeat. The act keeps the first such
    // failure; the caller shows no box for it.
    static bool stops(const Error& e);

private:
    BulkAct* outer_ = nullptr;
    bool stopped_ = false;
    Error failure_;
};

} // namespace kvo::ado
