#include "app/OwnCommandLine.h"
#include "app/CommandText.h"
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kvo {
namespace {

std::optional<std::string>& taken()
{
    static std::optional<std::string> text;
    return text;
}

} // namespace

void takeCommandLine(int argc, char** argv)
{
    taken() = commandLineOf(argc, argv);
    blankPasswords(argc, argv);
    if (const char* text = std::getenv(kCommandTextVariable)) {
        const std::string fromEnvironment = text;
        ::unsetenv(kCommandTextVariable);
        if (taken()->find_first_not_of(" \t") == std::string::npos)
            taken() = fromEnvironment;
    }
}

std::optional<std::string> takenCommandLine()
{
    return taken();
}

std::string commandLineOf(int argc, char* const* argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}

void blankPasswords(int argc, char** argv)
{
    const std::string text = commandLineOf(argc, argv);
    // Where each argument starts in the joined text.
    std::vector<size_t> starts;
    for (int i = 1, at = 0; i < argc; at += static_cast<int>(std::strlen(argv[i])) + 1, ++i)
        starts.push_back(static_cast<size_t>(at));
    // Every "@Password" item, not only the one the start-up reads.
    size_t from = 0;
    while (const auto span = CommandText::valueSpan(text, "@Password", from)) {
        from = span->end;
        size_t arg = 0;
        for (size_t p = span->begin; p < span->end; ++p) {
            while (arg + 1 < starts.size() && starts[arg + 1] <= p)
                ++arg;
            char* s = argv[arg + 1];
            const size_t at = p - starts[arg];
            // The blank joining two arguments is no character of theirs; "=" is never part of a value.
            if (at < std::strlen(s) && s[at] != '=')
                s[at] = 'x';
        }
    }
}

} // namespace kvo
