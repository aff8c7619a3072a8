/*
 * Changes the quantity in a lookup row's cell and keeps the row's tick in step with it. The cell's
 * text is the only place the quantity is held: add and subtract parse it with number, compute and
 * write it back, while ask takes the new value from the user. The column passed in should come
 * from column, whose 0 means there is no quantity column.
 */
#include "lookup/QuantityKeys.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"
#include "platform/Trim.h"
#include "platform/UiService.h"

namespace kvo {
namespace {

std::string written(Amount a, int decimals)
{
    return a.toRegional(decimals, locale().decimalSeparator);
}

void setQuantity(LookupRows& rows, std::size_t row, int column, Amount q, int decimals)
{
    // Zero and negative results both store zero, so no negative quantity is written here. The zero
    // has two decimals whatever `decimals` says.
    if (q > Amount()) {
        rows.setValue(row, column, written(q, decimals));
        rows.row(row).ticked = true;
    } else {
        rows.setValue(row, column, written(Amount(), 2));
        rows.row(row).ticked = false;
    }
}

} // namespace

int QuantityKeys::column(const LookupRows& rows)
{
    const int c = rows.IndiceColumna(Caption);
    // A caption found in column 1 counts as not found.
    return c > 1 ? c : 0;
}

Amount QuantityKeys::number(std::string_view cell)
{
    return NumberText::leadingRegional(cell, locale().decimalSeparator, 0).toAmountSaturated();
}

void QuantityKeys::add(LookupRows& rows, std::size_t row, int column)
{
    // A cell without a number reads as 0, so the first press writes 1 with one decimal.
    rows.setValue(row, column, written(number(rows.value(row, column)) + Amount::fromInt(1), 1));
    rows.row(row).ticked = true;
}

void QuantityKeys::subtract(LookupRows& rows, std::size_t row, int column)
{
    // With a decimal comma, "2,5" becomes "1,5" and stays ticked, while "1,0" becomes "0,00" and
    // is unticked.
    setQuantity(rows, row, column, number(rows.value(row, column)) - Amount::fromInt(1), 1);
}

void QuantityKeys::ask(LookupRows& rows, std::size_t row, int column)
{
    const std::string answer =
        ui().inputBox("Ingrese la Cantidad del Articulo...", "Carga de Datos", std::string(rows.value(row, column)));
    std::string text(trimmed(answer));
    if (text.empty())
        return;
    // The regional separator or a point, as the user types it.
    for (char& c : text)
        if (c == locale().decimalSeparator)
            c = '.';
    const auto typed = NumberText::exact(text);
    // Two things can fail, the reading of the text and the conversion to an Amount; both end in
    // nullopt and the same message.
    const auto quantity = typed ? typed->toAmount() : std::nullopt;
    if (!quantity) {
        ui().msgBox("La cantidad ingresada no es un número.", mb::OkOnly + mb::Exclamation, "Carga de Datos");
        return;
    }
    setQuantity(rows, row, column, *quantity, 2);
}

} // namespace kvo
