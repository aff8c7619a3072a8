/*
 * Runs a statement and keeps its rows in memory as one row-major run of cells, with a current
 * position and an optional edit on the side. Open fetches the result, adopt installs it, and for a
 * locking lock type findBaseTable works out which table and key columns an edit is written
 * through. An edit lives in editRow_ and changed_ while cells_ keeps the values read; Update turns
 * it into an INSERT or UPDATE and copies it into cells_ only once the server has accepted it.
 * Moves store a pending edit first, so a failed store leaves the position unchanged.
 */
#include "data/ado/Recordset.h"
#include "data/SqlText.h"
#include "data/ado/CellBuffers.h"
#include "data/ado/Connection.h"
#include "data/ado/DbException.h"
#include "data/ado/Dialect.h"
#include "data/ado/FieldPlaces.h"
#include "data/ado/EngineSession.h"
#include <utility>

namespace kvo::ado {
namespace {

const std::vector<ColumnInfo>& noColumns()
{
    // Static because columns() returns a reference, which must outlive the call even when no
    // result is held.
    static const std::vector<ColumnInfo> none;
    return none;
}

// A letter or digit of ASCII (the locale's classification is a call per character, and every
// open asks), "_", ".", "#", or a byte of a UTF-8 character: one look in a table made once.
struct NameCharacters {
    bool is[256] = {};
    constexpr NameCharacters()
    {
        // The counter is an int: an unsigned char would wrap to 0 after 255 and the loop would not
        // end.
        for (int c = 0; c < 256; ++c)
            is[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
                || c == '.' || c == '#' || c >= 0x80;
    }
};
constexpr NameCharacters kNameCharacters;

// Takes an unsigned char because a plain char may be signed, and a UTF-8 byte would then index
// before the table.
bool isNameCharacter(unsigned char c)
{
    return kNameCharacters.is[c];
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A bare table or view name ("V_MA_ARTICULOS", "dbo.[Mi Tabla]") rather than a statement. Every
// open asks: the ends are walked by hand (a statement is told at its first blank).
bool isBareName(std::string_view s)
{
    size_t from = 0, to = s.size();
    while (from < to && isBlank(s[from]))
        ++from;
    while (to > from && isBlank(s[to - 1]))
        --to;
    // An empty or blank text is no name and goes to the connection unchanged.
    if (from == to)
        return false;
    bool inBracket = false;
    for (char c : s.substr(from, to - from)) {
        if (isNameCharacter(static_cast<unsigned char>(c)))
            continue;
        // Between brackets every character passes, so the blank in "dbo.[Mi Tabla]" is accepted,
        // while the one in "SELECT 1" ends the walk with false.
        if (c == '[')
            inBracket = true;
        else if (c == ']')
            inBracket = false;
        else if (!inBracket)
            return false;
    }
    return true;
}

bool isLocking(long lockType)
{
    return lockType == adLockPessimistic || lockType == adLockOptimistic || lockType == adLockBatchOptimistic;
}

} // namespace

Recordset::Recordset() = default;

Recordset::~Recordset()
{
    giveBackCellBuffer(std::move(cells_));
    giveBackText(source_);
}

Recordset::Recordset(Recordset&& o) noexcept
{
    *this = std::move(o);
}

// Takes over the rows and any pending edit, and leaves the other recordset closed. A Field made
// from the other one still points to it, not to this one.
Recordset& Recordset::operator=(Recordset&& o) noexcept
{
    // Without this test a self-move would give away its own text and cells below.
    if (this == &o)
        return *this;
    open_ = o.open_;
    connection_ = o.connection_;
    giveBackText(source_);
    source_ = std::move(o.source_);
    cursorType_ = o.cursorType_;
    lockType_ = o.lockType_;
    columns_ = std::move(o.columns_);
    columnCount_ = o.columnCount_;
    giveBackCellBuffer(std::move(cells_));
    cells_ = std::move(o.cells_);
    position_ = o.position_;
    editMode_ = o.editMode_;
    editRow_ = std::move(o.editRow_);
    changed_ = std::move(o.changed_);
    baseTable_ = std::move(o.baseTable_);
    keyColumns_ = std::move(o.keyColumns_);
    identityColumn_ = o.identityColumn_;
    // Moving a plain member only copies it, so the other's state is reset by hand; otherwise it
    // would still report itself open with an edit pending.
    o.open_ = false;
    o.connection_ = nullptr;
    o.columnCount_ = 0;
    o.cells_.clear();
    o.editMode_ = adEditNone;
    return *this;
}

void Recordset::Open(std::string_view source, Connection& activeConnection, long cursorType, long lockType,
                     long options, std::span<const Variant> params)
{
    if (open_)
        throw DbException::ado(adErrObjectOpen);
    if (activeConnection.State() != adStateOpen)
        throw DbException::ado(adErrInvalidConnection);
    // The statement runs before any member changes, so one that throws leaves the recordset closed
    // with its former source and types.
    StatementResult result = isBareName(source) ? activeConnection.executeResult("SELECT * FROM " + std::string(source))
                                                : activeConnection.executeResult(source, params);
    cursorType_ = cursorType;
    lockType_ = lockType;
    keepSource(source);
    if (!result.hasRows()) {   // a statement without rows leaves the recordset closed, as ADO does
        connection_ = &activeConnection;
        return;
    }
    adopt(std::move(result), &activeConnection);
    // adopt has just set static and read-only, so the requested types are put back. findBaseTable
    // comes last because it needs the columns and connection that adopt stored.
    cursorType_ = cursorType;
    lockType_ = lockType;
    if (isLocking(lockType))
        findBaseTable();
}

void Recordset::openResult(StatementResult result, Connection* connection, std::string_view source)
{
    if (open_)
        throw DbException::ado(adErrObjectOpen);
    keepSource(source);
    adopt(std::move(result), connection);
}

// Into the storage of the previous text, or of a text a recordset gone before left: most
// recordsets are made for one open.
void Recordset::keepSource(std::string_view source)
{
    if (source.size() > source_.capacity())
        roomForText(source_, source.size());
    source_.assign(source);
}

void Recordset::adopt(StatementResult&& result, Connection* connection)
{
    columns_ = std::move(result.columns);
    // A result without columns counts as zero columns; rowCount() tests for that before it
    // divides, so such a recordset has no rows and is at both BOF and EOF.
    columnCount_ = columns_ ? static_cast<long>(columns_->size()) : 0;
    cells_ = std::move(result.cells);
    connection_ = connection;
    cursorType_ = adOpenStatic;
    lockType_ = adLockReadOnly;
    position_ = 0;
    editMode_ = adEditNone;
    baseTable_.clear();
    keyColumns_.clear();
    open_ = true;
}

void Recordset::Close()
{
    if (!open_)
        throw DbException::ado(adErrObjectClosed);
    // Tested before anything is released, so a refused Close leaves the rows and the edit intact.
    if (editMode_ != adEditNone)
        throw DbException::ado(adErrIllegalOperation);
    open_ = false;
    // Only this recordset's share is dropped; the description lives on for others that hold it.
    // position_ is left alone, since adopt sets it at the next open.
    columns_.reset();
    columnCount_ = 0;
    giveBackCellBuffer(std::move(cells_));   // leaves cells_ empty
    editRow_.clear();
    changed_.clear();
    baseTable_.clear();
    keyColumns_.clear();
}

void Recordset::requireOpen() const
{
    if (!open_)
        throw DbException::ado(adErrObjectClosed);
}

const std::vector<ColumnInfo>& Recordset::columns() const
{
    return columns_ ? *columns_ : noColumns();
}

long Recordset::FieldCount() const
{
    requireOpen();
    return columnCount_;
}

long Recordset::fieldIndex(std::string_view name) const
{
    return fieldPlace(columns_, name);
}

Field Recordset::Fields(long index)
{
    requireOpen();
    if (index < 0 || index >= columnCount_)
        throw DbException::ado(adErrItemNotFound);
    return Field(*this, index);
}

Field Recordset::Fields(std::string_view name)
{
    requireOpen();
    long i = fieldIndex(name);
    if (i < 0)
        throw DbException::ado(adErrItemNotFound);
    return Field(*this, i);
}

bool Recordset::Bof() const
{
    requireOpen();
    // The row begun by AddNew is the current one although position_ still points at the old place,
    // so neither end is reported, even in a recordset with no rows yet.
    if (editMode_ == adEditAdd)
        return false;
    return rowCount() == 0 || position_ < 0;
}

bool Recordset::Eof() const
{
    requireOpen();
    if (editMode_ == adEditAdd)
        return false;
    return rowCount() == 0 || position_ >= rowCount();
}

long Recordset::RecordCount() const
{
    requireOpen();
    // The row being added counts already: 5 stored rows give 6 after AddNew and 5 again after
    // CancelUpdate.
    return rowCount() + (editMode_ == adEditAdd ? 1 : 0);
}

long Recordset::AbsolutePosition() const
{
    requireOpen();
    if (editMode_ == adEditAdd)
        return rowCount() + 1;
    if (rowCount() == 0)
        return adPosUnknown;
    if (position_ < 0)
        return adPosBOF;
    if (position_ >= rowCount())
        return adPosEOF;
    return position_ + 1;
}

void Recordset::setAbsolutePosition(long position)
{
    requireOpen();
    // Checked before the pending edit is stored, so a refused position leaves that edit pending.
    // With 5 rows, 1 to 5 are accepted and become 0 to 4.
    if (position < 1 || position > rowCount())
        throw DbException::ado(adErrInvalidArgument);
    storePending();
    position_ = position - 1;
}

void Recordset::MoveFirst()
{
    requireOpen();
    // Storing comes before the row count is tested, because a pending new row may be the only one
    // and is counted only once Update has appended it.
    storePending();
    if (rowCount() == 0)
        throw DbException::ado(adErrNoCurrentRecord);
    position_ = 0;
}

void Recordset::MoveLast()
{
    requireOpen();
    storePending();
    if (rowCount() == 0)
        throw DbException::ado(adErrNoCurrentRecord);
    position_ = rowCount() - 1;
}

void Recordset::MoveNext()
{
    requireOpen();
    storePending();
    // Stepping from the last row to EOF is allowed, and only a further step throws: with 3 rows,
    // position 2 becomes 3, and the next call fails. After a pending AddNew is stored, the
    // position is on the new row, so this step reaches EOF.
    if (position_ >= rowCount())
        throw DbException::ado(adErrNoCurrentRecord);
    ++position_;
}

void Recordset::MovePrevious()
{
    requireOpen();
    storePending();
    if (position_ < 0 || rowCount() == 0)
        throw DbException::ado(adErrNoCurrentRecord);
    --position_;
}

void Recordset::Move(long rows)
{
    requireOpen();
    storePending();
    if (rows == 0)
        return;
    if ((rows > 0 && position_ >= rowCount()) || (rows < 0 && position_ < 0) || rowCount() == 0)
        throw DbException::ado(adErrNoCurrentRecord);
    // A long move stops at the nearest end instead of throwing: with 5 rows and position 3,
    // Move(4) gives 7, cut to 5 (EOF), and Move(-9) gives -6, raised to -1 (BOF).
    long target = position_ + rows;
    if (target < 0)
        target = -1;
    if (target > rowCount())
        target = rowCount();
    position_ = target;
}

const Variant& Recordset::value(long column) const
{
    requireOpen();
    // During an edit the reader sees the edited values, not the stored ones. Otherwise the cell is
    // found by row and column: with 4 columns, row 2 and column 3 is cell 2 * 4 + 3 = 11. The
    // column must lie within the result, which Fields checks when it makes the Field.
    if (editMode_ != adEditNone)
        return editRow_[static_cast<size_t>(column)];
    if (position_ < 0 || position_ >= rowCount())
        throw DbException::ado(adErrNoCurrentRecord);
    return cells_[static_cast<size_t>(position_ * columnCount_ + column)];
}

// An editable recordset finds its rows again by the values read, so none may leave it.
Variant Recordset::take(long column)
{
    return std::exchange(takeRow()[static_cast<size_t>(column)], Variant());
}

std::span<Variant> Recordset::takeRow()
{
    requireOpen();
    // A locking lock type without a base table can't be edited, so its values may be moved out
    // like those of a read-only one.
    if (isLocking(lockType_) && !baseTable_.empty())
        throw DbException::ado(adErrFeatureNotAvailable);
    if (position_ < 0 || position_ >= rowCount())
        throw DbException::ado(adErrNoCurrentRecord);
    return std::span<Variant>(cells_).subspan(static_cast<size_t>(position_ * columnCount_),
                                              static_cast<size_t>(columnCount_));
}

// ---- Editing ----

void Recordset::findBaseTable()
{
    baseTable_.clear();
    keyColumns_.clear();
    const auto& cols = columns();
    for (const ColumnInfo& c : cols) {
        if (c.baseTable.empty())
            return;   // an expression: not a plain row of one table
        // The first table named is the candidate, compared without regard to case. A column from a
        // second table clears it, and with baseTable_ empty assign and AddNew throw
        // adErrFeatureNotAvailable.
        if (baseTable_.empty())
            baseTable_ = c.baseTable;
        else if (!sqltext::equalsNoCase(baseTable_, c.baseTable))
            return (void)baseTable_.clear();
    }
    if (baseTable_.empty() || !connection_)
        return;
    identityColumn_ = -1;
    bool keyMissing = false;
    for (const ColumnInfo& tc : connection_->TableColumns(baseTable_)) {
        long found = -1;
        for (size_t i = 0; i < cols.size() && found < 0; ++i)
            if (sqltext::equalsNoCase(cols[i].baseColumn, tc.name))
                found = static_cast<long>(i);
        // Stays -1 when the result doesn't include the numbered column; Update then has no field
        // to put the new identity in.
        if (tc.autoIncrement)
            identityColumn_ = found;
        if (!tc.key || keyMissing)
            continue;
        // Part of a key could match several rows. With a key of two columns and only the first
        // selected, the column already collected is dropped, and keyMissing keeps later key
        // columns from being added.
        if (found < 0) {   // the key is not in the result: fall back to every column
            keyColumns_.clear();
            keyMissing = true;
            continue;
        }
        keyColumns_.push_back(found);
    }
    if (keyColumns_.empty())
        for (size_t i = 0; i < cols.size(); ++i)
            keyColumns_.push_back(static_cast<long>(i));
}

void Recordset::assign(long column, Variant value)
{
    requireOpen();
    if (!isLocking(lockType_) || baseTable_.empty())
        throw DbException::ado(adErrFeatureNotAvailable);
    // The first assignment copies the current row; later ones, and those after AddNew, go on in
    // the same editRow_. cells_ is left untouched because Update looks the row up by its original
    // values.
    if (editMode_ == adEditNone) {
        if (position_ < 0 || position_ >= rowCount())
            throw DbException::ado(adErrNoCurrentRecord);
        auto first = cells_.begin() + position_ * columnCount_;
        editRow_.assign(first, first + columnCount_);
        changed_.assign(static_cast<size_t>(columnCount_), false);
        editMode_ = adEditInProgress;
    }
    editRow_[static_cast<size_t>(column)] = std::move(value);
    changed_[static_cast<size_t>(column)] = true;
}

void Recordset::AddNew()
{
    requireOpen();
    if (!isLocking(lockType_) || baseTable_.empty())
        throw DbException::ado(adErrFeatureNotAvailable);
    // A row already being added or edited is stored first, so calling AddNew repeatedly adds one
    // row after another.
    storePending();
    editRow_.assign(static_cast<size_t>(columnCount_), Variant());
    changed_.assign(static_cast<size_t>(columnCount_), false);
    editMode_ = adEditAdd;
}

void Recordset::CancelUpdate()
{
    requireOpen();
    // position_ was not moved by the edit, so the row that was current before it is current again
    // with its stored values.
    editMode_ = adEditNone;
    editRow_.clear();
    changed_.clear();
}

void Recordset::storePending()
{
    if (editMode_ != adEditNone)
        Update();
}

void Recordset::Update()
{
    requireOpen();
    if (editMode_ == adEditNone)
        return;
    // An edit can begin only after Open found a base table through its connection, so connection_
    // is set here.
    const Dialect& d = connection_->dialect();
    const auto& cols = columns();
    std::vector<Variant> params;
    std::string sql;
    if (editMode_ == adEditAdd) {
        std::string names, marks;
        for (long i = 0; i < columnCount_; ++i) {
            // Fields not assigned are left out of the INSERT, so the table applies its own
            // defaults. Two assigned fields A and B give "(A,B) VALUES (?,?)"; none at all gives
            // DEFAULT VALUES.
            if (!changed_[static_cast<size_t>(i)])
                continue;
            if (!names.empty()) {
                names += ',';
                marks += ',';
            }
            names += d.quoteIdentifier(cols[static_cast<size_t>(i)].baseColumn);
            marks += '?';
            params.push_back(editRow_[static_cast<size_t>(i)]);
        }
        sql = "INSERT INTO " + d.quoteIdentifier(baseTable_)
              + (names.empty() ? std::string(" DEFAULT VALUES") : " (" + names + ") VALUES (" + marks + ")");
        connection_->executeResult(sql, params);
        // The identity the table gave the row, so the caller can read it back as ADO shows it.
        int64_t id = connection_->session().lastIdentity();
        // The stored row isn't read again: an unassigned identity field takes the new number, and
        // other fields still Empty become Null in memory.
        for (long i = 0; i < columnCount_; ++i) {
            Variant& v = editRow_[static_cast<size_t>(i)];
            if (!changed_[static_cast<size_t>(i)] && i == identityColumn_)
                v = Variant(static_cast<long long>(id));
            else if (v.isEmpty())
                v = Variant::null();
        }
        // The new row goes after the last one, whatever the order of the query, and becomes the
        // current row.
        cells_.insert(cells_.end(), editRow_.begin(), editRow_.end());
        position_ = rowCount() - 1;
    } else {
        std::string set, where;
        for (long i = 0; i < columnCount_; ++i) {
            if (!changed_[static_cast<size_t>(i)])
                continue;
            if (!set.empty())
                set += ',';
            set += d.quoteIdentifier(cols[static_cast<size_t>(i)].baseColumn) + "=?";
            params.push_back(editRow_[static_cast<size_t>(i)]);
        }
        if (set.empty()) {
            CancelUpdate();
            return;
        }
        for (long k : keyColumns_) {
            // Taken from cells_, not editRow_, since the key itself may have been edited: changing
            // 7 to 9 must give SET K=9 WHERE K=7. These parameters follow those of SET, in the
            // order of the markers.
            const Variant& original = cells_[static_cast<size_t>(position_ * columnCount_ + k)];
            if (!where.empty())
                where += " AND ";
            std::string name = d.quoteIdentifier(cols[static_cast<size_t>(k)].baseColumn);
            // In SQL "= NULL" matches no row, so a Null is tested with IS NULL, which has no
            // marker and therefore adds no parameter.
            if (original.isNull() || original.isEmpty()) {
                where += name + " IS NULL";
            } else {
                where += name + "=?";
                params.push_back(original);
            }
        }
        sql = "UPDATE " + d.quoteIdentifier(baseTable_) + " SET " + set + " WHERE " + where;
        StatementResult r = connection_->executeResult(sql, params);
        // No row has the original values any more. The error is recorded on the connection and
        // thrown with the edit still pending, so the caller can cancel it before closing.
        if (r.recordsAffected == 0) {
            Error e;
            e.Number = hresult(0x80040E38);
            e.Description = "Row cannot be located for updating. Some values may have been changed since it was last read.";
            e.Source = "kvo.ado";
            e.SQLState = "HY000";
            connection_->Errors().Append(e);
            throw DbException(std::move(e), true);
        }
        // From here on these are the original values, by which a second edit of the same row will
        // find it.
        std::copy(editRow_.begin(), editRow_.end(), cells_.begin() + position_ * columnCount_);
    }
    editMode_ = adEditNone;
    editRow_.clear();
    changed_.clear();
}

} // namespace kvo::ado
