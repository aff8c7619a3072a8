// The list lookup dialog: keys, searches, sorting and the choice.
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "dbgrid/KeyCodes.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ListChoice.h"
#include "lookup/LookupRowsModel.h"
#include "lookup/MissingArticleReport.h"
#include "lookup/NarrowingStatement.h"
#include "lookup/QuantityKeys.h"
#include "platform/ClsFunciones.h"
#include "platform/UiService.h"
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTreeView>
#include <exception>

namespace kvo {
namespace {

// The character a key types into the current search box from the list: the digits and letters of
// the main keyboard (whose key codes are their upper-case characters), and a blank for Space.
QChar typedCharacter(const QKeyEvent* key)
{
    const int code = keys::keyCode(*key);
    // Letters come back upper-case whatever Shift says, so the A key adds "A". Any other key
    // yields a null QChar, which listKey tests to leave the key alone.
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || code == keys::Space)
        return QChar(code);
    return {};
}

void paintBox(QComboBox* box, const QColor& colour)
{
    QPalette p = box->lineEdit()->palette();
    p.setColor(QPalette::Base, colour);
    box->lineEdit()->setPalette(p);
}

} // namespace

void Lib_FrmCons3::selectRow(long row)
{
    // A row outside the model, such as -1, only clears rows_.selected; the view's current index is
    // not touched.
    if (row < 0 || row >= model_->rowCount()) {
        rows_.selected.reset();
        return;
    }
    const QModelIndex index = model_->index(static_cast<int>(row), 0);
    ListView1->setCurrentIndex(index);
    ListView1->scrollTo(index);
    rows_.selected = static_cast<std::size_t>(row);
}

void Lib_FrmCons3::typeAhead(int index)
{
    try {
        // Busqueda counts rows from 1 and gives 0 for no match, while selectRow counts from 0: a
        // result of 3 selects row 2, and 0 keeps the present selection.
        const long r = Busqueda(index, CmbSearch[static_cast<std::size_t>(index)]->currentText().trimmed().toStdString());
        if (r != 0)
            selectRow(r - 1);
    } catch (const std::exception&) {
        // The type-ahead only moves the selection; a failure leaves it where it was.
    }
}

void Lib_FrmCons3::NuevaBusqueda(int index)
{
    // The index must fit both the boxes and the columns, since the two counts are checked
    // separately. Nothing runs while a load is in progress.
    if (loading_ || index < 0 || index >= static_cast<int>(CmbSearch.size()) || index >= rows_.columnCount())
        return;
    try {
        QComboBox* box = CmbSearch[static_cast<std::size_t>(index)];
        const auto r = NarrowingStatement::list(SQL, mSQLBase, box->property("campo").toString().toStdString(),
                                                box->currentText().toStdString(), CfgUsaConsultaLIKE);
        // The narrowed statement becomes both SQL and the base of the next search, so repeated F5
        // presses narrow step by step. CmdNueva_Click goes back to mSQLOriginal.
        mSQLCola = r.tail;
        SQL = r.sql;
        mSQLBase = r.sql;
        box->clearEditText();
        Form_Load();
    } catch (const std::exception&) {
        // A new search that fails leaves the list as it was.
    }
}

void Lib_FrmCons3::CmdNueva_Click()
{
    if (loading_)
        return;
    try {
        SQL = mSQLOriginal;
        Form_Load();
        searchBox(0)->setFocus();
    } catch (const std::exception&) {
    }
}

void Lib_FrmCons3::ListView1_ColumnClick(int column)
{
    if (loading_ || column < 0 || column >= rows_.columnCount())
        return;
    sorted_ = true;
    sortColumn_ = column;
    // The direction flips on every accepted click, whichever column is hit; it is one flag for the
    // whole list, not one per column.
    sortAscending_ = !sortAscending_;
    sortRows();
}

void Lib_FrmCons3::missingArticle()
{
    // The selection may be absent or lie past the end of the rows, so both are tested before the
    // index is used.
    if (!rows_.selected || *rows_.selected >= rows_.size())
        return;
    MissingArticleReport::report(rows_, *rows_.selected, *gDB);
}

void Lib_FrmCons3::CmdAceptar_Click()
{
    // The dialog hides only when the step completes; the user's answer to the error dialog decides
    // how runSteps goes on after a failure.
    const bool chosen = runSteps(
        {[&] {
            ListChoice::Result r = ListChoice::accept(rows_, CheckBoxes, CampoDevuelto, CmpsDevueltos);
            Valores = std::move(r.valores);
            // With check boxes, or with no row selected, accept leaves this empty and
            // ValorDevuelto keeps its earlier value.
            if (r.valorDevuelto)
                ValorDevuelto = *r.valorDevuelto;
        }},
        [](const ErrorInfo& e) {
            return resumeFor(ClsFunciones().DialogoError(e, mb::AbortRetryIgnore + mb::Critical, "CmdAceptar_Click"));
        });
    if (chosen)
        hide();
}

void Lib_FrmCons3::CmdCancelar_Click()
{
    // The list of requested columns is emptied along with the results, so a caller that reuses the
    // dialog must fill CmpsDevueltos again.
    ValorDevuelto = std::string();
    CmpsDevueltos.clear();
    Valores.clear();
    hide();
}

void Lib_FrmCons3::reject()
{
    // QDialog::reject is not called: hiding the dialog is enough to end a modal exec, and the
    // returned fields are cleared on the way.
    CmdCancelar_Click();
}

bool Lib_FrmCons3::listKey(QKeyEvent* key)
{
    // Masking drops flags such as the keypad one, so Insert on the numeric keypad still compares
    // equal to NoModifier.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CmdAceptar_Click();
        return true;
    case Qt::Key_Insert:
    case Qt::Key_Delete: {
        // Insert works plain or with Shift, Delete only plain. Other combinations return false and
        // stay with the list.
        if (!UsaCantidades || (mods != Qt::NoModifier && mods != Qt::ShiftModifier))
            return false;
        if (key->key() == Qt::Key_Delete && mods != Qt::NoModifier)
            return false;
        if (!rows_.selected)
            return true;
        const int column = QuantityKeys::column(rows_);
        if (column == 0) {
            ClsFunciones().DialogoError(ErrorInfo{9, "La consulta no tiene la columna de cantidades.", programName()},
                                        mb::OkOnly + mb::Critical, "ListView1_KeyDown");
            return true;
        }
        const std::size_t row = *rows_.selected;
        if (key->key() == Qt::Key_Delete)
            QuantityKeys::subtract(rows_, row, column);
        else if (mods == Qt::ShiftModifier)
            QuantityKeys::ask(rows_, row, column);
        else
            QuantityKeys::add(rows_, row, column);
        // The quantity was changed in rows_ behind the model's back, so the model has to be told
        // which row to show again.
        model_->rowChanged(row);
        return true;
    }
    case Qt::Key_Space:
        // Without check boxes Space falls out of the switch and is typed into the search box as a
        // blank.
        if (CheckBoxes) {
            if (rows_.selected) {
                LookupRow& r = rows_.row(*rows_.selected);
                r.ticked = !r.ticked;
                model_->rowChanged(*rows_.selected);
            }
            return true;
        }
        break;
    // Backspace in the list edits the box that last had the focus and moves the focus there; chop
    // on an empty text does nothing.
    case Qt::Key_Backspace: {
        QComboBox* box = searchBox(mIndiceBusqueda);
        QString text = box->currentText();
        text.chop(1);
        box->setFocus();
        box->setEditText(text);
        return true;
    }
    default:
        break;
    }
    // Shift is let through, but Ctrl and Alt combinations are not text and go back to the list.
    if (mods & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QChar c = typedCharacter(key);
    if (c.isNull())
        return false;
    QComboBox* box = searchBox(mIndiceBusqueda);
    box->setFocus();
    box->setEditText(box->currentText() + c);
    return true;
}

bool Lib_FrmCons3::searchKey(int index, QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_F5:
        NuevaBusqueda(index);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The key is used up by the focus change, so the selection does not move until the next
        // press.
        ListView1->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CmdAceptar_Click();
        return true;
    default:
        return false;
    }
}

bool Lib_FrmCons3::eventFilter(QObject* watched, QEvent* event)
{
    int box = -1;
    // An editable combo box and its inner line edit are separate objects, and events can arrive at
    // either, so both map to the same box number.
    for (std::size_t i = 0; i < CmbSearch.size(); ++i)
        if (watched == CmbSearch[i] || watched == CmbSearch[i]->lineEdit())
            box = static_cast<int>(i);

    if (event->type() == QEvent::FocusIn && box >= 0) {
        // This number outlives the focus: listKey uses it to send characters typed in the list to
        // the box used last.
        mIndiceBusqueda = box;
        paintBox(CmbSearch[static_cast<std::size_t>(box)], Qt::cyan);
    } else if (event->type() == QEvent::FocusOut && box >= 0) {
        paintBox(CmbSearch[static_cast<std::size_t>(box)], Qt::white);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The window sees F12 before its controls.
        if (key->key() == Qt::Key_F12 && mEsArticulos) {
            missingArticle();
            return true;
        }
        if (box >= 0)
            return searchKey(box, key);
        // Returning listKey's answer directly means false lets the list handle the key itself.
        if (watched == ListView1 || watched == ListView1->viewport())
            return listKey(key);
    }
    return QDialog::eventFilter(watched, event);
}

void Lib_FrmCons3::keyPressEvent(QKeyEvent* event)
{
    // Covers an F12 that reaches the dialog itself instead of being taken in eventFilter.
    if (event->key() == Qt::Key_F12 && mEsArticulos) {
        missingArticle();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kvo
