// VAT and discount arithmetic on amounts.
#include "support/AmountPrint.h"
#include "totals/PercentAmounts.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace kvo::test {
namespace {

// The parse result is dereferenced unchecked, so each literal passed here must be a readable
// amount.
Amount monto(const char* texto) { return *Amount::parse(texto); }

// The table's failure message prints these as numbers, 0 for ConIva up to 3 for MenosPorcDto, so
// reordering them changes what it shows.
enum class Op { ConIva, SinAlicIva, PorcentajeDto, MenosPorcDto };

Amount aplica(Op op, Amount importe, double tasa)
{
    switch (op) {
    case Op::ConIva: return ImporteConIva(importe, tasa);
    case Op::SinAlicIva: return ImporteSinAlicIva(importe, tasa);
    case Op::PorcentajeDto: return ImportePorcentajeDto(importe, tasa);
    case Op::MenosPorcDto: return ImporteMenosPorcDto(importe, tasa);
    }
    return {};
}

struct Caso {
    Op op;
    const char* importe;
    double tasa;
    const char* esperado;
};

TEST(PercentAmounts, Table)
{
    // Percentages are worked to four decimals: 33.333% of 10 is 3.3333, which leaves 6.6667.
    // Taking VAT out divides, so 121 at 21 is 121 / 1.21 = 100, and a rate of -50 doubles 50 to
    // 100.
    const Caso casos[] = {
        {Op::ConIva, "100", 21, "121"},
        {Op::ConIva, "0", 21, "0"},
        {Op::ConIva, "100", 0, "100"},
        {Op::ConIva, "-100", 21, "-121"},
        {Op::ConIva, "33.33", 10.5, "36.8296"},        // 3.49965: half to the even 3.4996
        {Op::SinAlicIva, "121", 21, "100"},
        {Op::SinAlicIva, "121", 0, "121"},
        {Op::SinAlicIva, "100", 21, "82.6446"},
        {Op::SinAlicIva, "-121", 21, "-100"},
        {Op::SinAlicIva, "50", -50, "100"},
        {Op::PorcentajeDto, "0", 15, "0"},
        {Op::PorcentajeDto, "250", 0, "0"},
        {Op::PorcentajeDto, "200", 12.5, "25"},
        {Op::PorcentajeDto, "-200", 12.5, "-25"},
        {Op::PorcentajeDto, "1", 0.005, "0"},         // 0.00005: half to the even 0.0000
        {Op::PorcentajeDto, "3", 0.005, "0.0002"},    // 0.00015: half to the even 0.0002
        {Op::MenosPorcDto, "10", 33.333, "6.6667"},
        {Op::MenosPorcDto, "0", 33.333, "0"},
        {Op::MenosPorcDto, "10", 0, "10"},
        {Op::MenosPorcDto, "200", 12.5, "175"},
        {Op::MenosPorcDto, "200", -10, "220"},
        {Op::MenosPorcDto, "100", 100, "0"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(aplica(c.op, monto(c.importe), c.tasa), monto(c.esperado))
            << static_cast<int>(c.op) << ' ' << c.importe << " at " << c.tasa;
}

TEST(PercentAmounts, ARateOfMinusOneHundredOrLessIsAnError)
{
    // Taking VAT out divides by 1 + rate / 100, which is zero at -100 and negative below it.
    for (double tasa : {-100.0, -100.5, -250.0})
        EXPECT_THROW(ImporteSinAlicIva(monto("121"), tasa), std::range_error) << tasa;
    // Just above the limit the divisor is 0.0001, so 1 becomes 10000.
    EXPECT_EQ(ImporteSinAlicIva(monto("1"), -99.99), monto("10000"));
}

TEST(PercentAmounts, AResultBeyondTheAmountRangeIsAnError)
{
    // The range ends somewhere between 920 trillion, the result accepted in the last case, and 945
    // trillion, which is this amount plus 5%.
    const Amount grande = monto("900000000000000");
    EXPECT_THROW(ImporteConIva(grande, 5), std::overflow_error);             // the sum overflows
    EXPECT_THROW(ImporteConIva(grande, 1e6), std::overflow_error);           // the percentage does
    // A discount of -5 adds 5%, so this overflows at the positive end and the next line at the
    // negative one.
    EXPECT_THROW(ImporteMenosPorcDto(grande, -5), std::overflow_error);
    EXPECT_THROW(ImporteMenosPorcDto(-grande, -5), std::overflow_error);
    EXPECT_THROW(ImporteSinAlicIva(grande, -99.99), std::overflow_error);
    EXPECT_THROW(ImportePorcentajeDto(grande, 1e300), std::overflow_error);
    EXPECT_EQ(ImporteConIva(monto("800000000000000"), 15), monto("920000000000000"));
}

} // namespace
} // namespace kvo::test
