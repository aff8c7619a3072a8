#pragma once
#include <functional>
#include <string>

namespace kvo {

class GridModel;
struct TextBox;

// The width in twips of a text in the window's font (the window's TextWidth). Grid widths are
// written as so many capital X in it, so they follow the font.
using MedidorTexto = std::function<int(const std::string&)>;

// Clears the voucher entry grids and lays them out for the voucher type `tc`: its system
// (SISTEMA of V_TA_CPTE; empty for a type without a row) and the configuration choose which
// columns show and how wide. A null grid is skipped with its editor; TxtEdit must come with the
// tasks grid and txtEdit3 with the other-concepts grid, txtEdit2 may be null. A failure (the
// system's query, a missing editor) is thrown to the caller; the query runs before any grid is
// touched.
void InicializaGrids(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3, TextBox* TxtEdit,
                     TextBox* txtEdit2, TextBox* txtEdit3, const MedidorTexto& Obj, const std::string& tc = {},
                     GridModel* MSFlexGrid4 = nullptr);

// Binds a grid's floating editor, known by its name, to the column about to be edited: the
// database column, the lookup table and the longest text. Anything not bound leaves the editor
// with an empty field and table and no length limit.
void TextPropiedades(TextBox& Texto, int Columna);

} // namespace kvo
