#pragma once
// Nobody answers in a benchmark: a prompt is a failure of the benchmark itself, so it says so and
// stops. Benchmarks that expect a prompt or a progress window override those.
#include "platform/UiService.h"
#include <cstdio>
#include <cstdlib>

namespace kvo::bench {

class BenchUi : public UiService {
public:
    int msgBox(const std::string& text, int, const std::string&) override
    {
        std::fprintf(stderr, "mensaje inesperado: %s\n", text.c_str());
        std::exit(1);
    }
    std::string inputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> openFile(const std::string&, const std::string&) override { return {}; }
    void showModal(ModalDialog&) override {}
    std::unique_ptr<ProgressWindow> progress(const std::string&) override { return nullptr; }
    bool openDocument(const std::string&) override { return true; }
    void processEvents() override {}
};

} // namespace kvo::bench
