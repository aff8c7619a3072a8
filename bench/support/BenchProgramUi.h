#pragma once
// The program's own UI service for a benchmark's layer side: its progress windows and the events
// it lets run cost what they cost the user. A box nobody expects stops the benchmark, as BenchUi's.
#include "platform/QtUi.h"
#include <cstdio>
#include <cstdlib>

namespace kvo::bench {

class BenchProgramUi : public QtUi {
public:
    int msgBox(const std::string& text, int, const std::string&) override
    {
        std::fprintf(stderr, "mensaje inesperado: %s\n", text.c_str());
        std::exit(1);
    }
};

} // namespace kvo::bench
