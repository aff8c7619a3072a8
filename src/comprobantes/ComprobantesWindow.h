#pragma once
#include <QMainWindow>

class QTabWidget;

namespace kvo::comprobantes {

// The main window of the voucher services' host: a command bar and one tab per page. Closing it
// runs the shutdown of the start-up.
class ComprobantesWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ComprobantesWindow(QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTabWidget* tabs_ = nullptr;
    bool finished_ = false;
};

} // namespace kvo::comprobantes
