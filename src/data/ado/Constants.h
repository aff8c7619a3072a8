#pragma once

// ADO's enumerations and error numbers, with their ADO names and values, so code that speaks ADO
// reads the same here.
namespace kvo::ado {

// ObjectStateEnum
inline constexpr long adStateClosed = 0;
inline constexpr long adStateOpen = 1;

// CursorTypeEnum
inline constexpr long adOpenUnspecified = -1;
inline constexpr long adOpenForwardOnly = 0;
inline constexpr long adOpenKeyset = 1;
inline constexpr long adOpenDynamic = 2;
inline constexpr long adOpenStatic = 3;

// LockTypeEnum
inline constexpr long adLockUnspecified = -1;
inline constexpr long adLockReadOnly = 1;
inline constexpr long adLockPessimistic = 2;
inline constexpr long adLockOptimistic = 3;
inline constexpr long adLockBatchOptimistic = 4;

// CursorLocationEnum
inline constexpr long adUseServer = 2;
inline constexpr long adUseClient = 3;

// IsolationLevelEnum
inline constexpr long adXactUnspecified = -1;
inline constexpr long adXactReadUncommitted = 256;
inline constexpr long adXactReadCommitted = 4096;
inline constexpr long adXactRepeatableRead = 65536;
inline constexpr long adXactSerializable = 1048576;

// EditModeEnum
inline constexpr long adEditNone = 0;
inline constexpr long adEditInProgress = 1;
inline constexpr long adEditAdd = 2;

// PositionEnum (AbsolutePosition outside the rows)
inline constexpr long adPosUnknown = -1;
inline constexpr long adPosBOF = -2;
inline constexpr long adPosEOF = -3;

// DataTypeEnum (Field::Type)
inline constexpr int adEmpty = 0;
inline constexpr int adSmallInt = 2;
inline constexpr int adInteger = 3;
inline constexpr int adSingle = 4;
inline constexpr int adDouble = 5;
inline constexpr int adCurrency = 6;
inline constexpr int adDate = 7;
inline constexpr int adBSTR = 8;
inline constexpr int adBoolean = 11;
inline constexpr int adDecimal = 14;
inline constexpr int adTinyInt = 16;
inline constexpr int adUnsignedTinyInt = 17;
inline constexpr int adBigInt = 20;
inline constexpr int adBinary = 128;
inline constexpr int adChar = 129;
inline constexpr int adWChar = 130;
inline constexpr int adNumeric = 131;
inline constexpr int adDBDate = 133;
inline constexpr int adDBTime = 134;
inline constexpr int adDBTimeStamp = 135;
inline constexpr int adVarChar = 200;
inline constexpr int adLongVarChar = 201;
inline constexpr int adVarWChar = 202;
inline constexpr int adLongVarWChar = 203;
inline constexpr int adVarBinary = 204;
inline constexpr int adLongVarBinary = 205;

// ADO's own errors (Err.Number as Visual Basic sees them). They never enter a connection's Errors.
inline constexpr long adErrInvalidArgument = 3001;
inline constexpr long adErrNoCurrentRecord = 3021;   // BOF or EOF is True
inline constexpr long adErrIllegalOperation = 3219;  // not allowed in this context (pending edit)
inline constexpr long adErrFeatureNotAvailable = 3251;
inline constexpr long adErrItemNotFound = 3265;
inline constexpr long adErrObjectClosed = 3704;
inline constexpr long adErrObjectOpen = 3705;
inline constexpr long adErrProviderNotFound = 3706;
inline constexpr long adErrInvalidConnection = 3709;

// Provider errors (HRESULTs as ADO reports them in Error::Number, negative as a 32-bit long).
inline constexpr long hresult(unsigned long v) { return static_cast<long>(static_cast<int>(v)); }
inline constexpr long E_FAIL = hresult(0x80004005);
inline constexpr long DB_E_ERRORSINCOMMAND = hresult(0x80040E14);   // syntax, invalid column
inline constexpr long DB_E_NOTABLE = hresult(0x80040E37);           // invalid object name
inline constexpr long DB_E_INTEGRITYVIOLATION = hresult(0x80040E2F);// duplicate key, constraint
inline constexpr long DB_E_DATAOVERFLOW = hresult(0x80040E57);      // string data would be truncated
inline constexpr long DB_E_CANTCONVERTVALUE = hresult(0x80040E07);  // conversion failed
inline constexpr long DB_E_ABORTLIMITREACHED = hresult(0x80040E31); // timeout expired
inline constexpr long DB_SEC_E_AUTH_FAILED = hresult(0x80040E4D);   // login failed
inline constexpr long DB_E_ERRORSOCCURRED = hresult(0x80040E21);
inline constexpr long DB_E_CANCELED = hresult(0x80040E4E);          // the user gave up the wait

// SQL Server native numbers the callers compare against (Error::NativeError).
inline constexpr long nativeDuplicateKey = 2627;
inline constexpr long nativeConstraint = 547;
inline constexpr long nativeInvalidColumn = 207;
inline constexpr long nativeInvalidObject = 208;
inline constexpr long nativeSyntax = 102;
inline constexpr long nativeTruncated = 8152;
inline constexpr long nativeStatementTerminated = 3621;
inline constexpr long nativeLoginFailed = 18456;
inline constexpr long nativeCannotOpenDatabase = 4060;
inline constexpr long nativeConversionFailed = 245;
// The batch was stopped from the client: here, the user gave up waiting for another's write lock.
inline constexpr long nativeCancelledByClient = 3980;
// The embedded database's file is no longer the one at its name: nothing more is written to it.
inline constexpr long nativeDatabaseFileGone = 5120;
// No room left for the database's file: the disk (SQL Server's filegroup) is full.
inline constexpr long nativeDiskFull = 1105;
// The database cannot be written: its file (or its folder) is read-only to this user.
inline constexpr long nativeReadOnly = 3906;
// The database's file could not be read or written (a disk or network fault), or is no database.
inline constexpr long nativeFileFault = 823;
// A statement given more or fewer values than it has "?" markers (the server's "expects the
// parameter, which was not supplied").
inline constexpr long nativeValueCount = 8178;

} // namespace kvo::ado
