#pragma once
#include <QToolBar>
#include <map>
#include <string>
#include <vector>

class QToolButton;

namespace kvo {

class BarraComandos;

// The command bar as the window shows it: one button per word of BarraComandos, enabled as its
// properties say. A press raises click with the button's word.
class Vorbex : public QToolBar {
    Q_OBJECT
public:
    explicit Vorbex(QWidget* parent = nullptr);

    // Shows the enabling state of the bar's properties, touching only the actions whose state changed.
    void muestra(const BarraComandos& barra);
    QToolButton* boton(const std::string& palabra) const;

signals:
    void click(const QString& palabra);

private:
    std::map<std::string, QToolButton*> botones_;
    // The bar's actions, one for each of BarraComandos::botones() in its order: shown by place,
    // without their words read back from Qt's text twice a line of a bulk add.
    std::vector<QAction*> acciones_;
};

} // namespace kvo
