// main() of every test executable: an offscreen QApplication, a program folder of its own, and
// LC_NUMERIC kept at "C" as in the program.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <clocale>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // QApplication takes the environment's locale; numbers written by the code stay with a point.
    std::setlocale(LC_NUMERIC, "C");

    std::unique_ptr<QTemporaryDir> programDir;
    if (!std::getenv("KVO_PROGRAM_DIR")) {
        programDir = std::make_unique<QTemporaryDir>();
        if (!programDir->isValid()) {
            std::fputs("cannot create a temporary program folder\n", stderr);
            return 2;
        }
        setenv("KVO_PROGRAM_DIR", programDir->path().toLocal8Bit().constData(), 1);
    }
    return RUN_ALL_TESTS();
}
