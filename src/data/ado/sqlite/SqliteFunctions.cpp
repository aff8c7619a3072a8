/*
 * Gives a SQLite connection the functions and collations that SQL written for SQL Server relies
 * on. registerFunctions installs them, and from then on SQLite itself calls the callbacks, which
 * read their arguments as sqlite3_value and leave a result or an error text in the context. Dates
 * arrive as text, are worked on as DateTime or as a count of milliseconds, and leave through
 * storedDate. Decimal rounding goes through fixedText and comes back through numberOfText. Both
 * current-time functions depend on statementTime, which nowOfStatement reads and fills so that one
 * running statement sees one time.
 */
#include "data/ado/sqlite/SqliteFunctions.h"
#include "data/ado/sqlite/StoredDate.h"
#include "data/ado/sqlite/TextCollation.h"
#include "platform/DateTime.h"
#include "platform/Trim.h"
#include <QDateTime>
#include <sqlite3.h>
#include <cctype>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvo::ado::sqlite {
namespace {

// The view points into memory that SQLite owns: it lasts until the callback returns or the same
// value is converted again, so anything kept longer has to be copied. NULL gives an empty view,
// which is why callers that treat NULL apart from '' test the type first.
std::string_view textOf(sqlite3_value* v)
{
    // The text is fetched before the byte count, because sqlite3_value_text may convert the value
    // and sqlite3_value_bytes then gives the length of that converted form.
    const unsigned char* p = sqlite3_value_text(v);
    return p ? std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_value_bytes(v)))
             : std::string_view();
}

// SQLITE_TRANSIENT makes SQLite take its own copy before the call returns. The callers pass local
// strings that are gone by the time the result is read, so SQLITE_STATIC would leave a dangling
// pointer.
void resultText(sqlite3_context* ctx, const std::string& s)
{
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// Code points of a UTF-8 text (continuation bytes not counted).
size_t countChars(std::string_view s)
{
    // A continuation byte has the bits 10xxxxxx, so each byte of another form starts a character:
    // "Azúcar" is 7 bytes and counts 6.
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// Byte offset of the character at index `chars` (or the size).
size_t byteAt(std::string_view s, size_t chars)
{
    // Each turn steps over one lead byte and then its continuation bytes, so the offset never
    // lands inside a character. In "Azúcar" the index 3 gives byte 4, because ú takes two. An
    // index past the end gives the size, which lets callers cut without a check of their own.
    size_t i = 0;
    while (i < s.size() && chars > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
        --chars;
    }
    return i;
}

// Reads a whole text as a 64-bit integer after trimming blanks and tabs. The entire text has to be
// used up, so "12" gives 12 while "12.5", "12a" and a number beyond 64 bits give nullopt, which
// the callers turn into a conversion error.
std::optional<int64_t> parseInt(std::string_view s)
{
    s = trimmed(s, " \t");
    if (s.empty())
        return 0;   // SQL Server converts '' to 0
    // std::from_chars takes a minus sign but not a plus, so the plus is removed by hand.
    if (s.front() == '+')
        s.remove_prefix(1);
    int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    return v;
}

// The floating-point counterpart of parseInt, with the same trimming and the same rule that an
// empty text is zero. from_chars does not depend on the locale, so the decimal point is a dot on a
// machine set to Spanish too.
std::optional<double> parseNumber(std::string_view s)
{
    s = trimmed(s, " \t");
    if (s.empty())
        return 0.0;
    if (s.front() == '+')
        s.remove_prefix(1);
    double v = 0;
    // from_chars also accepts "inf" and "nan"; the isfinite test turns them away, so callers can
    // do arithmetic with what they get.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// x written with exactly `decimals` decimals, rounded half away from zero as SQL Server rounds (or
// cut when `truncate`); a negative count rounds left of the point ("1200" for 1234.5678 and -2).
// Worked on x's shortest decimal text, so that 1.005 is 1.01, not the double's 1.00499...
std::string fixedText(double x, int decimals, bool truncate = false)
{
    // Without a precision, to_chars writes the shortest digits that read back as the same double.
    // In fixed form the longest finite values need a little over 300 characters, which the buffer
    // holds.
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    std::string_view text(buf, ec == std::errc() ? static_cast<size_t>(end - buf) : 0);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const size_t dot = text.find('.');
    std::string digits(text.substr(0, dot));
    // From here the number is a plain run of digits, with `point` telling how many stand before
    // the decimal point. 1.005 becomes "1005" with point 1, so rounding needn't step around the
    // dot.
    size_t point = digits.size();
    if (dot != std::string_view::npos)
        digits.append(text.substr(dot + 1));
    // `keep` is how many leading digits survive. For 1.005 and 2 decimals it is 3: the digit at
    // index 3 is 5, so "100" is carried up to "101" and the result is 1.01. For 1234.5678 and -2
    // it is 2, leaving "12". Below zero the rounding place lies beyond the first digit and the
    // result is 0.
    const long keep = static_cast<long>(point) + decimals;
    if (keep < static_cast<long>(digits.size())) {
        const bool up = !truncate && keep >= 0 && digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(std::max(0L, keep)));
        if (up) {
            // The carry turns trailing nines into zeros and then raises the first digit that is
            // not a nine.
            long k = static_cast<long>(digits.size()) - 1;
            for (; k >= 0 && digits[static_cast<size_t>(k)] == '9'; --k)
                digits[static_cast<size_t>(k)] = '0';
            if (k >= 0)
                ++digits[static_cast<size_t>(k)];
            else {
                // All the kept digits were nines, or none were kept, so the number grows by one
                // place and the point moves with it. 9.995 to 2 decimals goes from "999" to "1000"
                // with point 2, giving 10.00; 7 to -1 decimals keeps nothing and becomes 10.
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
    }
    // Zeros fill the places that were rounded away left of the point ("12" back to "1200") and the
    // decimals the number did not have (12.5 to 2 decimals gives "12.50").
    digits.resize(std::max(digits.size(), point + static_cast<size_t>(std::max(0, decimals))), '0');
    std::string whole = digits.substr(0, point);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    std::string out = whole.empty() ? "0" : whole;
    if (decimals > 0)
        out += "." + digits.substr(point, static_cast<size_t>(decimals));
    // The sign returns only if a digit other than zero is left, so -0.001 to 2 decimals is "0.00"
    // and not "-0.00".
    if (negative && out.find_first_not_of("0.") != std::string::npos)
        out.insert(0, "-");
    return out;
}

// The way back from fixedText to a double. It checks nothing and gives 0 for text it cannot read,
// so it is meant for fixedText's output; text from the user goes through parseNumber, which
// reports failure.
double numberOfText(const std::string& text)
{
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// "1234567.50" -> "1,234,567.50": CONVERT's style 1 for MONEY.
std::string withThousands(std::string s)
{
    // The minus sign is left out of the grouping, otherwise "-123.00" would become "-,123.00".
    const size_t start = !s.empty() && s[0] == '-' ? 1 : 0;
    size_t point = s.find('.');
    if (point == std::string::npos)
        point = s.size();
    // Works leftwards from the point, so an inserted comma doesn't shift the places still to come:
    // "1234567.50" becomes "1234,567.50" and then "1,234,567.50".
    for (size_t k = point; k > start + 3; k -= 3)
        s.insert(k - 3, ",");
    return s;
}

// Turns text into a date for convertFn. Eight bare digits are read as yyyymmdd whatever the style,
// styles 1 and 101 put the month first, and the rest is tried as ISO before day-first. The order
// matters for a text more than one reader might accept.
std::optional<DateTime> parseDate(std::string_view s, int style)
{
    s = trimmed(s, " \t");
    if (style == 112 || (s.size() == 8 && s.find_first_not_of("0123456789") == std::string_view::npos)) {
        if (s.size() != 8 || s.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        auto num = [&](size_t b, size_t n) { int v = 0; for (size_t i = b; i < b + n; ++i) v = v * 10 + (s[i] - '0'); return v; };
        return DateTime::fromParts(num(0, 4), num(4, 2), num(6, 2));
    }
    if (style == 101 || style == 1) {   // mm/dd/yyyy
        size_t a = s.find('/');
        if (a == std::string_view::npos)
            return std::nullopt;
        size_t b = s.find('/', a + 1);
        if (b == std::string_view::npos)
            return std::nullopt;
        // Exchanges the first two fields so the day-first reader can be used: "01/31/2024" becomes
        // "31/01/2024". Whatever follows the second slash, a time included, is carried along
        // unchanged.
        std::string swapped = std::string(s.substr(a + 1, b - a - 1)) + "/" + std::string(s.substr(0, a)) + std::string(s.substr(b));
        return DateTime::parseDayFirst(swapped);
    }
    if (auto d = DateTime::parseIso(s))
        return d;
    return DateTime::parseDayFirst(s);
}

// Sets the error in SQL Server's wording. SQLite copies the message, so the local string may go.
// It doesn't end the callback: callers must return without setting another result.
void conversionError(sqlite3_context* ctx, std::string_view value, std::string_view type)
{
    std::string m = "Conversion failed when converting the varchar value '" + std::string(value) + "' to data type "
                    + std::string(type) + ".";
    sqlite3_result_error(ctx, m.c_str(), -1);
}

// kvo_convert('type[(len[,scale])]', value[, style[, decimals]]): T-SQL's CONVERT; `decimals` is
// the scale of the MONEY or NUMERIC column converted to text.
void convertFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    sqlite3_value* v = argv[1];
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string spec(textOf(argv[0]));
    std::string base;
    long args[2] = {-1, -1};
    size_t i = 0;
    // Splits the type: the name is lowered and loses its blanks, and up to two numbers follow.
    // "NUMERIC(10, 2)" gives "numeric" with 10 and 2, and a number that is not given stays -1. The
    // bound on n stops the accumulation long before it could overflow.
    while (i < spec.size() && spec[i] != '(')
        if (spec[i] != ' ')
            base += static_cast<char>(std::tolower(static_cast<unsigned char>(spec[i++])));
        else
            ++i;
    for (int k = 0; k < 2 && i < spec.size(); ++k) {
        ++i;
        long n = 0;
        bool any = false;
        while (i < spec.size() && std::isdigit(static_cast<unsigned char>(spec[i])) && n < 100000000) {
            n = n * 10 + (spec[i++] - '0');
            any = true;
        }
        if (any)
            args[k] = n;
        while (i < spec.size() && spec[i] != ',' && spec[i] != ')')
            ++i;
    }
    int style = argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL ? sqlite3_value_int(argv[2]) : -1;
    // The type is read before textOf touches the value, since SQLite leaves sqlite3_value_type
    // undefined once a value has been converted.
    int vt = sqlite3_value_type(v);

    if (base == "varchar" || base == "nvarchar" || base == "char" || base == "nchar" || base == "text"
        || base == "ntext") {
        std::string out;
        std::string_view s = textOf(v);
        const int decimals = argc > 3 && sqlite3_value_type(argv[3]) != SQLITE_NULL ? sqlite3_value_int(argv[3]) : -1;
        // A style on a text only matters if the text reads as a date. Other text passes through
        // unchanged and is merely cut to length below.
        if (style >= 0 && vt == SQLITE_TEXT) {
            auto d = readDate(s);
            auto f = d ? formatDate(*d, style) : std::nullopt;
            if (d && !f) {   // never another form in its place
                const std::string m = "The embedded database cannot run this T-SQL as written: CONVERT with the date style "
                                      + std::to_string(style) + ".";
                return sqlite3_result_error(ctx, m.c_str(), -1);
            }
            out = f ? *f : std::string(s);
        } else if (decimals >= 0 && (vt == SQLITE_FLOAT || vt == SQLITE_INTEGER)) {
            // MONEY or NUMERIC: its decimals, as SQL Server writes it ("12.50", "0.100", "1,234.50").
            out = vt == SQLITE_INTEGER && decimals == 0 ? std::to_string(sqlite3_value_int64(v))
                                                        : fixedText(sqlite3_value_double(v), decimals);
            if (style == 1)
                out = withThousands(out);
        } else if (vt == SQLITE_FLOAT) {
            // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is written
            // as 0.3.
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.15g", sqlite3_value_double(v));
            out = buf;
        } else {
            out = std::string(s);
        }
        // Without a length the result is cut to 30 characters, SQL Server's default for CONVERT,
        // while text and ntext are not cut. The cut counts characters, not bytes, so an accented
        // letter is never split.
        long len = args[0] > 0 ? args[0] : (base == "text" || base == "ntext" ? -1 : 30);
        if (len > 0 && countChars(out) > static_cast<size_t>(len))
            out.resize(byteAt(out, static_cast<size_t>(len)));
        resultText(ctx, out);
        return;
    }
    if (base == "int" || base == "integer" || base == "bigint" || base == "smallint" || base == "tinyint") {
        if (vt == SQLITE_INTEGER) {
            sqlite3_result_int64(ctx, sqlite3_value_int64(v));
        } else if (vt == SQLITE_FLOAT) {
            // A fraction is dropped, not rounded: 2.9 gives 2 and -2.9 gives -2. The limits sit
            // just inside the 64-bit range, because casting a double beyond it is undefined in
            // C++.
            double d = std::trunc(sqlite3_value_double(v));
            if (d >= -9.2e18 && d <= 9.2e18)
                sqlite3_result_int64(ctx, static_cast<int64_t>(d));
            else
                sqlite3_result_error(ctx, "Arithmetic overflow error converting expression to data type int.", -1);
        } else if (auto n = parseInt(textOf(v))) {
            sqlite3_result_int64(ctx, *n);
        } else {
            conversionError(ctx, textOf(v), base);
        }
        return;
    }
    if (base == "numeric" || base == "decimal" || base == "money" || base == "smallmoney" || base == "float"
        || base == "real") {
        std::optional<double> d;
        if (vt == SQLITE_INTEGER || vt == SQLITE_FLOAT)
            d = sqlite3_value_double(v);
        else
            d = parseNumber(textOf(v));
        if (!d) {
            std::string m = "Error converting data type varchar to " + base + ".";
            sqlite3_result_error(ctx, m.c_str(), -1);
            return;
        }
        // The scale decides the rounding: four decimals for the money types, none for numeric
        // without a scale, and -1 to leave float and real unrounded. numeric(10,2) brings its 2 in
        // args[1]; the precision in args[0] is not used here.
        int scale = base == "money" || base == "smallmoney" ? 4 : base == "float" || base == "real" ? -1
                    : (args[1] >= 0 ? static_cast<int>(args[1]) : 0);
        double r = *d;
        if (scale >= 0) {
            double f = std::pow(10.0, scale);
            r = std::round(r * f) / f;   // SQL Server rounds half away from zero here
        }
        // With scale 0 the result is a SQLite integer and not a real, so later arithmetic on it,
        // division above all, follows the integer rules.
        if (scale == 0 && std::fabs(r) < 9e18)
            sqlite3_result_int64(ctx, static_cast<int64_t>(r));
        else
            sqlite3_result_double(ctx, r);
        return;
    }
    if (base == "bit") {
        // Text may be a word or a number: "True" gives 1, "0.0" gives 0 and "7" gives 1, since
        // whatever is not zero counts as one. An empty text is 0 through parseNumber.
        if (vt == SQLITE_TEXT) {
            std::string s(trimmed(textOf(v), " \t"));
            for (char& c : s)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (s == "true")
                return sqlite3_result_int(ctx, 1);
            if (s == "false")
                return sqlite3_result_int(ctx, 0);
            auto n = parseNumber(s);
            if (!n)
                return conversionError(ctx, s, "bit");
            return sqlite3_result_int(ctx, *n != 0);
        }
        sqlite3_result_int(ctx, sqlite3_value_double(v) != 0);
        return;
    }
    if (base == "datetime" || base == "smalldatetime" || base == "date" || base == "datetime2") {
        std::optional<DateTime> d;
        if (vt == SQLITE_INTEGER || vt == SQLITE_FLOAT) {   // days since 1900-01-01, as SQL Server counts
            double days = sqlite3_value_double(v);
            auto epoch = DateTime::fromParts(1900, 1, 1);
            // The bound keeps the casts and the day arithmetic within range; a number beyond it
            // leaves `d` empty and ends in the conversion error below.
            if (epoch && std::fabs(days) < 3e6) {
                // Flooring keeps the time of day positive for dates before 1900: -0.25 is day -1
                // plus 0.75, so 1899-12-31 18:00. Plain truncation would give day 0 and a negative
                // time.
                double whole = std::floor(days);
                DateTime base1900 = epoch->addDays(static_cast<int64_t>(whole));
                int64_t ms = static_cast<int64_t>(std::llround((days - whole) * 86400000.0));
                d = DateTime::fromParts(base1900.year(), base1900.month(), base1900.day(),
                                        static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                                        static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000));
            }
        } else {
            d = parseDate(textOf(v), style);
        }
        if (!d) {
            sqlite3_result_error(ctx, "Conversion failed when converting date and/or time from character string.", -1);
            return;
        }
        resultText(ctx, storedDate(base == "date" ? d->datePart() : *d));
        return;
    }
    sqlite3_result_value(ctx, v);   // a type not known here: the value as it is
}

// kvo_plus(a, b): T-SQL's +: text joins text; a number and a number-like text add; a date and a
// number give the date that many days on.
void plusFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    int ta = sqlite3_value_type(argv[0]), tb = sqlite3_value_type(argv[1]);
    if (ta == SQLITE_NULL || tb == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A BLOB counts as text here, so two of them are joined and one beside a number has to read as
    // a date or a number.
    bool textA = ta == SQLITE_TEXT || ta == SQLITE_BLOB, textB = tb == SQLITE_TEXT || tb == SQLITE_BLOB;
    if (textA && textB) {
        std::string s(textOf(argv[0]));
        s.append(textOf(argv[1]));
        resultText(ctx, s);
        return;
    }
    if (textA != textB) {
        sqlite3_value* text = textA ? argv[0] : argv[1];
        sqlite3_value* num = textA ? argv[1] : argv[0];
        std::string_view s = textOf(text);
        // The date test comes before the numeric ones, as a date's text would fail there. At least
        // ten bytes are asked for, the length of "2024-01-31", so that a short number-like text
        // isn't taken for a date.
        if (auto d = DateTime::parseIso(s); d && s.size() >= 10) {
            // Only whole days are added, rounded down: 1.5 moves the date one day on, and -0.5 one
            // day back.
            double days = sqlite3_value_double(num);
            resultText(ctx, storedDate(d->addDays(static_cast<int64_t>(std::floor(days)))));
            return;
        }
        // The number's type decides how the text is read. '12' + 3 is the integer 15 and '' + 3 is
        // 3, but '1.5' + 1 is an error, because next to an integer the text must be an integer
        // too.
        if (sqlite3_value_type(num) == SQLITE_INTEGER) {   // the text becomes an int, as SQL Server converts it
            if (auto n = parseInt(s)) {
                sqlite3_result_int64(ctx, *n + sqlite3_value_int64(num));
                return;
            }
            return conversionError(ctx, s, "int");
        }
        if (auto n = parseNumber(s)) {
            sqlite3_result_double(ctx, *n + sqlite3_value_double(num));
            return;
        }
        conversionError(ctx, s, sqlite3_value_type(num) == SQLITE_INTEGER ? "int" : "float");
        return;
    }
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) {
        // A sum that doesn't fit in 64 bits falls through to the floating-point addition below,
        // trading exactness for a result of the right size.
        int64_t r;
        if (!__builtin_add_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r)) {
            sqlite3_result_int64(ctx, r);
            return;
        }
    }
    sqlite3_result_double(ctx, sqlite3_value_double(argv[0]) + sqlite3_value_double(argv[1]));
}

// SQLite gives the lengths in bytes and does not promise a closing NUL, so the views must be built
// from n1 and n2. Indexes over columns with this collation are stored in the order compareCiAi
// gives; a change to that order requires rebuilding them.
int collate(void*, int n1, const void* p1, int n2, const void* p2)
{
    return compareCiAi(std::string_view(static_cast<const char*>(p1), static_cast<size_t>(n1)),
                       std::string_view(static_cast<const char*>(p2), static_cast<size_t>(n2)));
}

// The counterpart of collate for kDateCollationName, bound by the same rule about lengths and
// stored indexes.
int collateDates(void*, int n1, const void* p1, int n2, const void* p2)
{
    return compareDates(std::string_view(static_cast<const char*>(p1), static_cast<size_t>(n1)),
                        std::string_view(static_cast<const char*>(p2), static_cast<size_t>(n2)));
}

// like(pattern, value[, escape]) as SQLite calls it for "value LIKE pattern".
void likeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Zero stands for no escape character.
    char32_t escape = 0;
    if (argc == 3) {
        std::string_view e = textOf(argv[2]);
        if (countChars(e) != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        unsigned char c = static_cast<unsigned char>(e[0]);
        if (c < 0x80) {
            escape = c;
        } else {   // decode the one character
            int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            // The mask keeps the payload bits of the lead byte, and each continuation byte adds
            // six more. "ñ" is C3 B1: C3 leaves 3, then 3 shifted by six with 31 hex added gives
            // F1 hex.
            char32_t cp = c & (0x7F >> len);
            for (size_t k = 1; k < e.size(); ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(e[k]) & 0x3F);
            escape = cp;
        }
    }
    // SQLite passes the pattern first while likeCiAi takes the value first, hence the crossed
    // arguments.
    sqlite3_result_int(ctx, likeCiAi(textOf(argv[1]), textOf(argv[0]), escape) ? 1 : 0);
}

// Counts characters after dropping trailing blanks, as T-SQL's LEN does: 'año  ' is 3. Blanks at
// the front still count.
void lenFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    std::string_view s = textOf(argv[0]);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    sqlite3_result_int64(ctx, static_cast<int64_t>(countChars(s)));
}

// charindex(needle, haystack[, start]): 1-based, 0 when absent, under the CI_AI rules.
void charindexFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    std::string_view needle = textOf(argv[0]), hay = textOf(argv[1]);
    int64_t start = argc > 2 ? sqlite3_value_int64(argv[2]) : 1;
    // A start of zero, a negative one or NULL, which SQLite reads as 0, searches from the first
    // character.
    if (start < 1)
        start = 1;
    size_t needleChars = countChars(needle), hayChars = countChars(hay);
    if (needleChars == 0)
        return sqlite3_result_int(ctx, 0);
    // Slides a window as many characters wide as the needle over the text. 'CAR' in 'Azúcar'
    // matches at index 3 and returns 4. byteAt counts from the beginning each time, so the cost
    // grows with the square of the text's length.
    for (size_t pos = static_cast<size_t>(start - 1); pos + needleChars <= hayChars; ++pos) {
        size_t b = byteAt(hay, pos), e = byteAt(hay, pos + needleChars);
        std::string_view part = hay.substr(b, e - b);
        // compareCiAi ignores trailing blanks; a needle ending in blanks must match them too.
        if (compareCiAi(part, needle) == 0 && countChars(part) == needleChars
            && (needle.back() != ' ' || part.back() == ' '))
            return sqlite3_result_int64(ctx, static_cast<int64_t>(pos + 1));
    }
    sqlite3_result_int(ctx, 0);
}

// Takes its time from nowOfStatement, so two calls within a running statement agree.
void getdateFn(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, storedDate(nowOfStatement()));
}

// A time of the workstation's zone as universal time.
DateTime utcOf(const DateTime& local)
{
    // A QDateTime built from a date and a time alone is in the system's local zone, and toUTC
    // applies the offset valid on that date, daylight saving included.
    const QDateTime utc = QDateTime(QDate(local.year(), local.month(), local.day()),
                                    QTime::fromMSecsSinceStartOfDay(static_cast<int>(local.msOfDay())))
                              .toUTC();
    const std::optional<DateTime> at =
        utc.isValid() ? DateTime::fromParts(utc.date().year(), utc.date().month(), utc.date().day(), utc.time().hour(),
                                            utc.time().minute(), utc.time().second(), utc.time().msec())
                      : std::nullopt;
    // A time that Qt or DateTime cannot represent is returned unconverted.
    return at ? *at : local;
}

void getutcdateFn(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, storedDate(utcOf(nowOfStatement())));
}

// A negative count gives NULL and a count of zero an empty text. The limit of 8000 is in bytes and
// only whole copies are made: a text of 3 bytes repeats at most 2666 times.
void replicateFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    std::string_view s = textOf(argv[0]);
    int64_t n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return sqlite3_result_null(ctx);
    // SQL Server's varchar limit keeps this bounded (compared by division: a huge count must not
    // overflow into a small product).
    const int64_t most = s.empty() ? 0 : static_cast<int64_t>(8000 / s.size());
    if (n > most)
        n = most;
    std::string out;
    for (int64_t i = 0; i < n; ++i)
        out.append(s);
    resultText(ctx, out);
}

// Shares replicateFn's rules: NULL for a negative count, and no more than 8000 blanks.
void spaceFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    int64_t n = sqlite3_value_int64(argv[0]);
    if (n < 0)
        return sqlite3_result_null(ctx);
    resultText(ctx, std::string(static_cast<size_t>(std::min<int64_t>(n, 8000)), ' '));
}

// kvo_date(x): a value that goes into a date column; a text that reads as a date takes the
// stored form, anything else stays as it is.
void dateFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Numbers, NULL and BLOBs are not examined and go through untouched.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT)
        if (auto d = readDate(textOf(argv[0])))
            return resultText(ctx, storedDate(*d));
    sqlite3_result_value(ctx, argv[0]);
}

// kvo_divisor(x, decimal): the right side of / or %: zero is SQL Server's error, and with `decimal`
// the division is made in decimals.
void divisorFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    const int type = sqlite3_value_type(v);
    std::optional<double> n;
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        n = sqlite3_value_double(v);
    else if (type == SQLITE_TEXT)
        n = parseNumber(textOf(v));
    // SQLite itself answers a division by zero with NULL, so the error has to be raised here,
    // before the operator runs. An empty text also counts as zero.
    if (n && *n == 0)
        return sqlite3_result_error(ctx, "Divide by zero error encountered.", -1);
    // Handing back a double makes SQLite divide in floating point: 7 / 2 is 3, but 7 / 2.0 is 3.5.
    // NULL and text that is no number fall through unchanged.
    if (n && sqlite3_value_int(argv[1]) != 0)
        return sqlite3_result_double(ctx, *n);
    sqlite3_result_value(ctx, v);
}

// Division rounded down, where C++ rounds towards zero: -7 by 2 is -4, not -3. The date arithmetic
// needs it so that days, weeks and hours before 1970 keep the same width as those after it.
int64_t floorDiv(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

constexpr int64_t kMsPerDay = 86400000;

// The date as one count of milliseconds, negative before the epoch. fromTotalMs is its inverse, so
// the two must keep the same epoch and day length.
int64_t totalMs(const DateTime& d)
{
    return d.daysSinceEpoch() * kMsPerDay + d.msOfDay();
}

// Splits the count into a day and a time that is never negative: -1 is day -1 with 86399999 ms
// left, so 1969-12-31 23:59:59.999.
std::optional<DateTime> fromTotalMs(int64_t ms)
{
    const int64_t days = floorDiv(ms, kMsPerDay);
    const int64_t rest = ms - days * kMsPerDay;
    auto epoch = DateTime::fromParts(1970, 1, 1);
    if (!epoch)
        return std::nullopt;
    DateTime day = epoch->addDays(days);
    return DateTime::fromParts(day.year(), day.month(), day.day(), static_cast<int>(rest / 3600000),
                               static_cast<int>(rest / 60000 % 60), static_cast<int>(rest / 1000 % 60),
                               static_cast<int>(rest % 1000));
}

// Counts in months since year 0, so carrying into another year needs no special case. 2024-01-31
// plus 1 is index 24289, which is year 2024 and month 2; days 31 and 30 don't exist there, so the
// result is 2024-02-29. The time of day is kept.
std::optional<DateTime> addMonths(const DateTime& d, int64_t months)
{
    const int64_t index = static_cast<int64_t>(d.year()) * 12 + (d.month() - 1) + months;
    // Indexes below 12 would be year 0 and from 120000 on year 10000; both are refused, and
    // dateaddFn reports the overflow.
    if (index < 12 || index >= 10000 * 12)
        return std::nullopt;
    const int year = static_cast<int>(index / 12), month = static_cast<int>(index % 12) + 1;
    // The loop may stop at 28 because every month has that day; smaller days go straight to the
    // last line.
    for (int day = d.day(); day >= 28; --day)   // the 31st of a shorter month is its last day
        if (auto out = DateTime::fromParts(year, month, day, d.hour(), d.minute(), d.second(), d.millisecond()))
            return out;
    return DateTime::fromParts(year, month, d.day(), d.hour(), d.minute(), d.second(), d.millisecond());
}

// Only text is read as a date. A number gives nullopt just as unreadable text does, and the
// callers report both as the same conversion error.
std::optional<DateTime> dateArg(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_TEXT)
        return readDate(textOf(v));
    return std::nullopt;
}

// kvo_dateadd(part, n, date): T-SQL's DATEADD for the parts the adaptation passes.
void dateaddFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL || sqlite3_value_type(argv[2]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    auto d = dateArg(argv[2]);
    if (!d)
        return sqlite3_result_error(ctx, "Conversion failed when converting date and/or time from character string.", -1);
    const std::string_view part = textOf(argv[0]);
    const double count = sqlite3_value_double(argv[1]);
    // The bound keeps the products below within 64 bits: ten million weeks are about 6e15
    // milliseconds.
    if (!std::isfinite(count) || std::fabs(count) > 1e7)
        return sqlite3_result_error(ctx, "Adding a value to a 'datetime' column caused an overflow.", -1);
    // A fractional count is cut towards zero, so 1.9 adds 1 and -1.9 takes 1 away.
    const auto n = static_cast<int64_t>(std::trunc(count));
    std::optional<DateTime> out;
    if (part == "year")
        out = addMonths(*d, n * 12);
    else if (part == "quarter")
        out = addMonths(*d, n * 3);
    else if (part == "month")
        out = addMonths(*d, n);
    else {
        // These units have a fixed length and can be added as milliseconds, unlike months. The
        // last case stands for seconds: a part that matches none of the names is treated as
        // seconds too.
        const int64_t unit = part == "week" ? 7 * kMsPerDay : part == "day" ? kMsPerDay : part == "hour" ? 3600000
                             : part == "minute" ? 60000 : 1000;
        out = fromTotalMs(totalMs(*d) + n * unit);
    }
    if (!out)
        return sqlite3_result_error(ctx, "Adding a value to a 'datetime' column caused an overflow.", -1);
    resultText(ctx, storedDate(*out));
}

// kvo_datediff(part, a, b): how many boundaries of the part lie between a and b, as T-SQL counts
// them (weeks begin on Sunday).
void datediffFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL || sqlite3_value_type(argv[2]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    auto a = dateArg(argv[1]), b = dateArg(argv[2]);
    if (!a || !b)
        return sqlite3_result_error(ctx, "Conversion failed when converting date and/or time from character string.", -1);
    const std::string_view part = textOf(argv[0]);
    // Months are numbered from January as 0, so dividing by 3 gives true quarters: March 2024 is
    // 24290 and April 24291, which fall in quarters 8096 and 8097.
    auto months = [](const DateTime& d) { return static_cast<int64_t>(d.year()) * 12 + d.month() - 1; };
    // Adding 4 puts the change of week on Sunday: Saturday 1970-01-03 is day 2 and gives week 0,
    // Sunday the 4th is day 3 and gives week 1.
    auto weeks = [](const DateTime& d) { return floorDiv(d.daysSinceEpoch() + 4, 7); };   // 1970-01-01 was a Thursday
    int64_t r;
    // Boundaries are counted, not elapsed time: from 2023-12-31 to 2024-01-01 is one year. The
    // result is negative when b lies before a.
    if (part == "year")
        r = b->year() - a->year();
    else if (part == "quarter")
        r = floorDiv(months(*b), 3) - floorDiv(months(*a), 3);
    else if (part == "month")
        r = months(*b) - months(*a);
    else if (part == "week")
        r = weeks(*b) - weeks(*a);
    else if (part == "day")
        r = b->daysSinceEpoch() - a->daysSinceEpoch();
    else {
        const int64_t unit = part == "hour" ? 3600000 : part == "minute" ? 60000 : 1000;
        // Each side is rounded down to its unit before subtracting, so 10:59 to 11:01 is one hour
        // although two minutes passed.
        r = floorDiv(totalMs(*b), unit) - floorDiv(totalMs(*a), unit);
    }
    sqlite3_result_int64(ctx, r);
}

// kvo_datesub(a, b): date minus date, SQL Server's datetime: the time between them counted from
// 1900-01-01 (day zero).
void datesubFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    auto a = dateArg(argv[0]), b = dateArg(argv[1]), zero = DateTime::fromParts(1900, 1, 1);
    if (!a || !b || !zero)
        return sqlite3_result_error(ctx, "Conversion failed when converting date and/or time from character string.", -1);
    // 2024-01-02 12:00 minus 2024-01-01 is a day and a half, returned as 1900-01-02 12:00. When a
    // is earlier than b the result falls before 1900.
    auto out = fromTotalMs(totalMs(*zero) + totalMs(*a) - totalMs(*b));
    if (!out)
        return sqlite3_result_error(ctx, "Adding a value to a 'datetime' column caused an overflow.", -1);
    resultText(ctx, storedDate(*out));
}

// kvo_datenum(date, whole): a date as SQL Server's number, the days since 1900-01-01 with the time
// as a fraction; `whole` rounds it to the nearest day, as a conversion to an integer type does.
void datenumFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    // A number is taken to be in this form already, and NULL stays NULL.
    if (type == SQLITE_NULL || type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return sqlite3_result_value(ctx, argv[0]);
    auto d = dateArg(argv[0]);
    auto zero = DateTime::fromParts(1900, 1, 1);
    if (!d || !zero)
        return sqlite3_result_error(ctx, "Conversion failed when converting date and/or time from character string.", -1);
    const int64_t ms = totalMs(*d) - totalMs(*zero);
    // Adding half a day before rounding down gives the nearest day, noon going up: 1900-01-02
    // 12:00 is 1.5 and becomes 2.
    if (sqlite3_value_int(argv[1]) != 0)
        return sqlite3_result_int64(ctx, floorDiv(ms + kMsPerDay / 2, kMsPerDay));
    sqlite3_result_double(ctx, static_cast<double>(ms) / static_cast<double>(kMsPerDay));
}

// kvo_exact(x, decimals): a value stored into a MONEY or NUMERIC column, rounded to its decimals.
void exactFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    std::optional<double> n;
    if (type == SQLITE_FLOAT)
        n = sqlite3_value_double(argv[0]);
    else if (type == SQLITE_TEXT)
        n = parseNumber(textOf(argv[0]));
    // The value passes through its decimal text, so 2.675 with 2 decimals is stored as 2.68,
    // although the double itself lies slightly below 2.675.
    if (!n)   // an integer is exact already; what is no number is left for the column to take
        return sqlite3_result_value(ctx, argv[0]);
    // The shortcut that follows asks for decimals of 0 or more, as a negative count changes whole
    // numbers too: 1234 with -2 is 1200.
    const int decimals = sqlite3_value_int(argv[1]);
    // A whole number (a quantity, most often) is what its text would give back: none is written.
    // (A zero's sign is lost either way: the column stores a whole number as an integer.)
    if (decimals >= 0 && *n == std::trunc(*n))
        return sqlite3_result_double(ctx, *n);
    sqlite3_result_double(ctx, numberOfText(fixedText(*n, decimals)));
}

// kvo_cut(x, decimals): x with its decimals past `decimals` cut off (a MONEY quotient).
void cutFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Only a floating-point value can have decimals to cut; integers, text and NULL go through as
    // they are. 10.0 / 3 cut to 4 decimals is 3.3333.
    if (sqlite3_value_type(argv[0]) != SQLITE_FLOAT)
        return sqlite3_result_value(ctx, argv[0]);
    sqlite3_result_double(ctx, numberOfText(fixedText(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1]), true)));
}

// round(x, length[, function]): T-SQL's ROUND: a negative length rounds left of the point, a
// function other than 0 cuts instead of rounding; an integer stays an integer.
void roundFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_NULL))
        return sqlite3_result_null(ctx);
    const int length = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    const bool truncate = argc > 2 && sqlite3_value_int(argv[2]) != 0;
    const int type = sqlite3_value_type(argv[0]);
    // An integer with no places to round left of the point is returned directly, which also spares
    // large values the trip through a double, exact only up to 2^53.
    if (type == SQLITE_INTEGER && length >= 0)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    std::optional<double> x = type == SQLITE_TEXT ? parseNumber(textOf(argv[0])) : sqlite3_value_double(argv[0]);
    if (!x)
        return conversionError(ctx, textOf(argv[0]), "float");
    // ROUND(1250, -2) gives 1300, and 1200 when cutting. The clamp keeps an extreme length from
    // making fixedText build an enormous run of zeros.
    const double r = numberOfText(fixedText(*x, std::clamp(length, -38, 38), truncate));
    if (type == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, static_cast<int64_t>(r));
    sqlite3_result_double(ctx, r);
}

// The upper or lower case of a Latin letter (Latin-1 and Latin Extended-A), as SQL Server's
// UPPER and LOWER change them; other characters stay.
char32_t changedCase(char32_t c, bool upper)
{
    if (c < 0x80)
        return upper ? static_cast<char32_t>(std::toupper(static_cast<int>(c)))
                     : static_cast<char32_t>(std::tolower(static_cast<int>(c)));
    // In Latin-1 the two cases lie 20 hex apart: é is E9 and É is C9. The division sign F7, and
    // D7, the multiplication sign, sit inside these ranges but are not letters. ß, DF, lies
    // outside both and stays.
    if (upper && c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (!upper && c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    // ÿ has its capital outside Latin-1, at 178 hex, so neither the fixed distance nor the pairs
    // below fit it.
    if (c == 0xFF || c == 0x178)
        return upper ? 0x178 : 0xFF;
    // In Latin Extended-A the capital comes right before its small letter, but which of them is
    // even changes between stretches. The gaps at 138, 149 and 17F hex are letters without a
    // partner here.
    const bool evenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (evenUpper || oddUpper) {
        // True for an even code in the first kind of stretch and for an odd one in the second. ž
        // is 17E, even in an odd-capital stretch, so it is small and its capital is 17D.
        const bool isUpper = (c % 2 == 0) == evenUpper;
        if (upper && !isUpper)
            return c - 1;
        if (!upper && isUpper)
            return c + 1;
    }
    return c;
}

// Walks the UTF-8 bytes and rewrites only one- and two-byte characters. Longer ones are copied
// whole, and a stray continuation byte is copied as it stands, so malformed text doesn't stop the
// loop.
void changeCase(sqlite3_context* ctx, sqlite3_value* v, bool upper)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    std::string_view s = textOf(v);
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // A sequence cut off at the end of the text also comes here; substr takes just the bytes
        // that exist.
        if (len != 2 || i + 2 > s.size()) {   // only one- and two-byte letters change
            if (len == 1)
                out += static_cast<char>(changedCase(c, upper));
            else
                out.append(s.substr(i, len));
            i += len;
            continue;
        }
        // é is C3 A9, code E9; its capital C9 is written as C3 89. changedCase maps two-byte codes
        // to two-byte codes, so two bytes are enough for the result.
        char32_t cp = changedCase(((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu), upper);
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
        i += 2;
    }
    resultText(ctx, out);
}

void upperFn(sqlite3_context* ctx, int, sqlite3_value** argv) { changeCase(ctx, argv[0], true); }
void lowerFn(sqlite3_context* ctx, int, sqlite3_value** argv) { changeCase(ctx, argv[0], false); }

// replace(text, pattern, replacement) under the CI_AI rules, as SQL Server's REPLACE follows the
// text's collation: 'azucar' finds "Azúcar".
void replaceFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    for (int k = 0; k < 3; ++k)
        if (sqlite3_value_type(argv[k]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
    std::string_view hay = textOf(argv[0]), needle = textOf(argv[1]), with = textOf(argv[2]);
    const size_t needleChars = countChars(needle), hayChars = countChars(hay);
    // An empty pattern matches nothing and returns the text unchanged; the needle.back() below
    // also relies on the pattern not being empty.
    if (needleChars == 0)
        return resultText(ctx, std::string(hay));
    std::string out;
    size_t done = 0;   // bytes of hay already written
    for (size_t pos = 0; pos + needleChars <= hayChars;) {
        size_t b = byteAt(hay, pos), e = byteAt(hay, pos + needleChars);
        std::string_view part = hay.substr(b, e - b);
        // compareCiAi ignores trailing blanks, so a pattern ending in one must find one in the
        // text as well, as in charindexFn.
        if (compareCiAi(part, needle) == 0 && (needle.back() != ' ' || part.back() == ' ')) {
            // Copies the untouched stretch since the last match from the original, which keeps its
            // case and accents. The search goes on after the match and never looks at the
            // replacement: 'aa' to 'b' in 'aaa' gives 'ba'.
            out.append(hay.substr(done, b - done));
            out.append(with);
            done = e;
            pos += needleChars;
        } else {
            ++pos;
        }
    }
    out.append(hay.substr(done));
    resultText(ctx, out);
}

} // namespace

// Outside a running statement each call reads the clock. Inside one, the first call stores the
// time in statementTime.at and later calls return it. Nothing here clears it, so it must be reset
// between statements or the next one would see the old time.
DateTime nowOfStatement()
{
    if (!statementTime.running)
        return DateTime::now();
    if (!statementTime.at)
        statementTime.at = DateTime::now();
    return *statementTime.at;
}

// Functions and collations belong to one connection, so this has to run on each one before SQL
// that uses them. The first failure's code is kept and returned, and the remaining steps are
// skipped, which can leave the connection partly set up.
int registerFunctions(sqlite3* db)
{
    // SQLITE_DETERMINISTIC promises the same result for the same arguments, which lets SQLite
    // compute constant calls once and accept them in index expressions. The two current-time
    // functions must not carry it.
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int rc = sqlite3_create_collation_v2(db, kCollationName, SQLITE_UTF8, nullptr, collate, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_collation_v2(db, kDateCollationName, SQLITE_UTF8, nullptr, collateDates, nullptr);
    struct Fn {
        const char* name;
        int args;
        int flags;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    // SQLite chooses a function by name and number of arguments, so each accepted count needs its
    // own row. The rows for like, round, upper, lower and replace take the place of SQLite's
    // built-in functions on this connection, and the LIKE operator goes through likeFn too.
    const Fn fns[] = {
        {"like", 2, det, likeFn},          {"like", 3, det, likeFn},
        {"len", 1, det, lenFn},            {"charindex", 2, det, charindexFn},
        {"charindex", 3, det, charindexFn},{"getdate", 0, SQLITE_UTF8, getdateFn},
        {"getutcdate", 0, SQLITE_UTF8, getutcdateFn},
        {"replicate", 2, det, replicateFn},{"space", 1, det, spaceFn},
        {"kvo_convert", 2, det, convertFn},{"kvo_convert", 3, det, convertFn},
        {"kvo_convert", 4, det, convertFn},
        {"kvo_plus", 2, det, plusFn},      {"kvo_date", 1, det, dateFn},
        {"kvo_divisor", 2, det, divisorFn},{"kvo_dateadd", 3, det, dateaddFn},
        {"kvo_datediff", 3, det, datediffFn},
        {"kvo_datesub", 2, det, datesubFn},{"kvo_datenum", 2, det, datenumFn},
        {"kvo_exact", 2, det, exactFn},    {"kvo_cut", 2, det, cutFn},    {"round", 1, det, roundFn},
        {"round", 2, det, roundFn},        {"round", 3, det, roundFn},
        {"upper", 1, det, upperFn},        {"lower", 1, det, lowerFn},
        {"replace", 3, det, replaceFn},
    };
    for (const Fn& f : fns)
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(db, f.name, f.args, f.flags, nullptr, f.fn, nullptr, nullptr, nullptr);
    // "name" is a name, as with SQL Server's QUOTED_IDENTIFIER: never a string when no column has it.
    if (rc == SQLITE_OK)
        rc = sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    return rc;
}

} // namespace kvo::ado::sqlite
