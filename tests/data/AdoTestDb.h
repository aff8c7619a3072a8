#pragma once
#include "data/ado/Connection.h"
#include "data/ado/Credentials.h"
#include "platform/Locale.h"
#include "platform/ProgramFolder.h"
#include <filesystem>
#include <map>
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
        if (!schema.empty())
            std::filesystem::copy_file(madeWith(schema), kvo::programFile(name));
        cn.OpenForSetup(text());
    }

    // A database made once per test program with `schema` run on it through the layer, under the
    // regional settings in force (they read its dates and numbers); each test gets a copy: adapting
    // a schema's text anew for every test took most of their time.
    static std::string madeWith(const std::string& schema)
    {
        static std::map<std::string, std::string> made;
        static int count = 0;
        const LocaleSettings& l = kvo::locale();
        const std::string key = std::string{l.decimalSeparator, l.groupSeparator} + std::to_string(l.currencyDigits)
            + l.shortDateFormat + '\n' + schema;
        if (auto it = made.find(key); it != made.end() && std::filesystem::exists(it->second))
            return it->second;
        const std::string file = kvo::programFile("esquema_" + std::to_string(++count) + ".db");
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file + suffix);
        {
            ado::Connection setup;
            setup.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + file + ";UId=USR1;Pwd=;");
            setup.Execute(schema);
            setup.Close();   // the last connection: its log goes into the file
        }
        made[key] = file;
        return file;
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
