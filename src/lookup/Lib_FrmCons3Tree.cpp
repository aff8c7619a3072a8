/*
 * Shows the rows of one statement as a tree and returns the chosen or ticked codes. Loading goes
 * from Form_Load through build and readTree, which runs SQL and fills tree_, to showTree, which
 * creates one item per node. Position i in items_ always shows node i of tree_, and searching,
 * ticking and accepting rely on that match. tree_ holds the tick state, the items only mirror it,
 * and syncing_ keeps the mirroring from being taken for user clicks. SQL is the statement in
 * force, mSQLBase the base for narrowing, and mSQLOriginal the one CmdNueva_Click restores.
 */
#include "lookup/Lib_FrmCons3Tree.h"
#include "platform/Twips.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "lookup/LookupButtons.h"
#include "lookup/NarrowingStatement.h"
#include "platform/ClsFunciones.h"
#include "platform/UiService.h"
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>
#include <functional>

namespace kvo {
namespace {

constexpr double kWidth = 5910;    // twips
constexpr double kHeight = 4530;

// The standard error dialog under the routine's name, its answer as what to do next.
std::function<Resume(const ErrorInfo&)> askIn(const char* routine)
{
    // The lambda keeps only the pointer, so the name must outlive it; the callers here pass string
    // literals.
    return [routine](const ErrorInfo& e) {
        return resumeFor(ClsFunciones().DialogoError(e, mb::AbortRetryIgnore + mb::Critical, routine));
    };
}

} // namespace

Lib_FrmCons3Tree::Lib_FrmCons3Tree(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Lib_FrmCons3Tree"));
    setWindowTitle(QStringLiteral("Consulta..."));
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(true);

    CmbSearch = new QComboBox(this);
    CmbSearch->setObjectName(QStringLiteral("CmbSearch0"));
    CmbSearch->setEditable(true);
    // Without this, Enter would add the typed text to the combo's own list.
    CmbSearch->setInsertPolicy(QComboBox::NoInsert);
    CmbSearch->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));

    TreeV = new QTreeWidget(this);
    TreeV->setObjectName(QStringLiteral("TreeV"));
    TreeV->setHeaderHidden(true);
    TreeV->setColumnCount(1);
    TreeV->setRootIsDecorated(true);
    TreeV->setUniformRowHeights(true);
    TreeV->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double click accepts the choice, so it must not also open or close the branch.
    TreeV->setExpandsOnDoubleClick(false);
    // Long descriptions scroll sideways instead of being cut.
    TreeV->header()->setStretchLastSection(false);
    TreeV->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    const LookupButtons buttons = LookupButtons::create(this);
    CmdAceptar = buttons.aceptar;
    CmdCancelar = buttons.cancelar;
    CmdNueva = buttons.nueva;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(CmbSearch);
    layout->addWidget(TreeV, 1);
    layout->addLayout(buttons.layout);

    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmdNueva, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });
    connect(TreeV, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAceptar_Click(); });
    // Qt emits itemChanged for changes made by code as well as by the user, which is why
    // itemTicked checks syncing_ first.
    connect(TreeV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* i) { itemTicked(i); });
    connect(CmbSearch, &QComboBox::editTextChanged, this, [this](const QString& t) { find(t); });
    // Key events may reach the combo or its inner line edit, so both need the filter.
    CmbSearch->installEventFilter(this);
    CmbSearch->lineEdit()->installEventFilter(this);
    TreeV->installEventFilter(this);

    resize(twipsToPixels(kWidth, logicalDpiX()), twipsToPixels(kHeight, logicalDpiY()));
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void Lib_FrmCons3Tree::showLoaded()
{
    show();
    if (!loaded_)
        Form_Load();
}

void Lib_FrmCons3Tree::execModal()
{
    showLoaded();
    // The load can run an error dialog; if this dialog is no longer visible afterwards, exec would
    // show it again.
    if (isVisible())
        exec();
}

bool Lib_FrmCons3Tree::isFamilies() const
{
    return sqltext::containsNoCase(SQL, "v_ta_familias");
}

void Lib_FrmCons3Tree::Form_Load()
{
    // Set before building, so a load that fails is not started again by the next showLoaded.
    loaded_ = true;
    // Kept from the first load only; later calls arrive with a narrowed SQL that must not replace
    // it.
    if (mSQLOriginal.empty())
        mSQLOriginal = SQL;
    Valores.clear();
    runSteps({[this] { build(); }}, askIn("FORM_LOAD"));
}

void Lib_FrmCons3Tree::build()
{
    if (isFamilies())
        ArmarTreeVFamilias();
    else
        ArmarTreeVAutomatico();
}

void Lib_FrmCons3Tree::ArmarTreeVFamilias()
{
    SQL = LookupTree::SentenciaFamilias;
    readTree(&LookupTree::buildFamilies);
}

void Lib_FrmCons3Tree::ArmarTreeVAutomatico()
{
    readTree(&LookupTree::buildByPrefix);
}

void Lib_FrmCons3Tree::readTree(void (LookupTree::*buildFrom)(ado::Recordset&))
{
    ado::Recordset rs;
    gDB->AbrirRecordset(SQL, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    (tree_.*buildFrom)(rs);
    // The builder gets the recordset itself, so its state is checked again before closing.
    if (rs.State() == ado::adStateOpen)
        gDB->CierraRecordset(rs);
    // Reached only when the statement ran and the tree was built; an exception before this skips
    // both the new base and the redraw.
    mSQLBase = SQL;
    showTree();
}

void Lib_FrmCons3Tree::showTree()
{
    // Setting texts and check states below emits itemChanged, and without the flag each would run
    // itemTicked on a half-filled items_.
    syncing_ = true;
    TreeV->clear();
    items_.clear();
    items_.reserve(static_cast<std::size_t>(tree_.size()));
    for (const TreeNode& n : tree_.nodes()) {
        // A parent has to come before its children in nodes(): a node whose parent is 2 hangs from
        // items_[2], which must already exist. A negative parent makes a top-level item.
        auto* item = n.parent < 0 ? new QTreeWidgetItem(TreeV) : new QTreeWidgetItem(items_[static_cast<std::size_t>(n.parent)]);
        item->setText(0, QString::fromStdString(n.text));
        if (CheckBoxes)
            item->setCheckState(0, n.ticked ? Qt::Checked : Qt::Unchecked);
        items_.push_back(item);
    }
    // Needs at least one node, as front() on an empty vector is undefined.
    items_.front()->setExpanded(true);
    TreeV->setCurrentItem(items_.front());
    syncing_ = false;
}

int Lib_FrmCons3Tree::selectedNode() const
{
    QTreeWidgetItem* current = TreeV->currentItem();
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == current)
            return static_cast<int>(i);
    return -1;
}

void Lib_FrmCons3Tree::find(const QString& text)
{
    try {
        const int node = tree_.search(text.toStdString());
        if (node < 0)
            return;
        // at() throws on a number past the items, and the catch then leaves the selection alone.
        TreeV->setCurrentItem(items_.at(static_cast<std::size_t>(node)));
        TreeV->scrollToItem(items_.at(static_cast<std::size_t>(node)));
    } catch (const std::exception&) {
    }
}

void Lib_FrmCons3Tree::itemTicked(QTreeWidgetItem* item)
{
    if (syncing_ || !CheckBoxes)
        return;
    int node = -1;
    for (std::size_t i = 0; i < items_.size() && node < 0; ++i)
        if (items_[i] == item)
            node = static_cast<int>(i);
    if (node < 0)
        return;
    const bool ticked = item->checkState(0) == Qt::Checked;
    // itemChanged also reports changes other than the check mark; an unchanged tick ends here.
    if (ticked == tree_.node(node).ticked)
        return;
    tree_.tick(node, ticked);
    syncing_ = true;
    // One tick can alter other nodes of tree_, so every item is refreshed from it, with syncing_
    // set to stop each update from coming back here.
    for (std::size_t i = 0; i < items_.size(); ++i)
        items_[i]->setCheckState(0, tree_.node(static_cast<int>(i)).ticked ? Qt::Checked : Qt::Unchecked);
    syncing_ = false;
}

void Lib_FrmCons3Tree::NuevaBusqueda()
{
    try {
        if (!isFamilies()) {
            const auto r = NarrowingStatement::tree(SQL, mSQLBase, CmbSearch->currentText().toStdString());
            SQL = r.sql;
            mSQLBase = r.sql;
        }
        // The families tree is always built whole: the search only empties the box.
        CmbSearch->clearEditText();
        // Clearing the box first also fires find with an empty text, on the old tree; the reload
        // then replaces that tree.
        Form_Load();
    } catch (const std::exception&) {
    }
}

void Lib_FrmCons3Tree::CmdNueva_Click()
{
    try {
        SQL = mSQLOriginal;
        // Calls build directly, so a failure is swallowed here rather than shown by Form_Load's
        // error dialog, and the search text then stays.
        build();
        CmbSearch->clearEditText();
    } catch (const std::exception&) {
    }
}

void Lib_FrmCons3Tree::CmdAceptar_Click()
{
    auto choose = [this] {
        if (CheckBoxes) {
            Valores = TreeChoice::multiple(tree_, CampoDevuelto, lookup);
            return;
        }
        const int node = selectedNode();
        // Node 0 and "nothing selected" (-1) both give an empty code; only nodes from 1 up hand
        // over their own.
        const std::string code = node > 0 ? LookupTree::code(tree_.node(node)) : std::string();
        // An empty result leaves ValorDevuelto unchanged, and the dialog still hides.
        if (auto v = TreeChoice::single(CampoDevuelto, code, lookup))
            ValorDevuelto = *v;
    };
    if (runSteps({choose}, askIn("CmdAceptar_Click")))
        hide();
}

void Lib_FrmCons3Tree::CmdCancelar_Click()
{
    ValorDevuelto = std::string();
    CmpsDevueltos.clear();
    Valores.clear();
    hide();
}

void Lib_FrmCons3Tree::reject()
{
    CmdCancelar_Click();
}

bool Lib_FrmCons3Tree::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == CmbSearch || watched == CmbSearch->lineEdit()) {
        switch (key) {
        case Qt::Key_F5:
            NuevaBusqueda();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            TreeV->setFocus();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            CmdAceptar_Click();
            return true;
        default:
            // Returning false lets the box process ordinary typing.
            return false;
        }
    }
    // Enter is consumed here, so it does not travel on to QDialog's default-button handling.
    if (watched == TreeV && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        CmdAceptar_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kvo
