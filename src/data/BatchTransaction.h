#pragma once
#include "data/ado/Error.h"
#include "data/ado/Recordset.h"
#include "platform/Variant.h"
#include <span>
#include <string>
#include <vector>

namespace kvo {

class DB_Dll;

// The transaction of one statement batch. The batch text opens it ("BEGIN TRANSACTION" ...);
// commit() ends it, and the destructor rolls it back when it was not committed, so no path
// leaves it open. The destructor never throws.
class BatchTransaction {
public:
    explicit BatchTransaction(DB_Dll& db);
    ~BatchTransaction();
    BatchTransaction(const BatchTransaction&) = delete;
    BatchTransaction& operator=(const BatchTransaction&) = delete;

    // Runs the batch text and returns the errors it left. A batch that raised no provider error
    // but did not leave its transaction open, or that could not run at all, failed all the same:
    // it gets an error entry of its own (native number 0) so that it is never taken for a success.
    // `resultado`, when given, receives the first result set the text produced; `valores` bind the
    // text's "?" markers in the order they stand.
    std::vector<ado::Error> run(std::string& texto, ado::Recordset* resultado = nullptr,
                                std::span<const Variant> valores = {});
    // Commits; the errors of a commit that failed (the destructor then rolls back).
    std::vector<ado::Error> commit();
    // Rolls back now if the batch's transaction is still open.
    void rollback() noexcept;

private:
    long level() const noexcept;
    std::vector<ado::Error> takeErrors();

    DB_Dll& db_;
    long levelBefore_ = 0;
    bool finished_ = false;
};

} // namespace kvo
