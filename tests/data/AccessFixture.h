#pragma once
// A copy of the demo database opened on the shared main object gDB, the scripted user, and small
// readers of what the database and the error log hold afterwards.
#include "support/DemoDatabase.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/ErrorLog.h"
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace kvo::test {

// Passes every prompt on to the scripted user, after running the action set for the next one
// (so a test can repair the database while the dialog is "open") and noting its style.
class HookUi : public UiService {
public:
    explicit HookUi(UiService& inner) : inner_(inner), scope_(*this) {}

    std::vector<std::function<void()>> beforeMessage;   // one action per message, in order
    std::vector<int> styles;

    int msgBox(const std::string& text, int style, const std::string& title) override
    {
        styles.push_back(style);
        if (!beforeMessage.empty()) {
            auto action = beforeMessage.front();
            beforeMessage.erase(beforeMessage.begin());
            if (action)
                action();
        }
        return inner_.msgBox(text, style, title);
    }
    std::string inputBox(const std::string& p, const std::string& t, const std::string& d) override
    {
        return inner_.inputBox(p, t, d);
    }
    std::optional<std::string> openFile(const std::string& t, const std::string& f) override
    {
        return inner_.openFile(t, f);
    }
    void showModal(ModalDialog& d) override { inner_.showModal(d); }
    std::unique_ptr<ProgressWindow> progress(const std::string& t) override { return inner_.progress(t); }
    bool openDocument(const std::string& p) override { return inner_.openDocument(p); }
    void processEvents() override { inner_.processEvents(); }

private:
    UiService& inner_;
    UiScope scope_;
};

class AccessDb : public testing::Test {
protected:
    void SetUp() override
    {
        releaseSharedObjects();
        file_ = demoDatabaseCopy(testName() + ".db");
        setSqliteLogin(*gDB, file_, "ADMIN", "Admin.2024");
        gDB->OpenServerADODB();
        ASSERT_TRUE(gDB->gOpenFlag);
        std::filesystem::remove(ErrorLog::defaultPath());
    }
    void TearDown() override { releaseSharedObjects(); }

    static void exec(const std::string& sql) { gDB->gCnn.Execute(sql); }

    // The first column of every row of a query, as text.
    static std::vector<std::string> column(const std::string& sql) { return columnOf(sql); }
    static long count(const std::string& table)
    {
        return static_cast<long>(std::stol(column("SELECT COUNT(*) FROM " + table).at(0)));
    }
    static std::string logText()
    {
        std::ifstream in(ErrorLog::defaultPath(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::vector<std::string> logLines()
    {
        std::vector<std::string> lines;
        std::istringstream in(logText());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    ScriptedUi ui_;
    std::string file_;
};

} // namespace kvo::test
