#include "platform/ReportePdf.h"
#include "platform/PrivateFile.h"
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

namespace kvo {
namespace {

constexpr double kMargen = 28;       // points: one centimetre
constexpr double kFuente = 7.5;
constexpr double kPie = 20;
constexpr double kHueco = 6;         // points kept free between a column's text and the next column
constexpr double kEscalaMinima = 0.6;  // a figure is not drawn smaller than this share of the size
constexpr qsizetype kAnchosGuardados = 50000;
constexpr char16_t kLetrasLatinas = 0x250;

} // namespace

struct ReportePdf::Impl {
    QString archivo;
    std::string titulo;
    EmpresaReporte empresa;
    bool apaisado;
    double anchoPagina;
    double altoPagina;
    QFont normal;
    QFont negrita;
    std::unique_ptr<QPdfWriter> medida;   // measures at the PDF's own resolution
    std::unique_ptr<QFontMetricsF> medidaNormal;
    std::unique_ptr<QFontMetricsF> medidaNegrita;
    double alto;                     // height of one line
    // Widths of texts already measured, normal and bold: figures, units and brands come back on
    // many rows, and measuring shapes the whole text.
    QHash<QString, double> anchos[2];
    std::array<double, kLetrasLatinas> anchosLetra[2];   // -1 until measured

    double ancho(const QString& texto, bool enNegrita)
    {
        QHash<QString, double>& guardados = anchos[enNegrita ? 1 : 0];
        if (const auto it = guardados.constFind(texto); it != guardados.cend())
            return *it;
        if (guardados.size() >= kAnchosGuardados)
            guardados.clear();
        const double w = (enNegrita ? *medidaNegrita : *medidaNormal).horizontalAdvance(texto);
        guardados.insert(texto, w);
        return w;
    }

    // The width from the letters' own widths, without shaping the text: kerning moves the shaped
    // width by a fraction of a point. Only for Latin letters; nullopt for any other.
    std::optional<double> anchoPorLetras(const QString& texto, bool enNegrita)
    {
        std::array<double, kLetrasLatinas>& letras = anchosLetra[enNegrita ? 1 : 0];
        double w = 0;
        for (const QChar c : texto) {
            if (c.unicode() >= kLetrasLatinas)
                return std::nullopt;
            double& letra = letras[c.unicode()];
            if (letra < 0)
                letra = (enNegrita ? *medidaNegrita : *medidaNormal).horizontalAdvance(c);
            w += letra;
        }
        return w;
    }
};

ReportePdf::ReportePdf(std::string archivo, std::string titulo, EmpresaReporte empresa, bool apaisado)
    : d_(std::make_unique<Impl>())
{
    d_->archivo = QString::fromStdString(archivo);
    d_->titulo = std::move(titulo);
    d_->empresa = std::move(empresa);
    d_->apaisado = apaisado;
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    d_->anchoPagina = apaisado ? a4.height() : a4.width();
    d_->altoPagina = apaisado ? a4.width() : a4.height();
    d_->normal = QFont(QStringLiteral("DejaVu Sans"));
    d_->normal.setPointSizeF(kFuente);
    d_->negrita = d_->normal;
    d_->negrita.setBold(true);
    // Measured at the PDF's own resolution (72 points an inch), not the screen's.
    d_->medida = std::make_unique<QPdfWriter>(QString{});
    d_->medida->setResolution(72);
    d_->medidaNormal = std::make_unique<QFontMetricsF>(d_->normal, d_->medida.get());
    d_->medidaNegrita = std::make_unique<QFontMetricsF>(d_->negrita, d_->medida.get());
    d_->alto = d_->medidaNormal->height() * 1.35;
    for (auto& letras : d_->anchosLetra)
        letras.fill(-1);
    nuevaPagina();
}

ReportePdf::~ReportePdf() = default;

void ReportePdf::dibuja(const std::string& texto, double x, double ancho, bool negrita, bool derecha)
{
    const QFontMetricsF& m = negrita ? *d_->medidaNegrita : *d_->medidaNormal;
    // A number is never shortened: a cut figure would read as another one.
    QString q = QString::fromStdString(texto);
    // A text on the left that fits with room to spare is not shaped twice (here and when drawn):
    // its letters' widths are enough.
    const std::optional<double> porLetras = derecha ? std::nullopt : d_->anchoPorLetras(q, negrita);
    double w = porLetras && *porLetras * 1.1 + 1 <= ancho - 1 - kHueco ? *porLetras : d_->ancho(q, negrita);
    double escala = 1;
    if (!derecha && w > ancho - 1 - kHueco) {
        q = m.elidedText(q, Qt::ElideRight, ancho - 1 - kHueco);
        w = m.horizontalAdvance(q);
    } else if (derecha && w > ancho - 1 - kHueco && w > 0) {
        // Measured at the smaller size itself: glyph widths do not shrink in proportion.
        const double ancho0 = w;
        escala = std::max((ancho - 1 - kHueco) / ancho0, kEscalaMinima);
        for (;;) {
            QFont f = negrita ? d_->negrita : d_->normal;
            f.setPointSizeF(kFuente * escala);
            w = QFontMetricsF(f, d_->medida.get()).horizontalAdvance(q);
            if (w <= ancho - 1 - kHueco || escala <= kEscalaMinima)
                break;
            escala = std::max(escala - 0.02, kEscalaMinima);
        }
    }
    const double left = derecha ? x + ancho - kHueco - w : x + 1;
    textos_.push_back({pagina_, std::move(q), left, y_, w, negrita, escala});
}

void ReportePdf::nuevaPagina()
{
    ++pagina_;
    y_ = kMargen;
    const double ancho = d_->anchoPagina - 2 * kMargen;
    dibuja(d_->empresa.nombre, kMargen, ancho, true, false);
    y_ += d_->alto;
    dibuja(d_->empresa.direccion, kMargen, ancho, false, false);
    y_ += d_->alto;
    dibuja(d_->empresa.localidad, kMargen, ancho, false, false);
    y_ += d_->alto * 1.5;
    dibuja(d_->titulo, kMargen, ancho, true, false);
    y_ += d_->alto * 1.5;
}

void ReportePdf::asegura(double alto)
{
    if (y_ + alto <= d_->altoPagina - kMargen - kPie)
        return;
    nuevaPagina();
    if (!columnas_.empty())
        tituloColumnas();
}

void ReportePdf::datos(const std::vector<std::pair<std::string, std::string>>& pares)
{
    asegura(d_->alto);
    const double ancho = (d_->anchoPagina - 2 * kMargen) / std::max<size_t>(pares.size(), 1);
    double x = kMargen;
    for (const auto& [etiqueta, valor] : pares) {
        const double we = d_->medidaNegrita->horizontalAdvance(QString::fromStdString(etiqueta + ": ")) + 2;
        dibuja(etiqueta + ":", x, std::min(we + kHueco, ancho), true, false);
        dibuja(valor, x + we, std::max(ancho - we, 4.0), false, false);
        x += ancho;
    }
    y_ += d_->alto;
}

void ReportePdf::subtitulo(const std::string& texto)
{
    columnas_.clear();
    asegura(d_->alto * 3);
    dibuja(texto, kMargen, d_->anchoPagina - 2 * kMargen, true, false);
    y_ += d_->alto;
}

void ReportePdf::columnas(std::vector<Columna> columnas)
{
    double total = 0;
    for (const Columna& c : columnas)
        total += c.ancho;
    const double ancho = d_->anchoPagina - 2 * kMargen;
    for (Columna& c : columnas)
        c.ancho = total > 0 ? c.ancho / total * ancho : 0;
    // A title is drawn whole: a column narrower than its title takes the room from the text
    // columns' spare width, shared out by how much each can spare.
    std::vector<double> minimo;
    double falta = 0, sobra = 0;
    for (const Columna& c : columnas) {
        minimo.push_back(d_->medidaNegrita->horizontalAdvance(QString::fromStdString(c.titulo)) + 1 + kHueco);
        if (c.ancho < minimo.back())
            falta += minimo.back() - c.ancho;
        else if (!c.derecha)
            sobra += c.ancho - minimo.back();
    }
    if (falta > 0 && sobra > 0) {
        const double parte = std::min(falta / sobra, 1.0);
        for (size_t i = 0; i < columnas.size(); ++i) {
            if (columnas[i].ancho < minimo[i])
                columnas[i].ancho += (minimo[i] - columnas[i].ancho) * std::min(sobra / falta, 1.0);
            else if (!columnas[i].derecha)
                columnas[i].ancho -= (columnas[i].ancho - minimo[i]) * parte;
        }
    }
    columnas_ = std::move(columnas);
    asegura(d_->alto * 2);
    tituloColumnas();
}

void ReportePdf::tituloColumnas()
{
    double x = kMargen;
    for (const Columna& c : columnas_) {
        dibuja(c.titulo, x, c.ancho, true, c.derecha);
        x += c.ancho;
    }
    y_ += d_->alto * 1.2;
}

void ReportePdf::fila(const std::vector<std::string>& celdas, bool negrita)
{
    asegura(d_->alto);
    double x = kMargen;
    for (size_t i = 0; i < columnas_.size() && i < celdas.size(); ++i) {
        if (!celdas[i].empty())
            dibuja(celdas[i], x, columnas_[i].ancho, negrita, columnas_[i].derecha);
        x += columnas_[i].ancho;
    }
    y_ += d_->alto;
}

void ReportePdf::juntas(int filas)
{
    asegura(d_->alto * filas);
}

void ReportePdf::separa()
{
    y_ += d_->alto;
}

bool ReportePdf::termina()
{
    // A file made anew for this report, never an earlier one or a link's target.
    std::optional<PrivateFile> archivo;
    try {
        archivo.emplace(PrivateFile::replace(d_->archivo.toStdString()));
    } catch (const std::runtime_error&) {
        return false;
    }
    QFile salida;
    if (!salida.open(archivo->fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return false;
    QPdfWriter pdf(&salida);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                  d_->apaisado ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    pdf.setResolution(72);
    pdf.setTitle(QString::fromStdString(d_->titulo));
    pdf.setCreator(QStringLiteral("Insertos"));
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    const double ascent = d_->medidaNormal->ascent();
    const double base = d_->altoPagina - kMargen - kPie / 2;
    int actual = 1;
    std::vector<Texto> pies;
    auto pie = [&](int pagina) {
        p.setFont(d_->normal);
        const QString texto = QStringLiteral("Página %1 de %2").arg(pagina).arg(pagina_);
        const double w = d_->medidaNormal->horizontalAdvance(texto);
        p.drawText(QPointF(d_->anchoPagina - kMargen - w, base + ascent), texto);
        p.drawLine(QPointF(kMargen, base - 2), QPointF(d_->anchoPagina - kMargen, base - 2));
        pies.push_back({pagina, texto, d_->anchoPagina - kMargen - w, base, w, false});
    };
    bool negrita = false;
    double escala = 1;
    p.setFont(d_->normal);
    for (const Texto& t : textos_) {
        while (t.pagina > actual) {
            pie(actual);
            negrita = false;
            escala = 1;
            pdf.newPage();
            ++actual;
        }
        if (t.negrita != negrita || t.escala != escala) {
            negrita = t.negrita;
            escala = t.escala;
            QFont fuente = negrita ? d_->negrita : d_->normal;
            fuente.setPointSizeF(kFuente * escala);
            p.setFont(fuente);
        }
        p.drawText(QPointF(t.x, t.y + ascent), t.texto);
    }
    pie(actual);
    textos_.insert(textos_.end(), pies.begin(), pies.end());
    const bool dibujado = p.end();
    const bool escrito = salida.flush();
    salida.close();
    return archivo->close() && dibujado && escrito;
}

std::string ReportePdf::textoPlano() const
{
    // Appended straight from each text's UTF-8 bytes: no text of its own made for each line.
    std::string s;
    for (const Texto& t : textos_) {
        const QByteArray utf8 = t.texto.toUtf8();
        s.append(utf8.constData(), static_cast<size_t>(utf8.size()));
        s += '\n';
    }
    return s;
}

} // namespace kvo
