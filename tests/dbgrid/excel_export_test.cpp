// The export of a grid to an .xlsx workbook: the page of demo data the grid shows, read back from
// the file (a zip of XML); numbers, dates and their formats under the regional settings; the
// title rows; which texts become numbers.
#include "GridFixture.h"
#include "data/Globales.h"
#include "dbgrid/ModExportarExcel.h"
#include "platform/DateTime.h"
#include "platform/PrivateFile.h"
#include "platform/ProgramFolder.h"
#include "platform/QtUi.h"
#include "support/LocaleScope.h"
#include "support/PasadasVistas.h"
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <zip.h>
#include <charconv>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace kvo::test {
namespace {

// ---- Reading a workbook back -------------------------------------------------------------

std::string zipMember(const std::string& archive, const std::string& name)
{
    int error = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    if (!z)
        return {};
    std::string out;
    zip_stat_t st;
    if (zip_stat(z, name.c_str(), 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, name.c_str(), 0)) {
            out.resize(static_cast<size_t>(st.size));
            const zip_int64_t n = zip_fread(f, out.data(), st.size);
            out.resize(n < 0 ? 0 : static_cast<size_t>(n));
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

struct Style {
    double size = 0;
    bool bold = false;
    std::string color;    // ARGB of the font
    std::string fill;     // ARGB of a solid fill, empty without
    std::string border;   // the left, right, top and bottom styles joined by "/"
    std::string numFmt;
};

struct Cell {
    std::string type;     // "" number, "inlineStr" or "s" text, "str" formula text
    std::string value;    // the number as written, or the text
    int style = 0;
};

// The first sheet of a workbook file with the styles its cells use.
class Workbook {
public:
    explicit Workbook(const std::string& path)
    {
        readStyles(zipMember(path, "xl/styles.xml"));
        readShared(zipMember(path, "xl/sharedStrings.xml"));
        sheetXml = zipMember(path, "xl/worksheets/sheet1.xml");
        readSheet(sheetXml);
    }

    bool has(const std::string& ref) const { return cells_.count(ref) > 0; }
    const Cell& cell(const std::string& ref) const
    {
        static const Cell none{"missing", "", 0};
        auto it = cells_.find(ref);
        return it == cells_.end() ? none : it->second;
    }
    Style style(const std::string& ref) const { return xf(cell(ref).style); }
    Style xf(int index) const { return index < static_cast<int>(xfs_.size()) ? xfs_[static_cast<size_t>(index)] : Style{}; }
    // The width of a sheet column (1-based) and its style.
    std::pair<double, int> column(int c) const
    {
        for (const auto& [min, max, width, style] : cols_)
            if (c >= min && c <= max)
                return {width, style};
        return {-1, -1};
    }
    // The range the sheet says it spans.
    std::string dimension() const
    {
        const std::string tag = "<dimension ref=\"";
        const size_t at = sheetXml.find(tag);
        if (at == std::string::npos)
            return {};
        const size_t from = at + tag.size();
        return sheetXml.substr(from, sheetXml.find('"', from) - from);
    }
    // The highest row and column that hold a cell.
    int lastRow() const { return lastRow_; }
    int lastColumn() const { return lastColumn_; }

    std::string sheetXml;

private:
    static std::string attr(const QXmlStreamReader& x, const char* name)
    {
        return x.attributes().value(QString::fromLatin1(name)).toString().toStdString();
    }

    void readStyles(const std::string& xml)
    {
        struct Font { double size = 0; bool bold = false; std::string color; };
        std::vector<Font> fonts;
        std::vector<std::string> fills;
        std::vector<std::string> borders;
        std::map<int, std::string> numFmts{{0, "General"}, {1, "0"}, {2, "0.00"}, {14, "m/d/yyyy"}};
        struct RawXf { int numFmt, font, fill, border; };
        std::vector<RawXf> raw;
        std::string section;
        QXmlStreamReader x(QByteArray::fromStdString(xml));
        while (!x.atEnd()) {
            if (!x.readNextStartElement())
                continue;
            const std::string n = x.name().toString().toStdString();
            if (n == "fonts" || n == "fills" || n == "borders" || n == "cellXfs" || n == "cellStyleXfs" || n == "numFmts")
                section = n;
            else if (n == "numFmt")
                numFmts[std::stoi(attr(x, "numFmtId"))] = attr(x, "formatCode");
            else if (section == "fonts" && n == "font")
                fonts.emplace_back();
            else if (section == "fonts" && n == "sz")
                fonts.back().size = std::stod(attr(x, "val"));
            else if (section == "fonts" && n == "b")
                fonts.back().bold = true;
            else if (section == "fonts" && n == "color")
                fonts.back().color = attr(x, "rgb");
            else if (section == "fills" && n == "fill")
                fills.emplace_back();
            else if (section == "fills" && n == "fgColor")
                fills.back() = attr(x, "rgb");
            else if (section == "borders" && n == "border")
                borders.emplace_back();
            else if (section == "borders" && (n == "left" || n == "right" || n == "top" || n == "bottom"))
                borders.back() += (borders.back().empty() ? "" : "/") + attr(x, "style");
            else if (section == "cellXfs" && n == "xf")
                raw.push_back({std::stoi(attr(x, "numFmtId")), std::stoi(attr(x, "fontId")), std::stoi(attr(x, "fillId")),
                               std::stoi(attr(x, "borderId"))});
        }
        for (const RawXf& r : raw) {
            Style s;
            const Font& f = fonts.at(static_cast<size_t>(r.font));
            s.size = f.size;
            s.bold = f.bold;
            s.color = f.color;
            s.fill = fills.at(static_cast<size_t>(r.fill));
            s.border = borders.at(static_cast<size_t>(r.border));
            s.numFmt = numFmts.count(r.numFmt) ? numFmts[r.numFmt] : "#" + std::to_string(r.numFmt);
            xfs_.push_back(s);
        }
    }

    void readShared(const std::string& xml)
    {
        QXmlStreamReader x(QByteArray::fromStdString(xml));
        while (!x.atEnd())
            if (x.readNextStartElement() && x.name() == QLatin1String("t"))
                shared_.push_back(x.readElementText().toStdString());
    }

    static std::pair<int, int> position(const std::string& ref)
    {
        int col = 0;
        size_t i = 0;
        for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z'; ++i)
            col = col * 26 + (ref[i] - 'A' + 1);
        return {std::stoi(ref.substr(i)), col};
    }

    void readSheet(const std::string& xml)
    {
        QXmlStreamReader x(QByteArray::fromStdString(xml));
        std::string ref;
        while (!x.atEnd()) {
            if (!x.readNextStartElement())
                continue;
            const std::string n = x.name().toString().toStdString();
            if (n == "col") {
                cols_.push_back({std::stoi(attr(x, "min")), std::stoi(attr(x, "max")), std::stod(attr(x, "width")),
                                 attr(x, "style").empty() ? 0 : std::stoi(attr(x, "style"))});
            } else if (n == "c") {
                ref = attr(x, "r");
                Cell c;
                c.type = attr(x, "t");
                c.style = attr(x, "s").empty() ? 0 : std::stoi(attr(x, "s"));
                cells_[ref] = c;
                const auto [row, col] = position(ref);
                lastRow_ = std::max(lastRow_, row);
                lastColumn_ = std::max(lastColumn_, col);
            } else if (n == "v" || n == "t") {
                std::string v = x.readElementText().toStdString();
                Cell& c = cells_[ref];
                c.value = c.type == "s" ? shared_.at(std::stoul(v)) : v;
            }
        }
    }

    std::vector<Style> xfs_;
    std::vector<std::string> shared_;
    std::vector<std::tuple<int, int, double, int>> cols_;
    std::map<std::string, Cell> cells_;
    int lastRow_ = 0;
    int lastColumn_ = 0;
};

// The width a sheet stores for a column width in characters (the padding of the default font added).
double storedWidth(double characters)
{
    const int pixels = characters < 1 ? static_cast<int>(characters * 12 + 0.5)
                                      : static_cast<int>(characters * 7 + 0.5) + 5;
    return static_cast<int>(pixels / 7.0 * 256) / 256.0;
}

// The serial number Excel gives a date (days since 1899-12-30), with the time as a fraction.
double serial(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    const DateTime t = *DateTime::fromParts(y, m, d, hh, mm, ss);
    return static_cast<double>(t.daysSinceEpoch() + 25569) + t.msOfDay() / 86400000.0;
}

void expectNumber(const Workbook& w, const std::string& ref, double value, const std::string& numFmt)
{
    const Cell& c = w.cell(ref);
    EXPECT_EQ(c.type, "") << ref;
    EXPECT_EQ(c.value.find(','), std::string::npos) << ref << " " << c.value;
    EXPECT_NEAR(std::stod(c.value), value, 1e-6) << ref;
    EXPECT_EQ(w.style(ref).numFmt, numFmt) << ref;
    EXPECT_EQ(w.style(ref).size, 8) << ref;
}

void expectText(const Workbook& w, const std::string& ref, const std::string& text)
{
    const Cell& c = w.cell(ref);
    EXPECT_TRUE(c.type == "inlineStr" || c.type == "s") << ref << " " << c.type;
    EXPECT_EQ(c.value, text) << ref;
}

// ---- The page of demo data the grid shows --------------------------------------------------

struct Regional {
    const char* name;
    LocaleSettings settings;
};

class ExcelExport : public GridFixture, public testing::WithParamInterface<Regional> {
protected:
    void TearDown() override
    {
        for (const std::string& f : ui.openedDocuments())
            std::filesystem::remove(f);
        GridFixture::TearDown();
    }
};

class ExcelExportOfAPage : public GridFixture {
protected:
    void TearDown() override
    {
        for (const std::string& f : ui.openedDocuments())
            std::filesystem::remove(f);
        GridFixture::TearDown();
    }
};

TEST_P(ExcelExport, ThePageShownWithItsTitlesNumbersDatesAndWidths)
{
    LocaleScope regional(GetParam().settings);
    grid = std::make_unique<KvoDbGrid>();
    grid->resize(900, 500);
    grid->setSQL("SELECT fecha_hora, Moneda2, Moneda3 FROM ta_cotizacion");
    grid->setPrimaryKey("fecha_hora");
    grid->setPageSize(10);
    grid->LoadKvoDBGrid();
    KvoDbGrid& g = *grid;
    // The page lists the key last again; hosts hide it.
    GridModel& m = g.MsFlexGrid();
    ASSERT_EQ(m.Cols(), 5);
    ASSERT_EQ(m.TextMatrix(0, 4), "fecha_hora");
    m.setColWidth(4, 0);
    m.setColWidth(2, 1800);
    ASSERT_EQ(dataRows(), 10);
    const char dec = GetParam().settings.decimalSeparator;
    ASSERT_EQ(m.TextMatrix(1, 2), std::string("828") + dec + "88");

    action("Excel")->trigger();
    ASSERT_EQ(ui.openedDocuments().size(), 1u);
    const std::string path = ui.openedDocuments().front();
    EXPECT_EQ(std::filesystem::path(path).extension(), ".xlsx");
    const Workbook w(path);

    // Header row: the row-number column's (empty) title, the titles, not the hidden key.
    expectText(w, "B1", "fecha_hora");
    expectText(w, "C1", "Moneda2");
    expectText(w, "D1", "Moneda3");
    EXPECT_FALSE(w.has("E1"));
    EXPECT_EQ(w.lastColumn(), 4);
    for (const char* ref : {"A1", "B1", "C1", "D1"}) {
        const Style s = w.style(ref);
        EXPECT_EQ(s.size, 8) << ref;
        EXPECT_EQ(s.color, "FF0000FF") << ref;   // blue
        EXPECT_EQ(s.fill, "FFC0C0C0") << ref;    // colour 15
        EXPECT_EQ(s.border, "thin/thin/thin/thin") << ref;
        EXPECT_FALSE(s.bold) << ref;
    }

    // Grid row k is sheet row k + 1: row numbers, the date, the amounts.
    expectNumber(w, "A2", 1, "0");
    expectNumber(w, "A11", 10, "0");
    expectNumber(w, "B2", serial(2024, 2, 1), "dd/mm/yyyy");
    expectNumber(w, "C2", 828.88, "#,##0.00##");
    expectNumber(w, "D2", 897.07, "#,##0.00##");
    EXPECT_EQ(w.lastRow(), 11);
    EXPECT_EQ(w.sheetXml.find("828,88"), std::string::npos);

    // Widths: the grid's twips over 90, in 8 points; the sheet declares the columns it holds only.
    for (int c = 1; c <= 4; ++c) {
        const int twips = m.ColWidth(c - 1);
        EXPECT_NEAR(w.column(c).first, storedWidth(twips / 90.0), 0.001) << c;
        EXPECT_EQ(w.xf(w.column(c).second).size, 8) << c;
    }
    EXPECT_EQ(w.column(5).first, -1);
    EXPECT_EQ(w.dimension(), "A1:D11");

    // The progress window and nothing else.
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].kind, "progress");
    EXPECT_EQ(ui.shown()[0].title, "Exportando a Excel");
}

INSTANTIATE_TEST_SUITE_P(Regional, ExcelExport,
                         testing::Values(Regional{"Point", LocaleSettings{}}, Regional{"Argentina", argentineLocale()}),
                         [](const testing::TestParamInfo<Regional>& i) { return std::string(i.param.name); });

// A host may retitle the columns: each is typed by its position in the page and what it holds.
// The file's name says what it holds; when the desktop cannot open it, the user learns where it is.
TEST_F(ExcelExportOfAPage, TypedByPositionNamedForItsContentAndFoundWhenNotOpened)
{
    LocaleScope point(LocaleSettings{});
    createGridTable(3);
    gDB->gCnn.Execute("UPDATE PRUEBA_GRID SET CODIGO = '123' WHERE ID = 1");
    KvoDbGrid& g = load("SELECT CODIGO, FECHA, IMPORTE FROM PRUEBA_GRID", 10);
    GridModel& m = g.MsFlexGrid();
    m.setTextMatrix(0, 1, "Código");
    m.setTextMatrix(0, 2, "Alta");
    m.setTextMatrix(0, 3, "Importe en pesos");
    ui.desktopCannotOpen();
    ui.expectMessage("Quedó guardado en:");

    action("Excel")->trigger();
    ASSERT_EQ(ui.openedDocuments().size(), 1u);
    const std::string path = ui.openedDocuments().front();
    EXPECT_EQ(std::filesystem::path(path).filename().string().rfind("PRUEBA_GRID página 1 de 1 ", 0), 0u) << path;
    EXPECT_NE(ui.shown().back().text.find(path), std::string::npos);
    const Workbook w(path);
    expectText(w, "B2", "123");
    expectNumber(w, "C2", serial(2024, 1, 15), "dd/mm/yyyy");
    expectNumber(w, "D2", 0.25, "#,##0.00##");
}

// The grid's export leaves out the columns too narrow to be seen (50 twips or less) as it leaves
// out the hidden ones: of a page whose columns are 0, 30, 50 and 51 twips wide, only the last is in
// the workbook, beside the row numbers.
TEST_F(ExcelExportOfAPage, ColumnsTooNarrowToBeSeenAreLeftOut)
{
    createGridTable(1);
    KvoDbGrid& g = load("SELECT CODIGO, FECHA, IMPORTE, ID FROM PRUEBA_GRID", 10);
    GridModel& m = g.MsFlexGrid();
    ASSERT_GE(m.Cols(), 5);
    const int anchos[] = {0, 30, 50, 51};
    for (int c = 1; c <= 4; ++c)
        m.setColWidth(c, anchos[c - 1]);
    for (int c = 5; c < m.Cols(); ++c)
        m.setColWidth(c, 0);

    action("Excel")->trigger();
    ASSERT_EQ(ui.openedDocuments().size(), 1u);
    const Workbook w(ui.openedDocuments().front());
    expectText(w, "B1", "ID");
    expectNumber(w, "B2", 1, "0");
    EXPECT_EQ(w.lastColumn(), 2);
    EXPECT_EQ(w.dimension(), "A1:B2");
}

// ---- Titles, cell kinds, failures ----------------------------------------------------------

class WorkbookFile : public testing::Test {
protected:
    std::string file(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    // A grid with the row numbers, then the given titles and rows.
    static void fill(GridModel& g, const std::vector<std::string>& titles, const std::vector<std::vector<std::string>>& rows)
    {
        g.setCols(static_cast<int>(titles.size()) + 1);
        g.setRows(static_cast<int>(rows.size()) + 1);
        for (size_t c = 0; c < titles.size(); ++c)
            g.setTextMatrix(0, static_cast<int>(c) + 1, titles[c]);
        for (size_t r = 0; r < rows.size(); ++r) {
            g.setTextMatrix(static_cast<int>(r) + 1, 0, std::to_string(r + 1));
            for (size_t c = 0; c < rows[r].size(); ++c)
                g.setTextMatrix(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
        }
    }
    QTemporaryDir dir;
    ScriptedUi ui;
};

TEST_F(WorkbookFile, TwoTitlesPushTheHeaderToRowThree)
{
    openGridDatabase();
    GridModel g;
    fill(g, {"Codigo", "Precio"}, {{"A1", "10.5"}});
    ModExportarExcel x;
    x.setTipos({TipoCelda::Entero, TipoCelda::Texto, TipoCelda::Importe});
    x.escribir(g, file("titulos.xlsx"), "Lista de precios", "Sucursal 1");
    closeGridDatabase();
    const Workbook w(file("titulos.xlsx"));

    expectText(w, "A1", "Lista de precios");
    expectText(w, "A2", "Sucursal 1");
    for (const char* ref : {"A1", "C1", "A2"}) {
        EXPECT_EQ(w.style(ref).size, 16) << ref;
        EXPECT_TRUE(w.style(ref).bold) << ref;
        EXPECT_EQ(w.style(ref).color, "FFFF0000") << ref;   // red
    }
    // The server's date and time in the last exported column of the first title row.
    EXPECT_EQ(w.cell("C1").type, "");
    EXPECT_NEAR(std::stod(w.cell("C1").value), serial(DateTime::now().year(), DateTime::now().month(),
                                                      DateTime::now().day()), 1.01);
    EXPECT_EQ(w.style("C1").numFmt, "dd/mm/yyyy hh:mm:ss");
    expectText(w, "B3", "Codigo");
    EXPECT_EQ(w.style("B3").fill, "FFC0C0C0");
    expectText(w, "B4", "A1");
    expectNumber(w, "C4", 10.5, "#,##0.00##");
    EXPECT_EQ(w.lastRow(), 4);
}

TEST_F(WorkbookFile, WhichTextsBecomeNumbersAndDates)
{
    LocaleScope regional(argentineLocale());
    struct Case {
        TipoCelda tipo;
        std::string texto;
        bool numero;
        double valor;
        std::string numFmt;
    };
    const Case cases[] = {
        {TipoCelda::Importe, "1.234,56", true, 1234.56, "#,##0.00##"},
        {TipoCelda::Importe, "-12,5", true, -12.5, "#,##0.00##"},       // negative amounts too
        {TipoCelda::Importe, "1234.56", true, 1234.56, "#,##0.00##"},   // written by a host with a point
        {TipoCelda::Importe, "n/d", false, 0, ""},
        {TipoCelda::Entero, "4001", true, 4001, "0"},
        {TipoCelda::Decimal, "0,125", true, 0.125, "General"},
        {TipoCelda::Texto, "00123", false, 0, ""},
        {TipoCelda::Auto, "00123", false, 0, ""},                      // a code keeps its zeros
        {TipoCelda::Auto, "7790001234567890", false, 0, ""},           // more digits than a double keeps
        {TipoCelda::Auto, "2162,31", true, 2162.31, "#,##0.00##"},
        {TipoCelda::Auto, "12.5", false, 0, ""},                        // not a regional number here
        {TipoCelda::Auto, "42", true, 42, "0"},
        {TipoCelda::Fecha, "15/01/2024", true, serial(2024, 1, 15), "dd/mm/yyyy"},
        {TipoCelda::Fecha, "15/01/2024 10:30:00", true, serial(2024, 1, 15, 10, 30), "dd/mm/yyyy hh:mm:ss"},
        {TipoCelda::Fecha, "31/02/2024", false, 0, ""},
    };
    GridModel g;
    std::vector<std::string> titles;
    std::vector<std::string> row;
    std::vector<TipoCelda> tipos{TipoCelda::Entero};
    for (const Case& c : cases) {
        titles.push_back("T");
        row.push_back(c.texto);
        tipos.push_back(c.tipo);
    }
    fill(g, titles, {row});
    ModExportarExcel x;
    x.setTipos(tipos);
    x.escribir(g, file("tipos.xlsx"));
    const Workbook w(file("tipos.xlsx"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string ref = std::string(1, static_cast<char>('B' + i)) + "2";
        if (cases[i].numero)
            expectNumber(w, ref, cases[i].valor, cases[i].numFmt);
        else
            expectText(w, ref, cases[i].texto);
    }
}

// The double a number cell's text reads as (whatever its digits: the library writes sixteen, so
// 638.56 may read "638.5599999999999"), or NaN when the text is not a whole number.
double readNumber(const std::string& text)
{
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() ? v : std::nan("");
}

// An amount is written as a number whose value is the amount typed, and the sheet spans the cells
// written, not every column.
TEST_F(WorkbookFile, TextsGoTrimmedAndCutToWhatACellHolds)
{
    std::string largo;
    for (int i = 0; i < 32800; ++i)
        largo += "ñ";
    const std::string cortado = largo.substr(0, 2 * 32767);
    struct Case { std::string texto, escrito; };
    const Case cases[] = {
        {"código", "código"}, {"  al frente", "al frente"}, {"al final   ", "al final"},
        {"  ambos  ", "ambos"}, {largo, cortado}, {"  " + largo + " ", cortado},
        {cortado + " ", cortado},
    };
    GridModel g;
    std::vector<std::string> titles(std::size(cases) + 1, "T");
    std::vector<std::string> row;
    for (const Case& c : cases)
        row.push_back(c.texto);
    row.push_back("    ");
    fill(g, titles, {row});
    ModExportarExcel x;
    x.setTipos(std::vector<TipoCelda>(titles.size() + 1, TipoCelda::Texto));
    x.escribir(g, file("textos.xlsx"));
    const Workbook w(file("textos.xlsx"));
    for (size_t i = 0; i < std::size(cases); ++i)
        expectText(w, std::string(1, static_cast<char>('B' + i)) + "2", cases[i].escrito);
    EXPECT_EQ(w.cell(std::string(1, static_cast<char>('B' + std::size(cases))) + "2").type, "missing");
}

TEST_F(WorkbookFile, AmountsAreWrittenAsTheNumbersTheyAreAndTheSheetSpansItsCells)
{
    LocaleScope regional(argentineLocale());
    const std::vector<std::pair<std::string, std::string>> amounts = {
        {"638,56", "638.56"},     {"0,1", "0.1"},         {"11961,54", "11961.54"},
        {"1.234.567,8901", "1234567.8901"}, {"-12,3", "-12.3"}, {"2162,31", "2162.31"},
        {"0,0001", "0.0001"},     {"99.999.999.999,9999", "99999999999.9999"}, {"-0,07", "-0.07"}};
    GridModel g;
    std::vector<std::string> titles, row;
    for (const auto& [typed, written] : amounts) {
        titles.push_back("Importe");
        row.push_back(typed);
    }
    fill(g, titles, {row, row});
    // The last column as the grid guesses it, the others typed as amounts.
    std::vector<TipoCelda> tipos(amounts.size(), TipoCelda::Importe);
    tipos.front() = TipoCelda::Entero;
    tipos.push_back(TipoCelda::Auto);
    ModExportarExcel x;
    x.setTipos(tipos);
    x.escribir(g, file("importes.xlsx"));
    const Workbook w(file("importes.xlsx"));
    for (size_t i = 0; i < amounts.size(); ++i)
        for (const char* fila : {"2", "3"}) {
            const std::string ref = std::string(1, static_cast<char>('B' + i)) + fila;
            EXPECT_EQ(w.cell(ref).type, "") << ref;
            EXPECT_EQ(readNumber(w.cell(ref).value), readNumber(amounts[i].second)) << ref << " " << w.cell(ref).value;
        }
    const char last = static_cast<char>('A' + amounts.size());
    EXPECT_EQ(w.dimension(), std::string("A1:") + last + "3");
    EXPECT_EQ(w.column(static_cast<int>(amounts.size()) + 2).first, -1);
}

TEST_F(WorkbookFile, RegionalNumbersAreReadWholeOrNotAtAll)
{
    struct Case {
        std::string texto;
        char decimal, grupo;
        std::optional<double> valor;
    };
    const Case cases[] = {
        {"1.234.567,5", ',', '.', 1234567.5}, {"  1234,5 ", ',', '.', 1234.5}, {",5", ',', '.', 0.5},
        {"1,234.5", '.', ',', 1234.5},        {"12.34,5", ',', '.', {}},      {"1,5", '.', ',', {}},
        {"5,", ',', '.', {}},                  {"1.234.", ',', '.', {}},       {"", ',', '.', {}},
        {"-", ',', '.', {}},                   {"12a", ',', '.', {}},          {"+7", ',', '.', 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModExportarExcel::numeroRegional(c.texto, c.decimal, c.grupo), c.valor) << "\"" << c.texto << "\"";

    // The nearest double, whatever the zeros around the digits; no negative zero; beyond a
    // double's range no number at all, below it zero.
    const std::string muchos = "1" + std::string(400, '0');
    const std::string poquito = "0," + std::string(400, '0') + "1";
    const Case bordes[] = {
        {"0,1", ',', '.', 0.1},          {"000.012,3400", ',', '.', 12.34},
        {"-0", ',', '.', 0.0},           {"-0,000", ',', '.', 0.0},
        {muchos, ',', '.', {}},          {"-" + muchos, ',', '.', {}},
        {poquito, ',', '.', 0.0},        {"-" + poquito, ',', '.', -0.0},
        {"9007199254740993", ',', '.', 9007199254740992.0},
        {"123456789012345678901234567890,5", ',', 0, 123456789012345678901234567890.5},
    };
    for (const Case& c : bordes) {
        const std::optional<double> v = ModExportarExcel::numeroRegional(c.texto, c.decimal, c.grupo);
        EXPECT_EQ(v, c.valor) << "\"" << c.texto.substr(0, 20) << "\"";
        if (v && c.valor)
            EXPECT_EQ(std::signbit(*v), std::signbit(*c.valor)) << "\"" << c.texto.substr(0, 20) << "\"";
    }
}

TEST_F(WorkbookFile, AWorkbookThatCannotBeWrittenIsReportedAndNothingOpens)
{
    GridModel g;
    fill(g, {"Codigo"}, {{"A"}});
    ModExportarExcel x;
    EXPECT_THROW(x.escribir(g, file("no/existe/libro.xlsx")), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(file("no/existe/libro.xlsx")));

    // A temporary folder that is a file.
    const std::string archivo = file("carpeta");
    std::FILE* f = std::fopen(archivo.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(archivo));
    ui.expectMessage("No se pudo generar el libro de Excel");
    EXPECT_FALSE(x.ExportarGrillaExcel(g));
    tmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmp);
    EXPECT_TRUE(ui.openedDocuments().empty());
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(ui.shown().back().title, "Aviso al Operador");
}

// The export's progress window under the program's UI service, with the test's clock: a row that
// gets one of the service's passes shows its "k de total" there, the first at once; the last row's
// shows at once, as the workbook's writing follows; rows between passes make none.
TEST_F(WorkbookFile, TheProgressShowsTheRowOfEachPassAndTheLastBeforeTheWorkbookIsWritten)
{
    using namespace std::chrono_literals;
    struct Caso {
        std::chrono::milliseconds entreLecturas;   // the clock moves this much each time it is read
        std::vector<std::string> vistos;          // the progress's count at each pass
    };
    const Caso casos[] = {
        {0ms, {"1 de 5", "5 de 5"}},
        {50ms, {"1 de 5", "2 de 5", "3 de 5", "4 de 5", "5 de 5"}},
        {17ms, {"1 de 5", "4 de 5", "5 de 5"}},
    };
    GridModel g;
    fill(g, {"Codigo"}, {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entreLecturas.count());
        std::chrono::steady_clock::time_point ahora{};
        QtUi qt([&] { return ahora += c.entreLecturas; });
        UiScope enUso(qt);
        Pasadas pasadas([] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible())
                    return d->labelText().section(u'\n', -1).toStdString();
            return std::string("(sin ventana)");
        });
        ModExportarExcel().escribir(g, file("progreso.xlsx"));
        EXPECT_EQ(pasadas.todas, c.vistos);
        EXPECT_EQ(Workbook(file("progreso.xlsx")).lastRow(), 6);
    }
}

// The workbook is made in the run's own folder, the owner's alone. Links planted under every name
// it could take, in the shared temporary folder and in the run's folder, and at the path given
// to escribir, leave their target as it was.
TEST_F(WorkbookFile, ALinkAtTheWorkbooksNameLeavesItsTargetUnchanged)
{
    namespace fs = std::filesystem;
    const std::string victima = file("victima.txt");
    std::ofstream(victima) << "intacto";
    auto contents = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", dir.path().toLocal8Bit());
    const std::string propia = runFolder();
    // The names of the next two minutes, seconds included: the name holds the moment of the export.
    const DateTime ahora = DateTime::now();
    const int64_t desde = ahora.hour() * 3600 + ahora.minute() * 60 + ahora.second();
    for (int64_t s = desde; s < desde + 120; ++s) {
        const DateTime dia = ahora.datePart().addDays(s / 86400);
        const auto momento = DateTime::fromParts(dia.year(), dia.month(), dia.day(), static_cast<int>(s % 86400 / 3600),
                                                 static_cast<int>(s % 3600 / 60), static_cast<int>(s % 60));
        ASSERT_TRUE(momento);
        const std::string nombre = ModExportarExcel::nombreArchivo("Precios", *momento);
        // In the shared folder towards a file not there yet (asking whether the name exists says no).
        fs::create_symlink(file("nueva.txt"), dir.filePath(QString::fromStdString(nombre)).toStdString());
        fs::create_symlink(victima, fs::path(propia) / nombre);
    }

    GridModel g;
    fill(g, {"Codigo", "Costo"}, {{"A1", "10,5"}});
    ModExportarExcel x;
    x.setContenido("Precios");
    const std::optional<std::string> libro = x.ExportarGrillaExcel(g);
    tmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmp);
    ASSERT_TRUE(libro);
    EXPECT_EQ(fs::path(*libro).parent_path(), fs::path(propia));
    EXPECT_FALSE(fs::is_symlink(*libro));
    EXPECT_EQ(fs::status(*libro).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(propia).permissions() & fs::perms::all, fs::perms::owner_all);
    expectText(Workbook(*libro), "B1", "Codigo");
    EXPECT_EQ(contents(victima), "intacto");
    EXPECT_FALSE(fs::exists(file("nueva.txt")));

    // escribir takes the link at its path away instead of writing through it.
    fs::create_symlink(victima, file("enlace.xlsx"));
    x.escribir(g, file("enlace.xlsx"));
    EXPECT_FALSE(fs::is_symlink(file("enlace.xlsx")));
    EXPECT_EQ(fs::status(file("enlace.xlsx")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    expectText(Workbook(file("enlace.xlsx")), "B1", "Codigo");
    EXPECT_EQ(contents(victima), "intacto");
}

// A C library that writes numbers with a comma (a process whose numeric locale is Argentina's)
// still gets points in the workbook.
TEST_F(WorkbookFile, NumbersKeepTheirPointUnderACommaNumericLocale)
{
    // The system's es_AR when installed; else one built here (building one takes seconds).
    QTemporaryDir locales;
    const char* puesto = std::setlocale(LC_NUMERIC, "es_AR.UTF-8");
    if (!puesto) {
        const std::string dirLocales = locales.path().toStdString();
        QProcess make;
        make.start("localedef", {"-i", "es_AR", "-f", "UTF-8", QString::fromStdString(dirLocales + "/es_AR.UTF-8")});
        if (!make.waitForFinished(60000) || make.exitCode() != 0)
            GTEST_SKIP() << "localedef cannot build es_AR here";
        setenv("LOCPATH", dirLocales.c_str(), 1);
        puesto = std::setlocale(LC_NUMERIC, "es_AR.UTF-8");
    }
    if (!puesto) {
        unsetenv("LOCPATH");
        GTEST_SKIP() << "es_AR is not available";
    }
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);

    GridModel g;
    fill(g, {"Importe"}, {{"2162.31"}});
    ModExportarExcel x;
    x.setTipos({TipoCelda::Entero, TipoCelda::Importe});
    x.escribir(g, file("coma.xlsx"));
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");

    EXPECT_STREQ(probe, "1,5");
    const Workbook w(file("coma.xlsx"));
    expectNumber(w, "B2", 2162.31, "#,##0.00##");
}

} // namespace
} // namespace kvo::test
