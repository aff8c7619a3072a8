// The list lookup dialog: its window, loading, columns and sizes.
#include "lookup/Lib_FrmCons3.h"
#include "platform/Twips.h"
#include "app/Formato.h"
#include "data/Cfg.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "lookup/ColumnRules.h"
#include "lookup/ColumnWidthsFile.h"
#include "lookup/LookupButtons.h"
#include "lookup/LookupLoader.h"
#include "lookup/LookupRowsModel.h"
#include "lookup/NarrowingStatement.h"
#include "platform/ClsFunciones.h"
#include "platform/Trim.h"
#include "platform/UiService.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

namespace kvo {
namespace {

constexpr std::size_t kBatch = 2000;      // rows read between two chances to repaint
constexpr double kInitialWidth = 7260;    // twips
constexpr double kInitialHeight = 4530;

// Shows a failed load step with Abort, Retry and Ignore and turns the answer into the Resume value
// that runSteps receives.
Resume askFormLoad(const ErrorInfo& e)
{
    return resumeFor(ClsFunciones().DialogoError(e, mb::AbortRetryIgnore + mb::Critical, "FORM_LOAD"));
}

} // namespace

Lib_FrmCons3::Lib_FrmCons3(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Lib_FrmCons3"));
    setWindowTitle(QStringLiteral("Consulta..."));
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(true);

    picFields = new QWidget(this);
    picFields->setObjectName(QStringLiteral("picFields"));
    searchStrip_ = new QWidget(picFields);
    searchStrip_->setObjectName(QStringLiteral("searchStrip"));

    ListView1 = new QTreeView(picFields);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);   // no label editing
    ListView1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ListView1->setTextElideMode(Qt::ElideRight);
    QFont bold = ListView1->font();
    bold.setBold(true);
    bold.setPointSize(10);
    ListView1->setFont(bold);
    // Stretching would change the last width behind the stored twips. MuestraOpciones turns it on
    // for its single column.
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->setSectionsMovable(false);
    ListView1->header()->setSectionsClickable(true);
    // With a minimum of zero Qt does not enlarge very narrow columns, so the header follows the
    // widths held in rows_.
    ListView1->header()->setMinimumSectionSize(0);
    // The model presents rows_, so a change to rows_ is followed by reset, rowsAdded or
    // orderChanged to keep the view in step.
    model_ = new LookupRowsModel(rows_, this);
    ListView1->setModel(model_);
    HScroll1 = ListView1->horizontalScrollBar();
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setSingleStep(px(480));
    HScroll1->setPageStep(px(480));

    auto* fields = new QVBoxLayout(picFields);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(2);
    fields->addWidget(searchStrip_);
    fields->addWidget(ListView1, 1);

    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    const LookupButtons buttons = LookupButtons::create(Frame1);
    CmdAceptar = buttons.aceptar;
    CmdCancelar = buttons.cancelar;
    CmdNueva = buttons.nueva;
    Frame1->setLayout(buttons.layout);
    buttons.layout->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(picFields, 1);
    layout->addWidget(Frame1);

    // This call creates the first search box, which the next line reads as CmbSearch[0].
    searchBox(0)->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    searchStrip_->setFixedHeight(CmbSearch[0]->sizeHint().height());

    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmdNueva, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });
    connect(ListView1, &QTreeView::doubleClicked, this, [this] { CmdAceptar_Click(); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int c) { ListView1_ColumnClick(c); });
    // Keeps a width dragged by the user, in twips. Widths set by applyColumnWidths are skipped,
    // because the trip through whole pixels would alter them: at 96 dpi 100 twips is 6.67 pixels,
    // and no whole pixel converts back to 100. The boxes are realigned in both cases.
    connect(ListView1->header(), &QHeaderView::sectionResized, this, [this](int c, int, int size) {
        if (!settingWidths_ && c < rows_.columnCount())
            rows_.columns()[static_cast<std::size_t>(c)].twips = twips(size);
        alignBoxes();
    });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { alignBoxes(); });
    // Has to come after setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    rows_.selected = static_cast<std::size_t>(current.row());
                else
                    rows_.selected.reset();
            });
    // Qt delivers key events to the list itself and mouse events to its viewport, so the filter
    // goes on both.
    ListView1->installEventFilter(this);
    ListView1->viewport()->installEventFilter(this);
    for (QPushButton* b : {CmdAceptar, CmdCancelar, CmdNueva})
        b->installEventFilter(this);

    // Height is converted with the vertical resolution, while px uses the horizontal one.
    resize(px(kInitialWidth), twipsToPixels(kInitialHeight, logicalDpiY()));
}

Lib_FrmCons3::~Lib_FrmCons3()
{
    // An exception leaving a destructor would end the program, so whatever Form_Unload does not
    // handle itself is dropped here.
    try {
        Form_Unload();
    } catch (...) {
        // An unload never throws out of the dialog's end.
    }
}

int Lib_FrmCons3::px(double twips) const
{
    return twipsToPixels(twips, logicalDpiX());
}

double Lib_FrmCons3::twips(int pixels) const
{
    return pixelsToTwips(pixels, logicalDpiX());
}

// Creates boxes in order up to the one asked for: with one box present, index 3 adds boxes 1, 2
// and 3. The index must not be negative. Boxes are kept and hidden when a later statement has
// fewer columns.
QComboBox* Lib_FrmCons3::searchBox(int index)
{
    while (static_cast<int>(CmbSearch.size()) <= index) {
        const int i = static_cast<int>(CmbSearch.size());
        auto* box = new QComboBox(searchStrip_);
        box->setObjectName(QStringLiteral("CmbSearch%1").arg(i));
        box->setEditable(true);
        // Keeps Enter from adding the typed text to the drop-down list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
        // The index is captured by value, since i is gone when the signal arrives.
        connect(box, &QComboBox::editTextChanged, this, [this, i] { typeAhead(i); });
        // Runs before push_back, while back() is still the previous box, so Tab follows the column
        // order.
        if (!CmbSearch.empty())
            QWidget::setTabOrder(CmbSearch.back(), box);
        CmbSearch.push_back(box);
    }
    return CmbSearch[static_cast<std::size_t>(index)];
}

void Lib_FrmCons3::showLoaded()
{
    // Shown before loading, so that rows appear while they are read and Leer can notice that the
    // user closed the window.
    show();
    if (!loaded_)
        Form_Load();
}

void Lib_FrmCons3::execModal()
{
    showLoaded();
    // The user can close the dialog while Leer is still reading; calling exec then would open it
    // again.
    if (isVisible())
        exec();
}

void Lib_FrmCons3::Form_Load()
{
    // Leer lets events run in the middle of a load, and one of them could ask for another load.
    // This stops the second from clearing rows the first is still adding.
    if (loading_)
        return;
    // Set before the work starts, so that showLoaded and MuestraOpciones do not begin a second
    // load.
    loaded_ = true;
    loading_ = true;
    // Looks for the word anywhere in the statement, in either case; Leer uses the result to decide
    // on stock colours.
    mEsArticulos = sqltext::containsNoCase(SQL, "articulos");
    Valores.clear();
    Cantidades.clear();
    rows_.clear();
    model_->setCheckBoxes(CheckBoxes);
    model_->reset();

    const ClsFunciones funciones;
    if (trimmed(SQL).empty()) {
        funciones.AjustaFormulario(this, false);
        loading_ = false;
        return;
    }
    SQL += " ";
    mTabla = NarrowingStatement::table(SQL);
    // The first statement is kept across reloads, while mSQLBase follows the statement of the
    // current load.
    if (mSQLOriginal.empty())
        mSQLOriginal = SQL;
    mSQLBase = SQL;

    DB_Dll& db = UsarUDBC ? *gDB2 : *gDB;
    ado::Recordset rs;
    // The steps run in order: open, fill, close, widths. A return inside a lambda leaves that step
    // alone, so the close and width steps are not cut off by the filling step giving up early.
    runSteps({[&] { db.AbrirRecordset(SQL, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); },
              [&] {
                  // A statement that did not open has been reported by the database layer.
                  if (rs.State() != ado::adStateOpen)
                      return;
                  // Columns have to exist before rows are read into them, and sorting waits until
                  // the reading has ended. The filter text goes last because setting it fires
                  // editTextChanged and so typeAhead, which then finds the rows loaded and sorted.
                  Encolumnar(rs);
                  Leer(rs, 1, 0);
                  if (OrdenarPorLwv)
                      sorted_ = true;
                  sortRows();
                  if (!trimmed(FiltroInicial).empty())
                      searchBox(0)->setEditText(QString::fromStdString(FiltroInicial));
              },
              [&] {
                  if (rs.State() == ado::adStateOpen)
                      db.CierraRecordset(rs);
              },
              [&] {
                  // Saved widths are applied before CalcularAncho, which sizes the window from
                  // their sum.
                  readColumnWidths();
                  CalcularAncho();
              }},
             askFormLoad);
    funciones.AjustaFormulario(this, false);
    loading_ = false;
}

// Describes the columns of the open recordset, ties a search box to each and sets the starting
// widths. It reads no rows.
void Lib_FrmCons3::Encolumnar(ado::Recordset& rs)
{
    std::vector<LookupColumn> columns =
        ColumnRules::columns(rs.columns(), SQL, ValoresDefault, [](const std::string& k) { return Cfg(k); });
    const QFontMetrics metrics(font());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        QComboBox* box = searchBox(static_cast<int>(i));
        box->setProperty("campo", QString::fromStdString(columns[i].field));
        // A box hidden by an earlier, narrower statement is needed again here.
        box->setVisible(true);
        // Width is that of `letters` capital X: 10 letters of 8 pixels are 80 pixels, or 1200
        // twips at 96 dpi.
        columns[i].twips = twips(metrics.horizontalAdvance(QString(columns[i].letters, u'X')));
    }
    for (std::size_t i = columns.size(); i < CmbSearch.size(); ++i)
        CmbSearch[i]->setVisible(false);
    rows_.setColumns(std::move(columns));
    // The header measures captions through the model, so the new columns must be in place and
    // announced before sectionSizeHint is asked below.
    model_->reset();
    // A caption stays readable: no column narrower than its title.
    QHeaderView* header = ListView1->header();
    for (int i = 0; i < rows_.columnCount(); ++i) {
        LookupColumn& c = rows_.columns()[static_cast<std::size_t>(i)];
        c.twips = std::max(c.twips, twips(header->sectionSizeHint(i)));
    }
    applyColumnWidths();
}

void Lib_FrmCons3::Leer(ado::Recordset& rs, long, long)
{
    LookupLoader::Settings settings;
    settings.checkBoxes = CheckBoxes;
    settings.campoDevuelto = CampoDevuelto;
    settings.valoresDefault = ValoresDefault;
    settings.colourStock = mEsArticulos && igualSinMayusculas(trimmed(MuestraStock), "SI");
    settings.levels = {StkNivel1, StkNivel2, StkNivel3, StkNivel4};
    LookupLoader loader(rs, rows_, settings);
    // A load without a visible window is allowed; remembering the starting state keeps it from
    // being mistaken for a dialog the user closed.
    const bool wasVisible = isVisible();
    bool firstBatch = true;
    // With 5000 rows the batches are 2000, 2000 and 1000, and events run after the first two. The
    // check after reading avoids a useless pause once the last row is in.
    while (!loader.done()) {
        loader.read(kBatch);
        model_->rowsAdded();
        // Selects the first row as soon as there is one, and leaves a row the user picked between
        // batches alone.
        if (rows_.size() > 0 && !rows_.selected)
            selectRow(0);
        if (loader.done())
            break;
        // The rows so far are shown and the dialog answers while the rest is read, the first
        // rows at once and then at the service's pace (a repaint lays out every row read so
        // far); Aceptar or Cancelar meanwhile end the reading.
        if (firstBatch)
            ui().processEventsNow();
        else
            ui().processEvents();
        firstBatch = false;
        // Rows read so far stay in place, and the close step of Form_Load still closes the
        // recordset.
        if (wasVisible && !isVisible())
            break;
    }
}

void Lib_FrmCons3::sortRows()
{
    // Without columns the clamp below would have an upper limit of -1, under its lower one, which
    // std::clamp does not allow.
    if (!sorted_ || rows_.columnCount() == 0)
        return;
    // The sort column may date from a wider statement: index 5 with three columns becomes 2.
    sortColumn_ = std::clamp(sortColumn_, 0, rows_.columnCount() - 1);
    // The sort takes the column one higher than the header's index, and its second argument asks
    // for descending order.
    rows_.sort(sortColumn_ + 1, !sortAscending_);
    model_->orderChanged();
    ListView1->header()->setSortIndicatorShown(true);
    ListView1->header()->setSortIndicator(sortColumn_, sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    // Reapplies the selection after the reordering; -1 stands for no selected row.
    selectRow(rows_.selected ? static_cast<long>(*rows_.selected) : -1);
}

void Lib_FrmCons3::readColumnWidths()
{
    // mTabla is replaced by its key form, and Form_Unload later writes the widths under that same
    // key.
    mTabla = ColumnWidthsFile::tableKey(mTabla);
    std::vector<double> widths;
    // The vector starts with the calculated widths, so a column without a stored value can keep
    // its own. Its order and length match the columns, which the copy back relies on.
    for (const LookupColumn& c : rows_.columns())
        widths.push_back(c.twips);
    ColumnWidthsFile::read(ColumnWidthsFile::path(), mTabla, widths);
    for (std::size_t i = 0; i < widths.size(); ++i)
        rows_.columns()[i].twips = widths[i];
    applyColumnWidths();
}

void Lib_FrmCons3::applyColumnWidths()
{
    // setColumnWidth fires sectionResized; the flag stops that handler from overwriting the twips
    // being applied. The final alignBoxes is still needed, since no signal comes when a width has
    // not changed.
    settingWidths_ = true;
    for (int i = 0; i < rows_.columnCount(); ++i)
        ListView1->setColumnWidth(i, px(rows_.columns()[static_cast<std::size_t>(i)].twips));
    settingWidths_ = false;
    alignBoxes();
}

void Lib_FrmCons3::CalcularAncho()
{
    alignBoxes();
    double total = 0;
    for (const LookupColumn& c : rows_.columns())
        total += c.twips;
    const double list = total + 360;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // Without a screen the assumed width exceeds the list by 1000, which makes the test below
    // choose the full list width.
    const double screenWidth = s ? twips(s->availableGeometry().width()) : list + 1000;
    // Columns of 6000 twips give a list of 6360 and a window of 6640. On a screen 28800 twips
    // wide, columns totalling 30000 do not fit, and the window becomes 28320.
    const double window = list + 360 < screenWidth ? list + 280 : screenWidth - 480;
    resize(std::max(px(window), minimumSizeHint().width()), height());
}

// Lays the search boxes over their columns. It runs after scrolling, a column resize and a window
// resize, as each of them moves the header sections.
void Lib_FrmCons3::alignBoxes()
{
    if (!searchStrip_ || !ListView1)
        return;
    QHeaderView* header = ListView1->header();
    // Both positions are mapped to the dialog first, because the header and the strip have
    // different parents.
    const int origin = header->viewport()->mapTo(this, QPoint(0, 0)).x() - searchStrip_->mapTo(this, QPoint(0, 0)).x();
    for (std::size_t i = 0; i < CmbSearch.size(); ++i) {
        QComboBox* box = CmbSearch[i];
        // Surplus boxes are hidden only once columns exist, so the first box stays visible before
        // a load.
        if (static_cast<int>(i) >= rows_.columnCount()) {
            if (rows_.columnCount() > 0)
                box->setVisible(false);
            continue;
        }
        // The section position includes the scroll offset: scrolled 100 pixels, the first column
        // lies at -100 and its box moves out on the left with it.
        const int left = origin + header->sectionViewportPosition(static_cast<int>(i));
        // Leaves a gap of 50 twips between boxes, and the lower bound keeps a very narrow column
        // from giving a negative width.
        const int width = std::max(0, header->sectionSize(static_cast<int>(i)) - px(50));
        box->setGeometry(left, 0, width, searchStrip_->height());
    }
}

void Lib_FrmCons3::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    alignBoxes();
}

void Lib_FrmCons3::MuestraOpciones(const std::string& Titulo, const std::vector<FilaOpcion>& filas, long anchoTwips)
{
    // Loading now, with the blank SQL, marks the dialog as loaded. Otherwise showLoaded would run
    // Form_Load later and clear the options added below.
    if (!loaded_)
        Form_Load();
    setWindowTitle(QString::fromStdString(Titulo));
    CmdNueva->hide();
    // Cancelar takes the hidden button's place at the right.
    auto* bar = static_cast<QGridLayout*>(Frame1->layout());
    // Takes the button out of the layout but leaves it a child of Frame1, so it can be added again
    // in the last column.
    bar->removeWidget(CmdCancelar);
    bar->addWidget(CmdCancelar, 0, 2, Qt::AlignRight);

    rows_.clear();
    rows_.setColumns({LookupColumn{Titulo, Titulo, 0, twips(ListView1->viewport()->width())}});
    for (const FilaOpcion& f : filas)
        rows_.add({f.texto}, CheckBoxes && f.tildada);
    model_->setCheckBoxes(CheckBoxes);
    model_->reset();
    ListView1->header()->setStretchLastSection(true);
    applyColumnWidths();
    if (rows_.size() > 0)
        selectRow(0);

    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screenWidth = s ? s->availableGeometry().width() : px(static_cast<double>(anchoTwips));
    // The requested width is cut to the screen and then raised to the minimum hint, so the minimum
    // wins if the two conflict.
    resize(std::max(std::min(px(static_cast<double>(anchoTwips)), screenWidth), minimumSizeHint().width()), height());
    searchBox(0)->setGeometry(0, 0, ListView1->width(), searchStrip_->height());
}

void Lib_FrmCons3::Form_Unload()
{
    // A later load goes back to gDB unless the caller asks for the other connection again.
    UsarUDBC = false;
    // Without columns there is nothing to store, and writing would pass an empty list for the
    // table.
    if (GrabarCfg && rows_.columnCount() > 0) {
        std::vector<double> widths;
        for (const LookupColumn& c : rows_.columns())
            widths.push_back(c.twips);
        try {
            ColumnWidthsFile::write(ColumnWidthsFile::path(), mTabla, widths);
        } catch (const std::exception& e) {
            // Reported instead of thrown, so that the rows below are still released.
            ui().msgBox(e.what(), mb::OkOnly + mb::Critical, "Aviso al Operador");
        }
    }
    rows_.clear();
    model_->reset();
}

} // namespace kvo
