-- Error rows of failed statement batches: one row per batch that was rolled back, written after
-- the rollback on the main connection. Descripcion holds the error lines cut to 250 characters;
-- SQL the whole transaction text. Fecha is the text dd/mm/yy hh:mm as the suite writes it.
CREATE TABLE AUX_ERR (
    IdAuxErr    INTEGER PRIMARY KEY AUTOINCREMENT,
    Proceso     VARCHAR(50) COLLATE CI_AI NULL,
    Fecha       VARCHAR(14) COLLATE CI_AI NULL,
    Error       INTEGER NULL,
    Descripcion VARCHAR(250) COLLATE CI_AI NULL,
    SQL         TEXT COLLATE CI_AI NULL,
    PC          VARCHAR(50) COLLATE CI_AI NULL,
    Usuario     VARCHAR(50) COLLATE CI_AI NULL
);

-- Chart of accounts. Codigo is the account code; CodigoOpcional an alternative code the user may
-- type instead (unique when given). MedioDePago marks a means of payment ("EF" cash, "TJ" card,
-- "CH" cheque, "DB", and the withholdings "RI", "RB", "RG"; NULL or empty: none); TipoVista "BC"
-- an account of one of the company's own banks; Moneda the account's currency code.
CREATE TABLE MA_CUENTAS (
    Codigo             VARCHAR(20) COLLATE CI_AI NOT NULL PRIMARY KEY,
    CodigoOpcional     VARCHAR(20) COLLATE CI_AI NULL,
    Descripcion        VARCHAR(60) COLLATE CI_AI NULL,
    MedioDePago        VARCHAR(4) COLLATE CI_AI NULL,
    TipoVista          VARCHAR(4) COLLATE CI_AI NULL,
    NoPideDatosTarjeta BIT NULL,
    Moneda             VARCHAR(4) COLLATE CI_AI NULL,
    BIENES             BIT NULL,
    Codigo_Deprec_Acumulada VARCHAR(20) COLLATE CI_AI NULL,
    Codigo_Deprec_Ejercicio VARCHAR(20) COLLATE CI_AI NULL
);
CREATE UNIQUE INDEX IX_MA_CUENTAS_CodigoOpcional ON MA_CUENTAS (CodigoOpcional);
