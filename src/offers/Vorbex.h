#pragma once
#include <QToolBar>
#include <map>
#include <string>

class QToolButton;

namespace kvo {

class BarraComandos;

// The command bar as the window shows it: one button per word of BarraComandos, enabled as its
// properties say. A press raises click with the button's word.
class Vorbex : public QToolBar {
    Q_OBJECT
public:
    explicit Vorbex(QWidget* parent = nullptr);

    // Shows the enabling state of the bar's properties.
    void muestra(const BarraComandos& barra);
    QToolButton* boton(const std::string& palabra) const;

signals:
    void click(const QString& palabra);

private:
    std::map<std::string, QToolButton*> botones_;
};

} // namespace kvo
