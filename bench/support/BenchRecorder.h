#pragma once
// The statements the layer sent SQLite while a side ran, as SQLite received them, to be run raw as
// the other side of a ratio: the same work without the layer. Each is prepared where the layer
// prepared it and run again where the layer ran a statement it kept prepared (its session keeps
// the texts that come back soon, with or without values bound), with the same values bound: the
// raw side prepares what the layer prepared, no more.
#include "data/Globales.h"
#include "data/ado/sqlite/SqliteSession.h"
#include "support/BenchDatabase.h"
#include <sqlite3.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kvo::bench {

class StatementRecorder {
public:
    // Runs `side` on the layer's main connection, keeping every statement it sent (a trigger's own
    // statements belong to the statement that fired it).
    void record(const std::function<void()>& side)
    {
        finalizeKept();
        statements_.clear();
        runs_.clear();
        prepared_.clear();
        live_.clear();
        sqlite3* layer = dynamic_cast<ado::sqlite::SqliteSession&>(gDB->gCnn.session()).handle();
        sqlite3_trace_v2(layer, SQLITE_TRACE_STMT, note, this);
        side();
        sqlite3_trace_v2(layer, 0, nullptr, nullptr);
    }

    // Runs the statements raw, each stepped to its end; returns how many SQLite refused to prepare.
    size_t replay(sqlite3* raw)
    {
        static std::vector<RawCell> cells;
        std::vector<sqlite3_stmt*> st(prepared_.size(), nullptr);
        size_t refused = 0;
        // The statements the layer had prepared before the side began, which it keeps from one side
        // to the next: prepared at the first replay and kept as well (prepared again at every
        // replay, they cost the raw side what the layer's side no longer does).
        if (keptOn_ != raw) {
            finalizeKept();
            keptOn_ = raw;
            kept_.assign(prepared_.size(), nullptr);
            for (size_t k = 0; k < prepared_.size(); ++k)
                if (prepared_[k].before)
                    prepare(raw, prepared_[k].text, kept_[k]);
        }
        for (size_t k = 0; k < prepared_.size(); ++k)
            if (prepared_[k].before && !(st[k] = kept_[k]))
                ++refused;
        for (size_t n = 0; n < runs_.size(); ++n) {
            const Run& r = runs_[n];
            const size_t k = static_cast<size_t>(r.prepared);
            if (r.prepares && !prepare(raw, prepared_[k].text, st[k])) {
                ++refused;
                continue;
            }
            if (!st[k])
                continue;
            for (size_t i = 0; i < r.values.size(); ++i)
                bindRaw(st[k], static_cast<int>(i + 1), r.values[i]);
            runRaw(st[k], cells);
            if (prepared_[k].lastRun == n) {
                if (!prepared_[k].before)
                    sqlite3_finalize(st[k]);
                st[k] = nullptr;
            }
        }
        for (size_t k = 0; k < st.size(); ++k)
            if (!prepared_[k].before)
                sqlite3_finalize(st[k]);
        return refused;
    }

    // Finalizes the statements kept between replays (before the raw connection is closed).
    void finalizeKept()
    {
        for (sqlite3_stmt* s : kept_)
            sqlite3_finalize(s);
        kept_.clear();
        keptOn_ = nullptr;
    }

    // The statements as SQLite ran them, values in place.
    const std::vector<std::string>& statements() const { return statements_; }
    // How many of them ran a statement prepared for an earlier one.
    size_t rerun() const
    {
        size_t n = 0;
        for (const Run& r : runs_)
            n += r.prepares ? 0 : 1;
        return n;
    }

private:
    // One statement the layer prepared: its text, whether it was prepared before the side began,
    // and its last run.
    struct Prepared {
        std::string text;
        bool before = false;
        size_t lastRun = 0;
    };
    // One run: the statement prepared that ran it, whether the layer prepared it for this run, and
    // the values bound to its markers, in order.
    struct Run {
        int prepared = 0;
        bool prepares = true;
        std::vector<RawCell> values;
    };

    static bool prepare(sqlite3* raw, const std::string& text, sqlite3_stmt*& st)
    {
        sqlite3_finalize(st);
        st = nullptr;
        return sqlite3_prepare_v2(raw, text.c_str(), static_cast<int>(text.size()), &st, nullptr) == SQLITE_OK;
    }

    static void bindRaw(sqlite3_stmt* st, int i, const RawCell& v)
    {
        if (const auto* n = std::get_if<int64_t>(&v))
            sqlite3_bind_int64(st, i, *n);
        else if (const auto* d = std::get_if<double>(&v))
            sqlite3_bind_double(st, i, *d);
        else if (const auto* t = std::get_if<std::string>(&v))
            sqlite3_bind_text(st, i, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
        else
            sqlite3_bind_null(st, i);
    }

    // The values of a text's markers, read from its expanded form: the two are alike but where a
    // marker stands for its value (NULL, a number or a quoted text).
    static std::vector<RawCell> boundValues(const std::string& text, const std::string& expanded)
    {
        std::vector<RawCell> values;
        size_t j = 0;
        for (size_t i = 0; i < text.size() && j < expanded.size(); ++i) {
            const char c = text[i];
            if (c == '\'' || c == '"' || c == '[' || c == '`') {
                // A quoted literal or name is copied as it is, markers inside it included.
                const char end = c == '[' ? ']' : c;
                size_t k = i + 1;
                while (k < text.size() && text[k] != end)
                    ++k;
                j += k - i + 1;
                i = k;
                continue;
            }
            if (c != '?') {
                ++j;
                continue;
            }
            if (expanded.compare(j, 4, "NULL") == 0) {
                values.emplace_back(std::monostate{});
                j += 4;
            } else if (expanded[j] == '\'') {
                std::string t;
                for (++j; j < expanded.size(); ++j) {
                    if (expanded[j] == '\'' && j + 1 < expanded.size() && expanded[j + 1] == '\'')
                        ++j;
                    else if (expanded[j] == '\'')
                        break;
                    t += expanded[j];
                }
                ++j;
                values.emplace_back(std::move(t));
            } else {
                const size_t from = j;
                while (j < expanded.size() && std::string_view("+-.0123456789eE").find(expanded[j]) != std::string_view::npos)
                    ++j;
                const std::string n = expanded.substr(from, j - from);
                if (n.find_first_of(".eE") == std::string::npos)
                    values.emplace_back(static_cast<int64_t>(std::strtoll(n.c_str(), nullptr, 10)));
                else
                    values.emplace_back(std::strtod(n.c_str(), nullptr));
            }
        }
        return values;
    }

    static int note(unsigned, void* self, void* p, void* x)
    {
        const char* text = static_cast<const char*>(x);
        if (text && std::string(text).rfind("--", 0) == 0)
            return 0;
        auto* st = static_cast<sqlite3_stmt*>(p);
        char* expanded = sqlite3_expanded_sql(st);
        if (!expanded)
            return 0;
        auto* me = static_cast<StatementRecorder*>(self);
        me->statements_.emplace_back(expanded);
        sqlite3_free(expanded);
        const std::string sql = sqlite3_sql(st);
        // A statement that has run before is one the layer kept prepared; one that has not was
        // prepared for this run (perhaps where a finalized one stood).
        const bool ranBefore = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_RUN, 0) > 0;
        auto at = me->live_.find(st);
        Run r;
        if (ranBefore && at != me->live_.end() && me->prepared_[static_cast<size_t>(at->second)].text == sql) {
            r.prepared = at->second;
            r.prepares = false;
        } else {
            r.prepared = static_cast<int>(me->prepared_.size());
            r.prepares = !ranBefore;
            me->prepared_.push_back({sql, ranBefore, 0});
            me->live_[st] = r.prepared;
        }
        me->prepared_[static_cast<size_t>(r.prepared)].lastRun = me->runs_.size();
        if (sqlite3_bind_parameter_count(st) > 0)
            r.values = boundValues(sql, me->statements_.back());
        me->runs_.push_back(std::move(r));
        return 0;
    }

    std::vector<std::string> statements_;
    std::vector<Run> runs_;   // beside each statement
    std::vector<Prepared> prepared_;
    std::unordered_map<sqlite3_stmt*, int> live_;   // the layer's statement, by its place in prepared_
    std::vector<sqlite3_stmt*> kept_;   // beside prepared_: those prepared before the side, kept
    sqlite3* keptOn_ = nullptr;
};

// One run of the layer's side to warm up, one recorded into `grabadas`, then its replay on the raw
// side: each must leave what the first left (`resultado`, after `vacia` emptied the tables) and what
// `esperado` accepts. False, said on stderr, when one does not.
template <class Vacia, class Capa, class Directo, class Resultado, class Esperado>
bool grabaYRepite(StatementRecorder& grabadas, Vacia vacia, Capa layerSide, Directo rawSide,
                  Resultado resultado, Esperado esperado)
{
    std::vector<int64_t> capa;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        vacia();
        if (vuelta == 1)
            grabadas.record(layerSide);
        else if (vuelta == 0)
            layerSide();
        else
            rawSide();
        const std::vector<int64_t> r = resultado();
        if (vuelta == 0)
            capa = r;
        if (r != capa || !esperado(r)) {
            std::fprintf(stderr, "%s: la grabación no dejó lo esperado:", vuelta < 2 ? "capa" : "directo");
            for (const int64_t v : r)
                std::fprintf(stderr, " %lld", static_cast<long long>(v));
            std::fprintf(stderr, "\n");
            return false;
        }
    }
    return true;
}

} // namespace kvo::bench
