#pragma once

namespace kvo {

// The places of the Insert window's controls that follow its size, in twips, and the window's
// resize layout over them. A step that would give a control a negative size is skipped, as the
// controls refuse it; the steps after it still run.
struct DisposicionInsert {
    struct Rect {
        int Left, Top, Width, Height;
    };
    // Design places (frmEncabezado's and FrmPie's controls relative to their frame).
    Rect Vorbex1{75, 0, 10455, 570};
    Rect frmEncabezado{0, 600, 10065, 1365};
    Rect cmdFiltrar{7500, 600, 2430, 405};
    Rect Toolbar1{6855, 555, 600, 570};
    Rect LblDetalle{0, 2025, 10050, 255};
    Rect chkRetorno{7725, 2040, 1215, 210};
    Rect cmdCompletar{9075, 2025, 990, 255};
    Rect KvoDbGrid1{0, 2280, 10095, 3615};
    Rect FrmPie{0, 5925, 10140, 570};
    Rect lblerror{120, 0, 9975, 255};
    Rect ChkConIVa{8025, 240, 2100, 255};
    Rect frmTotales{0, 6480, 10140, 1365};
    Rect GridTotales{75, 120, 9915, 1140};

    // The window's Resize: `ancho` and `alto` are the window's inner size in twips.
    void Form_Resize(int ancho, int alto);
};

} // namespace kvo
