/*
 * Builds a tool bar with one text-only action per entry of BarraComandos::botones(), and keeps the
 * actions by place for muestra and their buttons by word for boton.
 */
#include "offers/Vorbex.h"
#include "offers/BarraComandos.h"
#include <QAction>
#include <QToolButton>

namespace kvo {

Vorbex::Vorbex(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("Vorbex1"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const BarraComandos::Boton& b : BarraComandos::botones()) {
        QAction* accion = addAction(QString::fromStdString(b.titulo));
        accion->setObjectName(QString::fromStdString(b.palabra));
        // Stays disabled until muestra finds its command enabled.
        accion->setEnabled(false);
        acciones_.push_back(accion);
        const QString palabra = QString::fromStdString(b.palabra);
        // The word is captured by value because the lambda outlives this pass of the loop.
        connect(accion, &QAction::triggered, this, [this, palabra] { emit click(palabra); });
        auto* boton = qobject_cast<QToolButton*>(widgetForAction(accion));
        if (boton)
            boton->setObjectName(QStringLiteral("cmd") + palabra);
        botones_[b.palabra] = boton;
    }
}

void Vorbex::muestra(const BarraComandos& barra)
{
    const std::vector<BarraComandos::Boton>& botones = BarraComandos::botones();
    // Place i means the same command in both vectors, since the constructor filled acciones_ in
    // the order of botones().
    for (size_t i = 0; i < acciones_.size(); ++i)
        if (const bool habilitada = barra.habilitado(botones[i]); acciones_[i]->isEnabled() != habilitada)
            acciones_[i]->setEnabled(habilitada);
}

QToolButton* Vorbex::boton(const std::string& palabra) const
{
    // An unknown word gives null and adds no entry, as operator[] would.
    auto it = botones_.find(palabra);
    return it == botones_.end() ? nullptr : it->second;
}

} // namespace kvo
