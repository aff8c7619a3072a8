#pragma once
#include "data/SqlToken.h"
#include <memory>
#include <string>
#include <string_view>

namespace kvo::ado::sqlite {

// A text a rule puts on a token. Few tokens get one, and a long text has tens of thousands of
// tokens that every rule walks: an empty one is a null pointer (never an empty string), so a
// token stays small.
class TokenEdit {
public:
    TokenEdit() = default;
    TokenEdit(TokenEdit&&) noexcept = default;
    TokenEdit& operator=(TokenEdit&&) noexcept = default;
    TokenEdit& operator=(std::string text)
    {
        s_ = text.empty() ? nullptr : std::make_unique<std::string>(std::move(text));
        return *this;
    }

    bool empty() const { return !s_; }
    size_t size() const { return s_ ? s_->size() : 0; }
    operator std::string_view() const { return s_ ? std::string_view(*s_) : std::string_view(); }
    TokenEdit& operator+=(std::string_view text)
    {
        if (!text.empty())
            own().append(text);
        return *this;
    }
    void insert(size_t at, std::string_view text)
    {
        if (!text.empty())
            own().insert(at, text);
    }

private:
    std::string& own()
    {
        if (!s_)
            s_ = std::make_unique<std::string>();
        return *s_;
    }
    std::unique_ptr<std::string> s_;
};

inline std::string operator+(std::string text, const TokenEdit& edit)
{
    return text.append(std::string_view(edit));
}
inline std::string operator+(const char* text, const TokenEdit& edit)
{
    return std::string(text) + edit;
}

// A token of the T-SQL text (made by kvo::SqlTokenizer) with the adapter's edits: a replacement
// text and text to put before or after it. The tokens put back together (with their edits) are
// the adapted text. Few tokens get an edit: they are kept behind one pointer, and a token without
// any reads them as empty.
struct TsqlToken : SqlToken {
    explicit TsqlToken(const SqlToken& token) : SqlToken(token) {}

    bool replaced = false;
    // A call (marked at its name) whose result is a date, or text: CONVERT/CAST to such a type, DATEADD.
    bool yieldsDate = false, yieldsText = false;

    const TokenEdit& replacement() const { return edits_ ? edits_->replacement : kNone; }
    const TokenEdit& before() const { return edits_ ? edits_->before : kNone; }
    const TokenEdit& after() const { return edits_ ? edits_->after : kNone; }
    // CONVERT/CAST (marked at its name): the type converted to, as written ("MONEY", "NUMERIC(10,3)").
    const TokenEdit& convertTo() const { return edits_ ? edits_->convertTo : kNone; }
    TokenEdit& replacement() { return edits().replacement; }
    TokenEdit& before() { return edits().before; }
    TokenEdit& after() { return edits().after; }
    TokenEdit& convertTo() { return edits().convertTo; }

    // Whether a rule may have edited it (its edits may have come to no text): false says surely not.
    bool mayBeEdited() const { return replaced || edits_; }

    void replace(std::string text) { replaced = true; replacement() = std::move(text); }
    void remove() { replace({}); }

private:
    struct Edits {
        TokenEdit replacement, before, after, convertTo;
    };
    Edits& edits()
    {
        if (!edits_)
            edits_ = std::make_unique<Edits>();
        return *edits_;
    }
    static inline const TokenEdit kNone;
    std::unique_ptr<Edits> edits_;
};

} // namespace kvo::ado::sqlite
