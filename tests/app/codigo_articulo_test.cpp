/*
 * Checks how AnalizaCodigoArticulo takes typed or scanned text apart into an article code and an
 * optional quantity, lot and amount. Each table row is one input with its expected parts: the test
 * builds fresh options from it, makes one call and compares the fields of the result. The first
 * table covers the "3*" quantity prefix and the "12A45" lot form, the second the scale labels cut
 * up by a mask, and the last test joins prefix and label. A part that was not read is nullopt,
 * which differs from zero or empty text.
 */
#include "app/CodigoArticulo.h"
#include "platform/Locale.h"
#include "support/LocaleScope.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

struct CodigoCase {
    const char* texto;
    bool lotes;
    // When set, neither the quantity prefix nor the lot is split off, even with lotes set too:
    // 3*X100 and 12A45 come back whole.
    bool maestro;
    const char* codigo;
    // 0.0 with the whole text kept as the code stands for a refused number, as in 0*X100 or one of
    // 23 digits; nullopt means no quantity was read, as in 2* with nothing after the star.
    std::optional<double> cantidad;
    // Empty text is a lot split off without digits, as in A45; nullopt means nothing was split, as
    // in A4.
    std::optional<std::string> lote;
};

TEST(AnalizaCodigoArticulo, QuantityAndLotPrefixes)
{
    const CodigoCase casos[] = {
        {"3*X100", false, false, "X100", 3.0, std::nullopt},
        {"3* X100 ", false, false, "X100", 3.0, std::nullopt},
        {"1,5*X100", false, false, "X100", 1.5, std::nullopt},
        {"0*X100", false, false, "0*X100", 0.0, std::nullopt},
        {"44444444444444444444444*X100", false, false, "44444444444444444444444*X100", 0.0, std::nullopt},
        {"2*", false, false, "2*", std::nullopt, std::nullopt},
        {"3*X100", false, true, "3*X100", std::nullopt, std::nullopt},
        {"X100", false, false, "X100", std::nullopt, std::nullopt},
        {"12A45", true, false, "45", std::nullopt, "12"},
        {"12a45", true, false, "45", std::nullopt, "12"},
        {"A45", true, false, "45", std::nullopt, ""},
        {"12A4X", true, false, "12A4X", std::nullopt, std::nullopt},
        {"X2A45", true, false, "X2A45", std::nullopt, std::nullopt},
        {"12A45", false, false, "12A45", std::nullopt, std::nullopt},
        {"12A45", true, true, "12A45", std::nullopt, std::nullopt},
        {"3*12A45", true, false, "45", 3.0, "12"},
        {"A4", true, false, "A4", std::nullopt, std::nullopt},
        {"12A", true, false, "12A", std::nullopt, std::nullopt},
    };
    // The row 1,5*X100 needs the decimal comma to give 1.5, so the Argentine settings must hold
    // while the table runs.
    kvo::test::LocaleScope regional(argentineLocale());
    for (const auto& c : casos) {
        OpcionesCodigo o;
        o.asignaLoteAutomatico = c.lotes;
        o.maestroArticulos = c.maestro;
        const CodigoAnalizado r = AnalizaCodigoArticulo(c.texto, false, o);
        EXPECT_EQ(r.codigo, c.codigo) << c.texto;
        EXPECT_EQ(r.cantidad, c.cantidad) << c.texto;
        EXPECT_EQ(r.nroLote, c.lote) << c.texto;
        EXPECT_FALSE(r.importe) << c.texto;
        // The code as it stood before the lot split is kept to be tried first.
        if (c.lote)
            EXPECT_EQ(r.codigoSinSepararLote, std::string(c.texto).substr(std::string(c.texto).find('*') + 1)) << c.texto;
        else
            EXPECT_FALSE(r.codigoSinSepararLote) << c.texto;
    }
}

// Length is counted in characters, not bytes: three are too few, four are enough, and then only if
// the second argument is true.
TEST(AnalizaCodigoArticulo, ShortTextIsNoBarcode)
{
    EXPECT_FALSE(AnalizaCodigoArticulo("123", true, {}).esCodigoBarra);
    EXPECT_FALSE(AnalizaCodigoArticulo("ñañ", true, {}).esCodigoBarra);   // three characters, six bytes
    EXPECT_TRUE(AnalizaCodigoArticulo("1234", true, {}).esCodigoBarra);
    EXPECT_FALSE(AnalizaCodigoArticulo("1234", false, {}).esCodigoBarra);
}

struct EtiquetaCase {
    const char* mascara;
    // Power of ten that divides the label's value digits, given as text: with 3, 01250 becomes
    // 1.25.
    const char* decimales;
    const char* etiqueta;
    const char* codigo;
    std::optional<double> cantidad;
    std::optional<Amount> importe;
};

// The parse result is dereferenced unchecked, so pass only text that parses.
Amount monto(const char* texto) { return *Amount::parse(texto); }

TEST(AnalizaCodigoArticulo, ScaleLabelMasks)
{
    // With 0CCCCCPPPPP, 2012345012507 splits into 2, 0, 12345, 01250 and 7. A shorter mask lines
    // up on the right: CCCCTTTTT takes 1234 and 01299 out of 2001234012994, past the two zeros
    // before them. P and Q digits give a quantity; five T digits give an amount with quantity 1,
    // six T digits the quantity 1 alone.
    const EtiquetaCase casos[] = {
        // 2 | mask positions 2 to 12 | check digit
        {"0CCCCCPPPPP", "3", "2012345012507", "12345", 1.25, std::nullopt},
        {"0CCCCCPPPPP", "3", "-2012345012507", "12345", -1.25, std::nullopt},
        {"0cccccppppp", "3", "2012345012507", "12345", 1.25, std::nullopt},
        {"0CCCCCQQQQQ", "2", "2098765001508", "98765", 1.5, std::nullopt},
        {"CCCCTTTTT", "2", "2001234012994", "1234", 1.0, monto("12.99")},
        {"CCCCTTTTT", "2", "-2001234012994", "1234", -1.0, monto("12.99")},
        {"CCCCCTTTTT", "1", "2012345004505", "12345", 1.0, monto("45")},
        {"CCCCC0QQQQQ", "", "2123450000107", "12345", std::nullopt, std::nullopt},
        {"CCCCC0PPPPP", "", "2123450000107", "12345", std::nullopt, std::nullopt},
        {"CCCC0TTTTTT", "2", "2123401234561", "1234", 1.0, std::nullopt},
        {"CCCCCTTTTTT", "2", "2123451234561", "12345", 1.0, std::nullopt},
        {"CCCCCCPPPPP", "4", "2123456123451", "123456", 1.2345, std::nullopt},
        {"CCCCCCQQQQQ", "0", "2123456000071", "123456", 7.0, std::nullopt},
        {"00CCCCPPPPP", "3", "2001234025001", "1234", 2.5, std::nullopt},
        {"00CCCCQQQQQ", "3", "2001234025001", "1234", 2.5, std::nullopt},
        // not a label: searched as typed
        {"", "3", "2012345012507", "2012345012507", std::nullopt, std::nullopt},
        {"0CCCCCPPPPP", "3", "1012345012507", "1012345012507", std::nullopt, std::nullopt},
        {"0CCCCCPPPPP", "3", "201234501250", "201234501250", std::nullopt, std::nullopt},
        {"0CCCCCPPPPP", "3", "20123450125X7", "20123450125X7", std::nullopt, std::nullopt},
        {"0CCCCCPPPPP", "3", "+2012345012507", "+2012345012507", std::nullopt, std::nullopt},
        {"CCCCXXXXX", "3", "2012345012507", "2012345012507", std::nullopt, std::nullopt},
        // decimals that give no divisor refuse the label
        {"0CCCCCPPPPP", "5", "2012345012507", "2012345012507", std::nullopt, std::nullopt},
        {"0CCCCCPPPPP", "-1", "2012345012507", "2012345012507", std::nullopt, std::nullopt},
        {"0CCCCCPPPPP", "2.5", "2012345012507", "2012345012507", std::nullopt, std::nullopt},
        {"0CCCCCPPPPP", "abc", "2012345012507", "12345", 1250.0, std::nullopt},   // no number: 0
    };
    for (const auto& c : casos) {
        OpcionesCodigo o;
        o.mascaraBalanza = c.mascara;
        o.decimalesBalanza = c.decimales;
        const CodigoAnalizado r = AnalizaCodigoArticulo(c.etiqueta, true, o);
        EXPECT_EQ(r.codigo, c.codigo) << c.mascara << ' ' << c.etiqueta;
        // Doubles are compared exactly, so 12345 with four decimals must give the very value of
        // the literal 1.2345; scaling by an inexact factor such as 0.0001 could miss it.
        EXPECT_EQ(r.cantidad, c.cantidad) << c.mascara << ' ' << c.etiqueta;
        EXPECT_EQ(r.importe, c.importe) << c.mascara << ' ' << c.etiqueta;
    }
}

TEST(AnalizaCodigoArticulo, QuantityPrefixBeforeTheLabel)
{
    OpcionesCodigo o;
    o.mascaraBalanza = "CCCCTTTTT";
    o.decimalesBalanza = "2";
    // The 4* has to come off before the mask is applied, since a label is recognised only at its
    // full thirteen digits.
    const CodigoAnalizado r = AnalizaCodigoArticulo("4*2001234012994", true, o);
    EXPECT_EQ(r.codigo, "1234");
    EXPECT_EQ(r.cantidad, 1.0);   // the label's sign replaces the prefix's quantity
    EXPECT_EQ(r.importe, monto("12.99"));
}

} // namespace
} // namespace kvo
