// The entry-grid operations of the common voucher object.
#include "stock/ClsCmnCptes.h"
#include "vouchers/GrillasLayout.h"

namespace kvo {

void ClsCmnCptes::InicializaGrids(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3,
                                  TextBox* TxtEdit, TextBox* txtEdit2, TextBox* txtEdit3,
                                  const std::function<int(const std::string&)>& Obj, const std::string& tc,
                                  GridModel* MSFlexGrid4) const
{
    // The qualified name reaches the free function. Unqualified, the lookup would find this member
    // first and the call would recurse without end.
    kvo::InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, TxtEdit, txtEdit2, txtEdit3, Obj, tc, MSFlexGrid4);
}

void ClsCmnCptes::TextPropiedades(TextBox& Texto, int Columna) const
{
    // Qualified for the same reason as above.
    kvo::TextPropiedades(Texto, Columna);
}

} // namespace kvo
