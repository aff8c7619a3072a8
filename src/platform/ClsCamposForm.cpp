/*
 * Works out focus moves, key filtering and resets for a window's text boxes from their plain
 * state. Boxes, columns and names are matched through one comparison, mismoNombre, and the class
 * keeps no state: the caller passes the boxes in and applies the returned position itself.
 * ConfiguraCampos sets the Tipo that FiltraTecla later reads, so it has to run before typing is
 * filtered by column.
 */
#include "platform/ClsCamposForm.h"
#include "platform/Trim.h"
#include <QString>

namespace kvo {
namespace {

constexpr int kEnter = 13, kTab = 9, kUp = 38, kDown = 40, kShift = 1;
constexpr unsigned kBlanco = 0xFFFFFF;

bool mismoNombre(const std::string& a, const std::string& b)
{
    // The comparison goes through QString so that accented letters also match without regard to
    // case.
    return QString::fromStdString(std::string(trimmed(a, " ")))
               .compare(QString::fromStdString(std::string(trimmed(b, " "))), Qt::CaseInsensitive) == 0;
}

bool esDigito(int c) { return c >= '0' && c <= '9'; }

} // namespace

int ClsCamposForm::IndiceCampo(const std::string& campo, const std::vector<TextBox>& cajas) const
{
    for (size_t i = 0; i < cajas.size(); ++i)
        if (mismoNombre(cajas[i].DataField, campo))
            return static_cast<int>(i);
    return -1;
}

bool ClsCamposForm::EsTeclaSalida(int KeyCode) const
{
    return KeyCode == kEnter || KeyCode == kTab || KeyCode == kUp || KeyCode == kDown;
}

void ClsCamposForm::ResaltaTexto(TextBox& caja, bool resaltar) const
{
    caja.SelStart = 0;
    // The length is in QString's UTF-16 units, not UTF-8 bytes: "año" selects 3, although it takes
    // 4 bytes.
    caja.SelLength = resaltar ? static_cast<int>(QString::fromStdString(caja.Text).size()) : 0;
}

int ClsCamposForm::MueveFoco(int KeyCode, int Shift, const std::vector<bool>& puedeFoco, int actual) const
{
    int paso = 0;
    if (KeyCode == kEnter || KeyCode == kDown || (KeyCode == kTab && !(Shift & kShift)))
        paso = 1;
    else if (KeyCode == kUp || (KeyCode == kTab && (Shift & kShift)))
        paso = -1;
    const int n = static_cast<int>(puedeFoco.size());
    if (paso == 0 || n == 0)
        return actual;
    // From a position outside the list, the search starts just before the first control or just
    // after the last, so the first step lands on an end.
    int i = actual < 0 || actual >= n ? (paso > 0 ? -1 : n) : actual;
    for (int k = 0; k < n; ++k) {
        // Adding n keeps the remainder from being negative: with n = 3, going back from 0 gives
        // (-1 + 3) % 3 = 2.
        i = ((i + paso) % n + n) % n;
        // Back at the start after a full circle: no other control can take the focus. An `actual`
        // outside the list never matches, and the loop ends after n steps.
        if (i == actual)
            break;
        if (puedeFoco[static_cast<size_t>(i)])
            return i;
    }
    return actual;
}

int ClsCamposForm::MueveFoco(int KeyCode, int Shift, const std::vector<TextBox>& cajas, int actual) const
{
    std::vector<bool> puede;
    puede.reserve(cajas.size());
    for (const TextBox& c : cajas)
        puede.push_back(c.Visible && c.Enabled);
    return MueveFoco(KeyCode, Shift, puede, actual);
}

void ClsCamposForm::FiltraTecla(const TextBox& caja, int& KeyAscii) const
{
    if (KeyAscii < 32)
        return;
    bool pasa = true;
    switch (caja.Tipo) {
    case TipoDato::Texto:
        break;
    case TipoDato::Entero:
        pasa = esDigito(KeyAscii);
        break;
    case TipoDato::Decimal:
        pasa = esDigito(KeyAscii) || KeyAscii == '-' || KeyAscii == '+' || KeyAscii == '.' || KeyAscii == ',';
        break;
    case TipoDato::Fecha:
        pasa = esDigito(KeyAscii) || KeyAscii == '/';
        break;
    }
    if (!pasa)
        KeyAscii = 0;
}

void ClsCamposForm::LimpiaCampos(std::vector<TextBox>& cajas, const std::string& nombre) const
{
    for (TextBox& c : cajas)
        if (mismoNombre(c.Name, nombre))
            c.Text.clear();
}

void ClsCamposForm::ConfiguraCampos(std::vector<TextBox>& cajas, const std::vector<CampoTabla>& columnas) const
{
    for (TextBox& c : cajas) {
        // Set before the search, so that a box without a column does not keep the kind of an
        // earlier table.
        c.Tipo = TipoDato::Texto;
        for (const CampoTabla& col : columnas)
            if (mismoNombre(col.nombre, c.DataField)) {
                // The first column with the name decides; later duplicates are not looked at.
                c.Tipo = col.tipo;
                break;
            }
        c.BackColor = kBlanco;
    }
}

} // namespace kvo
