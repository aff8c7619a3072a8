#pragma once
#include <QMainWindow>

class QLabel;

namespace kvo {

// The program's main window until the Insert window takes its place: it says who is connected to
// which database, and closing it runs the shutdown.
class StartWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit StartWindow(QWidget* parent = nullptr);

    // The text the window shows.
    static QString connectionText();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool finished_ = false;
};

} // namespace kvo
