/*
 * Reads a "key=value;" connection text into provider, server, database, user and password, and
 * picks the engine from them. Parsing and masking both rest on split, which gives each value
 * unquoted together with its place in the text: parse uses the value, masked the place. Keys are
 * compared in normalised form throughout, so case and extra blanks do not matter. quoteValue is
 * the way back, writing a value so that split reads the same one.
 */
#include "data/ado/ConnectionParams.h"
#include "data/SqlText.h"
#include "platform/Trim.h"
#include <cctype>

namespace kvo::ado {
namespace {

// The positions form a half-open range in the text given to split. "Pwd='a;b';" gives the value
// a;b with valueBegin 4 and valueEnd 9, both quotes inside the range.
struct Part {
    std::string key;            // normalised
    std::string value;          // unquoted
    size_t valueBegin = 0;      // the value as written in the text, quotes included
    size_t valueEnd = 0;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Trimmed, lower case, inner runs of blanks made one blank: "  User   Id " -> "user id".
std::string normaliseKey(std::string_view k)
{
    std::string out;
    bool pendingBlank = false;
    for (char c : k) {
        if (isBlank(c)) {
            // A blank is only remembered here and written before the next character, so leading
            // and trailing blanks never reach the key.
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank)
            out += ' ';
        pendingBlank = false;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Splits "k=v;k2='v;2';" into parts; quotes are honoured only at the start of a value.
std::vector<Part> split(std::string_view text)
{
    std::vector<Part> parts;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        size_t keyStart = i;
        while (i < n && text[i] != '=' && text[i] != ';')
            ++i;
        if (i >= n || text[i] == ';') {   // a piece without "=": ignored
            ++i;
            continue;
        }
        Part p;
        p.key = normaliseKey(text.substr(keyStart, i - keyStart));
        ++i;   // '='
        while (i < n && isBlank(text[i]))
            ++i;
        p.valueBegin = i;
        if (i < n && (text[i] == '"' || text[i] == '\'')) {
            char q = text[i++];
            // A doubled quote stands for one: 'it''s' reads as it's. A quote left open runs to the
            // end of the text, semicolons included.
            while (i < n) {
                if (text[i] == q) {
                    if (i + 1 < n && text[i + 1] == q) {
                        p.value += q;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                p.value += text[i++];
            }
            p.valueEnd = i;
            while (i < n && text[i] != ';')
                ++i;
        } else {
            while (i < n && text[i] != ';')
                ++i;
            // Blanks before the semicolon are left out of both the value and its range; stopping
            // at valueBegin covers an empty value.
            size_t e = i;
            while (e > p.valueBegin && isBlank(text[e - 1]))
                --e;
            p.value = std::string(text.substr(p.valueBegin, e - p.valueBegin));
            p.valueEnd = e;
        }
        if (i < n)
            ++i;   // ';'
        if (!p.key.empty())
            parts.push_back(std::move(p));
    }
    return parts;
}

} // namespace

bool ConnectionParams::isPasswordKey(std::string_view key)
{
    std::string k = normaliseKey(key);
    // The search inside the key also catches longer names such as "jet oledb:database password",
    // while "pwd" must be the whole key.
    return k == "pwd" || k.find("password") != std::string::npos;
}

ConnectionParams ConnectionParams::parse(std::string_view text)
{
    ConnectionParams p;
    for (Part& part : split(text)) {
        bool seen = false;
        for (auto& kv : p.props_)
            if (kv.first == part.key) {   // a repeated key: the last one counts, as in OLE DB
                kv.second = part.value;
                seen = true;
            }
        if (!seen)
            p.props_.emplace_back(part.key, part.value);
    }
    // The prefix tests accept a name with a version behind it, such as "SQLOLEDB.1". The Jet test
    // searches inside the name because "Microsoft." comes before it.
    p.providerName_ = trimmed(p.property("provider"));
    const std::string prov = sqltext::upper(p.providerName_);
    if (prov.starts_with("SQLOLEDB") || prov.starts_with("SQLNCLI") || prov.starts_with("MSOLEDBSQL"))
        p.provider_ = Provider::SqlServer;
    else if (prov.find("ORACLE") != std::string::npos || prov.starts_with("MSDAORA"))
        p.provider_ = Provider::Oracle;
    else if (prov.find("JET.OLEDB") != std::string::npos || prov.find("ACE.OLEDB") != std::string::npos)
        p.provider_ = Provider::Jet;

    // The order of `keys` decides, not the order in the text: "User Id=a;UId=b" gives b. A key
    // that is present with an empty value still ends the search.
    auto first = [&](std::initializer_list<const char*> keys) {
        for (const char* k : keys)
            for (auto& kv : p.props_)
                if (kv.first == k)
                    return kv.second;
        return std::string();
    };
    p.user_ = first({"uid", "user id", "userid", "user", "user name"});
    p.password_ = first({"pwd", "password"});
    // "data source" means the database for Oracle and Jet, but the server for the others, where it
    // is an alternative to "server".
    switch (p.provider_) {
    case Provider::Oracle:
        p.database_ = first({"data source"});
        p.server_ = first({"server"});
        break;
    case Provider::Jet: {
        p.database_ = first({"data source"});
        std::string dbPassword = first({"jet oledb:database password"});
        // A password set on the database file takes the place of the user's; without one, the
        // value read above stands.
        if (!dbPassword.empty())
            p.password_ = dbPassword;
        break;
    }
    default:
        p.server_ = first({"server", "data source", "address", "addr", "network address"});
        p.database_ = first({"database", "initial catalog"});
        break;
    }
    return p;
}

std::string ConnectionParams::property(std::string_view key) const
{
    std::string k = normaliseKey(key);
    for (auto& kv : props_)
        if (kv.first == k)
            return kv.second;
    return {};
}

std::string ConnectionParams::engineName() const
{
    // Jet goes to SQLite whatever the server says. Oracle is ruled out before the server name
    // counts, so it gets ODBC even with the server "sqlite".
    if (provider_ == Provider::Jet)
        return "sqlite";
    if (provider_ != Provider::Oracle && sqltext::equalsNoCase(trimmed(server_), "sqlite"))
        return "sqlite";
    return "odbc";
}

std::string ConnectionParams::masked(std::string_view text)
{
    std::string out;
    size_t copied = 0;
    for (const Part& part : split(text)) {
        // An empty value has nothing to hide and stays as written. An empty pair of quotes is
        // still a range of two characters and is masked.
        if (!isPasswordKey(part.key) || part.valueEnd <= part.valueBegin)
            continue;
        out.append(text.substr(copied, part.valueBegin - copied));
        // The mask has a fixed length, so it does not tell how long the password is.
        // "Pwd=x;Server=a" becomes "Pwd=********;Server=a", with copying resumed at the semicolon.
        out += "********";
        copied = part.valueEnd;
    }
    out.append(text.substr(copied));
    return out;
}

std::string ConnectionParams::quoteValue(std::string_view value)
{
    // Blanks at either end need quotes because split would trim them. An "=" needs none, since
    // only the first one ends the key.
    bool needs = value.find_first_of(";\"'") != std::string_view::npos
                 || (!value.empty() && (isBlank(value.front()) || isBlank(value.back())));
    if (!needs)
        return std::string(value);
    // Double quotes are preferred and single ones used when the value holds a double: a"b becomes
    // 'a"b'. With both kinds inside, the loop doubles the chosen one, so a"b'c becomes 'a"b''c'.
    char q = value.find('"') == std::string_view::npos ? '"' : '\'';
    std::string out(1, q);
    for (char c : value) {
        out += c;
        if (c == q)
            out += q;
    }
    out += q;
    return out;
}

} // namespace kvo::ado
