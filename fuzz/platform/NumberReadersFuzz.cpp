// Feeds arbitrary text to every reader of numbers written as text; the sanitizers catch any
// overflow or out-of-bounds read, and the checks below catch readers that disagree.
#include "platform/Amount.h"
#include "platform/ClsFunciones.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"
#include "platform/Variant.h"
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the regional settings, the rest is the text.
    const bool argentine = data[0] & 1;
    kvo::setLocale(argentine ? kvo::argentineLocale() : kvo::LocaleSettings{});
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const kvo::ClsFunciones f;
    // A typed amount beyond the money range is reported as an error, never cut.
    kvo::Amount amount;
    try {
        amount = f.TextoAMoneda(text);
    } catch (const std::overflow_error&) {
    }
    const int64_t whole = f.TextoAEntero(text);
    (void)f.TextoADoble(text);

    const kvo::NumberText n = kvo::NumberText::leading(text);
    (void)n.toDouble();
    (void)n.toIntSaturated();
    const kvo::Amount leading = n.toAmountSaturated();
    if (auto exact = n.toAmount(); exact && *exact != leading)
        std::abort();

    const kvo::Variant v(text);
    if (v.toAmount() != leading)
        std::abort();
    (void)v.toInt();
    (void)v.toDouble();
    (void)v.toBool();
    (void)v.toDate();

    if (auto parsed = kvo::Amount::parse(text)) {
        // Writing and reading back keeps the value.
        if (kvo::Amount::parse(parsed->toString(4)) != parsed)
            std::abort();
        (void)parsed->round(2);
        (void)parsed->toRegional(2, ',', '.');
        (void)(*parsed * amount);
        (void)(*parsed / amount);
    }
    if (auto regional = kvo::Amount::parseRegional(text, ',', '.')) {
        if (kvo::Amount::parseRegional(regional->toRegional(4, ',', '.'), ',', '.') != regional)
            std::abort();
    }
    (void)kvo::DateTime::parseIso(text);
    (void)kvo::DateTime::parseDayFirst(text);
    (void)whole;
    return 0;
}
