#pragma once
#include "data/ado/Connection.h"
#include "data/ado/Credentials.h"
#include "platform/ProgramFolder.h"
#include <filesystem>
#include <string>

namespace kvo::test {

// A fresh SQLite database in the test's program folder, opened through the layer as the creation
// tool opens it (no login check), with `schema` run on it.
struct AdoTestDb {
    std::string name;
    ado::Connection cn;

    explicit AdoTestDb(std::string file, const std::string& schema = {}) : name(std::move(file))
    {
        std::filesystem::remove(kvo::programFile(name));
        std::filesystem::remove(kvo::programFile(name + "-wal"));
        std::filesystem::remove(kvo::programFile(name + "-shm"));
        cn.OpenForSetup(text());
        if (!schema.empty())
            cn.Execute(schema);
    }

    // The connection text of this database for a user and password.
    std::string text(const std::string& user = "USR1", const std::string& password = "") const
    {
        return "PROVIDER=SQLOLEDB;Server=sqlite;Database =" + name + ";UId=" + user + ";Pwd=" + password + ";";
    }

    // The first cell of a query as text ("" when no row, "NULL" for a null).
    std::string scalar(const std::string& sql)
    {
        auto rs = cn.Execute(sql);
        if (!rs || rs->Eof())
            return {};
        const Variant& v = rs->Fields(0L).Value();
        return v.isNull() ? "NULL" : v.toText();
    }
};

// A query's rows as text: cells joined by "|", rows by "\n", "NULL" for a null.
inline std::string rowsOf(ado::Connection& cn, const std::string& sql)
{
    std::string out;
    auto rs = cn.Execute(sql);
    for (bool first = true; rs && rs->State() == ado::adStateOpen && !rs->Eof(); rs->MoveNext(), first = false) {
        if (!first)
            out += "\n";
        for (long c = 0; c < rs->FieldCount(); ++c) {
            const Variant& v = rs->Fields(c).Value();
            out += (c ? "|" : "") + (v.isNull() ? std::string("NULL") : v.toText());
        }
    }
    return out;
}

} // namespace kvo::test
