#pragma once
#include "data/ado/ColumnInfo.h"
#include "data/ado/Constants.h"
#include "data/ado/Field.h"
#include "data/ado/StatementResult.h"
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvo::ado {

class Connection;

// In place of ADODB.Recordset with a client cursor: the rows are read whole when it opens, so
// RecordCount is exact and every move is allowed whatever the cursor type.
//
// Opened with lock type pessimistic, optimistic or batch (2, 3, 4) over a SELECT of one table, it
// is editable: AddNew starts a new row, assigning fields edits the current one, and Update stores
// it (also done by any move). The row is found again by the table's key columns (all original
// values when the table has none). The recordset keeps a pointer to its connection, which must
// outlive it.
class Recordset {
public:
    Recordset();
    ~Recordset();                        // a pending edit is dropped, never stored; never throws
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Opens on a T-SQL text or a bare table/view name (read whole). 3705 when already open;
    // statement errors are left in the connection's Errors and thrown. `params` bind the text's "?"
    // markers in order: a text that keeps its values out is prepared once for every call.
    void Open(std::string_view source, Connection& activeConnection, long cursorType = adOpenForwardOnly,
              long lockType = adLockReadOnly, long options = -1, std::span<const Variant> params = {});
    // Opens read-only on rows already read (what Connection::Execute returns).
    void openResult(StatementResult result, Connection* connection, std::string_view source);
    // Closes. With an edit pending it throws adErrIllegalOperation (3219) and stays open, as ADO
    // does: the caller cancels the edit (CancelUpdate) and closes again. 3704 when closed.
    void Close();
    long State() const { return open_ ? adStateOpen : adStateClosed; }

    // Fields by position (0-based) or by name (case ignored, the first of equal names wins);
    // 3265 when there is no such field.
    long FieldCount() const;
    Field Fields(long index);
    Field Fields(std::string_view name);
    long fieldIndex(std::string_view name) const;        // -1 when none
    const std::vector<ColumnInfo>& columns() const;
    // The result's column description, which every open of one kept statement shares: what a reader
    // found in it holds while it is the same.
    const std::shared_ptr<const std::vector<ColumnInfo>>& description() const { return columns_; }

    // BOF and EOF (EOF is a C macro, hence the names); 3704 when closed.
    bool Bof() const;
    bool Eof() const;
    // Moves raise 3021 when they would leave past EOF or before BOF; a pending edit is stored first.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long rows);
    long RecordCount() const;            // exact; 3704 when closed
    long AbsolutePosition() const;       // 1-based; adPosBOF / adPosEOF outside the rows
    void setAbsolutePosition(long position);

    long CursorType() const { return cursorType_; }
    long LockType() const { return lockType_; }
    const std::string& Source() const { return source_; }

    // The current row's cells, for a reader that moves each value out once and keeps it (read-only
    // recordsets only, as Field::take: 3251 on an editable one; 3021 with no current row). What is
    // moved out holds Empty after; the span lasts until the recordset moves or closes.
    std::span<Variant> takeRow();

    // Editing (editable recordsets only, else 3251).
    void AddNew();
    void Update();
    void CancelUpdate();
    long EditMode() const { return editMode_; }

private:
    friend class Field;
    const Variant& value(long column) const;
    Variant take(long column);
    void assign(long column, Variant value);
    void adopt(StatementResult&& result, Connection* connection);   // opens on it; the source is set
    void keepSource(std::string_view source);
    void requireOpen() const;
    void storePending();
    void findBaseTable();
    long rowCount() const { return columnCount_ == 0 ? 0 : static_cast<long>(cells_.size()) / columnCount_; }

    bool open_ = false;
    Connection* connection_ = nullptr;
    std::string source_;
    long cursorType_ = adOpenForwardOnly;
    long lockType_ = adLockReadOnly;
    std::shared_ptr<const std::vector<ColumnInfo>> columns_;
    long columnCount_ = 0;
    std::vector<Variant> cells_;         // row-major
    long position_ = 0;                  // 0-based row; -1 = BOF, rowCount() = EOF

    // Editing state.
    long editMode_ = adEditNone;
    std::vector<Variant> editRow_;       // the row being edited or added
    std::vector<bool> changed_;
    std::string baseTable_;              // the table an editable recordset writes to
    std::vector<long> keyColumns_;       // result columns that find the row again
    long identityColumn_ = -1;           // the result column the table numbers itself
};

} // namespace kvo::ado
